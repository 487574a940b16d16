/*
 * Shows a countdown with a respawn button, both driven by the stored timer. The timer is not
 * decremented here: callers report each new number through set_timer, which rebuilds the text, and
 * update then adapts panel, button and label. The respawning setting is read again at each update,
 * so a change takes effect while the panel is open. init must run first, since the other methods
 * use its children.
 */
#include "game/ui/hud/c_ui_element_incapacitated_menu.h"

#include "engine/ui/widgets/buttons/c_ui_element_text_icon_button.h"
#include "engine/ui/widgets/visuals/c_ui_element_rounded_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "engine/ui/widgets/visuals/c_ui_element_text_icon.h"
#include "game/services/game_rules/game_settings.h"
#include "game/services/localisation/c_localisation_table.h"

#include <cstdio>

namespace
{

constexpr mm_color8 panel_color{22, 22, 20, 235};
constexpr mm_color8 light_text{230, 230, 230, 255};

bool respawning_on()
{
    return game_settings_get_game_mode_settings().respawning;
}

// Used by both init and update, so the label is chosen by the same setting that enables the
// button.
mm_string respawn_label()
{
    return localisation_get_text(respawning_on() ? 1913 : 1914);
}

} // namespace

c_ui_element_incapacitated_menu::c_ui_element_incapacitated_menu(float x_offset, float y_offset, float box_width,
                                                                 float box_height, uint32_t anchor_kind,
                                                                 int32_t respawn_command_code, uint32_t seconds)
    : c_ui_element_composite_ext(x_offset, y_offset, box_width, box_height, anchor_kind, mm_color8{}),
      respawn_command(respawn_command_code),
      timer(seconds)
{
}

void c_ui_element_incapacitated_menu::init(mm_ui_context& ctx)
{
    const float w = width;
    const float h = height;
    background =
        add_child(ctx, new c_ui_element_rounded_rectangle(0.0f, 0.0f, w, h, 0, panel_color, mm_string("main_ui_circle")));
    status_text = add_child(ctx, new c_ui_element_text(0.0f, 0.0f, w - 0.14f, 0.14f, 1, mm_string(), 4, light_text,
                                                       0.0006f, 0.9f, false));
    respawn_button = add_child(ctx, new c_ui_element_text_icon_button(0.0f, 0.025f, w - 0.28f, 0.14f, 7,
                                                                      respawn_label(), mm_string("undo"),
                                                                      uint32_t(respawn_command)));
    respawn_button->set_enabled(ctx, respawning_on());
    // This comes last because it writes into status_text, which must exist by then. It puts up the
    // text for the seconds given to the constructor.
    set_timer(ctx, timer);
}

void c_ui_element_incapacitated_menu::update(mm_platform& platform, mm_ui_context& ctx)
{
    c_ui_element_composite_ext::update(platform, ctx);
    // Only the background is resized here; this element's own width and height keep their values.
    if (timer == 0)
        background->set_size(ctx, panel_width, short_height);
    respawn_button->set_visible(timer != 0);
    const bool on = respawning_on();
    respawn_button->set_enabled(ctx, on);
    const mm_string label = respawn_label();
    // Comparing first avoids setting the same text at every step. The button's own copy and the
    // visible text are changed together so that they stay equal.
    if (respawn_button->text_icon != nullptr && respawn_button->text_icon->text != label)
    {
        respawn_button->text = label;
        respawn_button->text_icon->set_text(ctx, label);
    }
}

void c_ui_element_incapacitated_menu::set_timer(mm_ui_context& ctx, uint32_t seconds)
{
    timer = seconds;
    mm_string value;
    if (seconds == 0)
        value = localisation_get_text(404);
    else
    {
        value = localisation_get_text(1912);
        value.append(mm_string(": "));
        // The largest 32-bit count gives "71582788m 15s", which fits easily.
        char number[48];
        // Seconds are not padded: 45 reads "45s", 60 reads "1m 0s" and 125 reads "2m 5s".
        if (seconds < 60)
            std::snprintf(number, sizeof(number), "%ds", int32_t(seconds));
        else
            std::snprintf(number, sizeof(number), "%um %ds", seconds / 60, int32_t(seconds % 60));
        value.append(mm_string(number));
    }
    // The timer is already stored at this point, so update sees the new number even when the text
    // stays the same.
    if (status_text->text == value)
        return;
    status_text->text = value;
    status_text->refresh_text(ctx);
}

void c_ui_element_incapacitated_menu::set_status_color(mm_ui_context& ctx, mm_color8 color)
{
    if (math_color8_to_u32(status_text->color) == math_color8_to_u32(color))
        return;
    // The colour is stored first because update_color takes no colour of its own.
    status_text->color = color;
    status_text->update_color(ctx);
}

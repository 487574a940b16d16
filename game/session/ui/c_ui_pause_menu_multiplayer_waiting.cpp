/*
 * Draws a dimmed backdrop with a centred text line, busy icon and button, and fades them together.
 * init builds the parts at alpha 0. fill copies the logic's data into the text, the row width and
 * the flags, and update then moves the fade one step and spreads it through set_alpha. Until init
 * has made the text, fill only records the shown flag.
 */
#include "game/session/ui/c_ui_pause_menu_multiplayer_waiting.h"

#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/ui_widget_factories.h"
#include "engine/ui/widgets/visuals/c_ui_element_loading_icon.h"
#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_refresh_multiplayer_ui.h"
#include "game/session/ui/session_screen_style.h"

namespace
{

constexpr uint32_t anchor_top_left = 0;
constexpr uint32_t anchor_middle_left = 3;
constexpr uint32_t anchor_centre = 4;
constexpr uint32_t anchor_middle_right = 5;
// Far larger than the 2.4 by 1.8 panel, so the backdrop runs past the screen's edges at ordinary
// aspect ratios.
constexpr float dim_size = 1000.0f;
constexpr float glyph_scale = 0.0005f;
constexpr float button_size = 0.14f;
constexpr float tooltip_width = 0.42f;
constexpr uint32_t tooltip_below = 1;

} // namespace

c_ui_pause_menu_multiplayer_waiting::c_ui_pause_menu_multiplayer_waiting(int32_t code)
    : c_ui_element_composite_ext(0.0f, 0.0f, panel_width, panel_height, anchor_centre, mm_color8{}), button_code(code)
{
}

void c_ui_pause_menu_multiplayer_waiting::init(mm_ui_context& ctx)
{
    width = panel_width;
    height = panel_height;
    dim = add_child(ctx, new c_ui_element_rectangle(0.0f, 0.0f, dim_size, dim_size, anchor_centre,
                                                    session_colour(session_panel_background)));
    dim->alpha = 255;
    row =
        add_child(ctx, new c_ui_element_composite_ext(0.0f, 0.0f, panel_width, row_height, anchor_centre, mm_color8{}));
    // Text sits at the row's left edge and the icon at its right, so setting the row's width sets
    // the gap and keeps the pair centred as one.
    status_text = row->add_child(
        ctx, new c_ui_element_text(0.0f, 0.0f, panel_width - icon_room, row_height, anchor_middle_left, mm_string(),
                                   anchor_middle_left, session_colour(session_panel_text), glyph_scale, 0.8f, false));
    row->width = status_text->layout.measured_width + icon_room;
    icon = row->add_child(ctx, new c_ui_element_loading_icon(0.0f, 0.0f, row_height, anchor_middle_right));
    button = add_child(ctx, ui_make_icon_button_with_tooltip(ctx, anchor_centre, 0.0f, -(row_height + 0.05f),
                                                             mm_string("mainmenu"), localisation_get_text(1184),
                                                             tooltip_below, uint32_t(button_code), tooltip_width,
                                                             button_size));
    alpha = 0.0f;
    set_alpha(ctx, 0);
}

void c_ui_pause_menu_multiplayer_waiting::update(mm_platform& platform, mm_ui_context& ctx)
{
    c_ui_element_composite_ext::update(platform, ctx);
    // Hidden, a full fade shrinks by a fifth each step (1, 0.8, 0.64) and truncates to alpha 0
    // after 25 steps.
    alpha = session_panel_fade_step(alpha, shown != 0);
    set_alpha(ctx, session_panel_alpha(alpha));
}

void c_ui_pause_menu_multiplayer_waiting::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    if (dim != nullptr)
        dim->set_alpha(ctx, value);
    if (status_text != nullptr)
        status_text->set_alpha(ctx, value);
    if (button != nullptr)
        button->set_alpha(ctx, show_button ? value : 0);
    if (icon != nullptr)
        icon->set_alpha(ctx, show_icon ? value : 0);
}

void c_ui_pause_menu_multiplayer_waiting::fill(mm_ui_context& ctx, const multiplayer_ui_data& data)
{
    shown = data.shown;
    // Hiding leaves the old text, colour and flags in place, so the last message stays readable
    // while it fades out.
    if (!shown || status_text == nullptr)
        return;
    // Laid out again only on a change, and before the row width below reads the new measure.
    if (!status_text->text.equals(data.text))
    {
        status_text->text = data.text;
        status_text->refresh_text(ctx);
    }
    const mm_color8 colour = math_color8_from_u32(data.colour);
    if (math_color8_to_u32(status_text->color) != data.colour)
    {
        status_text->color = colour;
        status_text->update_color(ctx);
    }
    // The new colour carries its own alpha byte, so the current fade is put back over it.
    status_text->set_alpha(ctx, session_panel_alpha(alpha));
    show_icon = data.show_icon;
    // An empty text keeps its last measure, so an empty line takes no width.
    const float text_width = status_text->text.empty() ? 0.0f : status_text->layout.measured_width;
    // A text 0.6 wide gives a row of 0.725 with the icon and 0.6 without.
    row->width = text_width + (show_icon ? icon_room : 0.0f);
    show_button = data.show_quit_button;
    // The flags may have changed, so the icon and button get their alpha now, not at the next
    // update.
    set_alpha(ctx, session_panel_alpha(alpha));
}

#include "game/ui/hud/c_ui_element_sleep_menu.h"

#include "engine/ui/ui_action_bindings.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/ui_widget_factories.h"
#include "engine/ui/widgets/visuals/c_ui_element_rounded_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/ui/hud/c_ui_element_time_date_panel.h"

namespace
{

constexpr mm_color8 panel_color{22, 22, 20, 235};
constexpr mm_color8 light_text{230, 230, 230, 255};
constexpr mm_color8 note_color{192, 120, 86, 255};
constexpr float button_diameter = 0.14f;
constexpr float tooltip_width = 0.42f;

} // namespace

c_ui_element_sleep_menu::c_ui_element_sleep_menu(float x_offset, float y_offset, float box_width, float box_height,
                                                 uint32_t anchor_kind, int32_t wake_command_code,
                                                 int32_t sleep_command_code)
    : c_ui_element_composite_ext(x_offset, y_offset, box_width, box_height, anchor_kind, mm_color8{}),
      wake_command(wake_command_code),
      sleep_command(sleep_command_code)
{
}

void c_ui_element_sleep_menu::init(mm_ui_context& ctx)
{
    const float w = width;
    const float h = height;
    background =
        add_child(ctx, new c_ui_element_rounded_rectangle(0.0f, 0.0f, w, h, 0, panel_color, mm_string("main_ui_circle")));
    clock_panel = add_child(ctx, new c_ui_element_time_date_panel(0.01f, 0.0f, 0.588f, 0.14f, 3));
    wake_button = add_child(ctx, ui_make_icon_button_with_tooltip(ctx, 5, -0.01f, 0.0f, mm_string("wake"),
                                                                  localisation_get_text(1512), 0,
                                                                  uint32_t(wake_command), tooltip_width,
                                                                  button_diameter));
    sleep_button = add_child(ctx, ui_make_icon_button_with_tooltip(ctx, 5, -0.15f, 0.0f, mm_string("snooze"),
                                                                   localisation_get_text(1513), 0,
                                                                   uint32_t(sleep_command), tooltip_width,
                                                                   button_diameter));
    multiplayer_note = add_child(ctx, new c_ui_element_text(0.0f, 0.1f, w, 0.075f, 1, localisation_get_text(1514), 4,
                                                            note_color, 0.0005f, 0.8f, false));
    const float hint_x = clock_panel->width + 0.01f;
    key_hint = add_child(ctx, new c_ui_element_text(hint_x, 0.0f, w - hint_x - 0.01f - 0.28f, h, 3, mm_string(), 4,
                                                    light_text, 0.0005f, 0.8f, false));
    wake_button->set_enabled(ctx, false);
    sleep_button->set_enabled(ctx, true);
    refresh_hint_text(ctx);
}

void c_ui_element_sleep_menu::refresh_hint_text(mm_ui_context& ctx)
{
    mm_string hint = ui_expand_action_bindings(mm_string("[$[action_use_seat]] "));
    hint.append(localisation_get_text(426));
    hint.append(ui_expand_action_bindings(mm_string("     [$[action_camera_mode]] ")));
    hint.append(localisation_get_text(427));
    if (key_hint->text == hint)
        return;
    key_hint->text = hint;
    key_hint->refresh_text(ctx);
}

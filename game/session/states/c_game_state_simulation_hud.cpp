/*
 * Creates the widgets of the simulation state once and keeps pointers to them in members, so that
 * later code only has to switch visibility and change contents. build_hud makes what is drawn over
 * the world: the cursor with its highlight and component tooltip, key prompts, panels, debug
 * banner and popups. build_creative_menu first takes a snapshot of the weather from the scene,
 * then makes the creative menu and the network widgets. Apart from the plain cursor ring, nearly
 * everything is hidden at once or leaves its visibility to its own panel. Panels that come from
 * services are made only when that service exists.
 */
#include "game/session/states/c_game_state_simulation.h"

#include "engine/ui/elements/mm_ui_element_text.h"
#include "engine/ui/profilers/c_ui_audio_environment_manager_profiler.h"
#include "engine/ui/profilers/c_ui_positional_channel_profiler.h"
#include "engine/ui/widgets/containers/c_ui_element_list_container.h"
#include "engine/ui/widgets/popups/c_ui_element_capsule_tooltip.h"
#include "engine/ui/widgets/popups/c_ui_emote_wheel.h"
#include "engine/ui/widgets/visuals/c_ui_element_circle.h"
#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/services/game_rules/game_settings.h"
#include "game/session/states/c_game_state_hud.h"
#include "game/session/states/c_game_state_menus.h"
#include "game/session/ui/c_ui_creative_menu.h"
#include "game/session/ui/c_ui_network_hud.h"
#include "game/session/ui/c_ui_network_player_list.h"
#include "game/vehicle/components/button/c_ui_button_keypad_input.h"
#include "game/world/scene/c_scene.h"

namespace
{

// The keypad popup lives with its block, below the session, and keeps its buttons' codes.
static_assert(c_ui_button_keypad_input::command_cancel == simulation_ui_code(e_simulation_ui_command::keypad_cancel));
static_assert(c_ui_button_keypad_input::command_submit == simulation_ui_code(e_simulation_ui_command::keypad_confirm));
static_assert(c_ui_button_keypad_input::command_input_waypoint ==
              simulation_ui_code(e_simulation_ui_command::keypad_use_map_position));

constexpr mm_color8 hud_accent{192, 120, 86, 255};
constexpr mm_color8 hud_text{230, 230, 230, 255};
constexpr mm_color8 transparent{0, 0, 0, 0};
// The four values fit a three by three grid counted row by row from the top left: the centre is
// row 1, column 1, so 1 * 3 + 1 = 4, and the bottom left is 2 * 3 + 0 = 6.
constexpr uint32_t anchor_top_left = 0;
constexpr uint32_t anchor_top = 1;
constexpr uint32_t anchor_centre = 4;
constexpr uint32_t anchor_bottom_left = 6;
constexpr float tooltip_width = 0.49f;

// A hidden key prompt: a filled accent disc with its key's text over it.
mm_ui_element_composite* add_key_prompt(mm_ui_context& ctx, mm_ui_element_composite& parent, const char* key,
                                        mm_ui_element_text*& text)
{
    // The invisible composite groups disc and text, so the caller moves or shows the whole prompt
    // through the one returned pointer. The text goes out through the reference parameter so that
    // its key can be changed later.
    auto* prompt = static_cast<mm_ui_element_composite*>(parent.add_leaf_child(
        ctx, new mm_ui_element_composite(0.0f, 0.0f, 0.14f, 0.14f, anchor_centre, transparent)));
    // The disc is added before the text because the text has to lie over it.
    prompt->add_leaf_child(ctx, new c_ui_element_circle(0.0f, 0.0f, 0.14f, anchor_centre, hud_accent,
                                                        c_ui_element_circle::style_disc,
                                                        c_ui_element_circle::portion_whole));
    text = static_cast<mm_ui_element_text*>(prompt->add_leaf_child(
        ctx, new mm_ui_element_text(0.0f, 0.005f, 0.14f, 0.14f, anchor_centre, hud_text, mm_string(key),
                                    anchor_centre, 0.0005f, 1.0f)));
    prompt->set_visible(false);
    return prompt;
}

// Returns the pointer with its concrete type W, which spares callers the cast that a plain
// add_leaf_child needs. The element must not be null, since it is dereferenced right after being
// added.
template <class W>
W* add_hidden(mm_ui_context& ctx, mm_ui_element_composite& parent, W* element)
{
    parent.add_leaf_child(ctx, element);
    element->set_visible(false);
    return element;
}

} // namespace

// The order matters where widgets nest: cursor_root must exist before the rings and the tooltip
// that hang from it, and the tooltip's list before the rows made for it.
void c_game_state_simulation::build_hud(mm_ui_context& ctx, c_scene& scene)
{
    // The cursor and its highlight.
    cursor_root = static_cast<mm_ui_element_composite*>(
        ui.add_leaf_child(ctx, new mm_ui_element_composite(0.0f, 0.0f, 0.0f, 0.0f, anchor_centre, transparent)));
    // The one cursor part that starts visible, in white at about half opacity (alpha 128 of 255).
    cursor_ring = static_cast<c_ui_element_circle*>(cursor_root->add_leaf_child(
        ctx, new c_ui_element_circle(0.0f, 0.0f, 0.03f, anchor_centre, mm_color8{255, 255, 255, 128},
                                     c_ui_element_circle::style_ring, c_ui_element_circle::portion_whole)));
    // Has the position and size of the plain ring, so showing it recolours the cursor in place
    // without any layout change.
    cursor_highlight_ring = add_hidden(ctx, *cursor_root,
                                       new c_ui_element_circle(0.0f, 0.0f, 0.03f, anchor_centre, hud_accent,
                                                               c_ui_element_circle::style_ring,
                                                               c_ui_element_circle::portion_whole));
    cursor_highlight_dot = add_hidden(ctx, *cursor_root,
                                      new c_ui_element_circle(0.0f, 0.0f, 0.03f, anchor_centre, hud_accent,
                                                              c_ui_element_circle::style_disc,
                                                              c_ui_element_circle::portion_whole));

    use_prompt = add_key_prompt(ctx, ui, "[e]", use_prompt_text);
    alt_prompt = add_key_prompt(ctx, ui, "[q]", alt_prompt_text);

    // Without the menus service neither panel is made here. The loop still tests each pointer, so
    // a factory that returns null is tolerated.
    if (services.menus != nullptr)
    {
        driving_controls = services.menus->make_driving_controls(ctx, ui, 0.05f, 0.15f, anchor_bottom_left);
        trim = services.menus->make_trim(ctx, ui, 0.0f, -0.75f, anchor_centre);
        for (mm_ui_element* panel : {driving_controls, trim})
            if (panel != nullptr)
                panel->set_visible(false);
    }

    // The component tooltip under the cursor, with its list of values.
    auto* holder = static_cast<c_ui_element_composite_ext*>(cursor_root->add_leaf_child(
        ctx, new c_ui_element_composite_ext(0.0f, 0.0f, 0.0f, 0.0f, anchor_centre, transparent)));
    // Hangs from cursor_root through the holder, so the tooltip is placed relative to the cursor
    // and not to the screen.
    component_tooltip = holder->add_child(
        ctx, new c_ui_element_capsule_tooltip(0.0f, -0.012f, tooltip_width, 0.14f, hud_accent, 1));
    component_tooltip_list =
        new c_ui_element_list_container(0.0f, 0.0f, tooltip_width, anchor_top_left, 0.0f);
    component_tooltip->set_content(ctx, component_tooltip_list);
    if (services.hud != nullptr)
    {
        // Rows are created in the order table, cold bar, value bar, and the spacer follows. They
        // are not hidden one by one here; hiding the tooltip at the end covers them.
        component_data_table = services.hud->make_data_table(ctx, *component_tooltip_list, 0.14f, hud_text);
        component_cold_bar = services.hud->make_tooltip_stat_bar(ctx, *component_tooltip_list, mm_string("cold"),
                                                                 0.0375f, anchor_top, mm_color8{60, 244, 244, 255},
                                                                 mm_color8{42, 41, 39, 255}, mm_color8{0, 0, 0, 64});
        component_value_bar = services.hud->make_tooltip_stat_bar(ctx, *component_tooltip_list, mm_string(), 0.0375f,
                                                                  anchor_top, mm_color8{220, 0, 0, 255},
                                                                  mm_color8{42, 41, 39, 255}, mm_color8{0, 0, 0, 64});
    }
    // Added whether or not the hud service made any rows, and hidden by its own flag, so it can be
    // switched apart from the tooltip.
    component_tooltip_spacer = component_tooltip_list->add_element(
        ctx, new c_ui_element_composite_ext(0.0f, 0.0f, tooltip_width, 0.01f, anchor_top, transparent));
    component_tooltip_spacer->set_visible(false);
    component_tooltip->set_visible(false);

    // The debug banner.
    banner_background = add_hidden(ctx, ui,
                                   new c_ui_element_rectangle(0.0f, -0.05f, 1.0f, 0.075f, anchor_top,
                                                              mm_color8{22, 22, 20, 235}));
    // Text and background are siblings under ui, not parent and child, so each has to be shown and
    // hidden by its own call, as on_key does.
    banner_text = add_hidden(ctx, ui,
                             new c_ui_element_text(0.0f, -0.05f, 1.0f, 0.075f, anchor_top, mm_string(), anchor_centre,
                                                   hud_text, 0.0005f, 0.8f, false));
    // The style numbers are those of the tags in the banner's text: in "<1>(F2) <0>Debug Vehicle
    // Physics" the key takes style 1, green, and the rest style 0, the normal HUD colour.
    banner_text->layout.set_style(0, hud_text, false);
    banner_text->layout.set_style(1, mm_color8{0, 255, 0, 255}, false);

    // The photo-mode panel decides its own visibility.
    if (services.menus != nullptr)
        photo_mode_ui = services.menus->make_photo_mode(ctx, ui, photo_mode_codes);

    // Must start hidden: while the wheel is shown, on_mouse_move uses pointer movement to pick a
    // segment and no longer turns the camera.
    emote_wheel = add_hidden(ctx, ui, new c_ui_emote_wheel());
    audio_environment_profiler =
        add_hidden(ctx, ui, new c_ui_audio_environment_manager_profiler(&scene.audio, &scene.audio_environment));
    positional_channel_profiler = add_hidden(ctx, ui, new c_ui_positional_channel_profiler(&scene.positional_audio));
    // Also must start hidden, because is_world_input_enabled refuses world input for as long as
    // the keypad is shown.
    keypad_input = add_hidden(ctx, ui, new c_ui_button_keypad_input());
    graphics_profiler = nullptr;
}

void c_game_state_simulation::build_creative_menu(mm_ui_context& ctx, c_scene& scene)
{
    // The weather as the logic's next weather update will report it.
    weather_ui = weather_ui_data{};
    // The enumerations are stored as plain integers. wave_progress carries the wave's magnitude,
    // and wave_hold_ticks what is left of its lifetime.
    weather_ui.wave_phase = int32_t(scene.ocean.rogue_wave_state);
    weather_ui.wave_kind = int32_t(scene.ocean.rogue_wave_type);
    weather_ui.wave_progress = scene.ocean.rogue_wave_magnitude;
    weather_ui.wave_hold_ticks = int32_t(scene.ocean.rogue_wave_lifetime_left);
    weather_ui.time_of_day = scene.clock.get_day_fraction();
    // The flag is the inverse of the setting: with override_weather on it becomes 0, otherwise 1.
    weather_ui.weather_not_overridden = game_settings_get_game_mode_settings().override_weather ? 0 : 1;
    // Depends on a tornado alone; strong wind or rain without one leaves it 0.
    weather_ui.storm_active = scene.weather.has_active_tornado() ? 1 : 0;

    creative_menu = add_hidden(ctx, ui,
                               new c_ui_creative_menu(0.3f, 0.0f, 0.6f, 1.7f, anchor_centre, creative_menu_codes,
                                                      application_data, game_to_logic, scene.clock));

    // Made regardless of the hud service, unlike the saving icon below, which may also come back
    // null. The player list must start hidden, since on_mouse_move swallows all pointer movement
    // while it is shown.
    network_hud = add_hidden(ctx, ui, new c_ui_network_hud());
    network_player_list = add_hidden(ctx, ui, new c_ui_network_player_list());
    if (services.hud != nullptr)
    {
        saving_icon = services.hud->make_saving_icon(ctx, ui);
        if (saving_icon != nullptr)
            saving_icon->set_visible(false);
    }
}

/*
 * Carries stored settings and session state to the logic queue, the HUD and the camera, then steps
 * the UI. A call compares the graphics settings with the values last posted, works out which HUD
 * parts show and refreshes the camera options. The UI itself updates only when more than 16 ms
 * have passed since its last step, and after each update its commands go straight to
 * drain_ui_command_queue. The input device flag is touched under input_lock, and the audio
 * environment profiler runs under logic_lock when there is one. Controller detection comes last,
 * so the HUD icon follows a change of device on the next call.
 */
#include "game/session/states/c_game_state_simulation.h"

#include "engine/foundation/system/mm_clock.h"
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/platform/mm_platform.h"
#include "engine/ui/mm_ui_element.h"
#include "game/services/c_application_data.h"
#include "game/services/localisation/c_localisation_table.h"
#include "engine/ui/profilers/c_ui_audio_environment_manager_profiler.h"
#include "engine/ui/profilers/c_ui_positional_channel_profiler.h"
#include "game/session/events/c_event_game_to_logic_queue.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_set_monitor_quality.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_set_photo_mode_time_parameters.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_set_tree_quality.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_set_view_distance.h"
#include "game/session/states/c_game_state_hud.h"
#include "game/session/states/c_game_state_menus.h"
#include "game/session/view/c_render_frame.h"
#include "game/session/ui/c_ui_creative_menu.h"
#include "game/session/ui/c_ui_network_hud.h"
#include "game/session/events/simulation_logic_events.h"
#include "game/session/states/drain_ui_command_queue.h"
#include "game/session/states/performance_report.h"
#include "game/vehicle/components/button/c_ui_button_keypad_input.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <type_traits>

namespace
{

// The UI step's period, in milliseconds.
constexpr uint32_t ui_tick_ms = 16;
// Key passed to localisation_get_text for the line beside the saving icon.
constexpr uint32_t text_saving_game = 388;
constexpr float degrees_to_radians = 0.017453292f;
// A photo time of day of exactly 1 would wrap the logic's day to its start.
constexpr float photo_time_last = 0.9999f;

// One mode is chosen per call and the HUD flags are derived from it, so a new mode must be weighed
// in each of the comparisons that fill frame_visibility.
enum e_hud_mode : uint32_t
{
    hud_mode_map = 0,
    hud_mode_normal = 1,
    hud_mode_in_bed = 2,
    hud_mode_none = 3,
};

// Builds one settings event and hands it to the queue, keeping no pointer to it. The view distance
// event names its field differently, and if constexpr compiles only the branch that fits T, so a
// further event type needs a quality field or a branch of its own.
template <typename T> void post_value(c_event_game_to_logic_queue& queue, uint32_t value)
{
    auto* event = new T();
    if constexpr (std::is_same_v<T, c_event_game_to_logic_set_view_distance>)
        event->view_distance = int32_t(value);
    else
        event->quality = int32_t(value);
    queue.push(event);
}

// Elements may be absent, so callers pass the pointer unchecked and a null one is skipped.
void set_shown(mm_ui_element* element, bool shown)
{
    if (element != nullptr)
        element->set_visible(shown);
}

} // namespace

void c_game_state_simulation::sync_game_to_logic_settings(mm_platform& platform, c_application_data& data,
                                                           c_game_state_switch& game_state_switch,
                                                           c_event_game_to_logic_queue& queue,
                                                           const c_render_frame* frame)
{
    // The difference survives the clock's wrap after 49.7 days.
    const uint32_t now = frame_sync_clock != nullptr ? frame_sync_clock() : get_time_ms();
    // The comparison is strict: with a last step at 1000, a call at 1016 does nothing and one at
    // 1017 steps. Unsigned subtraction keeps this true over the wrap, as from 4294967290 to 11 is
    // also 17.
    const bool ticks = now - last_ui_tick_ms > ui_tick_ms;
    // The step time is set to now, not advanced by 16, so a long frame yields one UI step and the
    // missed ones are not made up.
    if (ticks)
        last_ui_tick_ms = now;

    const bool benchmark = data.custom_game.benchmark != 0;
    // Sampled on each call of a benchmark, not just on UI steps, so the report sees every pass
    // through here.
    if (benchmark)
        sample_performance_report(*this, platform, data);

    const c_persistent_data_graphics& graphics = data.graphics;
    // Slots 0, 1 and 2 of last_synced_settings hold view distance, tree quality and monitor
    // quality as last posted. View distance goes out only when it differs from its slot.
    if (graphics.view_distance != last_synced_settings[0])
    {
        last_synced_settings[0] = graphics.view_distance;
        post_value<c_event_game_to_logic_set_view_distance>(queue, graphics.view_distance);
    }
    // quality_posted is 0 until the first pass ends, which forces both qualities out once even if
    // they equal the stored values. After that only a change posts them.
    if (quality_posted == 0 || uint32_t(graphics.tree_quality) != last_synced_settings[1])
    {
        last_synced_settings[1] = uint32_t(graphics.tree_quality);
        post_value<c_event_game_to_logic_set_tree_quality>(queue, last_synced_settings[1]);
    }
    if (quality_posted == 0 || uint32_t(graphics.monitor_quality) != last_synced_settings[2])
    {
        last_synced_settings[2] = uint32_t(graphics.monitor_quality);
        post_value<c_event_game_to_logic_set_monitor_quality>(queue, last_synced_settings[2]);
    }
    // Set after both checks, because setting it between them would lose the first monitor quality
    // post.
    quality_posted = 1;

    // The order of the tests is the priority: with the map open while in bed the mode is map, and
    // photo mode overrides both.
    uint32_t mode = hud_mode_normal;
    // The creative menu covers the view as the map does: nothing of the HUD's own over it.
    if (photo_mode != 0 || death_screen != 0 || benchmark || creative_menu_open != 0)
        mode = hud_mode_none;
    else if (is_map_open())
        mode = hud_mode_map;
    else if (in_bed != 0)
        mode = hud_mode_in_bed;
    // Collected over several steps and handed to the HUD in one call further down, so each flag
    // must be set before set_frame_visibility.
    c_game_state_hud::frame_visibility shown;
    shown.minimap_notifications = mode == hud_mode_normal;
    shown.stats = mode == hud_mode_normal || mode == hud_mode_in_bed;
    shown.inventory_bar = mode == hud_mode_normal;
    shown.inventory_key_hints = data.persistent.hud_pinned_keybind_hints;
    // Notifications stay up over the map and in bed, unlike the inventory bar and the minimap's
    // own notifications.
    shown.notifications = mode != hud_mode_none;
    shown.mask_image = face_mask_visible != 0 && mode == hud_mode_normal;

    if (map != nullptr && services.hud != nullptr)
        services.hud->update_map_frame(*map, platform, data, queue, camera_controller.camera_main);
    // The mission markers follow the scripted map objects of the frame.
    if (map != nullptr && services.hud != nullptr && frame != nullptr)
        services.hud->set_mission_markers(*map, frame->hud_markers);

    {
        // The lock covers just this read. The block ends before the HUD calls, and the lock is
        // taken again for the detection at the end.
        std::lock_guard<mm_ticket_lock> guard(input_lock);
        shown.controller_icon = input_from_gamepad != 0;
    }
    // The keypad popup offers Input Waypoint only while the map has a waypoint.
    if (keypad_input != nullptr)
    {
        double waypoint_x = 0.0;
        double waypoint_z = 0.0;
        // Only the yes or no is used here; the coordinates are dropped and read afresh when the
        // player presses the button. The null tests must stay ahead of the dereference of map.
        keypad_input->waypoint_available =
            map != nullptr && services.hud != nullptr && services.hud->get_map_waypoint(*map, waypoint_x, waypoint_z);
    }

    shown.speaker_icon = voice_chat_held != 0 || voice_chat_active != 0;
    if (services.hud != nullptr)
        services.hud->set_frame_visibility(shown);

    set_shown(saving_icon, saving_game != 0);
    if (saving_game != 0 && saving_icon != nullptr && services.hud != nullptr)
        services.hud->set_loading_icon_text(ui.ctx, *saving_icon, localisation_get_text(text_saving_game));

    // With no open session the name display is left as it was, neither shown nor hidden.
    if (network_hud != nullptr && network_session_is_open())
        network_hud->set_visible(photo_mode == 0 && data.persistent.hud_pinned_player_names);

    set_shown(trim, trim_visible != 0 && trim_held != 0);

    // This runs on each call while photo mode is on, whether or not a slider moved, so the logic
    // receives a steady stream of time events.
    if (photo_mode != 0 && photo_mode_ui != nullptr && services.menus != nullptr)
    {
        c_game_state_menus& menus = *services.menus;
        c_game_state_menus::photo_mode_slider slider;
        // Remains 0 when the time slider cannot be read, and the event is still posted with that
        // value.
        float time_of_day = 0.0f;
        if (menus.get_photo_mode_slider(*photo_mode_ui, c_game_state_menus::photo_slider_time, slider))
            time_of_day = photo_mode_slider_value(slider);
        if (time_of_day == 1.0f)
            time_of_day = photo_time_last;
        auto* event = new c_event_game_to_logic_set_photo_mode_time_parameters();
        event->override_time = menus.photo_mode_override_time(*photo_mode_ui);
        event->time_of_day = time_of_day;
        queue.push(event);
        // Field of view and roll follow the sliders only while the photo camera is in use; an
        // unreadable slider leaves the current value in place.
        if (camera_controller.photo_camera)
        {
            if (menus.get_photo_mode_slider(*photo_mode_ui, c_game_state_menus::photo_slider_fov, slider))
                camera_controller.fov_photo = photo_mode_slider_value(slider);
            if (menus.get_photo_mode_slider(*photo_mode_ui, c_game_state_menus::photo_slider_roll, slider))
                camera_controller.roll = photo_mode_slider_value(slider);
        }
    }

    const c_persistent_data& persistent = data.persistent;
    // The setting is a percentage: 50 becomes a scale of 0.5.
    camera_controller.shake_scale = float(graphics.camera_shake) / 100.0f;
    camera_controller.third_person_mode = persistent.third_person_camera_mode;
    // Settings hold whole degrees and the camera wants radians, so 90 becomes about 1.571.
    camera_controller.fov_first_person = float(persistent.fov_first_person) * degrees_to_radians;
    camera_controller.fov_first_person_vehicle = float(persistent.fov_first_person_vehicle) * degrees_to_radians;
    camera_controller.fov_third_person = float(persistent.fov_third_person) * degrees_to_radians;

    // The rule is taken from the frame's settings, so the menu follows what the logic has
    // published. Without a frame, neither branch touches the menu.
    if (creative_menu != nullptr && frame != nullptr && frame->settings.game_mode_settings.creative_menu)
    {
        creative_menu->sync_with_session(ui.ctx, *frame, is_admin != 0, weather_ui, photo_mode != 0);
        creative_menu->set_visible(creative_menu_open != 0 && photo_mode == 0);
    }
    else if (creative_menu != nullptr && frame != nullptr)
    {
        // The host's override switches post the whole record: it must be the logic's, not the
        // one the menu was built with before a saved game's rules were read.
        creative_menu->published_settings = frame->settings;
        creative_menu->published_serial = frame->settings_serial;
    }

    // Each update is followed at once by its own drain, so a command raised in a step is handled
    // in that step, and the game UI's commands come before the developer UI's.
    if (ticks)
    {
        if (!benchmark)
            update_interaction_tooltip();
        if (audio_environment_profiler != nullptr)
        {
            // The world's ambience is the logic thread's: its levels are read under its lock.
            std::unique_lock<mm_ticket_lock> guard;
            // A default unique_lock owns nothing, so without a logic lock the update runs
            // unlocked. The block ends before the other UI work, which keeps the logic thread from
            // waiting on it.
            if (logic_lock != nullptr)
                guard = std::unique_lock<mm_ticket_lock>(*logic_lock);
            audio_environment_profiler->update(ui.ctx);
        }
        if (positional_channel_profiler != nullptr)
            positional_channel_profiler->update(ui.ctx);
        ui.update(platform);
        drain_ui_command_queue(*this, platform, data, game_state_switch, queue, ui.commands);
        dev_ui.update();
        drain_ui_command_queue(*this, platform, data, game_state_switch, queue, dev_ui.events);
    }

    // Controller detection: a connected pad in any slot asks for controller mode.
    bool wanted = false;
    // The flag gathers over all pads, so unplugging one leaves controller mode on while another is
    // present.
    for (const mm_platform_pad& pad : platform.input.pads)
        wanted = wanted || pad.present != 0;
    {
        std::lock_guard<mm_ticket_lock> guard(input_lock);
        // Acts only on a change, since this runs on every call. The test and set_input_device
        // share one hold of the lock, so the flag cannot change between them.
        if (wanted != (input_from_gamepad != 0))
            set_input_device(wanted ? 1 : 0, queue);
    }
}

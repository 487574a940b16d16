#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/foundation/system/mm_ticket_lock.h"
#include "engine/net/requests/client_to_server_requests_session.h"
#include "engine/net/transport/mm_network_api.h"
#include "engine/platform/mm_profiler_table.h"
#include "engine/platform/mm_steam_voice_capture.h"
#include "engine/ui/widgets/popups/c_ui_emote_wheel.h"
#include "game/app/game/c_application_state_game.h"
#include "game/editors/vehicle/c_game_state_vehicle_editor.h"
#include "game/editors/vehicle/c_microcontroller_editor_services.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/session/states/c_game_state_simulation.h"
#include "game/session/map/c_mission_map_base.h"
#include "game/session/events/c_event_logic_to_game.h"
#include "game/session/view/c_render_frame.h"
#include "game/session/states/c_game_state_menus.h"
#include "game/session/ui/c_ui_pause_menu_interface.h"
#include "game/session/ui/c_ui_pause_menu_multiplayer_waiting.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/scene/c_scene.h"

#include <mutex>

namespace
{
// The frame's profiler sections.
constexpr uint32_t section_update = 1;
constexpr uint32_t section_logic = 2;
constexpr uint32_t section_ui = 9;
// Smaller captures are left to gather into one packet.
constexpr uint32_t voice_packet_minimum = 256;

// A character that stands free: not dead, not seated or holding on, not in bed.
bool character_may_emote(const c_scene_object_character& character)
{
    return !character.is_dead && !character.is_in_bed && character.attachment_state == character_attachment_none;
}
}

int32_t c_application_state_game::pause_screen() const
{
    return pause_menu != nullptr ? pause_menu->current_view : 0;
}

void c_application_state_game::show_pause_screen(c_application_data& data, int32_t screen)
{
    if (screen == pause_menu_view_closed)
        pause_menu_save_clock.reset();
    if (pause_menu != nullptr)
        pause_menu->show_view(ui.ctx, &data, screen);
}

bool c_application_state_game::map_open() const
{
    return simulation != nullptr && simulation->map != nullptr && simulation->map->is_open();
}

bool c_application_state_game::rogue_end_screen_shown() const
{
    // The screen's element stays in the tree while hidden: the run decides.
    return rogue_end_screen != nullptr && shown_settings.difficulty_settings.rogue_mode && simulation != nullptr &&
           simulation->rogue_mode_ended != 0;
}

bool c_application_state_game::wants_pointer_captured(const mm_platform& platform) const
{
    if (!platform.window_focused || pause_screen() != 0 || rogue_end_screen_shown())
        return false;
    if (simulation != nullptr && simulation->multiplayer_waiting != nullptr &&
        simulation->multiplayer_waiting->shown != 0)
        return false;
    return game_states.active_state != nullptr && game_states.active_state->is_world_input_enabled();
}

void c_application_state_game::toggle_chat_entry(c_application_data& data)
{
    reset_local_input();
    const int32_t screen = pause_screen();
    show_pause_screen(data, screen == pause_menu_view_main || screen == pause_menu_view_chat ? pause_menu_view_closed
                                                                                            : pause_menu_view_chat);
}

void c_application_state_game::reset_local_input()
{
    if (simulation == nullptr)
        return;
    std::lock_guard<mm_ticket_lock> lock(simulation->input_lock);
    // A fresh record: the host hears of every released key.
    simulation->input = c_input_state{};
}

void c_application_state_game::request_application_state(c_application_data& data, uint32_t kind, float value_a,
                                                          float value_b)
{
    data.request_state(kind);
    data.transition_value_a = value_a;
    data.transition_value_b = value_b;
}

void c_application_state_game::refresh_shown_settings()
{
    if (simulation == nullptr)
        return;
    c_game_state_logic& logic = simulation->logic;
    mm_ticket_lock_guard guard(&logic.frame_lock);
    if (logic.published_frame != nullptr)
        shown_settings = logic.published_frame->settings;
}

void c_application_state_game::update(mm_platform& platform, c_application_data& data)
{
    mm_profiler_table& profiler = platform.profiler;
    profiler_section_begin(profiler, section_update);
    data.http_manager.update(platform.task_worker);

    if (data.quit_requested || data.leave_game.load())
        request_application_state(data, application_state_menu, 1.0f, 1.0f);

    refresh_shown_settings();
    window_aspect.store(platform.aspect > 0.0f ? platform.aspect : 1.0f);
    update_ui(platform, data);

    if (pause_screen() == pause_menu_view_settings && pause_menu->menus != nullptr &&
        pause_menu->settings_view != nullptr)
        pause_menu->menus->update_pause_menu_key_rows(ui.ctx, *pause_menu->settings_view, platform.input.pads);

    update_server_data(data, get_time_ns());
    ++data.frame_counter;

    c_game_state_switch& context = game_states.shared;
    const bool simulation_current = is_simulation_current();
    if (!simulation_current || !logic_thread_running)
    {
        // The logic thread is stopped: the world ticks here, once a frame, without the lock.
        profiler_section_begin(profiler, section_logic);
        game_logic_tick(*this, platform, data, data.network);
        profiler_section_end(profiler);
        if (game_states.active_state != nullptr)
            game_states.active_state->update_after_logic(platform, data, context);
    }

    // Each event is freed when the next is popped, the last when the drain ends; the queue's
    // lock is held for the pop only. The player list it may refresh is read under the logic
    // lock while the thread runs.
    {
        c_event_logic_to_game* event = nullptr;
        while (logic_to_game.try_pop(event))
            if (simulation != nullptr)
                simulation->handle_logic_event(platform, data, logic_thread_running ? &thread.logic_lock : nullptr,
                                               game_to_logic, *event);
        delete event;
    }
    if (simulation_current)
    {
        // The render pass reads the world under the same lock while the thread runs.
        simulation->set_logic_lock(logic_thread_running ? &thread.logic_lock : nullptr);
        simulation->sync_game_to_logic_settings(platform, data, context, game_to_logic, simulation->render_batch);
    }

    // The ocean's wave upload on this thread comes with the ocean's frame inputs.

    if (simulation_current)
    {
        // The map draws its pictures on this thread, so the world stands still while it shows.
        const bool open = map_open();
        if (logic_thread_running && open)
            stop_logic_thread();
        else if (!logic_thread_running && !open && use_logic_thread)
            start_logic_thread();

        if (simulation->voice_chat_held != 0)
        {
            if (!voice_recording)
            {
                steam_start_voice_recording();
                steam_set_in_game_voice_speaking(true);
                voice_recording = true;
            }
        }
        else if (voice_recording)
        {
            voice_recording = false;
            steam_set_in_game_voice_speaking(false);
            steam_stop_voice_recording();
        }

        if (simulation->toggle_chat_entry_requested != 0)
        {
            simulation->toggle_chat_entry_requested = 0;
            toggle_chat_entry(data);
        }

        uint32_t available = 0;
        if (steam_get_available_voice(available) == steam_voice_ok && available > voice_packet_minimum)
        {
            if (voice_capture_buffer.size != available)
                voice_capture_buffer.resize(available);
            uint32_t read = 0;
            steam_get_voice(voice_capture_buffer.data, available, read);
            const uint32_t sample_rate = steam_get_voice_optimal_sample_rate();
            if (read == available)
                queue_voice_packet(voice_capture_buffer, sample_rate);
        }

        if (c_ui_emote_wheel* wheel = simulation->emote_wheel)
        {
            bool may_emote = false;
            if (simulation->emote_wheel_held != 0)
            {
                // The world is the logic's: read it under its lock.
                mm_ticket_lock_guard guard(&thread.logic_lock);
                const c_scene_object_character* character = scene->get_focus_character();
                may_emote = character != nullptr && character_may_emote(*character);
            }
            if (may_emote)
                wheel->set_open(true);
            else if (wheel->visible != 0)
            {
                wheel->set_open(false);
                if (wheel->has_selection != 0 && wheel->selected >= 0)
                {
                    auto* request = new c_client_to_server_request_play_emote_index;
                    request->emote_index = uint32_t(wheel->selected);
                    data.network.outgoing_requests.push(request);
                }
                wheel->has_selection = 0;
                wheel->selected = -1;
                wheel->pointer_travel = 0.0f;
            }
        }
    }

    if (context.current == game_state_index_vehicle_editor && version_label != nullptr && simulation != nullptr &&
        vehicle_editor != nullptr)
        version_label->set_visible(simulation->show_version_label != 0 && vehicle_editor->show_version_label != 0);

    switch_game_state(platform, data);

    // The renderer's targets follow the window's size and the graphics settings.
    renderer_create_render_targets(renderer, platform, resource_manager, data.persistent.flags, data.graphics);

    resource_events_b.execute_all(resource_manager);

    // A window that lost the focus gives the pointer back at once.
    platform.set_cursor_mode(wants_pointer_captured(platform));

    // What is made now (a loaded vehicle's meshes, a picture) shows in the next frame.
    if (resource_manager.count_pending() != 0)
        editor_pacing.note_change();
    resource_manager.create_pending(platform.file_system);
    profiler_section_end(profiler);
}

void c_application_state_game::render(mm_platform& platform, c_application_data& data)
{
    if (editor_frames_paced())
    {
        // The processor time counted against the next frame starts with this one's.
        editor_pacing.world_drawn(true);
        editor_pacing.frame_drawn();
        paced_frame_size[0] = platform.window_width;
        paced_frame_size[1] = platform.window_height;
    }

    // The editor's component pictures are drawn whichever state shows; its scene passes are
    // its render, below, while it is current.
    if (vehicle_editor != nullptr && vehicle_editor->scene != nullptr)
        vehicle_editor->render_component_icons(platform, vehicle_editor->scene->components,
                                               game_states.shared.shared_resources.block_shape_meshes);
    if (vehicle_editor != nullptr && vehicle_editor->services != nullptr)
        vehicle_editor->services->render_pending_icons(platform, *vehicle_editor,
                                                       game_states.active_state == vehicle_editor);

    const bool simulation_current = is_simulation_current();
    const bool synchronous =
        simulation_current && simulation->map != nullptr && simulation->map->wants_synchronous_render();
    // The map's picture is drawn from the world as it stands: the thread waits for this
    // render only, and only a thread stopped here starts again after it.
    bool stopped_for_render = false;
    if (simulation_current)
    {
        if (synchronous && logic_thread_running)
        {
            stop_logic_thread();
            stopped_for_render = true;
        }
    }
    else
        resource_events_a.execute_all(resource_manager);

    resource_manager.flush_and_release(platform.file_system);

    if (game_states.active_state != nullptr)
        game_states.active_state->render(platform, data, game_states.shared, game_states.services.renderer,
                                         game_to_logic);

    if (stopped_for_render && !logic_thread_running)
        start_logic_thread();

    profiler_section_begin(platform.profiler, section_ui);
    if (render_ui)
        ui.render(platform);
    profiler_section_end(platform.profiler);
}

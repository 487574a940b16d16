#include "game/app/game/c_application_state_game.h"
#include "game/editors/vehicle/c_game_state_vehicle_editor.h"

#include "game/app/game/save_copy_task.h"
#include "game/app/game/session_profiler_layout.h"
#include "game/render/profiler/gpu_profiler_timing.h"
#include "game/session/states/c_game_state.h"
#include "game/session/states/c_game_state_simulation.h"
#include "game/session/ui/c_ui_pause_menu_interface.h"
#include "game/world/scene/c_scene.h"

#include <cstdio>
#include <mutex>

c_application_state_game::c_application_state_game() : scene(std::make_unique<c_scene>())
{
    auth_ticket_callback.owner = this;
    steam_register_validate_auth_ticket_callback(&auth_ticket_callback);
}

c_application_state_game::~c_application_state_game()
{
    steam_unregister_validate_auth_ticket_callback(&auth_ticket_callback);
    // The thread's hooks reach this object: it must be joined before anything goes.
    if (thread.running)
        thread.stop();
    logic_thread_running = false;
    // A folder copy still on the loading worker finishes before the world's worker goes.
    if (save_copy != nullptr)
        save_copy->wait_until_idle();
    // The world and the game states give their GPU objects back through the resource-event
    // queues as they go, so they go while those exist; what they queue then is dropped with
    // them.
    scene.reset();
    game_states.release_states();
    simulation = nullptr;
}

void c_application_state_game::activate(mm_platform& platform, c_application_data&)
{
    session_profiler_layout(platform.profiler);
}

void c_application_state_game::after_unload()
{
    if (logic_thread_running)
        stop_logic_thread();
    execute_resource_events();
    // The timer queries are the renderer's only GL objects outside the resource manager.
    profiler_sections_release_queries(renderer);
}

bool c_application_state_game::is_simulation_current() const
{
    return simulation != nullptr && game_states.active_state == simulation;
}

void c_application_state_game::execute_resource_events()
{
    // The world's textures are made by the game states (through _b) and given back with the
    // world (through _a): with no frame between load and unload, both are queued at once.
    c_resource_manager_deferred::execute_all({&resource_events_a, &resource_events_b}, resource_manager);
}

void c_application_state_game::switch_game_state(mm_platform& platform, c_application_data& data)
{
    c_game_state_switch& context = game_states.shared;
    const int32_t requested = context.requested;
    const bool current_exists = game_states.active_state != nullptr;
    if (current_exists && requested == context.current)
        return;
    // A kind outside the set, or one whose state is absent (an editor not built, a failed
    // allocation), would be entered through a null pointer: the request is dropped.
    c_game_state* next = requested >= 0 && uint32_t(requested) < game_states.states.size()
                             ? game_states.states.get(uint32_t(requested))
                             : nullptr;
    if (next == nullptr)
    {
        std::fprintf(stderr, "game session: no game state of kind %d; the switch is dropped\n", int(requested));
        context.requested = context.current.load();
        return;
    }

    if (c_game_state* current = game_states.active_state)
    {
        if (current == simulation && logic_thread_running)
            stop_logic_thread();
        else if (current == simulation)
            // A tick on this thread may have published a batch since the last draw: its GPU
            // work runs now, not when the world is next drawn.
            simulation->adopt_render_batch();
        current->leave(platform, data, context);
    }
    game_states.active_state = next;
    next->enter(platform, data, context);
    context.current = requested;

    // An editor takes the whole screen: chat still fading out over the world goes at once,
    // unless the pause menu's main screen shows it.
    const bool editor = requested == game_state_index_vehicle_editor ||
                        requested == game_state_index_character_editor ||
                        requested == game_state_index_mission_editor;
    if (editor && pause_menu != nullptr && pause_screen() != pause_menu_view_main)
        pause_menu->chat_countdown = 0;

    const bool simulation_shows = next == simulation;
    const float world_sounds = simulation_shows ? 1.0f : 0.0f;
    const c_persistent_data& volumes = data.persistent;
    game_to_logic.push_set_audio_volumes(volumes.volume_master, volumes.volume_sounds * world_sounds,
                                         volumes.volume_environment * world_sounds, volumes.volume_music,
                                         volumes.volume_voice);
    data.in_vehicle_editor = next == vehicle_editor;
    if (simulation_shows && use_logic_thread)
        start_logic_thread();
}

void c_application_state_game::auth_ticket_callback_t::on_callback_validate_auth_ticket_response(
    uint64_t steam_id, int32_t response, uint64_t)
{
    // Runs on the main thread during the callback pump, never inside a tick; the list is the
    // session's, which a tick on the logic thread holds under `logic_lock`, and the server
    // update drops the peer.
    if (response == 0 || owner == nullptr)
        return;
    mm_ticket_lock_guard guard(&owner->thread.logic_lock);
    owner->peers_to_remove.push_back(steam_id);
}

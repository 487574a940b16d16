/*
 * Finishes the physics step running beside the logic, and writes the world to a save through the
 * loader worker. A save joins the step first, then fills a task on this thread and queues it. The
 * task pointer, its clock and its named flag describe one save at a time, and the outcome is noted
 * only after waiting for the task to go idle. That note is what lets the session tell whether its
 * progress is already on disk.
 */
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/net/transport/mm_network_api.h"
#include "engine/platform/mm_platform_base.h"
#include "game/services/game_rules/game_settings.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/session/states/session_logic_tick.h"
#include "game/world/saving/c_game_save_thread_task.h"
#include "game/world/saving/game_save_capture.h"
#include "game/world/scene/c_scene.h"
#include "game/world/scene/logic_profiler_cell.h"
#include "game/world/tiles/cells/c_pseudo_data_tile.h"
#include "game/world/tiles/cells/c_world_tile.h"

void c_game_state_logic::join_physics_step(mm_platform_base* platform)
{
    c_scene& world = *scene;
    // With no step in flight this returns at once, so a save may call it at any point of the tick.
    if (world.physics_step_in_flight == 0)
        return;
    const c_scene::physics_join_cells cells{platform, session_tick_column_physics_join,
                                            session_tick_column_physics_events,
                                            session_tick_column_physics_copy};
    physics_wait_history.push_back(world.wait_physics_step(&cells));
    while (physics_wait_history.size() > physics_wait_history_length)
        physics_wait_history.pop_front();
    logic_profiler_cell cell(platform, session_tick_column_physics_end);
    if (script_operators.network != nullptr && network_is_server())
    {
        replicate_vehicle_body_motion_states(*script_operators.network);
        replicate_dynamic_motion_states(*script_operators.network);
        replicate_wildlife_motion_states(*script_operators.network);
    }
    if (resource_manager != nullptr)
        world.read_back_physics(*resource_manager, &script_operators);
}

void c_game_state_logic::start_game_save(mm_platform_base& platform, bool wait, const mm_string& name)
{
    c_scene& world = *scene;
    const bool rogue_mode = game_settings_get_difficulty_settings().rogue_mode;
    if (rogue_mode && world.career.rogue_mode_save.empty())
        return;
    // The old outcome must be noted before the delete, and before the clock and named flag below
    // are overwritten for the new task.
    if (save_task != nullptr)
    {
        save_task->wait_until_idle();
        note_save_finished(*save_task);
        delete save_task;
        save_task = nullptr;
    }
    // The snapshot must see the bodies where the step left them, read back into the world.
    join_physics_step(&platform);

    mm_file_system& files = platform.file_system;
    save_task = new c_game_save_thread_task;
    if (rogue_mode)
        save_task->save_name = world.career.rogue_mode_save;
    else if (!name.empty())
        save_task->save_name = name;

    // Tile state files are written here on the calling thread, not by the worker.
    for (c_pseudo_data_tile* record : world.tile_layout.all_cells)
        if (record->is_live() && record->tile != nullptr)
            record->tile->save_state_file(files, record->state_file_path());
    save_task_clock = world.clock.total_ticks;
    save_task_named = rogue_mode || !name.empty();
    game_save_capture_world(world, files, *save_task);
    world.playlist_scripts.write_savedata(save_task->script_data);
    // Queued last, since the worker may read the task from here on. Without `wait`, the outcome is
    // noted by the next save or by `progress_saved`.
    world.loader_worker.enqueue(save_task);
    if (wait)
        save_task->wait_until_idle();
}

bool c_game_state_logic::progress_saved(std::optional<uint32_t> covering_clock)
{
    if (save_task != nullptr)
    {
        save_task->wait_until_idle();
        note_save_finished(*save_task);
    }
    // With a named save at tick 500 and the clock now at 560, this holds only if `covering_clock`
    // is 500; an empty one never matches.
    return named_save_clock.has_value() &&
           (*named_save_clock == scene->clock.total_ticks || named_save_clock == covering_clock);
}

void c_game_state_logic::note_save_finished(const c_game_save_thread_task& task)
{
    // A failed or unnamed save leaves the earlier named clock standing.
    if (task.succeeded != 0 && save_task_named)
        named_save_clock = save_task_clock;
}

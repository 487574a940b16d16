#include "game/world/saving/game_save_capture.h"

#include "engine/foundation/serialise/mm_stream.h"
#include "engine/foundation/system/mm_log_output.h"
#include "game/world/saving/c_game_save_thread_task.h"
#include "game/world/scene/c_scene.h"
#include "game/world/scene/scene_file.h"

void game_save_capture_world(c_scene& scene, mm_file_system& files, c_game_save_thread_task& task)
{
    task.file_system = &files;
    task.components = &scene.components;

    // The spawn records say where a resumed vehicle wakes: they follow the vehicles as they
    // are now, as the saved physics state does, not as the last replication left them.
    scene.vehicle_spawns.update_from_container(scene.vehicles);

    mm_string error;
    // A snapshot that could not be written stays empty, and the task then fails.
    if (!scene_write_snapshot(scene, task.scene_snapshot, error))
        log_output_write(log_level_file, error.c_str());

    task.tree_state.resize(scene.trees.tree_state_stream_size());
    {
        mm_stream stream(&task.tree_state, true);
        scene.trees.write_tree_states(stream);
    }
    task.oil_spill_state.resize(2 * c_oil_spill_chunk::buffer_bytes);
    {
        mm_stream stream(&task.oil_spill_state, true);
        scene.oil_spill.serialise_cells(stream);
    }

    for (c_vehicle_local_container_entry* entry : scene.vehicles.entries)
    {
        if (entry->group == nullptr)
            continue;
        auto* snapshot = new game_save_vehicle_snapshot;
        snapshot->vehicle_id = entry->vehicle_id;
        vehicle_serialise_context context;
        context.physics_scene = &scene.physics;
        context.flags = vehicle_serialise_context::flag_structure | vehicle_serialise_context::flag_runtime_state;
        mm_document binary(mm_document_binary, 1);
        entry->group->serialise(context, binary, nullptr);
        binary.to_buffer(snapshot->bytes);
        task.vehicle_snapshots.push_back_owned(snapshot);

        auto* state = new game_save_vehicle_state;
        state->vehicle_id = entry->vehicle_id;
        context.definition_library = &scene.components;
        context.flags = vehicle_serialise_context::flag_physics_state | vehicle_serialise_context::flag_runtime_state;
        mm_document xml(mm_document_xml, 1);
        entry->group->serialise_state(context, xml, xml.archive);
        xml.to_string(state->text, false);
        task.vehicle_states.push_back_owned(state);
    }
}

/*
 * Three request handlers run on a vehicle's spawn record and, where it has one, its live entry.
 * Recall strips the vehicle of occupants, ropes and linked drill rods, resets its record to the
 * initial transform, then either despawns it or moves the requesting player to the workbench. The
 * data request sends one peer the vehicle's definition and runtime state, and stores that state as
 * what the peer has been sent. The map press only counts the other vehicles standing on the
 * workbench's grid and answers with a popup.
 */
#include "game/session/states/c_game_state_logic.h"

#include "engine/foundation/files/mm_file_delete.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/serialise/mm_document.h"
#include "engine/net/requests/client_to_server_requests_vehicle.h"
#include "engine/net/transport/buffer_compression.h"
#include "engine/net/transport/c_network_peer.h"
#include "engine/net/transport/mm_network_api.h"
#include "game/session/host/joined_peer_events.h"
#include "game/session/vehicles/workbench_grid.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/body/network/body_reset_for_removal.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/vehicle/group/spawning/vehicle_file_paths.h"
#include "game/world/characters/attachments/vehicle_unseat_all_characters.h"
#include "game/world/objects/zones/c_scene_object_edit_grid.h"
#include "game/world/scene/c_scene.h"
#include "game/world/tiles/cells/c_pseudo_data_tile.h"

#include <cstring>

namespace
{

// The scripts' peer for a despawn no player asked for.
constexpr uint16_t recall_peer_none = 0xFFFF;

// The drill rods held by the vehicle's rigs leave the world with it: each goes at once and
// would go when out of range; the world purges them on its next pass.
void despawn_linked_drill_rods(c_scene& world, uint32_t vehicle_id)
{
    // Stays false when no rod was linked or none had an object record, so the purge is requested
    // only when something was really marked.
    bool marked = false;
    for (const std::shared_ptr<vehicle_drill_rod_string>& rod : world.sources.drill_rods)
    {
        if (rod == nullptr)
            continue;
        // A rod has several holders, and one of them on this vehicle is enough to take the whole
        // rod away, even if another vehicle holds its other end.
        bool linked = false;
        for (const vehicle_drill_rod_holder& holder : rod->holders)
            linked = linked || holder.vehicle_id == vehicle_id;
        if (!linked)
            continue;
        if (dynamic_object_data* record = world.dynamic_objects.find(rod->string_id))
        {
            record->mark_destroy();
            record->mark_discard();
            marked = true;
        }
    }
    if (marked)
        world.sleep_counters.purge_objects = 1;
}

// The last edit-grid placement of the tile record with the grid's id.
const tile_workbench* find_workbench(const c_pseudo_data_tile& tile, const mm_string& grid_id)
{
    // The loop has no early exit, so among placements sharing an id the later one wins; null means
    // the tile has none.
    const tile_workbench* found = nullptr;
    for (const tile_workbench& bench : tile.workbenches)
        if (bench.area_id.equals(grid_id))
            found = &bench;
    return found;
}

// Copies the text's bytes without a terminator, so the buffer's size is exactly the text length.
// Empty text gives an empty buffer and skips the copy.
mm_byte_buffer bytes_of(const mm_string& text)
{
    mm_byte_buffer bytes;
    bytes.resize(text.length);
    if (text.length != 0)
        std::memcpy(bytes.data, text.c_str(), text.length);
    return bytes;
}

} // namespace

void c_game_state_logic::handle_teleport_vehicle(mm_network_api& session, uint16_t peer_id,
                                                 const c_client_to_server_request_teleport_vehicle& request,
                                                 c_resource_manager_deferred& resources, mm_file_system& files)
{
    const uint32_t vehicle_id = request.vehicle_id;
    c_vehicle_spawn_record* spawn = scene->vehicle_spawns.find(vehicle_id);
    // Only a vehicle made at a workbench has a place to go back to; one already leaving
    // stays gone.
    if (spawn == nullptr || spawn->edit_grid_id.empty() || spawn->despawn_pending)
        return;
    c_vehicle_local_container_entry* entry = scene->vehicles.find_entry(vehicle_id);
    // The group is touched only when this is true; a vehicle that is not spawned is recalled
    // through its record and files alone.
    const bool spawned = entry != nullptr && entry->is_spawned();

    spawn->is_first_spawn = true;
    if (spawned)
    {
        vehicle_unseat_all_characters(scene->physics, *entry->group);
        for (c_scene_vehicle_body* body : entry->group->bodies)
            body_reset_for_removal(*body);
    }
    scene->ropes.deactivate_vehicle_ropes(resources, scene->physics, vehicle_id);
    despawn_linked_drill_rods(*scene, vehicle_id);
    // This must come before the record's transform is reset below, since the scripts are given the
    // position the record held until now.
    if (scene->scripts != nullptr)
        scene->scripts->dispatch_on_vehicle_teleport(vehicle_id, peer_id, math_mat4_f64_translation(spawn->transform));

    const c_pseudo_data_tile* tile =
        scene->tile_layout.find_tile_at(spawn->edit_grid_position.x, spawn->edit_grid_position.z);
    if (tile == nullptr)
        return;
    // May be null here without stopping the recall: the vehicle's reset and the despawn branch do
    // not need the placement, only the player's arrival does.
    const tile_workbench* bench = find_workbench(*tile, spawn->edit_grid_id);

    // Rebuilt afresh where it first appeared: the container unloads it and the world wakes
    // it again at its record's transform, as on its first spawn.
    spawn->transform = spawn->initial_transform;
    if (spawned)
    {
        entry->group->set_transform(scene->physics, spawn->initial_transform);
        entry->unload_request = 1;
        entry->teleport_request = 1;
        entry->is_first_spawn = 1;
    }
    // Done whether or not the vehicle is spawned, so that no saved state from before the recall is
    // left under this id.
    user_file_delete(files, vehicle_state_file_path(vehicle_id), false);

    if (request.despawn_after)
    {
        if (scene->scripts != nullptr)
            scene->scripts->dispatch_on_vehicle_despawn(vehicle_id, recall_peer_none);
        spawn->mark_despawn();
        return;
    }
    // A tile without the workbench's placement gives nowhere to arrive: nobody travels.
    if (bench == nullptr)
        return;
    // 1 m beside the workbench.
    const mm_vec3_f64 arrival =
        math_mat4_f64_transform_point(bench->terminal_transform, {double(bench->offset.x) * 0.5 + 1.0, 0.0, 0.0});
    // With an offset.x of 4 the arrival lies 4 * 0.5 + 1 = 3 m along the terminal's own x axis,
    // turned with the terminal. The requesting peer gets a fast travel for itself, while the
    // others get a teleport naming that player.
    for_each_joined_peer_update(session, false, [&](c_network_peer& peer, c_server_to_client_event_list& events) {
        if (peer.peer_id == peer_id)
            events.push_fast_travel(arrival, false);
        else
            events.push_teleport_player(peer_id, arrival, false);
    });
}

void c_game_state_logic::handle_get_vehicle_data(mm_network_api& session, uint16_t peer_id,
                                                 const c_client_to_server_request_get_vehicle_data& request)
{
    const uint32_t vehicle_id = request.vehicle_id;
    // A vehicle still loading belongs to its load task.
    c_vehicle_local_container_entry* entry = scene->vehicles.find_entry(vehicle_id);
    const c_vehicle_spawn_record* spawn = scene->vehicle_spawns.find(vehicle_id);
    c_network_peer* peer = session.find_joined_peer(peer_id);
    // Null when the peer is not joined as well as when it has no record for this vehicle, so the
    // single test of it below also covers the peer.
    network_sent_vehicle_state* sent = peer != nullptr ? peer->find_sent_vehicle_state(vehicle_id) : nullptr;
    if (entry == nullptr || !entry->is_spawned() || spawn == nullptr || sent == nullptr)
        return;
    c_scene_vehicle_group& vehicle = *entry->group;

    // One context serves two writes: the definition is written before the runtime flag is set, the
    // state after it. Setting the flag earlier would change what the definition is written with.
    vehicle_serialise_context context;
    context.definition_library = &scene->components;
    context.physics_scene = &scene->physics;
    mm_byte_buffer definition;
    buffer_compress(bytes_of(vehicle.write_xml(context)), definition);

    // The state as the replication's deltas to this peer are taken against it.
    context.flags = vehicle_serialise_context::flag_runtime_state;
    mm_document document(mm_document_binary, 1);
    vehicle.serialise_state(context, document, nullptr);
    mm_byte_buffer state;
    document.to_buffer(state);

    // The stored copy and the message must hold the same bytes; otherwise later deltas would be
    // taken against a state the peer never received.
    sent->state.assign(state);
    peer->outgoing_single.push_server_to_client_set_vehicle_data(vehicle_id, spawn->is_first_spawn,
                                                                 spawn->player_created, definition, state);
}

void c_game_state_logic::handle_map_vehicle_pressed(mm_network_api& session, uint16_t peer_id,
                                                    const c_client_to_server_request_map_vehicle_pressed& request)
{
    const uint32_t vehicle_id = request.vehicle_id;
    const c_vehicle_spawn_record* spawn = scene->vehicle_spawns.find(vehicle_id);
    c_network_peer* peer = session.find_joined_peer(peer_id);
    // The answer travels in the peer's current update, so without one there is nowhere to put it
    // and the press is dropped.
    if (spawn == nullptr || spawn->edit_grid_id.empty() || peer == nullptr || peer->current_update == nullptr)
        return;
    c_server_to_client_event_list& events = peer->current_update->events;
    c_scene_tile_definition* tile = workbench_tile_at(*scene, spawn->edit_grid_position);
    if (tile == nullptr)
    {
        // An unavailable tile is answered with a count of zero, whereas a missing grid below sends
        // no answer.
        events.push_set_map_vehicle_popup(0);
        return;
    }
    const c_scene_object_edit_grid* grid = workbench_grid_by_name(*tile, spawn->edit_grid_id);
    if (grid == nullptr)
        return;
    // The pressed vehicle never counts itself, and the spawned test comes before any use of the
    // group. A static grid counts both kinds of vehicle, any other grid only those not static:
    // with one static and one mobile vehicle on it besides the pressed one, the first gives 2 and
    // the second 1.
    uint32_t count = 0;
    for (const c_vehicle_local_container_entry* entry : scene->vehicles.entries)
        if (entry->vehicle_id != vehicle_id && entry->is_spawned() &&
            (grid->is_static || !entry->group->is_static) && workbench_holds_vehicle(*grid, *entry->group))
            ++count;
    events.push_set_map_vehicle_popup(count);
}

/*
 * Takes the edited vehicle from the workbench into the world, and also handles leaving the editor,
 * clearing the bench and erasing down to the last component. Spawning checks that the bench is
 * free and the cost can be met, computes a transform that keeps the vehicle within the bench, then
 * queues a client-to-server message holding the compressed vehicle and its component counts. The
 * flows share vehicle, component_costs and the workbench fields, and several steps replace or
 * clear these, so autosaving and queueing have to come first.
 */
#include "game/editors/vehicle/c_game_state_vehicle_editor.h"

#include "engine/foundation/geometry/mm_geometry_box.h"
#include "engine/net/transport/buffer_compression.h"
#include "engine/net/transport/c_network_peer.h"
#include "engine/platform/mm_platform.h"
#include "game/editors/vehicle/commands/spawn_offset.h"
#include "game/editors/vehicle/ui/c_ui_vehicle_editor_interface.h"
#include "game/services/c_application_data.h"
#include "game/services/game_rules/game_settings.h"
#include "game/session/states/c_game_state_switch.h"
#include "game/session/vehicles/workbench_vehicle_block.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/vehicle/group/container/c_vehicle_local_container.h"
#include "game/vehicle/group/container/c_vehicle_local_container_entry.h"
#include "game/world/objects/zones/c_scene_object_edit_grid.h"
#include "game/world/scene/c_scene.h"

#include <cmath>

namespace
{
uint32_t count_components(const c_scene_vehicle_group& group)
{
    uint32_t count = 0;
    for (const c_scene_vehicle_body* body : group.bodies)
        count += body->components.size();
    return count;
}

// get_bounds answers in the group's own space. The transformed result is aligned to the world
// axes, so for a rotated group it is larger than the group itself.
mm_aabb_f64 world_bounds(const c_scene_vehicle_group& group)
{
    mm_aabb_f64 local{};
    group.get_bounds(local);
    return math_aabb_f64_transform(group.transform, local);
}
} // namespace

// Tests each spawned vehicle's world box against the bench, which is a box centred on
// workbench_transform and turned with it. Because the vehicle's box is axis-aligned, a vehicle
// standing diagonally close to the bench can count even though its body does not reach it.
uint32_t c_game_state_vehicle_editor::count_vehicles_on_workbench() const
{
    mm_obb_f64 bench;
    bench.transform = workbench_transform;
    bench.bounds.min = {-0.5 * workbench_size_metres.x, -0.5 * workbench_size_metres.y, -0.5 * workbench_size_metres.z};
    bench.bounds.max = {0.5 * workbench_size_metres.x, 0.5 * workbench_size_metres.y, 0.5 * workbench_size_metres.z};
    uint32_t count = 0;
    for (const c_vehicle_local_container_entry* entry : scene->vehicles.entries)
    {
        // Static groups are ignored on a bench for moving vehicles, but count on a static bench.
        if (!entry->is_spawned() || (entry->group->is_static && workbench_is_static == 0))
            continue;
        const mm_aabb_f64 box = world_bounds(*entry->group);
        mm_obb_f64 other;
        // Elements 12 to 14 hold the translation. A box from 2 to 6 on one axis gives centre 4 and
        // half size 2, so the bounds become -2 to 2 around that centre.
        other.transform.m[12] = (box.min.x + box.max.x) * 0.5;
        other.transform.m[13] = (box.min.y + box.max.y) * 0.5;
        other.transform.m[14] = (box.min.z + box.max.z) * 0.5;
        other.bounds.max = {(box.max.x - box.min.x) * 0.5, (box.max.y - box.min.y) * 0.5,
                            (box.max.z - box.min.z) * 0.5};
        other.bounds.min = {-other.bounds.max.x, -other.bounds.max.y, -other.bounds.max.z};
        if (math_obb_overlap(bench, other))
            ++count;
    }
    return count;
}

// Keeps the vehicle's offset from the bench, but for a non-static bench raises it to the floor and
// limits it so its box stays within the bench. The result has the workbench's rotation, not the
// vehicle's.
mm_mat4_f64 c_game_state_vehicle_editor::spawn_transform()
{
    const mm_vec3_f64& bench = math_mat4_f64_translation(workbench_transform);
    const mm_vec3_f64& at = math_mat4_f64_translation(vehicle->transform);
    mm_vec3_f64 offset{at.x - bench.x, at.y - bench.y, at.z - bench.z};
    if (workbench_is_static == 0)
    {
        // Needed before the two bounds queries below, so that both measure the vehicle as it is
        // now.
        vehicle->refresh_body_bounds();
        mm_aabb_f64 local{};
        vehicle->get_bounds(local);
        // A lowest point of -1.0 gives a lift of 0.875, which brings it to the floor at -0.125; a
        // vehicle already above the floor is not lowered. The limit that follows applies to the
        // lifted height.
        offset.y += spawn_floor_lift(local.min.y);
        const mm_aabb_f64 box = world_bounds(*vehicle);
        offset = {spawn_offset_limit(offset.x, workbench_size.x, (box.max.x - box.min.x) * 0.5),
                  spawn_offset_limit(offset.y, workbench_size.y, (box.max.y - box.min.y) * 0.5),
                  spawn_offset_limit(offset.z, workbench_size.z, (box.max.z - box.min.z) * 0.5)};
    }
    mm_mat4_f64 transform = workbench_transform;
    // The offset goes through the member workbench_transform, and only the translation of the copy
    // is overwritten.
    math_mat4_f64_translation(transform) = math_mat4_f64_transform_point(workbench_transform, offset);
    return transform;
}

// Sends nothing when there is no local peer or the vehicle cannot be compressed, and the caller is
// not told. The transform is passed in because spawning limits the position while leaving the
// editor uses the bench's own transform.
void c_game_state_vehicle_editor::queue_spawn_request(c_application_data& data, const mm_mat4_f64& transform)
{
    mm_network_api& session = data.network;
    if (session.local_peer == nullptr)
        return;
    mm_byte_buffer compressed;
    if (!buffer_compress(workbench_vehicle_block(*scene, *vehicle), compressed))
        return;
    // Refreshes component_costs, which the loop below reads. Entries with a count of zero or less
    // are dropped, so the cast to unsigned sees positive values only.
    recount_components();
    mm_queue<component_count_entry> counts;
    for (const component_tally::entry& entry : component_costs.entries)
        if (entry.count > 0)
            counts.push_back({entry.name, uint32_t(entry.count)});
    const mm_string bench_id = edit_area.id;
    // The position is zero when no edit area is present.
    const mm_vec3_f64 bench_position = edit_area.present ? math_mat4_f64_translation(edit_area.transform) : mm_vec3_f64{};
    session.pending_single_messages.push_client_to_server_request_spawn_vehicle(
        transform, bench_id, bench_position, compressed, counts, session.local_peer->peer_id, vehicle->name);
}

// With check_overlap false the occupied test is skipped, so the spawn goes ahead on an occupied
// bench. An empty vehicle still switches to the simulation, but without an autosave or a request.
void c_game_state_vehicle_editor::flow_spawn_vehicle(mm_platform& platform, c_application_data& data,
                                                        c_game_state_switch& game_state_switch, bool check_overlap)
{
    if (check_overlap && count_vehicles_on_workbench() != 0)
    {
        if (ui_root != nullptr)
            ui_root->show_view(ui.ctx, c_ui_vehicle_editor_interface::view_spawn_occupied);
        return;
    }
    const bool free = game_settings_get_game_mode_settings().infinite_money;
    // Signed 64-bit arithmetic keeps a shortfall negative: currency 100 and cost 150 give -50 and
    // refuse the spawn, while an exact match gives 0 and passes. No money is deducted here.
    const bool allowed = free || int64_t(scene->career.currency) - int64_t(vehicle_cost) >= 0;
    if (allowed)
    {
        vehicle->is_static = workbench_is_static != 0;
        game_state_switch.requested = game_state_index_simulation;
        if (!vehicle->bodies.empty())
        {
            autosave(platform, data);
            queue_spawn_request(data, spawn_transform());
        }
        // Has to follow queue_spawn_request, which recounts and reads these totals.
        component_costs.clear();
        vehicle_cost = 0;
        first_enter = 1;
    }
    if (ui_root != nullptr)
        ui_root->show_view(ui.ctx, c_ui_vehicle_editor_interface::view_editing);
}

void c_game_state_vehicle_editor::flow_leave_editor(mm_platform& platform, c_application_data& data,
                                                       c_game_state_switch& game_state_switch)
{
    // Comes before the default vehicle is loaded, since that load takes the place of the player's
    // work in vehicle.
    autosave(platform, data);
    if (load_default_vehicle(platform, mm_file_root_rom))
    {
        vehicle->is_static = workbench_is_static != 0;
        queue_spawn_request(data, workbench_transform);
    }
    // The switch is requested even if the default vehicle could not be loaded; only the spawn
    // request is left out.
    game_state_switch.requested = game_state_index_simulation;
}

void c_game_state_vehicle_editor::flow_clear_vehicle(mm_platform& platform, c_game_state_switch& game_state_switch)
{
    // The default vehicle's load sets the centre offset, which the new vehicle keeps.
    load_default_vehicle(platform, mm_file_root_rom);
    game_state_switch.workbench_data = mm_byte_buffer();
    reset_vehicle_from_bytes(game_state_switch.workbench_data);
    vehicle->transform = workbench_origin;
    vehicle->is_static = workbench_is_static != 0;
    vehicle->rebuild_render_meshes(*resource_manager, *render_grid_lines ? 1u : 0u);
    // These point at components of the vehicle that was just replaced, so they must not outlive
    // it.
    hovered_component = nullptr;
    highlighted_component = nullptr;
    selected_component = nullptr;
    edited_microcontroller = nullptr;
    reset_cursor_state();
    reset_camera();
    reset_editing_state();
    recount_components();
    if (ui_root != nullptr)
        ui_root->show_view(ui.ctx, c_ui_vehicle_editor_interface::view_editing);
}

// Scans the voxels of the bounding box from the top layer down, so what remains lies low in the
// vehicle. Each removal is pushed to the history as its own entry, so undo brings components back
// one at a time.
void c_game_state_vehicle_editor::flow_erase_until_one_left()
{
    vehicle->refresh_body_bounds();
    mm_aabb_f64 bounds{};
    vehicle->get_bounds(bounds);
    // Four voxels make a metre, and one voxel of margin covers the truncation towards zero: a
    // maximum of 1.3 gives 5 and then 6, a minimum of -1.3 gives -5 and then -6.
    auto low = [](double metres) { return int32_t(std::trunc(4.0 * metres)) - 1; };
    auto high = [](double metres) { return int32_t(std::trunc(4.0 * metres)) + 1; };
    const mm_vec3_s32 from{low(bounds.min.x), low(bounds.min.y), low(bounds.min.z)};
    const mm_vec3_s32 to{high(bounds.max.x), high(bounds.max.y), high(bounds.max.z)};
    for (int32_t y = to.y; y >= from.y; --y)
        for (int32_t x = from.x; x <= to.x; ++x)
            for (int32_t z = from.z; z <= to.z; ++z)
            {
                // Checked at each voxel, because a removal in the previous step may have left the
                // last component; goto leaves all three loops at once.
                if (count_components(*vehicle) <= 1)
                    goto done;
                c_scene_vehicle_component_base* found = vehicle->find_component_at_voxel(x, y, z);
                if (found == nullptr)
                    continue;
                // Both pointers are dropped before the removal, while found can still be compared
                // with them.
                if (found == selected_component)
                    selected_component = nullptr;
                if (found == edited_microcontroller)
                    edited_microcontroller = nullptr;
                mm_queue_owned<c_scene_object_construction_info_vehicle_component> removed;
                auto* snapshot = new c_scene_object_construction_info_vehicle_component;
                // The queue owns the snapshot from here on, and the raw pointer is used only to
                // fill it in.
                removed.push_back_owned(snapshot);
                snapshot->address.voxel_position = found->voxel_position;
                if (history_remove_component(*snapshot))
                    history.push_components_removed(removed, this);
            }
done:
    // The meshes are rebuilt once, after the loops, not after each removal.
    vehicle->rebuild_render_meshes(*resource_manager, *render_grid_lines ? 1u : 0u);
}

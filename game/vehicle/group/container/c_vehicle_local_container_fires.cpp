/*
 * Reports the burning voxels of spawned vehicles and sets components alight from a world position.
 * Each body keeps one outer fire map and one per compartment, and collecting walks them all. Both
 * ways of igniting move the position into the body's own space, find the component at a voxel
 * there and hand it to the body's fires. The heat version tries every body within reach, while the
 * other aims at one given body and tells whether it found a component.
 */
#include "game/vehicle/group/container/c_vehicle_local_container.h"

#include "engine/foundation/geometry/voxel_position.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/body/voxels/body_voxel_world_point.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"

#include <algorithm>
#include <cmath>

namespace
{

// The octree's whole room: every voxel a body can hold.
constexpr int32_t fire_voxel_reach = c_scene_vehicle_body::voxel_limit + 1;

void collect_map_cells(const c_vehicle_fire_map& map, const c_scene_vehicle_body& body, uint32_t vehicle_id,
                       uint32_t body_index, mm_queue<c_vehicle_fire_cell*>& scratch,
                       mm_queue<vehicle_burning_block>& out)
{
    if (map.count() == 0)
        return;
    // The scratch queue is shared by all maps of a pass, so cells of the previous map must not
    // carry over.
    scratch.clear();
    // The box reaches past the voxel limit on every side, so the query covers the whole map.
    map.cells_in_box(scratch, {-fire_voxel_reach, -fire_voxel_reach, -fire_voxel_reach},
                     {fire_voxel_reach, fire_voxel_reach, fire_voxel_reach});
    for (const c_vehicle_fire_cell* cell : scratch)
    {
        // A cell can be present with no fires in it, and such a cell is not burning.
        if (cell->fires.empty())
            continue;
        vehicle_burning_block block;
        block.vehicle_id = vehicle_id;
        block.body_index = body_index;
        block.voxel = {cell->x, cell->y, cell->z};
        // Heat is the number of fires in the cell, so three fires give 3.
        block.heat = cell->fires.size();
        block.position = body_voxel_world_point(&body, {double(cell->x), double(cell->y), double(cell->z)});
        out.push_back(block);
    }
}

} // namespace

void c_vehicle_local_container::collect_burning_blocks(mm_queue<vehicle_burning_block>& out) const
{
    mm_queue<c_vehicle_fire_cell*> scratch;
    for (const c_vehicle_local_container_entry* entry : entries)
    {
        if (!entry->is_spawned())
            continue;
        const mm_queue_owned<c_scene_vehicle_body>& bodies = entry->group->bodies;
        for (uint32_t b = 0; b < bodies.size(); ++b)
        {
            const c_scene_vehicle_body* body = bodies.get(b);
            if (body->physics_object == nullptr)
                continue;
            // Each map adds its own blocks, so a voxel burning in both the outer map and a
            // compartment is reported twice.
            collect_map_cells(body->fires.outer, *body, entry->vehicle_id, b, scratch, out);
            for (uint32_t m = 0; m < body->fires.compartments.count; ++m)
                collect_map_cells(body->fires.compartments.data[m], *body, entry->vehicle_id, b, scratch, out);
        }
    }
}

void c_vehicle_local_container::apply_fire_heat(const mm_vec3_f64& position, float radius, float magnitude)
{
    // A negative product becomes 0, and so does NaN because of the argument order of max; the test
    // below then returns early.
    const double reach = double(std::max(0.0f, radius * magnitude));
    if (!(reach > 0.0))
        return;
    for (c_vehicle_local_container_entry* entry : entries)
    {
        if (!entry->is_spawned())
            continue;
        for (c_scene_vehicle_body* body : entry->group->bodies)
        {
            mm_aabb_f64 bounds;
            if (body->physics_object == nullptr || !body->get_local_bounds(bounds))
                continue;
            // The bounds are aligned to the body's axes, so the position is compared in body
            // space.
            const mm_vec3_f64 q = body_world_point_local(body, position);
            // The nearest voxel centre inside the bounds (which reach half a voxel past them).
            const double half = 0.125;
            // With bounds from -0.125 to 0.625 on x the centres run from 0 to 0.5, so a position
            // at x = 2 is clamped to 0.5. The clamp needs bounds at least one voxel wide.
            const mm_vec3_f64 nearest{std::clamp(q.x, bounds.min.x + half, bounds.max.x - half),
                                      std::clamp(q.y, bounds.min.y + half, bounds.max.y - half),
                                      std::clamp(q.z, bounds.min.z + half, bounds.max.z - half)};
            const double dx = q.x - nearest.x;
            const double dy = q.y - nearest.y;
            const double dz = q.z - nearest.z;
            // Half a voxel is added to the reach because the distance runs to a centre, not a
            // face. Squares are compared to spare the root. In the case above dx is 1.5, so a
            // reach of 1.375 just touches.
            if (dx * dx + dy * dy + dz * dz > (reach + half) * (reach + half))
                continue;
            // Voxels are a quarter metre, hence the factor 4: 0.5 gives voxel 2, and a position
            // inside the bounds such as 0.3 gives 1.2, rounded to 1.
            const mm_vec3_s32 voxel{int32_t(std::lround(nearest.x * 4.0)), int32_t(std::lround(nearest.y * 4.0)),
                                    int32_t(std::lround(nearest.z * 4.0))};
            // Only this one voxel is tried, so a body gets at most one component lit per call, and
            // none if the voxel is empty.
            if (const c_scene_vehicle_component_base* component = body->find_component_at_voxel(voxel))
                body->fires.ignite_component(body->hull, *component);
        }
    }
}

// True means a component was found at the position and handed to the fires. An unspawned vehicle,
// a bad body index, a body without a physics object or an empty voxel gives false.
bool c_vehicle_local_container::ignite_block_at_world_point(uint32_t vehicle_id, uint32_t body_index,
                                                             const mm_vec3_f64& position)
{
    const c_vehicle_local_container_entry* entry = find_spawned(vehicle_id);
    if (entry == nullptr || body_index >= entry->group->bodies.size())
        return false;
    c_scene_vehicle_body* body = entry->group->bodies.get(body_index);
    if (body->physics_object == nullptr)
        return false;
    // No nearest voxel is searched for here; the position must fall in a voxel the component
    // occupies.
    const mm_vec3_s32 voxel = voxel_position_from_world(body_world_point_local(body, position));
    const c_scene_vehicle_component_base* component = body->find_component_at_voxel(voxel);
    if (component == nullptr)
        return false;
    body->fires.ignite_component(body->hull, *component);
    return true;
}

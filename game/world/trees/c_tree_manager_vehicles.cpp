/*
 * Finds where vehicles are and has the trees round them given capsules. Each physics body of a
 * spawned vehicle yields a world box, grown by a margin and merged with a box already collected
 * where they meet, and activate_physics_in_box then runs once for each box left. It has to be
 * called again and again while vehicles are near, as the capsules otherwise run out.
 */
#include "engine/foundation/geometry/mm_geometry_box.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/vehicle/group/container/c_vehicle_local_container.h"
#include "game/vehicle/group/container/c_vehicle_local_container_entry.h"
#include "game/world/trees/c_tree_manager.h"

#include <algorithm>

namespace
{
constexpr double tree_vehicle_margin = 10.0;

bool tree_boxes_overlap(const mm_aabb_f64& a, const mm_aabb_f64& b)
{
    // Boxes that merely touch count as overlapping.
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y &&
           a.min.z <= b.max.z && b.min.z <= a.max.z;
}
} // namespace

void c_tree_manager::activate_physics_near_vehicles(mm_physics_scene* physics, c_vehicle_local_container& vehicles)
{
    if (physics == nullptr)
        return;
    // Neighbouring bodies share one box, so a convoy walks the cells once.
    mm_queue<mm_aabb_f64> boxes;
    for (const c_vehicle_local_container_entry* entry : vehicles.entries)
    {
        if (!entry->is_spawned())
            continue;
        for (const c_scene_vehicle_body* body : entry->group->bodies)
        {
            if (body->physics_object == nullptr)
                continue;
            const mm_aabb_f64 box =
                math_aabb_f64_transform(body->physics_object->transform, body->physics_object->local_bounds);
            mm_aabb_f64 grown = box;
            grown.min = {box.min.x - tree_vehicle_margin, box.min.y - tree_vehicle_margin,
                         box.min.z - tree_vehicle_margin};
            grown.max = {box.max.x + tree_vehicle_margin, box.max.y + tree_vehicle_margin,
                         box.max.z + tree_vehicle_margin};
            bool merged = false;
            for (mm_aabb_f64& existing : boxes)
            {
                // Tests the body's own box against the grown one, so the margin counts once. If a
                // grown box ends at x = 15, a body starting at 12 joins it and one starting at 16
                // gets its own.
                if (!tree_boxes_overlap(existing, box))
                    continue;
                existing.min = {std::min(existing.min.x, grown.min.x), std::min(existing.min.y, grown.min.y),
                                std::min(existing.min.z, grown.min.z)};
                existing.max = {std::max(existing.max.x, grown.max.x), std::max(existing.max.y, grown.max.y),
                                std::max(existing.max.z, grown.max.z)};
                merged = true;
                // Joins the first match only, so boxes that grow may still overlap each other.
                // That costs a second walk, but a cell that has its capsules just gets its
                // countdown renewed.
                break;
            }
            if (!merged)
                boxes.push_back(grown);
        }
    }
    for (const mm_aabb_f64& box : boxes)
        activate_physics_in_box(box.min, box.max, *physics);
}

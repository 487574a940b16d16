/*
 * Finds the components of a location that a segment passes through, nearest first. Each component
 * is tested as an oriented box placed by get_local_transform, and the hits are gathered in
 * component order and then sorted by distance.
 */
#include "game/world/addons/c_playlist.h"

#include "engine/foundation/geometry/mm_geometry_box.h"
#include "game/world/addons/addon_component_type.h"

#include <algorithm>

mm_mat4_f64 c_playlist_location_component::get_local_transform() const
{
    mm_mat4_f64 transform = math_mat4_f64_from_mat4(spawn_transform);
    // The offset is turned by the spawn transform and the result replaces the translation; the
    // rest of the matrix stays. An unrotated spawn at (10, 0, 0) with offset (0, 2, 0) ends at
    // (10, 2, 0).
    const mm_vec3 at = math_mat4_transform_point(spawn_transform, spawn_local_offset);
    math_mat4_f64_translation(transform) = {double(at.x), double(at.y), double(at.z)};
    return transform;
}

e_sort_compare_result addon_component_hit_compare(const c_playlist_location_component_hit& a,
                                                  const c_playlist_location_component_hit& b)
{
    if (a.distance < b.distance)
        return sort_compare_before;
    if (a.distance > b.distance)
        return sort_compare_after;
    return sort_compare_equal;
}

// The segment is not converted, so it must be in the same space as the components' local
// transforms.
bool c_playlist_location::pick_components(const mm_segment_f64& segment,
                                          mm_queue<c_playlist_location_component_hit>& hits) const
{
    // A zone's extent comes from its transform alone; its spawn_bounds are not read.
    static const mm_aabb_f64 unit_box{{-0.5, -0.5, -0.5}, {0.5, 0.5, 0.5}};
    hits.clear();
    for (const c_playlist_location_component* component : components)
    {
        mm_obb_f64 box;
        box.transform = component->get_local_transform();
        if (component->component_type == addon_component_type_zone)
            box.bounds = unit_box;
        else
        {
            // Stored corners may be swapped on an axis: min.x 3 with max.x -1 becomes -1 to 3.
            const mm_aabb_f64& stored = component->spawn_bounds;
            box.bounds.min = {std::min(stored.min.x, stored.max.x), std::min(stored.min.y, stored.max.y),
                              std::min(stored.min.z, stored.max.z)};
            box.bounds.max = {std::max(stored.min.x, stored.max.x), std::max(stored.min.y, stored.max.y),
                              std::max(stored.min.z, stored.max.z)};
        }
        mm_geometry_hit hit;
        if (!math_segment_obb_intersect(box, segment, hit))
            continue;
        c_playlist_location_component_hit* entry = hits.emplace_back();
        entry->component_id = component->id;
        entry->distance = hit.distance;
        entry->position = hit.position;
        entry->normal = hit.normal;
        entry->component_type = component->component_type;
    }
    hits.sort(addon_component_hit_compare);
    return !hits.empty();
}

/*
 * Looks up a location's components by id and works out where a component must stand for its box to
 * rest on a point.
 */
#include "game/editors/mission/editing/mission_component_placement.h"

#include "game/world/addons/c_playlist.h"

c_playlist_location_component* mission_location_component(const c_playlist_location& location, uint32_t component_id)
{
    for (c_playlist_location_component* component : location.components)
        if (component->id == component_id)
            return component;
    return nullptr;
}

mm_vec3 mission_centre_offset(const mm_aabb_f64& box)
{
    return {float(-0.5 * (box.min.x + box.max.x)), float(-0.5 * (box.min.y + box.max.y)),
            float(-0.5 * (box.min.z + box.max.z))};
}

void mission_stand_on_point(c_playlist_location_component& component, const mm_vec3_f64& point)
{
    const mm_aabb_f64& box = component.spawn_bounds;
    component.spawn_transform = math_mat4_make_identity();
    component.spawn_transform.m[12] = float(point.x);
    // A box from y = -1 to 3 is 4 high, so on a point at y = 10 the position is 12. With the
    // centre offset of -1 its bottom lies at 12 - 1 - 1 = 10.
    component.spawn_transform.m[13] = float(point.y + 0.5 * (box.max.y - box.min.y));
    component.spawn_transform.m[14] = float(point.z);
}

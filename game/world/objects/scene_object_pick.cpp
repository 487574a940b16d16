/*
 * Tests one object's box against an editor or use ray and appends a hit to the caller's list. The
 * public functions differ only in which transform places the box and whether the distance stays
 * squared; one shared helper does the work.
 */
#include "game/world/objects/scene_object_pick.h"

#include "engine/foundation/geometry/mm_geometry_box.h"

#include <cmath>

namespace
{

bool scene_object_pick_obb(c_scene_object* object, mm_queue<scene_object_hit>& hits, const mm_ray& ray,
                           const mm_mat4_f64& transform, const mm_aabb_f64& bounds, bool squared = false)
{
    constexpr double reach = 10000.0;
    mm_segment_f64 segment;
    segment.start = ray.origin;
    // The reach scales the direction, so it is 10000 m only for a direction of length 1.
    segment.end = {ray.origin.x + ray.direction.x * reach, ray.origin.y + ray.direction.y * reach,
                   ray.origin.z + ray.direction.z * reach};
    mm_obb_f64 box;
    box.transform = transform;
    box.bounds = bounds;
    mm_geometry_hit hit;
    if (!math_segment_obb_intersect(box, segment, hit))
        return false;
    // The segment test reports a squared distance: 144 is stored as 12, or as 144 when `squared`
    // is set.
    hits.push_back(scene_object_hit{object, float(squared ? hit.distance : std::sqrt(hit.distance))});
    return true;
}

} // namespace

bool scene_object_pick_box(c_scene_object* object, mm_queue<scene_object_hit>& hits, const mm_ray& ray,
                           const mm_aabb_f64& local_box)
{
    return scene_object_pick_obb(object, hits, ray, object->transform, local_box);
}

bool scene_object_pick_box_squared(c_scene_object* object, mm_queue<scene_object_hit>& hits, const mm_ray& ray,
                                   const mm_aabb_f64& local_box)
{
    return scene_object_pick_obb(object, hits, ray, object->transform, local_box, true);
}

bool scene_object_pick_world_box(c_scene_object* object, mm_queue<scene_object_hit>& hits, const mm_ray& ray,
                                 const mm_aabb_f64& world_box)
{
    // The box is already in world space, so the object's own transform is left out.
    return scene_object_pick_obb(object, hits, ray, mm_mat4_f64{}, world_box);
}

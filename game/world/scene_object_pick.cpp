/*
 * Tests a picking ray against an object's box, either aligned to the world or turned with the
 * object, and appends the object with its distance on a hit. Hits keep the order of the calls, so
 * the first entry need not be the nearest.
 */
#include "game/world/scene_object_pick.h"

#include "engine/foundation/mm_geometry_box.h"

#include <cmath>

namespace
{
// The segment ends at 10000 times the direction, which is 10 km for a unit vector; any other
// length scales the reach.
mm_segment_f64 scene_object_pick_segment(const mm_ray& ray)
{
    constexpr double reach = 10000.0;
    mm_segment_f64 segment;
    segment.start = ray.origin;
    segment.end = {ray.origin.x + ray.direction.x * reach, ray.origin.y + ray.direction.y * reach,
                   ray.origin.z + ray.direction.z * reach};
    return segment;
}
} // namespace

bool scene_object_pick_world_box(c_scene_object* object, mm_queue<scene_object_hit>& hits, const mm_ray& ray,
                                 const mm_aabb_f64& world_box)
{
    mm_geometry_hit hit;
    mm_geometry_hit_clear(hit);
    if (!math_segment_aabb_intersect(world_box, scene_object_pick_segment(ray), hit))
        return false;
    // The root turns the squared distance of the hit into a plain one, so 25 becomes 5.
    hits.push_back(scene_object_hit{object, std::sqrt(hit.distance)});
    return true;
}

bool scene_object_pick_box(c_scene_object* object, mm_queue<scene_object_hit>& hits, const mm_ray& ray,
                           const mm_aabb_f64& local_box)
{
    const mm_segment_f64 segment = scene_object_pick_segment(ray);
    mm_obb_f64 box;
    // The bounds are in the object's own frame; its transform places and turns them in the world.
    box.transform = object->transform;
    box.bounds = local_box;
    mm_geometry_hit hit;
    if (!math_segment_obb_intersect(box, segment, hit))
        return false;
    hits.push_back(scene_object_hit{object, std::sqrt(hit.distance)});
    return true;
}

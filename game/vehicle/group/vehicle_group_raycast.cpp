/*
 * Casts a world segment against the voxels of each body and adds the hits to the caller's queue.
 * The segment goes from world to group space, then to body space, then to voxel units, where the
 * body's voxel map finds the hits. These are ordered per body and appended, and the whole queue is
 * sorted by distance at the end.
 */
#include "game/vehicle/group/c_scene_vehicle_group.h"

#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/body/voxels/c_vehicle_voxel_entry.h"

#include <cmath>
#include <utility>

namespace
{

// Short lists, sorted in place: after each swap the walk steps back one place.
template <class list_t, class key_t>
void exchange_sort(list_t& list, key_t&& key)
{
    // The comparison must stay strict: two equal keys would otherwise be swapped forever. For 3,
    // 1, 2 the list becomes 1, 3, 2 and then 1, 2, 3.
    uint32_t i = 1;
    while (i < list.size())
    {
        if (key(list.get(i - 1)) > key(list.get(i)))
        {
            std::swap(list.get(i - 1), list.get(i));
            if (i > 1)
                --i;
        }
        else
        {
            ++i;
        }
    }
}

// Four voxels span one unit of body space, so 0.5 becomes 2.
mm_vec3_f64 times_four(const mm_vec3_f64& v)
{
    return {v.x * 4.0, v.y * 4.0, v.z * 4.0};
}

int32_t nearest(float v)
{
    // Halves go up: 2.5 gives 3 and -2.5 gives -2. The range test comes before the cast, which is
    // undefined for values that do not fit; those and NaN give 0.
    const double r = std::floor(double(v) + 0.5);
    return r >= -2147483648.0 && r <= 2147483647.0 ? int32_t(r) : 0;
}

} // namespace

bool c_scene_vehicle_group::raycast(const mm_segment_f64& segment, mm_queue<vehicle_raycast_hit>& out_hits,
                                    uint8_t include_marked) const
{
    const mm_mat4_f64 inverse = math_mat4_f64_inverse(transform);
    const mm_vec3_f64 start = math_mat4_f64_transform_point(inverse, segment.start);
    const mm_vec3_f64 end = math_mat4_f64_transform_point(inverse, segment.end);
    bool found = false;
    for (c_scene_vehicle_body* body : bodies)
    {
        const mm_mat4_f64 to_body = math_mat4_f64_from_mat4(math_mat4_inverse(body->local_transform));
        const mm_segment_f64 in_voxels = {times_four(math_mat4_f64_transform_point(to_body, start)),
                                          times_four(math_mat4_f64_transform_point(to_body, end))};
        mm_queue_owned<c_vehicle_voxel_hit> hits;
        body->voxel_map.raycast_in_node(in_voxels, hits, body->voxel_map.root(), body->voxel_map.root_corner(), 512,
                                        include_marked);
        // Sorts pointers, so the hits themselves stay in place; they must outlive this list.
        mm_queue<c_vehicle_voxel_hit*> order;
        for (c_vehicle_voxel_hit* hit : hits)
            order.push_back(hit);
        exchange_sort(order, [](const c_vehicle_voxel_hit* hit) { return hit->distance; });
        for (const c_vehicle_voxel_hit* hit : order)
        {
            vehicle_raycast_hit& out = *out_hits.emplace_back();
            out.voxel = hit->voxel;
            out.body = body;
            out.hit_voxel = {nearest(hit->position.x), nearest(hit->position.y), nearest(hit->position.z)};
            out.hit_body = body;
            out.component = hit->component;
            // Copied as the voxel map reports it, without dividing by the four above.
            out.distance = hit->distance;
            out.normal = {int32_t(hit->normal.x), int32_t(hit->normal.y), int32_t(hit->normal.z)};
            found = true;
        }
    }
    // Also reorders entries the queue held before the call, while found tells only whether this
    // call added a hit.
    exchange_sort(out_hits, [](const vehicle_raycast_hit& hit) { return hit.distance; });
    return found;
}

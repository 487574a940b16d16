/*
 * Merges a body's voxels into boxes, some cut by slanted planes, and builds hulls for the cut
 * ones. Voxels must be added and fills applied first, because merging does not revisit finished
 * regions. An unmerged voxel, taken in list order, seeds a region that pushes its six faces
 * outward one layer at a time, then marks the voxels it covers so that later regions cannot take
 * them. A layer is accepted whole or not at all, and the region's planes and bounds change just
 * after its checks have passed.
 */
#include "game/vehicle/body/physics/collision_voxel_set.h"

#include "engine/physics/mm_physics_convex_hull.h"
#include "game/vehicle/body/physics/collision_hull.h"

#include <algorithm>

namespace
{

int32_t& axis_of(mm_vec3_s32& v, int32_t axis)
{
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

bool contains_plane(const mm_queue<collision_plane>& planes, const collision_plane& plane)
{
    for (const collision_plane& p : planes)
        if (collision_plane_equal(p, plane))
            return true;
    return false;
}

// Calls f(position) for every position of the inclusive box; stops early when f answers
// false, and then answers false too.
template <typename F>
bool for_each_in_box(const mm_vec3_s32& min, const mm_vec3_s32& max, F&& f)
{
    for (int32_t z = min.z; z <= max.z; ++z)
        for (int32_t y = min.y; y <= max.y; ++y)
            for (int32_t x = min.x; x <= max.x; ++x)
                if (!f(mm_vec3_s32{x, y, z}))
                    return false;
    return true;
}

} // namespace

// Whoever takes the hull over must set the pointer to null, or it is deleted here as well.
// Deleting null does nothing.
collision_region::~collision_region()
{
    delete hull;
}

void collision_voxel_set::widen_bounds(const mm_vec3_s32& p)
{
    voxel_min = {std::min(voxel_min.x, p.x), std::min(voxel_min.y, p.y), std::min(voxel_min.z, p.z)};
    voxel_max = {std::max(voxel_max.x, p.x), std::max(voxel_max.y, p.y), std::max(voxel_max.z, p.z)};
}

bool collision_voxel_set::add_voxel(const collision_voxel& voxel)
{
    auto* record = new collision_voxel(voxel);
    // A refused record was not taken over by the index, so it is freed here.
    if (!voxel_index.insert(record, voxel.position))
    {
        delete record;
        return false;
    }
    // The bounds start at the first voxel; otherwise their default value would be counted as part
    // of the body. This must come before the push, which makes the list non-empty.
    if (voxels.empty())
        voxel_min = voxel_max = voxel.position;
    voxels.push_back(record);
    widen_bounds(voxel.position);
    return true;
}

void collision_voxel_set::set_full_voxel(const mm_vec3_s32& position)
{
    // Overwriting the record in place keeps the pointer in `voxels` valid and adds no second
    // entry. The assignment also clears is_merged, so a fill after merging would put the voxel out
    // of step with its region.
    if (collision_voxel* existing = voxel_index.find(position))
    {
        *existing = collision_voxel{};
        existing->position = position;
        return;
    }
    collision_voxel full;
    full.position = position;
    add_voxel(full);
}

void collision_voxel_set::apply_fill_positions()
{
    for (const mm_vec3_s32& p : fill_positions)
        set_full_voxel(p);
    fill_positions = mm_queue<mm_vec3_s32>();
}

void collision_voxel_set::merge_regions()
{
    for (collision_voxel* seed : voxels)
    {
        if (seed->is_merged)
            continue;
        auto* region = new collision_region();
        region->min = region->max = seed->position;
        region->seed_shape = seed->shape;
        if (seed->is_shaped)
            region->planes.push_back({seed->plane_point, seed->plane_normal});
        regions.push_back(region);
        grow_region(*region);
        // A region without slanted planes stays a plain box and its hull stays null.
        if (region->planes.empty())
            continue;
        mm_queue<mm_plane> planes;
        collision_region_hull_planes(*region, planes);
        convex_hull_from_planes(planes, region->hull);
    }
}

// Every voxel of the region box that the new plane cuts into must be a shaped voxel that
// fits it.
bool collision_voxel_set::new_plane_fits(const collision_region& region, const collision_plane& plane) const
{
    return for_each_in_box(region.min, region.max, [&](const mm_vec3_s32& q) {
        // Cubes wholly behind the plane lose nothing. One that is cut or wholly in front passes if
        // its position is empty or if its shaped solid fits the plane; a full cube there rejects
        // the plane, which would slice it.
        if (collision_voxel_box_classify(q, plane.plane_point, plane.plane_normal) < 0)
            return true;
        const collision_voxel* there = find(q);
        if (there == nullptr)
            return true;
        return there->is_shaped && there->classify_against_plane(plane.plane_point, plane.plane_normal) != 1;
    });
}

// Examines the layer beyond the region's face; false when it blocks the direction. On
// success `found` tells whether the layer held anything to take, and the face has moved
// when it did.
bool collision_voxel_set::try_slab(collision_region& region, int32_t direction, bool& found)
{
    // Directions 0 to 2 are +x, +y, +z and 3 to 5 are -x, -y, -z. Direction 4 gives axis 1 and the
    // layer at min.y - 1.
    const int32_t axis = direction % 3;
    const bool positive = direction < 3;
    mm_vec3_s32 slab_min = region.min;
    mm_vec3_s32 slab_max = region.max;
    const int32_t layer = positive ? axis_of(region.max, axis) + 1 : axis_of(region.min, axis) - 1;
    axis_of(slab_min, axis) = layer;
    axis_of(slab_max, axis) = layer;

    mm_queue<collision_plane> pending;
    found = false;
    const bool open = for_each_in_box(slab_min, slab_max, [&](const mm_vec3_s32& p) {
        const int32_t outside = collision_voxel_box_classify_planes(p, region.planes);
        // A position shut out by a region plane needs no voxel and does not count as found.
        if (outside == 1)
            return true;
        const collision_voxel* v = find(p);
        if (v == nullptr || v->is_merged)
            return false;
        if (!v->is_shaped)
        {
            // Since 1 was handled above, non-zero means behind every region plane. A full cube
            // that a plane cuts through blocks the layer.
            found = found || outside != 0;
            return outside != 0;
        }
        const collision_plane own = {v->plane_point, v->plane_normal};
        if (contains_plane(region.planes, own))
        {
            found = true;
            return true;
        }
        bool any_plus = false;
        bool any_on = false;
        // The voxel's own plane is new to the region, so it is judged first by the region planes
        // that pass through its cube. A misfit with one blocks the layer; otherwise, lying on one
        // is enough and its own plane is not added.
        for (const collision_plane& plane : region.planes)
        {
            if (collision_voxel_box_classify(p, plane.plane_point, plane.plane_normal) != 0)
                continue;
            const int32_t r = v->classify_against_plane(plane.plane_point, plane.plane_normal);
            any_plus = any_plus || r == 1;
            any_on = any_on || r == 0;
        }
        if (any_plus)
            return false;
        if (any_on)
        {
            found = true;
            return true;
        }
        if (!new_plane_fits(region, own))
            return false;
        // Planes wait here so that a layer blocked later leaves the region unchanged. Two voxels
        // of one slope can queue the same plane.
        pending.push_back(own);
        found = true;
        return true;
    });
    if (!open)
        return false;
    // The region's planes shut out the whole layer. The face stays put, but the direction remains
    // open, since growth along another axis can widen the layer. An unturned kind 1 seed at the
    // origin skips (0, 1, 0) on +y; after +z has taken (0, 0, 1), that layer also includes (0, 1,
    // 1).
    if (!found)
        return true;

    if (!pending.empty())
    {
        // The earlier fit test covered the region's box without this layer. Here, a layer voxel
        // that a pending plane passes through must lie on a pending or existing plane that crosses
        // its cube.
        const bool fits = for_each_in_box(slab_min, slab_max, [&](const mm_vec3_s32& p) {
            if (collision_voxel_box_classify_planes(p, region.planes) == 1)
                return true;
            const collision_voxel* v = find(p);
            if (v == nullptr)
                return true;
            bool crosses = false;
            for (const collision_plane& plane : pending)
                crosses = crosses || collision_voxel_box_classify(p, plane.plane_point, plane.plane_normal) == 0;
            if (!crosses)
                return true;
            auto lies_on = [&](const mm_queue<collision_plane>& planes) {
                for (const collision_plane& plane : planes)
                    if (collision_voxel_box_classify(p, plane.plane_point, plane.plane_normal) == 0 && v->is_shaped &&
                        v->classify_against_plane(plane.plane_point, plane.plane_normal) == 0)
                        return true;
                return false;
            };
            return lies_on(pending) || lies_on(region.planes);
        });
        if (!fits)
            return false;
        for (const collision_plane& plane : pending)
            if (!contains_plane(region.planes, plane))
                region.planes.push_back(plane);
    }
    if (positive)
        axis_of(region.max, axis) += 1;
    else
        axis_of(region.min, axis) -= 1;
    return true;
}

void collision_voxel_set::grow_region(collision_region& region)
{
    // A direction that fails once is not tried again. Each pass moves a face by at most one layer
    // per direction, so growth alternates between axes, and a pass that moves nothing ends the
    // loop.
    bool blocked[6] = {};
    bool grew = true;
    while (grew)
    {
        grew = false;
        for (int32_t direction = 0; direction < 6; ++direction)
        {
            if (blocked[direction])
                continue;
            const int32_t axis = direction % 3;
            // Checked before the layer is examined, so growth does not carry a face past the
            // limits.
            if (direction < 3 ? axis_of(region.max, axis) >= region_limit_max
                              : axis_of(region.min, axis) <= region_limit_min)
            {
                blocked[direction] = true;
                continue;
            }
            bool found = false;
            if (!try_slab(region, direction, found))
                blocked[direction] = true;
            else if (found)
                grew = true;
        }
    }
    // Voxels in the box but wholly beyond a plane stay unmarked, so they can still seed or join
    // another region.
    for_each_in_box(region.min, region.max, [&](const mm_vec3_s32& p) {
        if (collision_voxel_box_classify_planes(p, region.planes) < 1)
            if (collision_voxel* v = find(p))
                v->is_merged = 1;
        return true;
    });
}

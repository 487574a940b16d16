#pragma once

#include "engine/foundation/mm_geometry_box.h"
#include "engine/templates/mm_octree_base.h"

// The value octree: a sparse map from integer voxel positions to owned values, with root
// extent E (512 or 1024). It holds the voxel map of every vehicle body.
template <typename T, int32_t E>
class mm_octree : public mm_octree_base<T, E, mm_octree_node>
{
    using base = mm_octree_base<T, E, mm_octree_node>;

public:
    // The voxel ray test below the node (corner, extent); callers start it with root(),
    // root_corner() and E. The segment is in voxel units, so voxel (x, y, z) is centred on
    // (x, y, z). Children are walked as in query_box and each value reached runs
    // value->raycast(segment, hits, include_marked), which appends its own hit; callers
    // sort the hits by distance.
    template <typename Hits>
    void raycast_in_node(const mm_segment_f64& segment, Hits& hits, const mm_octree_node& node,
                         const mm_vec3_s32& corner, int32_t extent, uint8_t include_marked) const
    {
        int32_t half = extent / 2;
        for (uint32_t i : base::xyz_order)
        {
            void* child = node.children[i];
            if (child == nullptr)
                continue;
            mm_vec3_s32 c = base::child_corner_of(corner, extent, i);
            // The test box is twice the child's cell, starting half a voxel below its
            // corner, so that the unit boxes around its voxels lie inside.
            mm_aabb_f64 box;
            box.min = {double(float(c.x) - 0.5f), double(float(c.y) - 0.5f), double(float(c.z) - 0.5f)};
            box.max = {box.min.x + extent, box.min.y + extent, box.min.z + extent};
            if (!segment_may_touch(segment, box))
                continue;
            if (half == 1)
                static_cast<T*>(child)->raycast(segment, hits, include_marked);
            else
                raycast_in_node(segment, hits, *static_cast<const mm_octree_node*>(child), c, half, include_marked);
        }
    }

private:
    static bool segment_may_touch(const mm_segment_f64& segment, const mm_aabb_f64& box)
    {
        const mm_vec3_f64& s = segment.start;
        const mm_vec3_f64& e = segment.end;
        if ((s.x < box.min.x && e.x < box.min.x) || (s.y < box.min.y && e.y < box.min.y) ||
            (s.z < box.min.z && e.z < box.min.z) || (s.x > box.max.x && e.x > box.max.x) ||
            (s.y > box.max.y && e.y > box.max.y) || (s.z > box.max.z && e.z > box.max.z))
            return false;
        if (s.x > box.min.x && s.x < box.max.x && s.y > box.min.y && s.y < box.max.y && s.z > box.min.z &&
            s.z < box.max.z)
            return true;
        mm_geometry_hit hit;
        return math_segment_aabb_faces(box, segment, hit);
    }
};

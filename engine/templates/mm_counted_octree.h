#pragma once

#include "engine/templates/mm_octree_base.h"

// A value octree of extent 1024 whose nodes count the values below them, so that it can
// pick the n-th value, or a coarse cell where the values are dense, without a full walk.
// It holds the burning cells of a vehicle body.
template <typename T>
class mm_counted_octree : public mm_octree_base<T, 1024, mm_counted_octree_node>
{
    using base = mm_octree_base<T, 1024, mm_counted_octree_node>;

public:
    // Counts n down over the values below the node (corner, extent) in child index order;
    // callers start with root(), root_corner() and 1024. The value where n reaches 0 is the
    // result (its position, extent 1). A node on the way that is dense for the budget,
    // 4 x count > budget, is the result as a whole instead: its centre and its extent. The
    // budget shrinks by a factor of 8 per level. n ends at -1 when something was picked;
    // otherwise it has gone down by the number of values passed and nothing was written.
    void select(const mm_counted_octree_node& node, const mm_vec3_s32& corner, int32_t extent, uint32_t budget,
                int32_t& n, mm_vec3_s32& out_position, int32_t& out_extent) const
    {
        if (n < 0)
            return;
        if (int64_t(node.count) <= int64_t(n))
        {
            n -= int32_t(node.count);
            return;
        }
        if (4 * uint64_t(node.count) > uint64_t(budget))
        {
            int32_t half = extent / 2;
            out_position = {corner.x + half, corner.y + half, corner.z + half};
            out_extent = extent;
            n = -1;
            return;
        }
        int32_t half = extent / 2;
        for (uint32_t i = 0; i < 8 && n >= 0; ++i)
        {
            void* child = node.children[i];
            if (child == nullptr)
                continue;
            mm_vec3_s32 c = base::child_corner_of(corner, extent, i);
            if (half == 1)
            {
                if (n == 0)
                {
                    out_position = c;
                    out_extent = 1;
                }
                --n;
            }
            else
            {
                select(*static_cast<const mm_counted_octree_node*>(child), c, half, budget >> 3, n, out_position,
                       out_extent);
            }
        }
    }
};

#pragma once

#include "engine/foundation/geometry/mm_geometry_types.h"
#include "engine/templates/mm_octree_base.h"

#include <bit>
#include <cfloat>
#include <cmath>

// The value octree: a sparse map from integer voxel positions to owned values, with root
// extent E (512 or 1024). It holds the voxel map of every vehicle body.
template <typename T, int32_t E>
class mm_octree : public mm_octree_base<T, E, mm_octree_node>
{
    using base = mm_octree_base<T, E, mm_octree_node>;

public:
    // The voxel ray test below the node (corner, extent), which is the root: callers pass
    // root(), root_corner() and E (the nodes of extent 4 below it are packed). The segment is
    // in voxel units, so voxel (x, y, z) is centred on (x, y, z). Children are walked as in
    // query_box and each value reached runs value->raycast(segment, hits, include_marked), or
    // value.raycast(segment, cell, hits, include_marked) for a slot value, which appends its
    // own hit; callers sort the hits by distance. A segment with an end or a length along an
    // axis that is not finite reaches nothing: the values' own test finds no hit on it either.
    template <typename Hits>
    void raycast_in_node(const mm_segment_f64& segment, Hits& hits, const mm_octree_node& node,
                         const mm_vec3_s32& corner, int32_t extent, uint8_t include_marked) const
    {
        segment_slabs slabs;
        if (slabs.set(segment))
            raycast_walk(slabs, segment, hits, typename base::slots_view(&node), corner, extent, include_marked);
    }

private:
    // The segment as start + t * direction, t in [0, 1], for slab tests against the cells of
    // the walk. Each cell is widened by `margin` on every side, which is far above the
    // rounding of these tests and of the values' own test, so a cell is only skipped when
    // no value inside can be hit.
    struct segment_slabs
    {
        double start[3];
        double inverse[3];
        // The direction has no usable extent on this axis: the segment stays at its start.
        bool flat[3];
        double margin;

        bool set(const mm_segment_f64& segment)
        {
            const double s[3] = {segment.start.x, segment.start.y, segment.start.z};
            const double e[3] = {segment.end.x, segment.end.y, segment.end.z};
            double largest = 0.0;
            for (int k = 0; k < 3; ++k)
            {
                double d = e[k] - s[k];
                // Also false for NaN.
                if (!(std::fabs(s[k]) <= DBL_MAX && std::fabs(e[k]) <= DBL_MAX && std::fabs(d) <= DBL_MAX))
                    return false;
                start[k] = s[k];
                inverse[k] = 1.0 / d;
                flat[k] = !(std::fabs(inverse[k]) <= DBL_MAX);
                largest = std::fmax(largest, std::fmax(std::fabs(s[k]), std::fabs(e[k])));
            }
            margin = 1.0 / 256.0 + largest * 0x1p-36;
            return true;
        }

        // The parameters where the segment enters and leaves the slab [lo, hi] on axis k;
        // enter > leave when it never lies inside.
        void range(int k, double lo, double hi, double& enter, double& leave) const
        {
            if (flat[k])
            {
                bool inside = start[k] >= lo && start[k] <= hi;
                enter = inside ? 0.0 : 1.0;
                leave = inside ? 1.0 : 0.0;
                return;
            }
            double t0 = (lo - start[k]) * inverse[k];
            double t1 = (hi - start[k]) * inverse[k];
            enter = t0 < t1 ? t0 : t1;
            leave = t0 < t1 ? t1 : t0;
        }
    };

    // The slab ranges hold no NaN: plain comparisons, not the NaN-aware library calls.
    static double larger(double a, double b) { return a > b ? a : b; }
    static double smaller(double a, double b) { return a < b ? a : b; }

    // Each child is tested by the parameter range of its widened cell, built from the two
    // halves of the node per axis, so the walk enters only the cells the segment crosses.
    template <typename Children, typename Hits>
    void raycast_walk(const segment_slabs& slabs, const mm_segment_f64& segment, Hits& hits, const Children& children,
                      const mm_vec3_s32& corner, int32_t extent, uint8_t include_marked) const
    {
        const int32_t half = extent / 2;
        const double m = slabs.margin;
        const int32_t c[3] = {corner.x, corner.y, corner.z};
        // [axis][lower or upper half]
        double enter[3][2];
        double leave[3][2];
        for (int k = 0; k < 3; ++k)
        {
            double low = double(c[k]) - 0.5;
            slabs.range(k, low - m, low + half + m, enter[k][0], leave[k][0]);
            slabs.range(k, low + half - m, low + extent + m, enter[k][1], leave[k][1]);
        }
        for (uint32_t i : base::xyz_order)
        {
            void* child = children[i];
            if (child == nullptr)
                continue;
            const uint32_t x = i & 1, y = (i >> 1) & 1, z = (i >> 2) & 1;
            double from = larger(larger(enter[0][x], enter[1][y]), larger(enter[2][z], 0.0));
            double to = smaller(smaller(leave[0][x], leave[1][y]), smaller(leave[2][z], 1.0));
            if (from > to)
                continue;
            const mm_vec3_s32 c = base::child_corner_of(corner, extent, i);
            if (half == 1)
            {
                if constexpr (base::in_slot)
                    std::bit_cast<T>(child).raycast(segment, c, hits, include_marked);
                else
                    static_cast<T*>(child)->raycast(segment, hits, include_marked);
                continue;
            }
            base::visit_child(children, i, child, half, [&](const auto& below) {
                raycast_walk(slabs, segment, hits, below, c, half, include_marked);
            });
        }
    }
};

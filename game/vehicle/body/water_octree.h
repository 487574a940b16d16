#pragma once

#include "engine/foundation/mm_color8.h"
#include "engine/foundation/mm_mat4_f64.h"
#include "engine/foundation/mm_vec.h"
#include "engine/foundation/mm_vec3_f64.h"
#include "engine/platform/mm_platform_api.h"
#include "game/vehicle/definitions/water_surface_patch.h"

#include <cstdint>

// Descents of a body's record octree (its hull volume or its surface samples) against the
// water surface around the body: subtrees far below the lowest or above the highest water
// are decided whole, and the surface is sampled only for nodes it may cross. Nodes carry a
// body-local centre, radius and weight; `transform` takes body metres to the world.

// The water at one point.
struct body_water_sample
{
    float height = 0.0f;
    mm_vec3 normal{0.0f, 1.0f, 0.0f};
    mm_vec3 velocity{};
};

// Sums of weight × submerged fraction, and of that times the node's world centre.
struct water_octree_accumulator
{
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double weight = 0.0;
};

namespace water_octree_detail
{

template <typename R>
mm_vec3_f64 world_centre(const R& node, const mm_mat4_f64& transform)
{
    return math_mat4_f64_transform_point(transform, node.centre);
}

// The share of a sphere of radius r at height y under water of height h; the caller
// counts it only above 0 and caps it at 1.
inline float fraction(float h, double y, float r)
{
    return (h - float(y) + r) / (2.0f * r);
}

inline body_water_sample sample_at(const water_surface_patch& water, const mm_vec3_f64& c)
{
    body_water_sample s;
    water.get_surface(c.x, c.z, s.height, s.normal, s.velocity);
    return s;
}

inline void add(water_octree_accumulator& sum, const mm_vec3_f64& c, float weight, float f)
{
    const double w = double(weight) * double(f);
    sum.x += c.x * w;
    sum.y += c.y * w;
    sum.z += c.z * w;
    sum.weight += w;
}

// Shared by the plain and the drawing descent: `decided` (node, c, fraction) runs for
// every node that counts.
template <typename R, typename Decided>
void descend_submerged(const R& node, const water_surface_patch& water, const mm_mat4_f64& transform,
                       int32_t extent, int32_t depth, int32_t max_depth, Decided& decided)
{
    const mm_vec3_f64 c = world_centre(node, transform);
    const float r = node.radius;
    if (double(water.height_min) - 100.0 > c.y + r)
    {
        decided(node, c, 1.0f);
        return;
    }
    if (c.y - r > double(water.height_max))
        return;
    const body_water_sample s = sample_at(water, c);
    if (extent > 1 && depth < max_depth)
    {
        if (double(s.height) > c.y + r)
        {
            decided(node, c, 1.0f);
            return;
        }
        if (c.y - r > double(s.height))
            return;
        for (const R* child : node.children)
            if (child != nullptr)
                descend_submerged(*child, water, transform, extent / 2, depth + 1, max_depth, decided);
        return;
    }
    const float f = fraction(s.height, c.y, r);
    if (f > 0.0f)
        decided(node, c, f < 1.0f ? f : 1.0f);
}

} // namespace water_octree_detail

// Adds every node that lies under the water, with its submerged fraction, to `sum`.
// `extent` is the node's cell extent in voxels (the tree's extent at the root).
template <typename R>
void water_octree_accumulate_submerged(water_octree_accumulator& sum, const R& node,
                                       const water_surface_patch& water, const mm_mat4_f64& transform,
                                       int32_t extent, int32_t depth, int32_t max_depth)
{
    auto decided = [&sum](const R& n, const mm_vec3_f64& c, float f) { water_octree_detail::add(sum, c, n.weight, f); };
    water_octree_detail::descend_submerged(node, water, transform, extent, depth, max_depth, decided);
}

// Hands every decided node to the collector: `add_submerged_node(node, transform,
// fraction, sample)` for the wet part, `add_dry_node(node, transform)` for the dry part (a
// node the surface cuts at the depth limit reaches both). Nodes above `decide_depth` are
// never decided whole.
template <typename R, typename Collector>
void water_octree_classify(Collector& collector, const R& node, const water_surface_patch& water,
                           const mm_mat4_f64& transform, int32_t extent, int32_t depth, int32_t decide_depth,
                           int32_t max_depth)
{
    const mm_vec3_f64 c = water_octree_detail::world_centre(node, transform);
    const float r = node.radius;
    if (depth >= decide_depth)
    {
        if (double(water.height_min) - 100.0 > c.y + r)
        {
            collector.add_submerged_node(node, transform, 1.0f, body_water_sample{});
            return;
        }
        if (c.y - r > double(water.height_max))
        {
            collector.add_dry_node(node, transform);
            return;
        }
    }
    const body_water_sample s = water_octree_detail::sample_at(water, c);
    if (extent <= 1 || depth >= max_depth)
    {
        const float f = water_octree_detail::fraction(s.height, c.y, r);
        if (f > 0.0f)
        {
            collector.add_submerged_node(node, transform, f < 1.0f ? f : 1.0f, s);
            if (f >= 1.0f)
                return;
        }
        collector.add_dry_node(node, transform);
        return;
    }
    if (depth >= decide_depth)
    {
        if (double(s.height) > c.y + r)
        {
            collector.add_submerged_node(node, transform, 1.0f, s);
            return;
        }
        if (double(s.height) < c.y - r)
        {
            collector.add_dry_node(node, transform);
            return;
        }
    }
    for (const R* child : node.children)
        if (child != nullptr)
            water_octree_classify(collector, *child, water, transform, extent / 2, depth + 1, decide_depth,
                                  max_depth);
}

// The submerged descent drawn instead of summed: each counted node's box under the
// transform, white when wholly under water, with red falling to the fraction when cut.
template <typename R>
void water_octree_debug_draw(mm_platform_api& platform, const mm_camera& camera, const R& node,
                             const water_surface_patch& water, const mm_mat4_f64& transform, int32_t extent,
                             int32_t depth, int32_t max_depth)
{
    auto decided = [&](const R& n, const mm_vec3_f64&, float f) {
        const uint8_t red = f >= 1.0f ? uint8_t(255) : uint8_t(f * 255.0f);
        platform.draw_box_wire(camera, transform, n.bounds_min, n.bounds_max, {red, 255, 255, 255});
    };
    water_octree_detail::descend_submerged(node, water, transform, extent, depth, max_depth, decided);
}

// water_octree_classify with the visitor's drawing operations: `draw_submerged(node,
// transform)` for the wet part and `draw_emerged(node, transform)` for the dry part.
template <typename R, typename Visitor>
void water_octree_debug_classify(Visitor& visitor, const R& node, const water_surface_patch& water,
                                 const mm_mat4_f64& transform, int32_t extent, int32_t depth, int32_t decide_depth,
                                 int32_t max_depth)
{
    struct drawing
    {
        Visitor& target;
        void add_submerged_node(const R& n, const mm_mat4_f64& m, float, const body_water_sample&)
        {
            target.draw_submerged(n, m);
        }
        void add_dry_node(const R& n, const mm_mat4_f64& m) { target.draw_emerged(n, m); }
    } adapter{visitor};
    water_octree_classify(adapter, node, water, transform, extent, depth, decide_depth, max_depth);
}

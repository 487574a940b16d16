#pragma once

#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/platform/mm_platform_api.h"
#include "game/vehicle/body/hull/water_walk.h"
#include "game/vehicle/definitions/hull_geometry/water_surface_patch.h"

#include <cstdint>

// Descents of a body's record octree (its hull volume or its surface samples) against the
// water surface around the body: subtrees far below the lowest or above the highest water
// are decided whole, and the surface is sampled only for nodes it may cross. Nodes carry a
// body-local centre, radius and weight; `transform` takes body metres to the world. Each
// descent walks either the records themselves or their flat copy (water_walk), the same
// nodes in the same order.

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

// How a descent reads a tree, by node handle: the records through their child pointers...
template <typename R>
struct record_view
{
    using handle = const R*;
    static const mm_vec3_f64& centre(handle n) { return n->centre; }
    static float radius(handle n) { return n->radius; }
    static float weight(handle n) { return n->weight; }
    static const R& record(handle n) { return *n; }
    template <typename Each>
    static void for_each_child(handle n, Each each)
    {
        for (const R* child : n->children)
            if (child != nullptr)
                each(child);
    }
};

// ... or their flat copy.
template <typename R>
struct walk_view
{
    using handle = const typename water_walk<R>::entry*;
    const water_walk<R>& walk;
    static const mm_vec3_f64& centre(handle n) { return n->centre; }
    static float radius(handle n) { return n->radius; }
    static float weight(handle n) { return n->weight; }
    static const R& record(handle n) { return *n->record; }
    template <typename Each>
    void for_each_child(handle n, Each each) const
    {
        // The descent goes depth first: ask for every child's own block of children before
        // entering the first, as each lies elsewhere in the array, and for the kind mask of
        // records that have one (the surface samples), where the collector starts reading.
        for (uint32_t i = 0; i < n->child_count; ++i)
        {
            const typename water_walk<R>::entry& c = walk.child(*n, i);
            if (c.child_count != 0)
                __builtin_prefetch(&walk.child(c, 0));
            if constexpr (requires { c.record->kinds; })
                __builtin_prefetch(&c.record->kinds);
        }
        for (uint32_t i = 0; i < n->child_count; ++i)
            each(&walk.child(*n, i));
    }
};

inline mm_vec3_f64 world_centre(const mm_vec3_f64& centre, const mm_mat4_f64& transform)
{
    return math_mat4_f64_transform_point(transform, centre);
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
// every node that counts. Only the water height matters here.
template <typename View, typename Decided>
void descend_submerged(const View& view, typename View::handle node, const water_surface_patch& water,
                       const mm_mat4_f64& transform, int32_t extent, int32_t depth, int32_t max_depth,
                       Decided& decided)
{
    const mm_vec3_f64 c = world_centre(view.centre(node), transform);
    const float r = view.radius(node);
    if (double(water.height_min) - 100.0 > c.y + r)
    {
        decided(node, c, 1.0f);
        return;
    }
    if (c.y - r > double(water.height_max))
        return;
    const float h = water.height_at(c.x, c.z);
    if (extent > 1 && depth < max_depth)
    {
        if (double(h) > c.y + r)
        {
            decided(node, c, 1.0f);
            return;
        }
        if (c.y - r > double(h))
            return;
        view.for_each_child(node, [&](typename View::handle child) {
            descend_submerged(view, child, water, transform, extent / 2, depth + 1, max_depth, decided);
        });
        return;
    }
    const float f = fraction(h, c.y, r);
    if (f > 0.0f)
        decided(node, c, f < 1.0f ? f : 1.0f);
}

template <typename View>
void accumulate_submerged(water_octree_accumulator& sum, const View& view, typename View::handle node,
                          const water_surface_patch& water, const mm_mat4_f64& transform, int32_t extent,
                          int32_t depth, int32_t max_depth)
{
    auto decided = [&sum, &view](typename View::handle n, const mm_vec3_f64& c, float f) {
        add(sum, c, view.weight(n), f);
    };
    descend_submerged(view, node, water, transform, extent, depth, max_depth, decided);
}

template <typename View, typename Collector>
void classify(Collector& collector, const View& view, typename View::handle node, const water_surface_patch& water,
              const mm_mat4_f64& transform, int32_t extent, int32_t depth, int32_t decide_depth, int32_t max_depth)
{
    const mm_vec3_f64 c = world_centre(view.centre(node), transform);
    const float r = view.radius(node);
    if (depth >= decide_depth)
    {
        if (double(water.height_min) - 100.0 > c.y + r)
        {
            collector.add_submerged_node(view.record(node), transform, 1.0f, body_water_sample{});
            return;
        }
        if (c.y - r > double(water.height_max))
        {
            collector.add_dry_node(view.record(node), transform);
            return;
        }
    }
    // The full sample (normal and motion) only for nodes handed over wet; the rest need
    // the height, and nodes above the decide depth not even that.
    if (extent <= 1 || depth >= max_depth)
    {
        const float f = fraction(water.height_at(c.x, c.z), c.y, r);
        if (f > 0.0f)
        {
            collector.add_submerged_node(view.record(node), transform, f < 1.0f ? f : 1.0f, sample_at(water, c));
            if (f >= 1.0f)
                return;
        }
        collector.add_dry_node(view.record(node), transform);
        return;
    }
    if (depth >= decide_depth)
    {
        const float h = water.height_at(c.x, c.z);
        if (double(h) > c.y + r)
        {
            collector.add_submerged_node(view.record(node), transform, 1.0f, sample_at(water, c));
            return;
        }
        if (double(h) < c.y - r)
        {
            collector.add_dry_node(view.record(node), transform);
            return;
        }
    }
    view.for_each_child(node, [&](typename View::handle child) {
        classify(collector, view, child, water, transform, extent / 2, depth + 1, decide_depth, max_depth);
    });
}

} // namespace water_octree_detail

// Adds every node that lies under the water, with its submerged fraction, to `sum`.
// `extent` is the node's cell extent in voxels (the tree's extent at the root).
template <typename R>
void water_octree_accumulate_submerged(water_octree_accumulator& sum, const R& node,
                                       const water_surface_patch& water, const mm_mat4_f64& transform,
                                       int32_t extent, int32_t depth, int32_t max_depth)
{
    water_octree_detail::accumulate_submerged(sum, water_octree_detail::record_view<R>{}, &node, water, transform,
                                              extent, depth, max_depth);
}

// The same from the root of the tree's flat copy.
template <typename R>
void water_octree_accumulate_submerged(water_octree_accumulator& sum, const water_walk<R>& walk,
                                       const water_surface_patch& water, const mm_mat4_f64& transform,
                                       int32_t extent, int32_t max_depth)
{
    water_octree_detail::accumulate_submerged(sum, water_octree_detail::walk_view<R>{walk}, &walk.root(), water,
                                              transform, extent, 0, max_depth);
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
    water_octree_detail::classify(collector, water_octree_detail::record_view<R>{}, &node, water, transform, extent,
                                  depth, decide_depth, max_depth);
}

// The same from the root of the tree's flat copy.
template <typename R, typename Collector>
void water_octree_classify(Collector& collector, const water_walk<R>& walk, const water_surface_patch& water,
                           const mm_mat4_f64& transform, int32_t extent, int32_t decide_depth, int32_t max_depth)
{
    water_octree_detail::classify(collector, water_octree_detail::walk_view<R>{walk}, &walk.root(), water,
                                  transform, extent, 0, decide_depth, max_depth);
}

// The submerged descent drawn instead of summed: each counted node's box under the
// transform, white when wholly under water, with red falling to the fraction when cut.
template <typename R>
void water_octree_debug_draw(mm_platform_api& platform, const mm_camera& camera, const R& node,
                             const water_surface_patch& water, const mm_mat4_f64& transform, int32_t extent,
                             int32_t depth, int32_t max_depth)
{
    auto decided = [&](const R* n, const mm_vec3_f64&, float f) {
        const uint8_t red = f >= 1.0f ? uint8_t(255) : uint8_t(f * 255.0f);
        platform.draw_box_wire(camera, transform, n->bounds_min, n->bounds_max, {red, 255, 255, 255});
    };
    water_octree_detail::descend_submerged(water_octree_detail::record_view<R>{}, &node, water, transform, extent,
                                           depth, max_depth, decided);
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

#pragma once

#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/foundation/math/mm_vec_int.h"

#include <bit>
#include <cfloat>
#include <cstdint>

// The fields every record-octree node starts with; an owner's node type R derives from
// mm_record_octree_node<R> and adds its payload behind them.
template <typename R>
struct mm_record_octree_node
{
    R* children[8] = {};
    // Insertions that passed through the node.
    uint32_t count = 0;
    int32_t depth = 0;
    mm_vec3_f64 bounds_min;
    mm_vec3_f64 bounds_max;
    mm_vec3_f64 centre;
    float radius = 0.0f;
    float weight = 0.0f;
};

// An octree whose every node, leaf cells included, is a record of type R carrying
// aggregates (bounds, centre, weight, radius, the owner's payload) computed bottom-up. It
// holds a vehicle body's voxel connectivity graph. Child i covers the upper half on x when
// bit 2 is set, on y for bit 1, on z for bit 0: the reverse of the value octree, so the two
// are never addressed with each other's rule.
//
// A node type whose children are aggregated by its own routine (node.aggregate(), reading
// node.children) gets that instead of the weighted-centre aggregation.
template <typename R>
class mm_record_octree
{
public:
    // The extent is a power of two from 1 (the root is the only cell) to 2^30; anything
    // else is raised to the next one in that range.
    explicit mm_record_octree(int32_t extent = 1) { set_extent_value(extent); }
    ~mm_record_octree() { clear(); }
    mm_record_octree(const mm_record_octree&) = delete;
    mm_record_octree& operator=(const mm_record_octree&) = delete;

    // Changes the extent; the nodes below the root are deleted first, since their cells
    // depend on it.
    void set_extent(int32_t new_extent)
    {
        clear();
        set_extent_value(new_extent);
    }

    int32_t get_extent() const { return extent; }
    int32_t get_half_extent() const { return half; }
    mm_vec3_s32 root_corner() const { return {-half, -half, -half}; }
    R& root() { return root_node; }
    const R& root() const { return root_node; }

    bool is_inside_root(const mm_vec3_s32& p) const { return inside(p, root_corner(), extent); }

    // The extent-1 node at p (the root itself when the tree's extent is 1), or null; also
    // null outside the root.
    R* find(const mm_vec3_s32& p)
    {
        if (!is_inside_root(p))
            return nullptr;
        R* node = &root_node;
        mm_vec3_s32 corner = root_corner();
        for (int32_t s = extent; s > 1 && node != nullptr; s /= 2)
        {
            uint32_t i = child_slot(p, corner, s, corner);
            node = node->children[i];
        }
        return node;
    }

    // Creates the missing nodes on the way from node (corner, extent) down to p; a new node
    // is zeroed with the depth argument of the level that creates it. Every node on the way,
    // the starting one and the leaf included, counts the insertion. Owners start with
    // root(), root_corner(), the tree's extent and depth 0 after find came back null.
    // False, with nothing changed, when extent is not a power of two or p lies outside the
    // node's cell.
    bool insert(const mm_vec3_s32& p, R& node, const mm_vec3_s32& corner, int32_t extent_of_node, int32_t depth)
    {
        if (extent_of_node < 1 || !std::has_single_bit(uint32_t(extent_of_node)) ||
            !inside(p, corner, extent_of_node))
            return false;
        R* n = &node;
        mm_vec3_s32 c = corner;
        for (int32_t s = extent_of_node; s > 1; s /= 2, ++depth)
        {
            ++n->count;
            R*& slot = n->children[child_slot(p, c, s, c)];
            if (slot == nullptr)
            {
                slot = new R();
                slot->depth = depth;
            }
            n = slot;
        }
        ++n->count;
        return true;
    }

    // Computes the aggregates of the subtree of node (corner, extent) bottom-up. A leaf at
    // position q x 0.25 m gets the 0.25 m cube around it; the owner sets the leaves'
    // weights before the call.
    void compute_bounds(R& node, const mm_vec3_s32& corner, int32_t extent_of_node)
    {
        if (extent_of_node <= 1)
        {
            mm_vec3_f64 q = {double(float(corner.x) * 0.25f), double(float(corner.y) * 0.25f),
                             double(float(corner.z) * 0.25f)};
            node.bounds_min = {q.x - 0.125, q.y - 0.125, q.z - 0.125};
            node.bounds_max = {q.x + 0.125, q.y + 0.125, q.z + 0.125};
            node.centre = q;
            node.radius = 0.125f;
            return;
        }
        int32_t h = extent_of_node / 2;
        for (uint32_t i = 0; i < 8; ++i)
        {
            if (node.children[i] != nullptr)
                compute_bounds(*node.children[i], child_corner_of(corner, h, i), h);
        }
        if constexpr (requires(R& r) { r.aggregate(); })
        {
            node.aggregate();
        }
        else
        {
            node.bounds_min = {DBL_MAX, DBL_MAX, DBL_MAX};
            node.bounds_max = {-DBL_MAX, -DBL_MAX, -DBL_MAX};
            node.weight = 0.0f;
            node.centre = {};
            for (const R* child : node.children)
            {
                if (child == nullptr)
                    continue;
                node.bounds_min = {child->bounds_min.x < node.bounds_min.x ? child->bounds_min.x : node.bounds_min.x,
                                   child->bounds_min.y < node.bounds_min.y ? child->bounds_min.y : node.bounds_min.y,
                                   child->bounds_min.z < node.bounds_min.z ? child->bounds_min.z : node.bounds_min.z};
                node.bounds_max = {child->bounds_max.x > node.bounds_max.x ? child->bounds_max.x : node.bounds_max.x,
                                   child->bounds_max.y > node.bounds_max.y ? child->bounds_max.y : node.bounds_max.y,
                                   child->bounds_max.z > node.bounds_max.z ? child->bounds_max.z : node.bounds_max.z};
                node.weight += child->weight;
                double w = child->weight;
                node.centre = {node.centre.x + child->centre.x * w, node.centre.y + child->centre.y * w,
                               node.centre.z + child->centre.z * w};
            }
            // Weightless subtrees have no weighted centre; the centre stays at zero rather
            // than becoming NaN.
            if (node.weight != 0.0f)
            {
                double w = node.weight;
                node.centre = {node.centre.x / w, node.centre.y / w, node.centre.z / w};
            }
            node.radius = float(0.5 * math_vec3_f64_distance(node.bounds_min, node.bounds_max));
        }
    }

    // Deletes every node below the root.
    void clear() { clear_node(root_node); }

private:
    static bool inside(const mm_vec3_s32& p, const mm_vec3_s32& corner, int32_t s)
    {
        return int64_t(p.x) >= corner.x && int64_t(p.x) < int64_t(corner.x) + s && int64_t(p.y) >= corner.y &&
               int64_t(p.y) < int64_t(corner.y) + s && int64_t(p.z) >= corner.z &&
               int64_t(p.z) < int64_t(corner.z) + s;
    }

    // The child of the node (corner, extent s) that holds p; writes that child's corner.
    static uint32_t child_slot(const mm_vec3_s32& p, const mm_vec3_s32& corner, int32_t s, mm_vec3_s32& child_corner)
    {
        int32_t half_s = s / 2;
        mm_vec3_s32 mid = {corner.x + half_s, corner.y + half_s, corner.z + half_s};
        bool ux = p.x >= mid.x;
        bool uy = p.y >= mid.y;
        bool uz = p.z >= mid.z;
        child_corner = {ux ? mid.x : corner.x, uy ? mid.y : corner.y, uz ? mid.z : corner.z};
        return uint32_t(ux) << 2 | uint32_t(uy) << 1 | uint32_t(uz);
    }

    static mm_vec3_s32 child_corner_of(const mm_vec3_s32& corner, int32_t child_extent, uint32_t i)
    {
        return {corner.x + (i & 4 ? child_extent : 0), corner.y + (i & 2 ? child_extent : 0),
                corner.z + (i & 1 ? child_extent : 0)};
    }

    static void clear_node(R& node)
    {
        for (R*& child : node.children)
        {
            if (child == nullptr)
                continue;
            clear_node(*child);
            delete child;
            child = nullptr;
        }
    }

    void set_extent_value(int32_t e)
    {
        uint32_t u = e < 1 ? 1u : uint32_t(e);
        u = u > (1u << 30) ? (1u << 30) : std::bit_ceil(u);
        extent = int32_t(u);
        half = extent / 2;
    }

    int32_t extent = 1;
    int32_t half = 0;
    R root_node{};
};

#include "engine/foundation/geometry/mm_geometry_box.h"
#include "engine/templates/mm_counted_octree.h"
#include "engine/templates/mm_octree.h"
#include "engine/templates/mm_record_octree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <map>
#include <random>
#include <vector>

namespace
{

using voxel_key = std::array<int32_t, 3>; // ordered by x, then y, then z

voxel_key voxel_key_of(const mm_vec3_s32& p)
{
    return {p.x, p.y, p.z};
}

// A stored value that counts its live instances, so ownership faults show as a wrong count,
// and, while `deleted` is set, logs where each deleted value was.
struct voxel
{
    static inline int live = 0;
    static inline std::vector<voxel_key>* deleted = nullptr;

    mm_vec3_s32 position;

    explicit voxel(const mm_vec3_s32& p) : position(p) { ++live; }
    voxel(const voxel&) = delete;
    ~voxel()
    {
        --live;
        if (deleted != nullptr)
            deleted->push_back(voxel_key_of(position));
    }

    // The entry's own ray test: the unit box around the voxel.
    void raycast(const mm_segment_f64& segment, std::vector<voxel_key>& hits, uint8_t include_marked) const
    {
        EXPECT_EQ(include_marked, 1);
        mm_aabb_f64 box = {{position.x - 0.5, position.y - 0.5, position.z - 0.5},
                           {position.x + 0.5, position.y + 0.5, position.z + 0.5}};
        mm_geometry_hit hit;
        if (math_segment_aabb_intersect(box, segment, hit))
            hits.push_back(voxel_key_of(position));
    }
};

template <typename Node>
bool children_all_null(const Node& node)
{
    for (const auto* child : node.children)
    {
        if (child != nullptr)
            return false;
    }
    return true;
}

// Positions clustered at the two faces and the centre of a 512 root, so that inserts collide
// and the edge cells are exercised; a few fall outside the root.
mm_vec3_s32 random_position(std::mt19937& rng)
{
    static const int32_t outside[] = {-257, 256, INT_MIN, INT_MAX};
    static const int32_t bases[] = {-256, -8, 240};
    auto coordinate = [&]() {
        if (rng() % 200 == 0)
            return outside[rng() % 4];
        return bases[rng() % 3] + int32_t(rng() % 16);
    };
    mm_vec3_s32 p;
    p.x = coordinate();
    p.y = coordinate();
    p.z = coordinate();
    return p;
}

// Position of p in a walk of a tree of extent E (root corner -E/2) that takes the children
// of every node in the given order of x, y and z bits. A box query and the ray test walk
// with x outermost (bit_of_x = 2, bit_of_z = 0); select walks in child index order, where x
// is bit 0 (bit_of_x = 0, bit_of_z = 2).
uint64_t walk_order(const mm_vec3_s32& p, int32_t extent, int bit_of_x, int bit_of_z)
{
    uint64_t k = 0;
    for (int bit = std::countr_zero(uint32_t(extent)) - 1; bit >= 0; --bit)
    {
        uint64_t x = uint32_t(p.x + extent / 2) >> bit & 1;
        uint64_t y = uint32_t(p.y + extent / 2) >> bit & 1;
        uint64_t z = uint32_t(p.z + extent / 2) >> bit & 1;
        k = k << 3 | x << bit_of_x | y << 1 | z << bit_of_z;
    }
    return k;
}

void sort_in_walk_order(std::vector<voxel_key>& keys, int32_t extent)
{
    std::sort(keys.begin(), keys.end(), [extent](const voxel_key& a, const voxel_key& b) {
        return walk_order({a[0], a[1], a[2]}, extent, 2, 0) < walk_order({b[0], b[1], b[2]}, extent, 2, 0);
    });
}

bool inside_512(const mm_vec3_s32& p)
{
    return p.x >= -256 && p.x <= 255 && p.y >= -256 && p.y <= 255 && p.z >= -256 && p.z <= 255;
}

std::vector<voxel_key> keys_of(const mm_queue<voxel*>& values)
{
    std::vector<voxel_key> keys;
    for (const voxel* v : values)
        keys.push_back(voxel_key_of(v->position));
    return keys;
}

void expect_same_as_brute_force(const mm_octree<voxel, 512>& tree, const std::map<voxel_key, voxel*>& expected,
                                std::mt19937& rng)
{
    ASSERT_EQ(tree.get_count(), expected.size());

    mm_vec3_s32 min = {1, 1, 1};
    mm_vec3_s32 max = {-1, -1, -1};
    ASSERT_EQ(tree.get_bounds(min, max), !expected.empty());
    if (!expected.empty())
    {
        voxel_key lo = expected.begin()->first;
        voxel_key hi = lo;
        for (const auto& [k, v] : expected)
        {
            for (int a = 0; a < 3; ++a)
            {
                lo[a] = std::min(lo[a], k[a]);
                hi[a] = std::max(hi[a], k[a]);
            }
        }
        EXPECT_EQ(voxel_key_of(min), lo);
        EXPECT_EQ(voxel_key_of(max), hi);
    }

    for (int q = 0; q < 60; ++q)
    {
        std::uniform_int_distribution<int32_t> coordinate(-270, 270);
        mm_vec3_s32 a = {coordinate(rng), coordinate(rng), coordinate(rng)};
        std::uniform_int_distribution<int32_t> size(-4, q % 3 == 0 ? 300 : 40);
        mm_vec3_s32 b = {a.x + size(rng), a.y + size(rng), a.z + size(rng)};
        std::vector<voxel_key> want;
        for (const auto& [k, v] : expected)
        {
            if (k[0] >= a.x && k[0] <= b.x && k[1] >= a.y && k[1] <= b.y && k[2] >= a.z && k[2] <= b.z)
                want.push_back(k);
        }
        sort_in_walk_order(want, 512);
        mm_queue<voxel*> got;
        tree.query_box(got, a, b);
        ASSERT_EQ(keys_of(got), want) << "query " << q;
    }
}

TEST(octree, random_inserts_lookups_queries_and_removals_match_brute_force)
{
    std::mt19937 rng(7);
    {
        mm_octree<voxel, 512> tree;
        std::map<voxel_key, voxel*> expected;

        for (int i = 0; i < 8000; ++i)
        {
            mm_vec3_s32 p = random_position(rng);
            voxel* v = new voxel(p);
            bool should_store = inside_512(p) && expected.count(voxel_key_of(p)) == 0;
            ASSERT_EQ(tree.insert(v, p), should_store);
            if (should_store)
                expected[voxel_key_of(p)] = v;
            else
                delete v; // refused: the caller still owns it
        }
        ASSERT_GT(expected.size(), 6000u);
        EXPECT_EQ(voxel::live, int(expected.size()));

        for (int i = 0; i < 3000; ++i)
        {
            mm_vec3_s32 p = random_position(rng);
            auto it = inside_512(p) ? expected.find(voxel_key_of(p)) : expected.end();
            ASSERT_EQ(tree.find(p), it == expected.end() ? nullptr : it->second);
        }
        expect_same_as_brute_force(tree, expected, rng);

        // Remove a random half, with misses in between.
        for (int i = 0; i < 6000; ++i)
        {
            mm_vec3_s32 p = random_position(rng);
            bool present = inside_512(p) && expected.erase(voxel_key_of(p)) == 1;
            ASSERT_EQ(tree.remove(p), present);
        }
        EXPECT_EQ(voxel::live, int(expected.size()));
        expect_same_as_brute_force(tree, expected, rng);

        // Remove the rest: every node goes and the tree reports empty.
        std::vector<voxel_key> rest;
        for (const auto& [k, v] : expected)
            rest.push_back(k);
        std::shuffle(rest.begin(), rest.end(), rng);
        for (const voxel_key& k : rest)
            ASSERT_TRUE(tree.remove({k[0], k[1], k[2]}));
        expected.clear();
        EXPECT_TRUE(children_all_null(tree.root()));
        expect_same_as_brute_force(tree, expected, rng);
        EXPECT_EQ(voxel::live, 0);

        // Refill and let the destructor delete what is left.
        for (int i = 0; i < 500; ++i)
        {
            mm_vec3_s32 p = random_position(rng);
            voxel* v = new voxel(p);
            if (!tree.insert(v, p))
                delete v;
        }
    }
    EXPECT_EQ(voxel::live, 0);
}

TEST(octree, extreme_cells_outside_positions_and_root_children)
{
    mm_octree<voxel, 512> tree;
    struct
    {
        mm_vec3_s32 position;
        int root_child;
    } inside[] = {
        {{0, 0, 0}, 7}, {{-1, 0, 0}, 6}, {{-256, -256, -256}, 0}, {{255, 255, 255}, 7}, {{255, -256, 0}, 5},
    };
    for (const auto& c : inside)
    {
        ASSERT_TRUE(tree.insert(new voxel(c.position), c.position));
        EXPECT_NE(tree.root().children[c.root_child], nullptr);
        ASSERT_NE(tree.find(c.position), nullptr);
        EXPECT_EQ(voxel_key_of(tree.find(c.position)->position), voxel_key_of(c.position));
    }
    // Outside positions would alias the face cells above; they are refused and found nowhere.
    for (mm_vec3_s32 p : {mm_vec3_s32{256, 255, 255}, mm_vec3_s32{-257, -256, -256}, mm_vec3_s32{0, INT_MIN, 0},
                          mm_vec3_s32{INT_MAX, 0, 0}})
    {
        voxel v(p);
        EXPECT_FALSE(tree.insert(&v, p));
        EXPECT_EQ(tree.find(p), nullptr);
        EXPECT_FALSE(tree.remove(p));
    }
    voxel again({0, 0, 0});
    EXPECT_FALSE(tree.insert(&again, {0, 0, 0}));
    EXPECT_EQ(tree.get_count(), 5u);

    tree.clear();
    EXPECT_EQ(voxel::live, 1); // the refused value still on the stack
    mm_vec3_s32 min = {9, 9, 9};
    mm_vec3_s32 max = min;
    EXPECT_FALSE(tree.get_bounds(min, max));
    EXPECT_EQ(voxel_key_of(min), (voxel_key{9, 9, 9}));

    ASSERT_TRUE(tree.insert(new voxel({5, -3, 0}), {5, -3, 0}));
    ASSERT_TRUE(tree.get_bounds(min, max));
    EXPECT_EQ(voxel_key_of(min), (voxel_key{5, -3, 0}));
    EXPECT_EQ(voxel_key_of(max), (voxel_key{5, -3, 0}));
    EXPECT_TRUE(tree.remove({5, -3, 0}));
    EXPECT_TRUE(children_all_null(tree.root()));
    EXPECT_FALSE(tree.get_bounds(min, max));
}

TEST(octree, extent_1024_covers_its_own_range)
{
    mm_octree<voxel, 1024> tree;
    for (mm_vec3_s32 p : {mm_vec3_s32{-512, -512, -512}, mm_vec3_s32{511, 511, 511}, mm_vec3_s32{-512, 511, 0}})
    {
        ASSERT_TRUE(tree.insert(new voxel(p), p));
        EXPECT_NE(tree.find(p), nullptr);
    }
    voxel outside({512, 0, 0});
    EXPECT_FALSE(tree.insert(&outside, outside.position));
    mm_queue<voxel*> all;
    tree.query_box(all, {INT_MIN, INT_MIN, INT_MIN}, {INT_MAX, INT_MAX, INT_MAX});
    EXPECT_EQ(keys_of(all), (std::vector<voxel_key>{{-512, -512, -512}, {-512, 511, 0}, {511, 511, 511}}));
}

// Cells filled and emptied at random, so that the packed nodes (a node of extent 4 below the
// root and its eight cells hold only the values they have) pass through every size in every
// order, and empty ones are pruned and made again; the tree must stay equal to a plain map
// of the same cells: look-ups, the box walk's order, bounds, and the order in which clear
// deletes (child index order, x in bit 0).
TEST(octree, packed_nodes_match_a_reference_through_random_inserts_and_removals)
{
    struct
    {
        const char* name;
        std::vector<int32_t> coordinates;
    } cases[] = {
        // Both sides of the borders of the 2 x 2 x 2 cells and of the 4 x 4 x 4 packed nodes,
        // at the root's centre and at its faces.
        {"cell and node borders", {-256, -255, -3, -2, -1, 0, 1, 2, 254, 255}},
        // Two packed nodes filled to all 64 values, with parts of their neighbours.
        {"full nodes", {-5, -4, -3, -2, -1, 0, 1, 2, 3, 4}},
    };
    for (const auto& c : cases)
    {
        std::vector<mm_vec3_s32> cells;
        for (int32_t x : c.coordinates)
            for (int32_t y : c.coordinates)
                for (int32_t z : c.coordinates)
                    cells.push_back({x, y, z});
        std::mt19937 rng(5);
        mm_octree<voxel, 512> tree;
        std::map<voxel_key, voxel*> expected;
        const int steps = 20 * int(cells.size());
        for (int step = 0; step < steps; ++step)
        {
            const mm_vec3_s32& p = cells[rng() % cells.size()];
            auto it = expected.find(voxel_key_of(p));
            // Mostly inserts early, mostly removals late, so nodes fill up and empty again.
            if (rng() % uint32_t(steps) > uint32_t(step))
            {
                voxel* v = new voxel(p);
                ASSERT_EQ(tree.insert(v, p), it == expected.end()) << c.name;
                if (it == expected.end())
                    expected[voxel_key_of(p)] = v;
                else
                    delete v;
            }
            else
            {
                ASSERT_EQ(tree.remove(p), it != expected.end()) << c.name;
                if (it != expected.end())
                    expected.erase(it);
            }
            ASSERT_EQ(tree.get_count(), expected.size()) << c.name;
            if (step % 97 != 0)
                continue;
            for (const mm_vec3_s32& cell : cells)
            {
                auto found = expected.find(voxel_key_of(cell));
                ASSERT_EQ(tree.find(cell), found == expected.end() ? nullptr : found->second)
                    << c.name << ", step " << step;
            }
            std::vector<voxel_key> want;
            voxel_key lo = {INT_MAX, INT_MAX, INT_MAX};
            voxel_key hi = {INT_MIN, INT_MIN, INT_MIN};
            for (const auto& [k, v] : expected)
            {
                want.push_back(k);
                for (int a = 0; a < 3; ++a)
                {
                    lo[a] = std::min(lo[a], k[a]);
                    hi[a] = std::max(hi[a], k[a]);
                }
            }
            sort_in_walk_order(want, 512);
            mm_queue<voxel*> all;
            tree.query_box(all, {-256, -256, -256}, {255, 255, 255});
            ASSERT_EQ(keys_of(all), want) << c.name << ", step " << step;
            mm_vec3_s32 min, max;
            ASSERT_EQ(tree.get_bounds(min, max), !expected.empty()) << c.name;
            if (!expected.empty())
            {
                EXPECT_EQ(voxel_key_of(min), lo) << c.name << ", step " << step;
                EXPECT_EQ(voxel_key_of(max), hi) << c.name << ", step " << step;
            }
            else
            {
                EXPECT_TRUE(children_all_null(tree.root())) << c.name << ", step " << step;
            }
        }
        EXPECT_EQ(voxel::live, int(expected.size())) << c.name;

        // Refill, then clear: values go in child index order.
        for (const mm_vec3_s32& p : cells)
        {
            if (rng() % 3 != 0 || expected.count(voxel_key_of(p)) != 0)
                continue;
            voxel* v = new voxel(p);
            ASSERT_TRUE(tree.insert(v, p)) << c.name;
            expected[voxel_key_of(p)] = v;
        }
        std::vector<voxel_key> want;
        for (const auto& [k, v] : expected)
            want.push_back(k);
        std::sort(want.begin(), want.end(), [](const voxel_key& a, const voxel_key& b) {
            return walk_order({a[0], a[1], a[2]}, 512, 0, 2) < walk_order({b[0], b[1], b[2]}, 512, 0, 2);
        });
        std::vector<voxel_key> deleted;
        voxel::deleted = &deleted;
        tree.clear();
        voxel::deleted = nullptr;
        EXPECT_EQ(deleted, want) << c.name;
        EXPECT_EQ(voxel::live, 0) << c.name;
    }
}

// Node room given back by removals serves the next inserts: filling again in the same
// order takes no new block, whatever shapes the fill makes, and clear gives every block back.
TEST(octree, removed_node_room_is_reused)
{
    struct
    {
        const char* name;
        std::vector<mm_vec3_s32> cells;
    } cases[] = {
        {"one leaf, all eight cells",
         {{0, 0, 0}, {1, 1, 1}, {1, 0, 0}, {0, 1, 1}, {0, 0, 1}, {1, 1, 0}, {0, 1, 0}, {1, 0, 1}}},
        {"single cells far apart", {{-256, -256, -256}, {255, 255, 255}, {0, 0, 0}, {-1, -1, -1}, {100, -100, 7}}},
        {"a filled block", {}},
    };
    for (int32_t x = -4; x < 4; ++x)
        for (int32_t y = -4; y < 4; ++y)
            for (int32_t z = -4; z < 4; ++z)
                cases[2].cells.push_back({x, y, z});
    for (const auto& c : cases)
    {
        mm_octree<voxel, 512> tree;
        auto fill = [&] {
            for (const mm_vec3_s32& p : c.cells)
            {
                voxel* v = new voxel(p);
                if (!tree.insert(v, p))
                    delete v;
            }
        };
        fill();
        const size_t full = tree.get_node_bytes();
        EXPECT_GT(full, 0u) << c.name;
        for (const mm_vec3_s32& p : c.cells)
            tree.remove(p);
        EXPECT_EQ(tree.get_count(), 0u) << c.name;
        EXPECT_TRUE(children_all_null(tree.root())) << c.name;
        fill();
        EXPECT_EQ(tree.get_node_bytes(), full) << c.name;
        for (const mm_vec3_s32& p : c.cells)
            EXPECT_NE(tree.find(p), nullptr) << c.name;
        tree.clear();
        EXPECT_EQ(tree.get_node_bytes(), 0u) << c.name;
        EXPECT_EQ(voxel::live, 0) << c.name;
    }
}

TEST(octree, voxel_ray_test_reaches_exactly_the_voxels_a_segment_hits)
{
    std::mt19937 rng(11);
    mm_octree<voxel, 512> tree;
    std::vector<voxel*> voxels;
    // A lumpy hull around the origin.
    std::uniform_int_distribution<int32_t> coordinate(-20, 20);
    for (int i = 0; i < 4000; ++i)
    {
        mm_vec3_s32 p = {coordinate(rng), coordinate(rng) / 2, coordinate(rng)};
        voxel* v = new voxel(p);
        if (tree.insert(v, p))
            voxels.push_back(v);
        else
            delete v;
    }
    // Every voxel's own test, in the walk's order, is what the walk must give.
    auto check = [&](const mm_segment_f64& segment, const char* what, int index) {
        std::vector<voxel_key> want;
        for (const voxel* v : voxels)
            v->raycast(segment, want, 1);
        sort_in_walk_order(want, 512);
        std::vector<voxel_key> got;
        tree.raycast_in_node(segment, got, tree.root(), tree.root_corner(), 512, 1);
        EXPECT_EQ(got, want) << what << " " << index;
        return !got.empty();
    };
    std::uniform_real_distribution<double> end(-30.0, 30.0);
    int segments_with_hits = 0;
    for (int s = 0; s < 300; ++s)
    {
        mm_segment_f64 segment = {{end(rng), end(rng), end(rng)}, {end(rng), end(rng), end(rng)}};
        if (s % 10 == 0)
            segment.end = segment.start; // no length
        segments_with_hits += check(segment, "random segment", s);
    }
    EXPECT_GT(segments_with_hits, 50);

    // Segments on the cells' faces, edges and corners, along the axes, ending or starting
    // on a face, nearly flat on an axis, far longer than the tree, and not finite.
    const double big = 1e9;
    const mm_segment_f64 edges[] = {
        {{-30, 0.5, 0}, {30, 0.5, 0}},         {{-30, 0.5, 0.5}, {30, 0.5, 0.5}},
        {{0.5, 0.5, -30}, {0.5, 0.5, 30}},     {{-30, 0, 0}, {2.5, 0, 0}},
        {{2.5, 0, 0}, {30, 0, 0}},             {{-30, 1e-300, 0}, {30, -1e-300, 0}},
        {{-30, 0.5 + 1e-13, 3}, {30, 0.5, 3}}, {{-big, -big, -big}, {big, big, big}},
        {{-big, 1, 2}, {big, 1, 2}},           {{-20.5, -10.5, -20.5}, {20.5, 10.5, 20.5}},
        {{0.5, -30, 0.5}, {0.5, 30, 0.5}},     {{-257, 0, 0}, {257, 0, 0}},
        {{INFINITY, 0, 0}, {0, 0, 0}},         {{-INFINITY, 0, 0}, {INFINITY, 0, 0}},
        {{NAN, 0, 0}, {1, 1, 1}},              {{0, 0, 0}, {1, NAN, 1}},
        {{-1e308, 0, 0}, {1e308, 0, 0}},       {{-1.7e308, 0, 0}, {1.7e308, 0, 0}},
    };
    int index = 0;
    for (const mm_segment_f64& segment : edges)
        check(segment, "edge case", index++);
}

// Every node's count is the number of values below it.
uint32_t check_counts(const mm_counted_octree_node& node, int32_t extent)
{
    uint32_t total = 0;
    for (void* child : node.children)
    {
        if (child == nullptr)
            continue;
        if (extent == 2)
        {
            ++total;
        }
        else
        {
            uint32_t below = check_counts(*static_cast<const mm_counted_octree_node*>(child), extent / 2);
            EXPECT_GT(below, 0u) << "an empty node was left behind";
            total += below;
        }
    }
    EXPECT_EQ(node.count, total);
    return total;
}

TEST(counted_octree, counts_follow_inserts_and_removals_and_select_picks_the_nth_value)
{
    std::mt19937 rng(3);
    mm_counted_octree<voxel> tree;
    std::map<voxel_key, voxel*> stored;
    // Sparse over the whole root, so that no node is dense for an unlimited budget.
    std::uniform_int_distribution<int32_t> coordinate(-512, 511);
    for (int i = 0; i < 3000; ++i)
    {
        mm_vec3_s32 p = {coordinate(rng), coordinate(rng), coordinate(rng)};
        voxel* v = new voxel(p);
        if (tree.insert(v, p))
            stored[voxel_key_of(p)] = v;
        else
            delete v;
    }
    std::vector<voxel_key> keys;
    for (const auto& [k, v] : stored)
        keys.push_back(k);
    std::shuffle(keys.begin(), keys.end(), rng);
    for (size_t i = 0; i < keys.size() / 2; ++i)
    {
        ASSERT_TRUE(tree.remove({keys[i][0], keys[i][1], keys[i][2]}));
        stored.erase(keys[i]);
    }
    EXPECT_FALSE(tree.remove({keys[0][0], keys[0][1], keys[0][2]})); // already gone: counts stay
    EXPECT_EQ(check_counts(tree.root(), 1024), stored.size());
    EXPECT_EQ(tree.get_count(), stored.size());

    std::vector<mm_vec3_s32> order;
    for (const auto& [k, v] : stored)
        order.push_back({k[0], k[1], k[2]});
    std::sort(order.begin(), order.end(),
              [](const mm_vec3_s32& a, const mm_vec3_s32& b) {
                  return walk_order(a, 1024, 0, 2) < walk_order(b, 1024, 0, 2);
              });
    for (size_t i = 0; i < order.size(); i += 7)
    {
        int32_t n = int32_t(i);
        mm_vec3_s32 position = {99, 99, 99};
        int32_t extent = 0;
        tree.select(tree.root(), tree.root_corner(), 1024, UINT32_MAX, n, position, extent);
        ASSERT_EQ(n, -1);
        EXPECT_EQ(extent, 1);
        EXPECT_EQ(voxel_key_of(position), voxel_key_of(order[i]));
    }

    // Past the end: n goes down by the count and nothing is reported.
    int32_t n = int32_t(order.size()) + 5;
    mm_vec3_s32 position = {99, 99, 99};
    int32_t extent = 0;
    tree.select(tree.root(), tree.root_corner(), 1024, UINT32_MAX, n, position, extent);
    EXPECT_EQ(n, 5);
    EXPECT_EQ(extent, 0);
    EXPECT_EQ(voxel_key_of(position), (voxel_key{99, 99, 99}));

    tree.clear();
    EXPECT_EQ(tree.root().count, 0u);
    EXPECT_TRUE(children_all_null(tree.root()));
    EXPECT_EQ(voxel::live, 0);
}

TEST(counted_octree, dense_nodes_are_picked_whole)
{
    mm_counted_octree<voxel> tree;
    for (int32_t x = 0; x < 2; ++x)
        for (int32_t y = 0; y < 2; ++y)
            for (int32_t z = 0; z < 2; ++z)
                ASSERT_TRUE(tree.insert(new voxel({x, y, z}), {x, y, z}));
    ASSERT_TRUE(tree.insert(new voxel({-100, 7, 7}), {-100, 7, 7}));

    struct
    {
        uint32_t budget;
        int32_t n;
        voxel_key position;
        int32_t extent;
    } cases[] = {
        // The full 2-cube is dense at the bottom level: 4 x 8 > UINT32_MAX >> 27.
        {UINT32_MAX, 3, {1, 1, 1}, 2},
        // The lone value lies in root child 6, before the cube in child 7.
        {UINT32_MAX, 0, {-100, 7, 7}, 1},
        // A small budget takes the whole root at once: its centre and extent.
        {0, 0, {0, 0, 0}, 1024},
        // 4 x 9 values is not above a budget of 36; one level down the budget is 4, and two
        // levels down 0, where the lone value's cell of extent 256 is taken.
        {36, 0, {-128, 128, 128}, 256},
    };
    for (const auto& c : cases)
    {
        int32_t n = c.n;
        mm_vec3_s32 position;
        int32_t extent = 0;
        tree.select(tree.root(), tree.root_corner(), 1024, c.budget, n, position, extent);
        EXPECT_EQ(n, -1);
        EXPECT_EQ(voxel_key_of(position), c.position);
        EXPECT_EQ(extent, c.extent);
    }
}

struct weight_node : mm_record_octree_node<weight_node>
{
};

// A node kind that aggregates itself; it records that its children were done first.
struct self_aggregating_node : mm_record_octree_node<self_aggregating_node>
{
    int aggregated = 0;
    int children_done = 0;

    void aggregate()
    {
        ++aggregated;
        for (const self_aggregating_node* child : children)
        {
            if (child != nullptr && (child->aggregated > 0 || child->radius == 0.125f))
                ++children_done;
        }
    }
};

TEST(record_octree, insert_find_and_weighted_bounds_match_brute_force)
{
    std::mt19937 rng(5);
    mm_record_octree<weight_node> tree(64);
    EXPECT_EQ(tree.get_half_extent(), 32);

    std::uniform_int_distribution<int32_t> coordinate(-32, 31);
    std::map<voxel_key, float> weights;
    for (int i = 0; i < 2000; ++i)
    {
        mm_vec3_s32 p = {coordinate(rng), coordinate(rng), coordinate(rng)};
        if (tree.find(p) == nullptr)
        {
            ASSERT_TRUE(tree.insert(p, tree.root(), tree.root_corner(), tree.get_extent(), 0));
            weight_node* leaf = tree.find(p);
            ASSERT_NE(leaf, nullptr);
            EXPECT_EQ(leaf->count, 1u);
            EXPECT_EQ(leaf->depth, 5); // children of the root get the root's depth argument
            leaf->weight = float(1 + rng() % 4);
            weights[voxel_key_of(p)] = leaf->weight;
        }
    }
    EXPECT_EQ(tree.root().count, weights.size());
    EXPECT_FALSE(tree.insert({32, 0, 0}, tree.root(), tree.root_corner(), tree.get_extent(), 0));
    EXPECT_EQ(tree.find({32, 0, 0}), nullptr);

    tree.compute_bounds(tree.root(), tree.root_corner(), tree.get_extent());
    mm_vec3_f64 lo = {DBL_MAX, DBL_MAX, DBL_MAX};
    mm_vec3_f64 hi = {-DBL_MAX, -DBL_MAX, -DBL_MAX};
    mm_vec3_f64 sum;
    double total = 0.0;
    for (const auto& [k, w] : weights)
    {
        mm_vec3_f64 q = {k[0] * 0.25, k[1] * 0.25, k[2] * 0.25};
        lo = {std::min(lo.x, q.x - 0.125), std::min(lo.y, q.y - 0.125), std::min(lo.z, q.z - 0.125)};
        hi = {std::max(hi.x, q.x + 0.125), std::max(hi.y, q.y + 0.125), std::max(hi.z, q.z + 0.125)};
        sum = {sum.x + q.x * w, sum.y + q.y * w, sum.z + q.z * w};
        total += w;
    }
    const weight_node& root = tree.root();
    EXPECT_EQ(root.bounds_min.x, lo.x);
    EXPECT_EQ(root.bounds_min.y, lo.y);
    EXPECT_EQ(root.bounds_max.z, hi.z);
    EXPECT_EQ(root.weight, float(total));
    EXPECT_NEAR(root.centre.x, sum.x / total, 1e-9);
    EXPECT_NEAR(root.centre.y, sum.y / total, 1e-9);
    EXPECT_NEAR(root.centre.z, sum.z / total, 1e-9);
    EXPECT_FLOAT_EQ(root.radius, float(0.5 * math_vec3_f64_distance(lo, hi)));
}

TEST(record_octree, child_rule_self_aggregation_zero_weight_and_clear)
{
    mm_record_octree<self_aggregating_node> tree(16);
    ASSERT_TRUE(tree.insert({0, -1, -1}, tree.root(), tree.root_corner(), 16, 0));
    EXPECT_NE(tree.root().children[4], nullptr); // x is bit 2 here
    ASSERT_TRUE(tree.insert({-8, 7, 0}, tree.root(), tree.root_corner(), 16, 0));
    tree.compute_bounds(tree.root(), tree.root_corner(), 16);
    EXPECT_EQ(tree.root().aggregated, 1);
    EXPECT_EQ(tree.root().children_done, 2);

    // Weightless leaves give a finite centre.
    mm_record_octree<weight_node> weightless(4);
    ASSERT_TRUE(weightless.insert({1, 1, 1}, weightless.root(), weightless.root_corner(), 4, 0));
    weightless.compute_bounds(weightless.root(), weightless.root_corner(), 4);
    EXPECT_EQ(weightless.root().centre.x, 0.0);

    // An extent of 1: the root is the only cell.
    mm_record_octree<weight_node> single(1);
    EXPECT_EQ(single.find({0, 0, 0}), &single.root());
    EXPECT_EQ(single.find({1, 0, 0}), nullptr);

    tree.clear();
    EXPECT_TRUE(children_all_null(tree.root()));
    EXPECT_EQ(tree.find({0, -1, -1}), nullptr);
}

} // namespace

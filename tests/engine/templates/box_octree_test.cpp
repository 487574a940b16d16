#include "engine/foundation/geometry/mm_geometry_box.h"
#include "engine/templates/mm_aabb_octree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <random>
#include <set>
#include <span>
#include <vector>

namespace
{

struct payload
{
    static inline int live = 0;
    int id = 0;

    explicit payload(int i) : id(i) { ++live; }
    payload(const payload&) = delete;
    ~payload() { --live; }
};

using tree_type = mm_aabb_octree<payload>;

std::set<int> ids_of(const mm_queue<mm_aabb_octree_item*>& items)
{
    std::set<int> ids;
    for (const mm_aabb_octree_item* item : items)
        EXPECT_TRUE(ids.insert(tree_type::payload_of(item)->id).second) << "item reported twice";
    return ids;
}

std::vector<int> ids_in_order(const mm_queue<mm_aabb_octree_item*>& items)
{
    std::vector<int> ids;
    for (const mm_aabb_octree_item* item : items)
        ids.push_back(tree_type::payload_of(item)->id);
    return ids;
}

int depth_of(const mm_aabb_octree_node* node)
{
    int depth = 0;
    for (; node->parent != nullptr; node = node->parent)
        ++depth;
    return depth;
}

// Structure that every operation keeps: links agree, no node but the root is empty, and
// every node's bounds are exactly what lies at or below it. Returns the number of items.
size_t check_node(const mm_aabb_octree_node& node, mm_aabb_f64& bounds)
{
    size_t items = 0;
    bool first = true;
    auto merge = [&](const mm_vec3_f64& a, const mm_vec3_f64& b) {
        if (first)
            bounds = {a, b};
        else
            bounds = {{std::min(bounds.min.x, a.x), std::min(bounds.min.y, a.y), std::min(bounds.min.z, a.z)},
                      {std::max(bounds.max.x, b.x), std::max(bounds.max.y, b.y), std::max(bounds.max.z, b.z)}};
        first = false;
    };
    for (const mm_aabb_octree_node* child : node.children)
    {
        if (child == nullptr)
            continue;
        EXPECT_EQ(child->parent, &node);
        EXPECT_FALSE(child->empty);
        mm_aabb_f64 child_bounds;
        items += check_node(*child, child_bounds);
        EXPECT_EQ(child->bounds_min.x, child_bounds.min.x);
        EXPECT_EQ(child->bounds_min.y, child_bounds.min.y);
        EXPECT_EQ(child->bounds_min.z, child_bounds.min.z);
        EXPECT_EQ(child->bounds_max.x, child_bounds.max.x);
        EXPECT_EQ(child->bounds_max.y, child_bounds.max.y);
        EXPECT_EQ(child->bounds_max.z, child_bounds.max.z);
        merge(child->bounds_min, child->bounds_max);
    }
    for (const mm_aabb_octree_item* item : node.items)
    {
        EXPECT_EQ(item->node, &node);
        merge(item->min, item->max);
        ++items;
    }
    EXPECT_EQ(bool(node.empty), first);
    return items;
}

struct entry
{
    mm_aabb_octree_item* item;
    mm_aabb_f64 box;
    int id;
};

mm_aabb_f64 random_box(std::mt19937& rng)
{
    // Mostly inside the root cube, some beyond it; sizes from points to a third of the root.
    std::uniform_real_distribution<double> position(-700.0, 700.0);
    static const double sizes[] = {0.0, 1.0, 3.0, 10.0, 40.0, 300.0};
    double size = sizes[rng() % 6] * std::uniform_real_distribution<double>(0.5, 1.5)(rng);
    mm_vec3_f64 min = {position(rng), position(rng), position(rng)};
    std::uniform_real_distribution<double> fraction(0.0, 1.0);
    return {min, {min.x + size * fraction(rng), min.y + size, min.z + size * fraction(rng)}};
}

bool overlap(const mm_aabb_f64& a, const mm_aabb_f64& b)
{
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y &&
           a.min.z <= b.max.z && b.min.z <= a.max.z;
}

void expect_queries_match(const tree_type& tree, const std::vector<entry>& entries, std::mt19937& rng)
{
    mm_aabb_f64 bounds;
    EXPECT_EQ(check_node(tree.root(), bounds), entries.size());

    for (int q = 0; q < 100; ++q)
    {
        mm_aabb_f64 query = random_box(rng);
        if (q % 10 == 0)
            query = {{-2000, -2000, -2000}, {2000, 2000, 2000}};
        std::set<int> want;
        for (const entry& e : entries)
        {
            if (overlap(e.box, query))
                want.insert(e.id);
        }
        mm_queue<mm_aabb_octree_item*> got;
        tree.query_box(got, query);
        ASSERT_EQ(ids_of(got), want) << "box query " << q;
    }

    std::uniform_real_distribution<float> component(-1.0f, 1.0f);
    std::uniform_real_distribution<double> distance(-400.0, 400.0);
    for (int q = 0; q < 50; ++q)
    {
        mm_array<mm_plane> planes;
        planes.resize(uint32_t(q % 6));
        for (mm_plane& plane : std::span(planes.data, planes.count))
        {
            plane.normal = {component(rng), component(rng), component(rng)};
            math_vec3_normalize(plane.normal);
            plane.distance = distance(rng);
        }
        std::set<int> want;
        for (const entry& e : entries)
        {
            bool behind = false;
            for (const mm_plane& plane : std::span(planes.data, planes.count))
                behind = behind || math_aabb_f64_behind_plane(e.box, plane);
            if (!behind)
                want.insert(e.id);
        }
        mm_queue<mm_aabb_octree_item*> got;
        tree.query_planes(got, planes);
        ASSERT_EQ(ids_of(got), want) << "plane query " << q;
    }
}

TEST(box_octree, random_inserts_queries_and_removals_match_brute_force)
{
    std::mt19937 rng(17);
    {
        tree_type tree(1024.0f, 4.0f);
        std::vector<entry> entries;
        for (int i = 0; i < 5000; ++i)
        {
            mm_aabb_f64 box = random_box(rng);
            mm_aabb_octree_item* item = tree.insert(box.min, box.max, new payload(i));
            ASSERT_NE(item, nullptr);
            entries.push_back({item, box, i});
        }
        expect_queries_match(tree, entries, rng);

        std::shuffle(entries.begin(), entries.end(), rng);
        for (size_t i = 0; i < 3000; ++i)
            tree.remove(entries[i].item);
        entries.erase(entries.begin(), entries.begin() + 3000);
        EXPECT_EQ(payload::live, int(entries.size()));
        expect_queries_match(tree, entries, rng);

        for (const entry& e : entries)
            tree.remove(e.item);
        entries.clear();
        EXPECT_EQ(payload::live, 0);
        for (const mm_aabb_octree_node* child : tree.root().children)
            EXPECT_EQ(child, nullptr);
        EXPECT_TRUE(tree.root().empty);
        EXPECT_TRUE(tree.root().items.empty());
        expect_queries_match(tree, entries, rng);

        // What is left goes with the tree.
        for (int i = 0; i < 300; ++i)
        {
            mm_aabb_f64 box = random_box(rng);
            tree.insert(box.min, box.max, new payload(i));
        }
    }
    EXPECT_EQ(payload::live, 0);
}

TEST(box_octree, items_stay_at_the_first_node_not_larger_than_them)
{
    tree_type tree(1024.0f, 4.0f);
    struct
    {
        double size;
        int depth;
    } cases[] = {
        {300.0, 0}, // 300 >= 1024 / 4: the root
        {256.0, 0},
        {255.0, 1},
        {20.0, 4}, // extent 64
        {1.0, 6},  // raised to 4: extent 16
        {0.0, 6},
    };
    for (const auto& c : cases)
    {
        mm_vec3_f64 min = {100.0, 100.0, 100.0};
        mm_aabb_octree_item* item = tree.insert(min, {min.x + c.size, min.y, min.z}, new payload(0));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(depth_of(item->node), c.depth) << "size " << c.size;
    }
    // Far outside the root cube the path still ends at the same depth.
    mm_aabb_octree_item* far = tree.insert({1e6, -1e6, 5e5}, {1e6 + 1, -1e6, 5e5}, new payload(0));
    EXPECT_EQ(depth_of(far->node), 6);
}

TEST(box_octree, query_enclosing_everything_lists_children_before_own_items)
{
    tree_type tree(1024.0f, 4.0f);
    tree.insert({-400, -400, -400}, {0, 0, 0}, new payload(1));   // root
    tree.insert({10, 10, 10}, {11, 11, 11}, new payload(2));      // deep
    tree.insert({-300, 50, 50}, {-299, 51, 51}, new payload(3));  // deep, another branch
    tree.insert({-200, -200, 100}, {200, 200, 200}, new payload(4)); // root
    mm_queue<mm_aabb_octree_item*> got;
    tree.query_box(got, {{-1000, -1000, -1000}, {1000, 1000, 1000}});
    // Root child 6 (x lower, y and z upper), child 7, then the root's own in insertion order.
    EXPECT_EQ(ids_in_order(got), (std::vector<int>{3, 2, 1, 4}));

    // The appended list is not cleared first.
    tree.query_box(got, {{9, 9, 9}, {9.5, 9.5, 9.5}});
    EXPECT_EQ(got.size(), 4u);
    tree.query_box(got, {{10.5, 10.5, 10.5}, {10.5, 10.5, 10.5}});
    EXPECT_EQ(ids_in_order(got).back(), 2);

    mm_queue<mm_aabb_octree_item*> none;
    mm_array<mm_plane> beyond;
    beyond.resize(1);
    beyond.data[0] = {5000.0, {0.0f, 1.0f, 0.0f}};
    tree.query_planes(none, beyond);
    EXPECT_TRUE(none.empty());
}

TEST(box_octree, boxes_that_cannot_be_placed_are_refused)
{
    const double bad[] = {NAN, INFINITY, -INFINITY};
    tree_type tree(1024.0f, 4.0f);
    tree.insert({0, 0, 0}, {1, 1, 1}, new payload(1));
    for (double v : bad)
    {
        for (int axis = 0; axis < 6; ++axis)
        {
            mm_vec3_f64 min = {0, 0, 0};
            mm_vec3_f64 max = {1, 1, 1};
            double* component[] = {&min.x, &min.y, &min.z, &max.x, &max.y, &max.z};
            *component[axis] = v;
            EXPECT_EQ(tree.insert(min, max, new payload(2)), nullptr);
        }
    }
    EXPECT_EQ(payload::live, 1); // refused payloads are deleted
    mm_aabb_f64 bounds;
    EXPECT_EQ(check_node(tree.root(), bounds), 1u);

    // A NaN query finds nothing rather than everything.
    mm_queue<mm_aabb_octree_item*> got;
    tree.query_box(got, {{NAN, NAN, NAN}, {NAN, NAN, NAN}});
    EXPECT_TRUE(got.empty());

    // Degenerate parameters still end the descent.
    for (float min_size : {0.0f, -1.0f, NAN})
    {
        tree_type odd(1024.0f, min_size);
        mm_aabb_octree_item* item = odd.insert({3, 3, 3}, {3, 3, 3}, new payload(3));
        ASSERT_NE(item, nullptr);
        EXPECT_LE(depth_of(item->node), 32);
        odd.remove(item);
        EXPECT_TRUE(odd.root().empty);
    }
    EXPECT_EQ(payload::live, 1);
}

} // namespace

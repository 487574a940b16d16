/*
 * Checks a quadtree of integer cells and a quadtree of float boxes, by random runs against plain
 * containers and by small cases worked by hand. The random runs use fixed seeds, so a failing run
 * can be repeated. Query results of the cell tree are compared in order, those of the random box
 * run only as sets. Payload types count their live objects, which shows when a tree has deleted
 * what it was given, and inner scopes end before the last count check so that the destructors are
 * covered too.
 */
#include "engine/templates/mm_aabb_quadtree.h"
#include "engine/templates/mm_quadtree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cmath>
#include <map>
#include <random>
#include <set>
#include <vector>

namespace
{

using tile_key = std::array<int32_t, 2>;

struct tile
{
    // Goes up in the constructor and down in the destructor; with copying deleted, it equals the
    // number of tiles not yet destroyed.
    static inline int live = 0;
    mm_vec2_s32 position;

    explicit tile(const mm_vec2_s32& p) : position(p) { ++live; }
    tile(const tile&) = delete;
    ~tile() { --live; }
};

// Position of p in a walk of a tree of extent E that takes the children of every node with
// x outermost.
uint64_t tile_walk_order(const tile_key& p, int32_t extent)
{
    // Shifts each coordinate into 0 to extent - 1, then takes one bit of x and one of y per level,
    // highest first, x above y. With extent 256, (0, 0) becomes (128, 128): the top pair is 11 and
    // the rest 0, giving 3 << 14 = 49152; (0, 1) gives 49153 and (1, 0) gives 49154. The extent
    // has to be a power of two for the bit count to match.
    uint64_t k = 0;
    for (int bit = std::countr_zero(uint32_t(extent)) - 1; bit >= 0; --bit)
    {
        uint64_t x = uint32_t(p[0] + extent / 2) >> bit & 1;
        uint64_t y = uint32_t(p[1] + extent / 2) >> bit & 1;
        k = k << 2 | x << 1 | y;
    }
    return k;
}

bool root_is_bare(const mm_quadtree_node& root)
{
    return std::all_of(std::begin(root.children), std::end(root.children), [](void* c) { return c == nullptr; });
}

mm_vec2_s32 random_cell(std::mt19937& rng)
{
    // The nearest values past each edge, and the extremes of int, where adding half the extent
    // could overflow.
    static const int32_t outside[] = {-129, 128, INT_MIN, INT_MAX};
    auto coordinate = [&]() {
        if (rng() % 100 == 0)
            return outside[rng() % 4];
        // Two bands, -128 to -89 and 90 to 127, leave 78 values per axis and so 6084 cells;
        // thousands of draws then repeat cells often and reach both edges.
        return int32_t(rng() % 2 ? -128 + int32_t(rng() % 40) : 90 + int32_t(rng() % 38));
    };
    mm_vec2_s32 p;
    p.x = coordinate();
    p.y = coordinate();
    return p;
}

bool inside_256(const mm_vec2_s32& p)
{
    return p.x >= -128 && p.x <= 127 && p.y >= -128 && p.y <= 127;
}

void expect_rects_match(const mm_quadtree<tile, 256>& tree, const std::map<tile_key, tile*>& expected,
                        std::mt19937& rng)
{
    for (int q = 0; q < 80; ++q)
    {
        std::uniform_int_distribution<int32_t> coordinate(-140, 140);
        mm_vec2_s32 a = {coordinate(rng), coordinate(rng)};
        // A negative size puts b before a, and such a rectangle must find nothing; every fourth
        // query may be up to 260 wide, enough to span the grid.
        std::uniform_int_distribution<int32_t> size(-3, q % 4 == 0 ? 260 : 30);
        mm_vec2_s32 b = {a.x + size(rng), a.y + size(rng)};
        std::vector<tile_key> want;
        for (const auto& [k, t] : expected)
        {
            if (k[0] >= a.x && k[0] <= b.x && k[1] >= a.y && k[1] <= b.y)
                want.push_back(k);
        }
        // The map goes by x and then y, which is not the tree's order: (0, 2) precedes (1, 0) in
        // the map, but their walk positions are 49156 and 49154.
        std::sort(want.begin(), want.end(), [](const tile_key& l, const tile_key& r) {
            return tile_walk_order(l, 256) < tile_walk_order(r, 256);
        });
        mm_queue<tile*> got;
        tree.query_rect(got, a, b);
        std::vector<tile_key> got_keys;
        for (const tile* t : got)
            got_keys.push_back({t->position.x, t->position.y});
        ASSERT_EQ(got_keys, want) << "query " << q;
    }
}

TEST(quadtree, random_inserts_lookups_queries_and_removals_match_brute_force)
{
    std::mt19937 rng(23);
    {
        mm_quadtree<tile, 256> tree;
        std::map<tile_key, tile*> expected;
        uint32_t created = 0;
        for (int i = 0; i < 6000; ++i)
        {
            mm_vec2_s32 p = random_cell(rng);
            tile* t = new tile(p);
            bool should_store = inside_256(p) && expected.count({p.x, p.y}) == 0;
            // A refused insert leaves the tile with the caller, which deletes it below; an
            // accepted one belongs to the tree.
            ASSERT_EQ(tree.insert(t, p), should_store);
            if (should_store)
            {
                expected[{p.x, p.y}] = t;
                ++created;
            }
            else
            {
                delete t;
            }
        }
        EXPECT_EQ(tree.get_count(), created);
        for (int i = 0; i < 2000; ++i)
        {
            mm_vec2_s32 p = random_cell(rng);
            auto it = inside_256(p) ? expected.find({p.x, p.y}) : expected.end();
            ASSERT_EQ(tree.find(p), it == expected.end() ? nullptr : it->second);
        }
        expect_rects_match(tree, expected, rng);

        for (int i = 0; i < 4000; ++i)
        {
            mm_vec2_s32 p = random_cell(rng);
            bool present = inside_256(p) && expected.erase({p.x, p.y}) == 1;
            ASSERT_EQ(tree.remove(p), present);
        }
        // Removing a cell deletes its tile, so the tiles alive are just those still expected.
        EXPECT_EQ(tile::live, int(expected.size()));
        expect_rects_match(tree, expected, rng);

        for (const auto& [k, t] : expected)
            ASSERT_TRUE(tree.remove({k[0], k[1]}));
        expected.clear();
        // Removing the last leaf of a branch must also take away its empty inner nodes, up to the
        // root.
        EXPECT_TRUE(root_is_bare(tree.root()));
        EXPECT_EQ(tile::live, 0);
        EXPECT_EQ(tree.get_count(), created); // counts leaves ever created

        for (int i = 0; i < 200; ++i)
        {
            mm_vec2_s32 p = random_cell(rng);
            tile* t = new tile(p);
            if (!tree.insert(t, p))
                delete t;
        }
    }
    EXPECT_EQ(tile::live, 0);
}

TEST(quadtree, cells_land_in_their_root_quarters_and_edges_hold)
{
    struct
    {
        mm_vec2_s32 position;
        // A non-negative x adds 1 and a non-negative y adds 2, so (-1, 0) is in child 2. The walk
        // still takes x outermost and thus visits the children as 0, 2, 1, 3.
        int root_child;
    } cases[] = {
        {{0, 0}, 3}, {{-1, 0}, 2}, {{0, -1}, 1}, {{-128, -128}, 0}, {{127, 127}, 3}, {{-128, 127}, 2},
    };
    for (const auto& c : cases)
    {
        mm_quadtree<tile, 256> tree;
        ASSERT_TRUE(tree.insert(new tile(c.position), c.position));
        EXPECT_NE(tree.root().children[c.root_child], nullptr);
        EXPECT_EQ(tree.find(c.position)->position.x, c.position.x);
        EXPECT_TRUE(tree.remove(c.position));
        EXPECT_TRUE(root_is_bare(tree.root()));
        EXPECT_EQ(tree.get_count(), 1u);
    }
    mm_quadtree<tile, 512> wide;
    // Lives on the stack, so the refused insert must not delete it.
    tile outside({256, 0});
    EXPECT_FALSE(wide.insert(&outside, outside.position));
    EXPECT_TRUE(wide.insert(new tile({255, -256}), {255, -256}));
    EXPECT_EQ(wide.find({256, -256}), nullptr);

    mm_quadtree<tile, 256> grid;
    // Inserted out of walk order, so the order read back comes from the tree's shape and not from
    // the inserts.
    for (mm_vec2_s32 p : {mm_vec2_s32{1, 1}, mm_vec2_s32{0, 1}, mm_vec2_s32{1, 0}, mm_vec2_s32{0, 0}})
        grid.insert(new tile(p), p);
    mm_queue<tile*> got;
    grid.query_rect(got, {0, 0}, {1, 1});
    ASSERT_EQ(got.size(), 4u);
    const tile_key order[] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    for (uint32_t i = 0; i < 4; ++i)
        EXPECT_EQ((tile_key{got.get(i)->position.x, got.get(i)->position.y}), order[i]);
}

TEST(quadtree, cell_set_marks_cells_once)
{
    mm_quadtree<void, 256> cells;
    EXPECT_FALSE(cells.contains({3, 4}));
    // With void there is no payload to insert: the first request makes the leaf, and a repeat
    // gives back the same one without counting it again.
    uint8_t* leaf = cells.get_or_create({3, 4});
    ASSERT_NE(leaf, nullptr);
    EXPECT_EQ(cells.get_or_create({3, 4}), leaf);
    EXPECT_EQ(cells.get_count(), 1u);
    EXPECT_TRUE(cells.contains({3, 4}));
    EXPECT_EQ(cells.get_or_create({128, 0}), nullptr);
    EXPECT_FALSE(cells.contains({128, 0}));

    cells.get_or_create({-128, 127});
    cells.get_or_create({3, -2});
    mm_queue<mm_vec2_s32> found;
    // The rectangle may reach past the grid. Negative x comes first; the two cells at x = 3
    // follow, with y = -2 before y = 4.
    cells.query_cells(found, {-200, -200}, {200, 200});
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found.get(0).x, -128);
    EXPECT_EQ(found.get(1).y, -2);
    EXPECT_EQ(found.get(2).y, 4);

    cells.clear();
    EXPECT_FALSE(cells.contains({3, 4}));
    EXPECT_TRUE(root_is_bare(cells.root()));
    EXPECT_EQ(cells.get_count(), 3u);
    cells.get_or_create({0, 0}); // left for the destructor
}

struct label
{
    static inline int live = 0;
    int id = 0;

    explicit label(int i) : id(i) { ++live; }
    label(const label&) = delete;
    ~label() { --live; }
};

using box_tree = mm_aabb_quadtree<label>;

int quad_depth_of(const mm_aabb_quadtree_node* node)
{
    int depth = 0;
    for (; node->parent != nullptr; node = node->parent)
        ++depth;
    return depth;
}

std::vector<int> quad_ids_in_order(const mm_queue<mm_aabb_quadtree_item*>& items)
{
    std::vector<int> ids;
    for (const mm_aabb_quadtree_item* item : items)
        ids.push_back(box_tree::payload_of(item)->id);
    return ids;
}

struct rect
{
    mm_vec2 min;
    mm_vec2 max;
};

TEST(box_quadtree, random_box_queries_match_brute_force)
{
    std::mt19937 rng(29);
    std::uniform_real_distribution<float> position(-700.0f, 700.0f);
    std::uniform_real_distribution<float> fraction(0.0f, 1.0f);
    const float sizes[] = {0.0f, 4.0f, 20.0f, 80.0f, 300.0f};
    auto random_rect = [&]() {
        float size = sizes[rng() % 5];
        mm_vec2 min = {position(rng), position(rng)};
        return rect{min, {min.x + size * fraction(rng), min.y + size}};
    };
    {
        box_tree tree(1024.0f, 4.0f);
        std::vector<rect> rects;
        for (int i = 0; i < 4000; ++i)
        {
            rect r = random_rect();
            ASSERT_NE(tree.insert(r.min, r.max, new label(i)), nullptr);
            rects.push_back(r);
        }
        for (int q = 0; q < 150; ++q)
        {
            // Stored boxes stay within -700 to 1000, so the large query must return all 4000.
            rect query = q % 10 == 0 ? rect{{-2000, -2000}, {2000, 2000}} : random_rect();
            std::set<int> want;
            for (int i = 0; i < int(rects.size()); ++i)
            {
                const rect& r = rects[i];
                // Boxes that only touch count as overlapping, which lets boxes of no size be
                // found.
                if (r.min.x <= query.max.x && query.min.x <= r.max.x && r.min.y <= query.max.y &&
                    query.min.y <= r.max.y)
                    want.insert(i);
            }
            mm_queue<mm_aabb_quadtree_item*> got;
            box_tree::query_box(got, query.min, query.max, tree.root());
            std::vector<int> ids = quad_ids_in_order(got);
            std::set<int> got_set(ids.begin(), ids.end());
            ASSERT_EQ(got_set.size(), ids.size()) << "item reported twice";
            ASSERT_EQ(got_set, want) << "query " << q;
        }

        tree.clear();
        EXPECT_EQ(label::live, 0);
        // A fresh root box from the first new item.
        tree.insert({500, 500}, {501, 501}, new label(1));
        // Before the clear, the root box had to span the random items; had it been kept, its
        // corner would not be at 500.
        EXPECT_EQ(tree.root().box_min.x, 500.0f);
        EXPECT_EQ(tree.root().box_max.y, 501.0f);
        mm_queue<mm_aabb_quadtree_item*> got;
        box_tree::query_box(got, {-2000, -2000}, {2000, 2000}, tree.root());
        EXPECT_EQ(quad_ids_in_order(got), std::vector<int>{1});
    }
    EXPECT_EQ(label::live, 0);
}

TEST(box_quadtree, placement_order_and_refusal)
{
    box_tree tree(1024.0f, 4.0f);
    struct
    {
        float size;
        // The three boxes share a corner and have no height, so width alone sets the depth: the
        // wider the box, the nearer it stays to the root.
        int depth;
    } cases[] = {{300.0f, 0}, {20.0f, 4}, {0.0f, 6}};
    for (const auto& c : cases)
    {
        mm_aabb_quadtree_item* item = tree.insert({-50, 60}, {-50 + c.size, 60}, new label(int(c.size)));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(quad_depth_of(item->node), c.depth) << "size " << c.size;
    }
    mm_queue<mm_aabb_quadtree_item*> got;
    box_tree::query_box(got, {-5000, -5000}, {5000, 5000}, tree.root());
    EXPECT_EQ(quad_ids_in_order(got), (std::vector<int>{0, 20, 300})); // children before the root

    for (float bad : {NAN, INFINITY})
    {
        EXPECT_EQ(tree.insert({bad, 0}, {1, 1}, new label(7)), nullptr);
        EXPECT_EQ(tree.insert({0, 0}, {1, bad}, new label(7)), nullptr);
    }
    // Four labels were refused, yet only the three stored ones live: this insert deletes what it
    // refuses, while the cell tree leaves that to the caller.
    EXPECT_EQ(label::live, 3);

    box_tree odd(1024.0f, 0.0f);
    // With 0 as the second argument and an item of no size, the descent must still come to an end.
    mm_aabb_quadtree_item* point = odd.insert({1, 1}, {1, 1}, new label(8));
    EXPECT_LE(quad_depth_of(point->node), 32);
}

} // namespace

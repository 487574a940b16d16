/*
 * Tests an octree whose values are single words, using a small tag type that carries a number and
 * logs its cell when a segment meets it. A scripted sequence checks each insert, removal and
 * lookup together with the running count, then the box query, the raycast and reuse after a clear.
 * A seeded random run repeats the same operations on a std::map and compares the tree with it.
 * Query and raycast results become pairs of cell and value, so that they can be sorted and
 * compared as plain vectors.
 */
#include "engine/foundation/geometry/mm_geometry_box.h"
#include "engine/templates/mm_octree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <random>
#include <utility>
#include <vector>

namespace
{

using slot_key = std::array<int32_t, 3>;
using slot_hit = std::pair<slot_key, uintptr_t>;

// An array compares element by element, x first, which gives the map its key order and the hit
// lists their sort order.
slot_key slot_key_of(const mm_vec3_s32& p)
{
    return {p.x, p.y, p.z};
}

// A one-word value the tree keeps in its slot; 0 is the empty value.
struct tag
{
    static constexpr bool kept_in_octree_slot = true;

    void* word = nullptr;

    // The number is only stored in the pointer's bits; the pointer is never dereferenced.
    static tag of(uintptr_t v)
    {
        tag t;
        t.word = reinterpret_cast<void*>(v);
        return t;
    }
    uintptr_t value() const { return reinterpret_cast<uintptr_t>(word); }

    // Records the cell the walk hands over when the segment meets the unit box around it.
    void raycast(const mm_segment_f64& segment, const mm_vec3_s32& cell, std::vector<slot_hit>& hits,
                 uint8_t) const
    {
        // The box is centred on the cell's coordinates: cell (1, 0, 0) spans 0.5 to 1.5 on x and
        // -0.5 to 0.5 on y and z.
        const mm_aabb_f64 box = {{cell.x - 0.5, cell.y - 0.5, cell.z - 0.5},
                                 {cell.x + 0.5, cell.y + 0.5, cell.z + 0.5}};
        // Filled by the intersection test but not used; only the yes or no counts.
        mm_geometry_hit hit;
        if (math_segment_aabb_intersect(box, segment, hit))
            hits.push_back({slot_key_of(cell), value()});
    }
};

using tag_octree = mm_octree<tag, 512>;

// Returns 0 both for a null result and for an empty value, so callers can expect 0 for any cell
// without a value. This is unambiguous because the tests never store 0.
uintptr_t found_value(const tag_octree& tree, const mm_vec3_s32& p)
{
    const tag* found = tree.find(p);
    return found != nullptr ? found->value() : 0;
}

TEST(octree_slot, values_stay_in_their_slots_through_inserts_removals_and_clear)
{
    enum class op
    {
        insert,
        remove,
        find,
    };
    // Cells (0..1, 0..1, 0..1) share a brick, so a removal moves the values after it.
    const struct
    {
        op what;
        mm_vec3_s32 p;
        uintptr_t value; // inserted, or expected from find (0: none)
        // Compared for inserts and removals only; a find step checks the value instead.
        bool result;
        // The count expected after the step, so a refused insert or a failed removal must leave it
        // as it was.
        uint32_t count;
    } steps[] = {
        {op::insert, {0, 0, 0}, 5, true, 1},
        {op::insert, {0, 0, 0}, 6, false, 1}, // a taken cell keeps its value
        {op::find, {0, 0, 0}, 5, true, 1},
        {op::insert, {1, 0, 0}, 0, false, 1}, // the empty value
        {op::find, {1, 0, 0}, 0, true, 1},
        {op::insert, {256, 0, 0}, 8, false, 1}, // outside the root
        {op::insert, {255, -256, 3}, 7, true, 2},
        {op::insert, {1, 1, 1}, 9, true, 3},
        {op::insert, {1, 0, 0}, 10, true, 4},
        {op::find, {1, 1, 1}, 9, true, 4},
        {op::remove, {0, 0, 0}, 0, true, 3},
        {op::remove, {0, 0, 0}, 0, false, 3},
        {op::find, {0, 0, 0}, 0, true, 3},
        {op::find, {1, 0, 0}, 10, true, 3},
        {op::find, {1, 1, 1}, 9, true, 3},
        {op::find, {255, -256, 3}, 7, true, 3},
    };
    tag_octree tree;
    int index = 0;
    for (const auto& s : steps)
    {
        // Adds the step's index to any failure message, since all steps share the same assertions.
        SCOPED_TRACE(index++);
        if (s.what == op::insert)
            EXPECT_EQ(tree.insert(tag::of(s.value), s.p), s.result);
        else if (s.what == op::remove)
            EXPECT_EQ(tree.remove(s.p), s.result);
        else
            EXPECT_EQ(found_value(tree, s.p), s.value);
        EXPECT_EQ(tree.get_count(), s.count);
    }

    // A value changed through find stays changed.
    tree.find({1, 1, 1})->word = reinterpret_cast<void*>(uintptr_t(11));
    EXPECT_EQ(found_value(tree, {1, 1, 1}), 11u);

    // The walks hand out each value with its cell (query_box in its walk's order: at the
    // root, the lower half on y before the upper).
    mm_queue<mm_octree_cell<tag>> cells;
    tree.query_box(cells, {-256, -256, -256}, {255, 255, 255});
    std::vector<slot_hit> got;
    for (const mm_octree_cell<tag>& c : cells)
        got.push_back({slot_key_of(c.position), c.value.value()});
    EXPECT_EQ(got, (std::vector<slot_hit>{{{255, -256, 3}, 7}, {{1, 0, 0}, 10}, {{1, 1, 1}, 11}}));
    std::vector<slot_hit> hits;
    // The segment starts inside the box of (1, 0, 0) and ends inside that of (1, 1, 1). In between
    // it crosses the empty cell (1, 1, 0), which must add no hit.
    tree.raycast_in_node({{0.9, 0.0, 0.0}, {1.2, 1.3, 1.1}}, hits, tree.root(), tree.root_corner(), 512, 1);
    std::sort(hits.begin(), hits.end());
    EXPECT_EQ(hits, (std::vector<slot_hit>{{{1, 0, 0}, 10}, {{1, 1, 1}, 11}}));

    tree.clear();
    EXPECT_EQ(tree.get_count(), 0u);
    // Asks find directly, because found_value would not tell a null pointer from an empty value.
    EXPECT_EQ(tree.find({1, 0, 0}), nullptr);
    EXPECT_TRUE(tree.insert(tag::of(12), {1, 0, 0}));
    EXPECT_EQ(found_value(tree, {1, 0, 0}), 12u);
}

// Dense bricks grow and shrink as values come and go: every value must stay with its cell.
TEST(octree_slot, random_inserts_and_removals_match_brute_force)
{
    std::mt19937 rng(7);
    std::uniform_int_distribution<int32_t> coordinate(-9, 9);
    tag_octree tree;
    std::map<slot_key, uintptr_t> expected;
    // Starts at 1 because 0 is the empty value. Each step has its own number, so a value that
    // ended up in the wrong cell is recognisable.
    for (uintptr_t v = 1; v <= 6000; ++v)
    {
        const mm_vec3_s32 p = {coordinate(rng), coordinate(rng), coordinate(rng)};
        // Must be worked out before the tree and the map change, as it predicts the outcome of
        // both the insert and the removal.
        const bool fresh = expected.find(slot_key_of(p)) == expected.end();
        if (v % 3 == 0)
        {
            EXPECT_EQ(tree.remove(p), !fresh);
            expected.erase(slot_key_of(p));
            continue;
        }
        EXPECT_EQ(tree.insert(tag::of(v), p), fresh);
        // emplace leaves an existing key untouched, just as the tree refuses a taken cell, so both
        // keep the first value.
        expected.emplace(slot_key_of(p), v);
    }
    ASSERT_EQ(tree.get_count(), uint32_t(expected.size()));
    // Goes one cell past the range of the inserted coordinates on every side, where nothing may be
    // found.
    for (int32_t x = -10; x <= 10; ++x)
        for (int32_t y = -10; y <= 10; ++y)
            for (int32_t z = -10; z <= 10; ++z)
            {
                auto at = expected.find({x, y, z});
                ASSERT_EQ(found_value(tree, {x, y, z}), at != expected.end() ? at->second : 0u) << x << y << z;
            }

    const mm_vec3_s32 min = {-3, 0, -9};
    const mm_vec3_s32 max = {4, 9, 2};
    mm_queue<mm_octree_cell<tag>> cells;
    tree.query_box(cells, min, max);
    std::vector<slot_hit> got;
    for (const mm_octree_cell<tag>& c : cells)
        got.push_back({slot_key_of(c.position), c.value.value()});
    // Only the set of cells matters here, not the walk's order. The list built from the map is
    // already in key order.
    std::sort(got.begin(), got.end());
    std::vector<slot_hit> want;
    for (const auto& [k, v] : expected)
        if (k[0] >= min.x && k[0] <= max.x && k[1] >= min.y && k[1] <= max.y && k[2] >= min.z && k[2] <= max.z)
            want.push_back({k, v});
    EXPECT_EQ(got, want);

    // Reaches past the outermost boxes, which end at 9.5, so segments can also start or end
    // outside all values.
    std::uniform_real_distribution<double> end(-12.0, 12.0);
    for (int s = 0; s < 100; ++s)
    {
        const mm_segment_f64 segment = {{end(rng), end(rng), end(rng)}, {end(rng), end(rng), end(rng)}};
        std::vector<slot_hit> hits;
        tree.raycast_in_node(segment, hits, tree.root(), tree.root_corner(), 512, 1);
        std::sort(hits.begin(), hits.end());
        std::vector<slot_hit> brute;
        // Applies the same box test to every stored value without the tree, so a difference points
        // to the walk: a cell skipped, or one handed over twice, makes the lists unequal.
        for (const auto& [k, v] : expected)
            tag::of(v).raycast(segment, {k[0], k[1], k[2]}, brute, 1);
        EXPECT_EQ(hits, brute) << s;
    }
}

} // namespace

#include "engine/foundation/math/mm_random.h"
#include "engine/templates/mm_draw_list_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <vector>

namespace
{

struct item
{
    uint32_t id = 0;
    float key = 0.0f;
};

float key_of(const item& i)
{
    return i.key;
}

// A ring of items whose logical element i lives at (head + i) mod capacity, and which
// refuses any index outside the range being sorted.
struct ring
{
    std::vector<item> storage;
    uint32_t head = 0;
    uint32_t lo = 0;
    uint32_t hi = 0;

    item& operator[](uint32_t i)
    {
        if (i < lo || i > hi)
            throw std::out_of_range("index outside the sorted range");
        return storage[(head + i) % storage.size()];
    }
};

ring make_ring(const std::vector<float>& keys, uint32_t head)
{
    ring r;
    r.storage.resize(keys.size());
    r.head = head;
    r.hi = uint32_t(keys.size()) - 1;
    for (uint32_t i = 0; i < keys.size(); ++i)
        r[i] = {i, keys[i]};
    return r;
}

std::vector<float> logical_keys(ring& r)
{
    std::vector<float> keys;
    for (uint32_t i = 0; i < r.storage.size(); ++i)
        keys.push_back(r[i].key);
    return keys;
}

} // namespace

TEST(draw_list_sort, small_ranges)
{
    ring two = make_ring({5, 1}, 0);
    draw_list_sort_items(two, 0, 1, key_of);
    EXPECT_EQ(logical_keys(two), (std::vector<float>{1, 5}));

    // Equal keys trade places.
    ring equal = make_ring({3, 3}, 1);
    draw_list_sort_items(equal, 0, 1, key_of);
    EXPECT_EQ(equal[0].id, 1u);
    EXPECT_EQ(equal[1].id, 0u);

    // A sub-range leaves the rest alone.
    std::vector<item> items = {{0, 9}, {1, 8}, {2, 7}, {3, 6}, {4, 5}};
    draw_list_sort_items(items, 1, 3, key_of);
    EXPECT_EQ(items[0].key, 9.0f);
    EXPECT_EQ(items[1].key, 6.0f);
    EXPECT_EQ(items[3].key, 8.0f);
    EXPECT_EQ(items[4].key, 5.0f);
}

TEST(draw_list_sort, sorts_the_logical_order_of_a_wrapped_ring)
{
    mm_random random;
    random.state = 21;
    for (uint32_t round = 0; round < 200; ++round)
    {
        uint32_t count = 2 + random.next() % 300;
        std::vector<float> keys(count);
        uint32_t distinct = 1 + random.next() % 8; // often many equal keys
        for (float& k : keys)
            k = round % 2 ? float(random.next() % distinct) : random.next_float(-1000, 1000);
        ring r = make_ring(keys, random.next() % count);

        ASSERT_NO_THROW(draw_list_sort_items(r, 0, count - 1, key_of)) << round;
        std::vector<float> sorted = keys;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(logical_keys(r), sorted) << round;

        // Every item is still there exactly once.
        std::vector<bool> seen(count);
        for (uint32_t i = 0; i < count; ++i)
            seen[r[i].id] = true;
        ASSERT_EQ(std::count(seen.begin(), seen.end(), true), count);
    }
}

TEST(draw_list_sort, hostile_keys_stay_in_range)
{
    // NaN keys stop the scans where they stand; the result is unspecified, but the sort
    // keeps every item and never leaves the range.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    ring r = make_ring({nan, 3, nan, 1, 2, nan, 0, nan}, 3);
    ASSERT_NO_THROW(draw_list_sort_items(r, 0, 7, key_of));
    std::vector<float> keys = logical_keys(r);
    EXPECT_EQ(std::count_if(keys.begin(), keys.end(), [](float k) { return std::isnan(k); }), 4);

}

TEST(draw_list_sort, stack_stays_shallow_when_every_pivot_is_the_largest)
{
    // Keys arranged so that each partition's middle element is the largest of its range:
    // every pass splits off a single item, leaving a lower part one shorter.
    const uint32_t count = 5000;
    std::vector<uint32_t> at(count); // which item sits at each position during the sort
    for (uint32_t p = 0; p < count; ++p)
        at[p] = p;
    std::vector<item> items(count);
    for (uint32_t m = count; m >= 2; --m)
    {
        uint32_t mid = (m - 1) / 2;
        items[at[mid]] = {at[mid], float(m)};
        std::swap(at[mid], at[m - 1]);
    }
    items[at[0]] = {at[0], 1.0f};

    uintptr_t deepest = UINTPTR_MAX, shallowest = 0;
    auto key = [&](const item& i) {
        auto frame = uintptr_t(__builtin_frame_address(0));
        deepest = std::min(deepest, frame);
        shallowest = std::max(shallowest, frame);
        return i.key;
    };
    draw_list_sort_items(items, 0, count - 1, key);
    for (uint32_t i = 0; i < count; ++i)
        ASSERT_EQ(items[i].key, float(i + 1)) << i;
    EXPECT_LT(shallowest - deepest, 64u * 1024u);
}

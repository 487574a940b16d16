/*
 * Fills bodies with blocks on one thread, destroys them on another, and checks that no two cells
 * of a body share a voxel entry. Each thread is joined before the test goes on, so a body changes
 * threads but is never used by two at once.
 */
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/body/c_vehicle_voxel_entry.h"
#include "tests/support/vehicle_body_fixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <thread>

namespace
{

void fill_cube(c_scene_vehicle_body& body, const component_definition& cube, int32_t side)
{
    for (int32_t x = 0; x < side; ++x)
        for (int32_t y = 0; y < side; ++y)
            for (int32_t z = 0; z < side; ++z)
            {
                auto component = make_test_component(cube, {x, y, z});
                ASSERT_TRUE(body.add_component(component.get()));
                component.release();
            }
}

std::size_t distinct_entries(const c_scene_vehicle_body& body, int32_t side)
{
    // Cells sharing an entry collapse into one address and a missing cell gives null, which is
    // erased, so the size reaches the cell count only when each cell has its own entry.
    std::set<const c_vehicle_voxel_entry*> seen;
    for (int32_t x = 0; x < side; ++x)
        for (int32_t y = 0; y < side; ++y)
            for (int32_t z = 0; z < side; ++z)
                seen.insert(body.voxel_map.find({x, y, z}));
    seen.erase(nullptr);
    return seen.size();
}

} // namespace

// Entries come from per-thread lists in front of a shared one: bodies built on one thread
// and destroyed on another, past the lists' batches, still get an entry of their own per cell.
TEST(voxel_entry_pool, entries_pass_between_threads)
{
    auto cube = make_test_cube();
    constexpr int32_t side = 8;
    // 8 * 8 * 8 = 512 cells per body.
    constexpr std::size_t cells = side * side * side;

    auto made_there = std::make_unique<c_scene_vehicle_body>();
    std::thread([&] { fill_cube(*made_there, *cube, side); }).join();
    EXPECT_EQ(distinct_entries(*made_there, side), cells);
    auto made_here = std::make_unique<c_scene_vehicle_body>();
    fill_cube(*made_here, *cube, side);
    EXPECT_EQ(distinct_entries(*made_here, side), cells);
    // Each body dies on a thread other than the one that filled it, before the last body asks for
    // entries.
    made_there.reset();
    std::thread([&] { made_here.reset(); }).join();

    c_scene_vehicle_body again;
    fill_cube(again, *cube, side);
    EXPECT_EQ(distinct_entries(again, side), cells);
}

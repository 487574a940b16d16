/*
 * Checks that seeding oil reservoirs is repeatable for one seed, keeps radius and depth in range,
 * and leaves out reservoirs where named tiles lie. Each run seeds a new registry and flattens its
 * deposits into tuples in list order, so comparing two dumps compares order as well as content.
 * The second test case part reuses the seed with tiles laid over the sea.
 */
#include "game/world/environment/sources/c_world_source_registry.h"
#include "game/world/environment/sources/env_data_records.h"
#include "game/world/tiles/c_world_tile_layout.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace
{

using oil_seeding_dump = std::vector<std::tuple<double, double, double, float, float>>;

oil_seeding_dump oil_seeding_run(c_world_tile_layout& layout)
{
    c_world_source_registry sources;
    layout.seed_oil_reservoirs(sources, {-29, 90}, {3, -14});
    oil_seeding_dump dump;
    for (mm_aabb_octree_item* item : sources.oil_deposits)
    {
        const oil_spill_source* deposit = mm_aabb_octree<oil_spill_source>::payload_of(item);
        dump.emplace_back(deposit->pos.x, deposit->pos.y, deposit->pos.z, deposit->radius, deposit->amount);
    }
    return dump;
}

// Named tiles over every cell the random reservoirs can reach.
void oil_seeding_cover(c_world_tile_layout& layout, int32_t cx, int32_t cz)
{
    // A square of 43 x 43 cells. Squares may overlap, as those around z = 0 and z = -25 do from
    // -21 to -4, so a null record is skipped.
    for (int32_t x = cx - 21; x <= cx + 21; ++x)
        for (int32_t z = cz - 21; z <= cz + 21; ++z)
            if (c_pseudo_data_tile* record = layout.create_cell(x, z))
                record->tile_file_name = mm_string("data/tiles/rock.xml");
}

} // namespace

TEST(oil_reservoir_seeding, one_seed_gives_one_set_and_islands_drop_theirs)
{
    c_world_tile_layout open_sea;
    open_sea.seed = 4242;
    oil_seeding_dump first = oil_seeding_run(open_sea);
    // The second run uses the same layout, so seeding must not leave anything in it that changes
    // the next result.
    EXPECT_EQ(first, oil_seeding_run(open_sea));
    // This has to stop the test on failure, because front() below needs a non-empty dump.
    ASSERT_GT(first.size(), 50u);
    for (const auto& [x, y, z, radius, amount] : first)
    {
        EXPECT_GE(radius, 100.0f);
        EXPECT_LE(radius, 300.0f);
        // The top of a reservoir stays at least 25 below y = 0: a radius of 100 needs a centre at
        // -125 or lower.
        EXPECT_LE(y, -radius - 25.0);
    }
    // The player base reservoir comes first, under its cell.
    EXPECT_EQ(std::get<0>(first.front()), 3000.0);
    EXPECT_EQ(std::get<2>(first.front()), -14000.0);

    c_world_tile_layout islands;
    islands.seed = 4242;
    oil_seeding_cover(islands, 0, 0);
    oil_seeding_cover(islands, 0, -25);
    oil_seeding_cover(islands, -29, 90);
    oil_seeding_dump kept = oil_seeding_run(islands);
    // Only the player base's and the four fixed reservoirs remain.
    EXPECT_LE(kept.size(), 5u);
    EXPECT_GE(kept.size(), 1u);
}

/*
 * Checks that init resets the amounts, the total, temp and rad, that update_total sums the amounts
 * into the stored total, and that clear empties amounts and total but leaves temp and rad alone.
 */
#include "game/vehicle/framework/fluids/fluid_volume.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

TEST(fluid_volume, init_update_total_and_clear)
{
    fluid_volume v;
    v.vol_total = 5;
    v.rad = 2;
    v.vol[3] = 1;
    v.init();
    EXPECT_EQ(v.temp, 20.0f);
    EXPECT_EQ(v.rad, 0.0f);
    EXPECT_EQ(v.vol_total, 0.0f);
    EXPECT_EQ(v.vol[3], 0.0f);

    struct case_t
    {
        float vol[fluid_volume::fluid_type_count];
        float total;
    };
    const case_t cases[] = {
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 55.0f},
        // Added in type order: the 1 is lost against 1e8 before -1e8 cancels it.
        {{1e8f, 1, -1e8f, 0, 0, 0, 0, 0, 0, 0}, 0.0f},
        {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0.25f}, 0.25f},
    };
    for (const case_t& c : cases)
    {
        std::copy(std::begin(c.vol), std::end(c.vol), v.vol);
        // Neither value is what init sets (20 and 0), so the checks after clear can tell keeping
        // from resetting.
        v.temp = 80;
        v.rad = 0.5f;
        v.update_total();
        EXPECT_EQ(v.vol_total, c.total);

        v.clear();
        EXPECT_EQ(v.vol_total, 0.0f);
        for (float amount : v.vol)
            EXPECT_EQ(amount, 0.0f);
        EXPECT_EQ(v.temp, 80.0f);
        EXPECT_EQ(v.rad, 0.5f);
    }
}

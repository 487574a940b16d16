#include "game/editors/shared/editor_ocean_level.h"

#include <gtest/gtest.h>

#include <cmath>

// The vehicle, tile and mission editors draw their sea with these patch levels.
TEST(editor_ocean_level, each_bound_is_exclusive)
{
    EXPECT_EQ(editor_ocean_level(0.0), 0u);
    const double bounds[] = {500.0, 1000.0, 2500.0, 3500.0, 4000.0};
    for (uint32_t level = 0; level < 5; ++level)
    {
        const double s = bounds[level] * bounds[level];
        EXPECT_EQ(editor_ocean_level(s), level) << bounds[level];
        EXPECT_EQ(editor_ocean_level(std::nextafter(s, 1e30)), level + 1) << bounds[level];
    }
    EXPECT_EQ(editor_ocean_level(1e12), 5u);
}

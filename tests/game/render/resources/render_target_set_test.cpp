/*
 * Checks a render target set that has only been constructed: no bloom entries and no storage for
 * them, with the fixed divisors and light volume settings in place.
 */
#include "game/render/resources/c_render_target_set.h"

#include <gtest/gtest.h>

namespace
{

TEST(render_target_set_defaults, a_new_set_has_no_bloom_levels_and_its_fixed_settings)
{
    const c_render_target_set set;
    EXPECT_TRUE(set.bloom_levels.empty());
    EXPECT_TRUE(set.bloom_levels_blur.empty());
    EXPECT_EQ(set.bloom_levels.get_data(), nullptr);
    EXPECT_EQ(set.ssao_divisor, 2u);
    EXPECT_EQ(set.light_volume_divisor, 2u);
    EXPECT_EQ(set.light_volume_steps, 16u);
    EXPECT_EQ(set.light_volume_level, 1u);
}

} // namespace

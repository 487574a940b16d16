/*
 * Ages a noise list tick by tick to show that records expire on their own count, not with the
 * list.
 */
#include "game/world/environment/sources/world_noise_list.h"

#include <gtest/gtest.h>

TEST(world_noise_list, records_start_with_the_defaults_and_last_sixty_five_ticks)
{
    world_noise_list noises;
    world_noise_record& first = noises.append();
    EXPECT_EQ(first.radius, 1.0f);
    EXPECT_EQ(first.strength, 1.0f);
    EXPECT_EQ(first.position.x, 0.0);
    for (int tick = 0; tick < 10; ++tick)
        noises.tick();
    noises.append().radius = 5.0f;
    for (int tick = 10; tick < 64; ++tick)
        noises.tick();
    EXPECT_EQ(noises.records.size(), 2u);
    // The first record's 65th tick drops it; the second, added ten ticks later, has aged 55.
    noises.tick();
    ASSERT_EQ(noises.records.size(), 1u);
    EXPECT_EQ(noises.records.get(0).radius, 5.0f);
    EXPECT_EQ(noises.records.get(0).age, 55u);
}

/*
 * Fills a projectile list through its two add calls and reads the records back by index. Hits go
 * in through the list itself, projectiles once through it and once through its
 * c_vehicle_world_projectiles base, so both routes must reach the same storage.
 */
#include "game/world/effects/c_projectile_list.h"

#include "support/vec_expect.h"

#include <gtest/gtest.h>

// Direction and normal are stored normalised; a zero vector becomes (1, 0, 0).
TEST(projectile_list, hit_direction_and_normal_are_normalised)
{
    struct projectile_hit_case
    {
        mm_vec3 given;
        mm_vec3 stored;
    };
    // The second case has length 5, so (0, 3, 4) is stored as (0, 0.6, 0.8).
    const projectile_hit_case cases[] = {{{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}},
                                         {{0.0f, 3.0f, 4.0f}, {0.0f, 0.6f, 0.8f}},
                                         {{0.0f, 0.0f, -2.0f}, {0.0f, 0.0f, -1.0f}}};
    c_projectile_list list;
    for (const projectile_hit_case& c : cases)
        list.add_hit(12, 3, 9, {1.0, 2.0, 3.0}, c.given, c.given, 0.5f);
    // Stops the test here on a wrong count, since the loop below reads indices 0 to 2.
    ASSERT_EQ(list.hits.size(), 3u);
    for (uint32_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        const projectile_hit& hit = list.hits.get(i);
        expect_near(hit.direction, cases[i].stored);
        expect_near(hit.normal, cases[i].stored);
        EXPECT_EQ(hit.kind, 12u);
        EXPECT_EQ(hit.target, 3u);
        EXPECT_EQ(hit.data, 9u);
        EXPECT_EQ(hit.position.z, 3.0);
        EXPECT_EQ(hit.amount, 0.5f);
    }
}

// The velocity is widened to double as given; the kind is 7 unless one is given, and the
// trail and sound handles start empty.
TEST(projectile_list, projectiles_keep_their_velocity_in_double_precision)
{
    c_projectile_list list;
    list.add_projectile(4, {1.0, 2.0, 3.0}, {60.0f / 60.0f, 0.0f, 0.0f}, 0xFFFF);
    // The call that takes a kind goes through the base reference; its record still lands in `list`
    // at index 1.
    c_vehicle_world_projectiles& vehicles = list;
    vehicles.add_projectile(10, 4, {}, {0.1f, 0.0f, 0.0f}, 0xFFFF);
    ASSERT_EQ(list.projectiles.size(), 2u);
    const projectile_record& p = list.projectiles.get(0);
    EXPECT_EQ(p.kind, 7u);
    EXPECT_EQ(p.owner, 4u);
    EXPECT_EQ(p.velocity.x, 1.0);
    EXPECT_EQ(p.velocity.y, 0.0);
    EXPECT_EQ(p.position.y, 2.0);
    EXPECT_EQ(p.value, 0xFFFF);
    EXPECT_EQ(p.age, 0u);
    EXPECT_EQ(p.trail.get(), nullptr);
    EXPECT_FALSE(p.sound.holds_sound());
    EXPECT_EQ(list.projectiles.get(1).kind, 10u);
    // Compared with double(0.1f), about 0.1000000015, because widening keeps the float's rounding
    // and a plain 0.1 would not be equal.
    EXPECT_EQ(list.projectiles.get(1).velocity.x, double(0.1f));
}

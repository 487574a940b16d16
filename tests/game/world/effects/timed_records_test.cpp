#include "game/world/effects/c_particle_system.h"

#include "support/host_flag.h"

#include <gtest/gtest.h>

// A light counts its ticks down, one an update, and the 61st update of a 60-tick light marks
// it expired and drops it; the holder's handle still reads it.
TEST(timed_records, a_light_fades_over_its_ticks_then_expires)
{
    c_particle_system system;
    const mm_shared_data<c_flash_light> light =
        system.add_flash_light({1.0, 2.0, 3.0}, {24.0f, 22.0f, 16.0f}, 40.0f, 60);
    ASSERT_NE(light.get(), nullptr);
    EXPECT_EQ(light.get()->total_ticks, 60u);
    EXPECT_EQ(light.get()->previous_position.z, 3.0);
    EXPECT_EQ(light.get()->colour.y, 22.0f);
    EXPECT_EQ(light.get()->range, 40.0f);
    for (uint32_t update = 1; update <= 60; ++update)
    {
        system.update_timed_records();
        EXPECT_EQ(light.get()->ticks_left, 60u - update);
    }
    EXPECT_EQ(system.flash_lights.size(), 1u);
    EXPECT_EQ(light.get()->expired, 0);
    system.update_timed_records();
    EXPECT_TRUE(system.flash_lights.empty());
    EXPECT_EQ(light.get()->expired, 1);
}

// An exhaust record stays while someone else holds it.
TEST(timed_records, an_exhaust_record_only_the_system_holds_is_dropped)
{
    c_particle_system system;
    mm_shared_data<c_exhaust_link> kept = system.add_exhaust_link({0.0, 1.0, 0.0}, {0.0f, 1.0f, 0.0f}, 0.5f);
    mm_shared_data<c_exhaust_link> dropped = system.add_exhaust_link({}, {}, 0.0f);
    EXPECT_EQ(kept.get()->size, 0.5f);
    dropped = {};
    system.update_timed_records();
    ASSERT_EQ(system.exhaust_links.size(), 1u);
    EXPECT_EQ(system.exhaust_links.get(0).get(), kept.get());
    kept.release();
    system.update_timed_records();
    EXPECT_TRUE(system.exhaust_links.empty());
}

// Only the host keeps explosions for its tick to send; a client's call does nothing.
TEST(timed_records, explosions_are_queued_only_on_the_host)
{
    c_particle_system system;
    c_vehicle_world_particles& particles = system;
    {
        host_flag client(false);
        particles.queue_explosion(2.0f, 5.0f, {1.0, 2.0, 3.0}, 30);
        EXPECT_TRUE(system.explosions.empty());
    }
    host_flag host(true);
    particles.queue_explosion(2.0f, 5.0f, {1.0, 2.0, 3.0}, 30);
    ASSERT_EQ(system.explosions.size(), 1u);
    const queued_explosion& e = system.explosions.get(0);
    EXPECT_EQ(e.position.y, 2.0);
    EXPECT_EQ(e.magnitude, 2.0f);
    EXPECT_EQ(e.pulse_strength, 5.0f);
    EXPECT_EQ(e.pulse_duration, 30u);
}

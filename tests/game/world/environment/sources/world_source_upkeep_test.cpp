/*
 * Runs the registry's update many times over a small world and checks what the ticks do to its
 * entries: fires grow, are doused, catch, flash and explode, records decay or age out, and flagged
 * drill rods are dropped. One struct owns the ocean, particles and sources and passes pointers to
 * the first two into the update. Tick counts and expected values follow from per-tick rates, so
 * changing a rate means recomputing them.
 */
#include "engine/net/events/c_server_to_client_event_list.h"
#include "engine/net/events/server_to_client_events_vehicle.h"
#include "engine/net/transport/c_network_message_sink.h"
#include "game/vehicle/group/coupling/vehicle_drill_rod_string.h"
#include "game/world/effects/c_particle_system.h"
#include "game/world/environment/ocean/c_scene_ocean.h"
#include "game/world/environment/sources/c_world_source_registry.h"
#include "game/world/environment/sources/world_source_update_args.h"

#include "support/host_flag.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
// The registry with the world's own calm ocean (surface at 0) and particle system.
struct source_upkeep_world
{
    c_scene_ocean ocean;
    c_particle_system particles;
    c_world_source_registry sources;

    // The pointers refer to this struct's own members, so the arguments are usable only while it
    // lives.
    world_source_update_args args()
    {
        world_source_update_args a;
        a.ocean = &ocean;
        a.particles = &particles;
        return a;
    }

    // The caller must keep the returned handle, as a fire that only the registry holds leaves on
    // the next update. Fields not set here, such as lit and burning_level, stay as add_fire made
    // them.
    mm_shared_data<world_fire_source> fire_at(const mm_vec3_f64& position, float radius, float magnitude,
                                              bool spreads)
    {
        mm_shared_data<world_fire_source> fire = sources.add_fire(particles, radius);
        fire.get()->position = position;
        fire.get()->magnitude = magnitude;
        fire.get()->spreads = spreads ? 1 : 0;
        return fire;
    }

    void run(uint32_t ticks)
    {
        const world_source_update_args a = args();
        for (uint32_t i = 0; i < ticks; ++i)
            sources.update(a);
    }
};
} // namespace

// Water takes 0.1 every 61 ticks and growth gives 0.0001 a tick: a drowned fire ends up
// moving between 0 and what one cycle of growth adds.
TEST(world_source_upkeep, a_drowned_fire_only_flickers_above_zero)
{
    source_upkeep_world world;
    mm_shared_data<world_fire_source> fire = world.fire_at({0.0, -1.0, 0.0}, 1.0f, 1.0f, false);
    // Ten cycles hold ten douses. The first leaves about 0.9; the nine after it take a net 0.1 -
    // 0.0061 = 0.0939 each, which ends near 0.055.
    world.run(61 * 10);
    // Held at 1 until the first douse, then 0.1 less and 0.0061 more each cycle.
    EXPECT_NEAR(fire.get()->magnitude, 0.9001f - 9 * 0.0939f, 0.001f);
    world.run(61 * 200);
    float low = 1.0f;
    float high = 0.0f;
    const world_source_update_args a = world.args();
    // Three whole cycles are sampled so that both ends are caught: 0 after a douse and about 61 ×
    // 0.0001 = 0.0061 just before the next.
    for (int i = 0; i < 61 * 3; ++i)
    {
        world.sources.update(a);
        low = std::min(low, fire.get()->magnitude);
        high = std::max(high, fire.get()->magnitude);
    }
    EXPECT_EQ(low, 0.0f);
    EXPECT_LE(high, 0.0062f);
    EXPECT_GE(high, 0.0058f);

    // The same fire in the air is not doused.
    mm_shared_data<world_fire_source> dry = world.fire_at({0.0, 1.0, 0.0}, 1.0f, 0.5f, false);
    world.run(61 * 2);
    EXPECT_NEAR(dry.get()->magnitude, 0.5f + 122 * 0.0001f, 1e-4f);
}

// A small spreading fire near a big one catches after 2000 ticks and grows; alone it dies.
TEST(world_source_upkeep, a_small_spreading_fire_catches_from_a_neighbour)
{
    source_upkeep_world world;
    mm_shared_data<world_fire_source> big = world.fire_at({0.0, 5.0, 0.0}, 4.0f, 0.5f, true);
    // The big fire reaches 4 × 0.5 + 1 = 3 from the start, enough for the 2.5 between them. The
    // third fire, at 500, has no neighbour near it.
    mm_shared_data<world_fire_source> small = world.fire_at({2.5, 5.0, 0.0}, 1.0f, 0.0f, true);
    mm_shared_data<world_fire_source> alone = world.fire_at({500.0, 5.0, 0.0}, 1.0f, 0.1f, true);
    small.get()->lit = 0;
    world.run(1990);
    EXPECT_EQ(small.get()->lit, 0);
    EXPECT_EQ(small.get()->magnitude, 0.0f);
    // The burning level rises by 1 / 2000 a tick: 1990 ticks give 0.995, still short of lighting.
    // The next 20 carry it to 1, which lights the fire and starts its magnitude growing.
    EXPECT_NEAR(small.get()->burning_level, 0.995f, 0.001f);
    world.run(20);
    EXPECT_EQ(small.get()->lit, 1);
    EXPECT_EQ(small.get()->burning_level, 1.0f);
    const float caught = small.get()->magnitude;
    EXPECT_GT(caught, 0.0f);
    world.run(100);
    EXPECT_NEAR(small.get()->magnitude, caught + 0.01f, 1e-4f);
    EXPECT_EQ(alone.get()->magnitude, 0.0f);
    EXPECT_EQ(alone.get()->burning_level, 0.0f);

    // Out of reach of radius × magnitude + own radius.
    mm_shared_data<world_fire_source> far = world.fire_at({0.0, 5.0, 10.0}, 1.0f, 0.0f, true);
    world.run(10);
    EXPECT_EQ(far.get()->burning_level, 0.0f);
}

// Flashes every tick from threshold - 0.1, one explosion at the threshold, none after.
TEST(world_source_upkeep, an_explosive_fire_flashes_then_explodes_once)
{
    host_flag host(true);
    source_upkeep_world world;
    mm_shared_data<world_fire_source> fire = world.fire_at({0.0, 5.0, 0.0}, 1.0f, 0.65f, false);
    world_fire_source& f = *fire.get();
    f.explosive = 1;
    f.explosion_threshold = 0.8f;
    f.explosion_magnitude = 3.0f;
    // Each emission marks the flare's list active; the test clears the mark before every tick.
    uint32_t flashes = 0;
    // Reads the mark and clears it in one step, so it must be called once after each update. The
    // flare may have no list yet, hence the null checks.
    auto flashed = [&] {
        const bool active = f.flare_effect.list != nullptr && f.flare_effect.list->active != 0;
        if (f.flare_effect.list != nullptr)
            f.flare_effect.list->active = 0;
        flashes += active ? 1u : 0u;
        return active;
    };

    const world_source_update_args a = world.args();
    uint32_t ticks = 0;
    // Growth of 0.0001 a tick takes 0.65 to 0.7 in about 500 ticks and to 0.8 in about 1000 more,
    // hence some 1000 flashes. The limit of 3000 ends the loop if nothing explodes. The exploding
    // tick itself still flashes.
    while (world.particles.explosions.size() == 0 && ticks < 3000)
    {
        world.sources.update(a);
        ++ticks;
        ASSERT_EQ(flashed(), f.magnitude >= f.explosion_threshold - 0.1f) << f.magnitude;
    }
    ASSERT_EQ(world.particles.explosions.size(), 1u);
    EXPECT_GT(flashes, 990u);
    EXPECT_EQ(f.flare_effect.list->kind, 1);
    EXPECT_FLOAT_EQ(f.flare_effect.list->intensity, 0.6f);
    EXPECT_GE(f.magnitude, 0.8f);
    EXPECT_LT(f.magnitude, 0.8002f);
    EXPECT_EQ(f.exploded, 1);
    EXPECT_EQ(world.particles.explosions.get(0).magnitude, 3.0f);
    for (int i = 0; i < 100; ++i)
    {
        world.sources.update(a);
        EXPECT_FALSE(flashed()) << "an exploded fire flashes no more";
    }
    EXPECT_EQ(world.particles.explosions.size(), 1u);

    // Not lit: neither.
    mm_shared_data<world_fire_source> unlit = world.fire_at({50.0, 5.0, 0.0}, 1.0f, 0.9f, false);
    unlit.get()->explosive = 1;
    unlit.get()->lit = 0;
    unlit.get()->explosion_threshold = 0.8f;
    world.run(5);
    EXPECT_EQ(world.particles.explosions.size(), 1u);
}

// Fallout decays by 0.9999 a tick down to 0.001; drill points live 65 further ticks; fires,
// volumes and radiation sources only the registry holds leave.
TEST(world_source_upkeep, records_run_out_and_unheld_entries_leave)
{
    source_upkeep_world world;
    world.sources.add_to_accumulation_point({0.0, 0.0, 0.0}, 1.0f);
    world.sources.add_noise_point(4.0f, {1.0, 2.0, 3.0});
    world.run(65);
    ASSERT_EQ(world.sources.sound_sources.size(), 1u);
    EXPECT_EQ(world.sources.sound_sources.get(0).age, 65u);
    // Age 65 is still kept; the 66th update removes the record.
    world.run(1);
    EXPECT_EQ(world.sources.sound_sources.size(), 0u);

    // The runs above already took 66 updates. Repeated decay by 0.9999 falls to 0.001 after about
    // ln(1000) / 0.0001 ticks, roughly 69,000; the tolerance leaves room for rounding.
    uint32_t ticks = 66;
    while (world.sources.fallout.size() != 0 && ticks < 80000)
    {
        world.run(1);
        ++ticks;
    }
    EXPECT_NEAR(double(ticks), 69000.0, 700.0);
    mm_queue<mm_aabb_octree_item*> found;
    world.sources.query_fallout(found, {0.0, 0.0, 0.0});
    EXPECT_EQ(found.size(), 0u) << "gone from the index too";

    mm_shared_data<world_fire_source> held = world.fire_at({0.0, 5.0, 0.0}, 1.0f, 0.5f, false);
    // The returned handle is a temporary that dies at the end of the statement, so only the
    // registry holds this fire; the same goes for the unnamed volume and radiation source below.
    world.fire_at({0.0, 6.0, 0.0}, 1.0f, 0.5f, false);
    mm_shared_data<c_heat_volume> volume = world.sources.add_heat_volume();
    world.sources.add_heat_volume();
    world.sources.add_radiation_source({0.0, 0.0, 0.0}, 1.0f, nullptr);
    mm_shared_data<vehicle_world_radiation_source> radiation =
        world.sources.add_radiation_source({1.0, 0.0, 0.0}, 1.0f, nullptr);
    world.run(1);
    ASSERT_EQ(world.sources.fires.size(), 1u);
    EXPECT_EQ(world.sources.fires.get(0).get(), held.get());
    ASSERT_EQ(world.sources.heat_volumes.size(), 1u);
    EXPECT_EQ(world.sources.heat_volumes.get(0).get(), volume.get());
    ASSERT_EQ(world.sources.radiation_sources.size(), 1u);
    EXPECT_EQ(world.sources.radiation_sources.get(0).get(), radiation.get());
}

// The lock lets drill points (sound sources) in only on the first tick of each 65.
TEST(world_source_upkeep, the_drill_point_lock_opens_once_every_65_ticks)
{
    source_upkeep_world world;
    uint32_t added = 0;
    for (int tick = 0; tick < 65 * 3; ++tick)
    {
        // Counted afresh around each add, because updates also remove records by age and the final
        // size would miss those. The adds get in at ticks 0, 65 and 130.
        const uint32_t before = world.sources.sound_sources.size();
        world.sources.add_sound_source({0.0, 0.0, 0.0}, 1.0f);
        added += world.sources.sound_sources.size() - before;
        world.run(1);
    }
    EXPECT_EQ(added, 3u);
}

// A flagged rod is announced to every peer that takes events on the host, then dropped;
// a client drops it silently.
TEST(world_source_upkeep, a_destroyed_drill_rod_is_announced_by_the_host_only)
{
    for (const bool is_host : {true, false})
    {
        SCOPED_TRACE(is_host);
        host_flag host(is_host);
        source_upkeep_world world;
        c_server_to_client_event_list first;
        c_server_to_client_event_list second;
        c_server_to_client_event_list local;
        c_network_message_sink peers;
        peers.peers.push_back({&first, 0, false});
        peers.peers.push_back({&second, 0, false});
        // The third field, true here, sets this peer apart: its list must stay empty even on the
        // host.
        peers.peers.push_back({&local, 0, true});
        std::shared_ptr<vehicle_drill_rod_string> kept = world.sources.add_drill_rod();
        // The test keeps its own handle to this rod too, so it is the destroy flag and not the
        // handle count that removes it.
        std::shared_ptr<vehicle_drill_rod_string> doomed = world.sources.add_drill_rod();
        doomed->string_id = 41;
        doomed->destroy = 1;
        world_source_update_args a = world.args();
        a.peers = &peers;
        world.sources.update(a);

        ASSERT_EQ(world.sources.drill_rods.size(), 1u);
        EXPECT_EQ(world.sources.drill_rods.get(0), kept);
        EXPECT_EQ(local.events.size(), 0u);
        for (c_server_to_client_event_list* list : {&first, &second})
        {
            ASSERT_EQ(list->events.size(), is_host ? 1u : 0u);
            if (!is_host)
                continue;
            const c_server_to_client_event* event = list->events.get(0);
            EXPECT_EQ(event->kind, 173u);
            // The cast checks nothing itself and relies on kind 173 being this event's type; the
            // value carries the rod's string_id.
            EXPECT_EQ(static_cast<const c_server_to_client_event_remove_drill_rod_data*>(event)->value, 41u);
        }
    }
}

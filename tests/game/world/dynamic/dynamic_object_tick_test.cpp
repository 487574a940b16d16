/*
 * Ticks live records in a test world and checks what each kind does as it ages: when it is marked
 * for deletion, which events reach the peers, and how its state, transform and bounds follow the
 * live object. A record is only marked here through destroy_pending and stays readable afterwards,
 * so the tests can inspect its final age. Several tests run once as host and once as client,
 * because the effects that peers see must come from the host alone.
 */
#include "engine/net/events/server_to_client_events_environment.h"
#include "engine/net/events/server_to_client_events_inventory.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "game/world/objects/movables/c_scene_object_movable.h"
#include "game/world/creatures/c_scene_object_animal.h"

#include "support/dynamic_object_world.h"

#include <gtest/gtest.h>

namespace
{

constexpr uint32_t tick_chaff_event = c_server_to_client_event_spawn_chaff::event_kind;
constexpr uint32_t tick_explosion_event = c_server_to_client_event_spawn_explosion::event_kind;
constexpr uint32_t tick_grenade_event = c_server_to_client_event_detonate_grenade::event_kind;

// Ticks until the record is marked for deletion, at most `limit`; the ticks it took.
uint32_t tick_until_marked(dynamic_object_world& world, const dynamic_object_data& record, uint32_t limit)
{
    uint32_t ticks = 0;
    while (!record.destroy_pending && ticks < limit)
    {
        world.tick();
        ++ticks;
    }
    return ticks;
}

} // namespace

TEST(dynamic_object_tick, a_lifespan_of_one_ends_in_the_second_live_tick)
{
    dynamic_object_world world;
    dynamic_object_data& record = world.live(dynamic_object_type_none, {0.0, 5.0, 0.0}, [](dynamic_object_data& r) {
        r.lifespan = 1;
    });
    world.tick();
    EXPECT_FALSE(record.destroy_pending);
    world.tick();
    EXPECT_TRUE(record.destroy_pending);
    // The mark comes when the age exceeds the lifespan, not when it reaches it: age 1 is not above
    // 1, but age 2 is.
    EXPECT_EQ(record.time_alive, 2u);
}

TEST(dynamic_object_tick, chaff_goes_after_its_31st_tick_and_only_the_host_tells_the_peers)
{
    for (bool host : {true, false})
    {
        dynamic_object_world world(host);
        dynamic_object_data& chaff = world.live(dynamic_object_type_chaff, {0.0, 50.0, 0.0});
        // A client marks its own record after the same 31 ticks, without sending the event.
        EXPECT_EQ(tick_until_marked(world, chaff, 100), 31u);
        for (const c_server_to_client_event_list& list : world.peer_events)
            EXPECT_EQ(world.events_of(list, tick_chaff_event), host ? 1u : 0u);
        EXPECT_EQ(world.events_of(world.local_events, tick_chaff_event), 0u);
        // One more tick after the mark must not send the chaff event a second time.
        world.tick();
        EXPECT_EQ(world.events_of(world.peer_events[0], tick_chaff_event), host ? 1u : 0u);
    }
}

TEST(dynamic_object_tick, a_meteorite_explodes_on_impact_or_after_half_a_minute_at_rest)
{
    dynamic_object_world world;
    mm_physics_scene_object_box* ground =
        world.scene.create_box({0.0, -1.0, 0.0}, {20.0f, 1.0f, 20.0f}, 0.0f, 1, 0xFFFFFFFFu, false, false);
    // The ground exists in the physics world only once its queued creation is applied, so this
    // comes before the meteorites are placed.
    world.scene.apply_queued_events();

    dynamic_object_data& resting = world.live(dynamic_object_type_meteorite, {0.0, 0.6, 0.0});
    dynamic_object_data& falling = world.live(dynamic_object_type_meteorite, {8.0, 3.0, 0.0}, [](dynamic_object_data& r) {
        r.movable_velocity = {0.0f, -40.0f, 0.0f};
        // Starting at age 40 keeps the falling meteorite far from the age limit, so an end below
        // age 60 can only come from the impact.
        r.time_alive = 40;
    });
    world.tick();
    EXPECT_LT(tick_until_marked(world, falling, 20), 20u);
    EXPECT_LT(falling.time_alive, 60u);
    EXPECT_EQ(world.events_of(world.peer_events[1], tick_explosion_event), 1u);

    tick_until_marked(world, resting, 2000);
    EXPECT_TRUE(resting.destroy_pending);
    // Half a minute is 1800 ticks at 60 a second, and the mark comes on the first tick past it,
    // hence 1801.
    EXPECT_EQ(resting.time_alive, 1801u);
    // The list still holds the falling meteorite's explosion, so the resting one makes it two.
    EXPECT_EQ(world.events_of(world.peer_events[1], tick_explosion_event), 2u);
    world.scene.destroy_box(ground);
}

TEST(dynamic_object_tick, a_grenade_goes_off_on_the_host_only_and_stays)
{
    for (bool host : {true, false})
    {
        dynamic_object_world world(host);
        dynamic_object_data& grenade = world.live(dynamic_object_type_grenade, {0.0, 100.0, 0.0});
        for (uint32_t i = 0; i < 200; ++i)
            world.tick();
        // On a client the flag stays false, as the grenade waits for the host to set it off. On
        // the host it is set, and the event is sent once although ticking goes on.
        EXPECT_EQ(grenade.effect_triggered, host);
        EXPECT_FALSE(grenade.destroy_pending);
        EXPECT_EQ(world.events_of(world.peer_events[0], tick_grenade_event), host ? 1u : 0u);
    }
}

TEST(dynamic_object_tick, a_finished_flare_deletes_its_record_and_a_record_follows_its_object)
{
    dynamic_object_world world;
    dynamic_object_data& flare = world.live(dynamic_object_type_flare, {0.0, 30.0, 0.0});
    // Two ticks are needed to see the fall: the record copies the object before the physics step,
    // so the first tick still copies the starting height.
    world.tick();
    world.tick();
    EXPECT_FALSE(flare.destroy_pending);
    EXPECT_EQ(flare.flare_state, int32_t(flare.instance->flare->handle.get()->state));
    // The object falls and the record follows it (as it was before this tick's step).
    EXPECT_LT(math_mat4_f64_translation(flare.transform).y, 30.0);
    EXPECT_LT(flare.movable_velocity.y, 0.0f);

    // The state is written straight into the shared flare to avoid waiting for it to burn out. The
    // next tick copies it to the record and marks the record.
    flare.instance->flare->handle.get()->state = flare_state_finished;
    world.tick();
    EXPECT_EQ(flare.flare_state, int32_t(flare_state_finished));
    EXPECT_TRUE(flare.destroy_pending);
}

TEST(dynamic_object_tick, local_bounds_come_from_the_first_slot_present)
{
    dynamic_object_world world;
    dynamic_object_data& crate = world.live(dynamic_object_type_none, {0.0, 5.0, 0.0});
    dynamic_object_data& shark = world.live(dynamic_object_type_animal, {0.0, -10.0, 20.0}, [](dynamic_object_data& r) {
        r.animal_scale = 2.0f;
    });
    dynamic_object_data& whale = world.live(dynamic_object_type_animal, {0.0, -10.0, 60.0}, [](dynamic_object_data& r) {
        r.animal_type = 1;
    });
    dynamic_object_data& fire = world.live(dynamic_object_type_fire, {9.0, 0.0, 0.0});
    world.tick();
    const mm_vec3 size = crate.instance->object->size;
    // Bounds are local and centred on the object, so each side lies half the size from zero,
    // wherever the crate stands.
    EXPECT_DOUBLE_EQ(crate.bounds.max.x, double(size.x) * 0.5);
    EXPECT_DOUBLE_EQ(crate.bounds.min.z, -double(size.z) * 0.5);
    // The animal's box grows with its scale: 2.625 * 2 = 5.25.
    EXPECT_DOUBLE_EQ(shark.bounds.max.y, 2.625 * 2.0);
    EXPECT_DOUBLE_EQ(shark.bounds.min.x, -double(0.19f) * 2.0);
    // For kind 1 the factor is 5 although the test sets no scale, giving 13.125.
    EXPECT_DOUBLE_EQ(whale.bounds.max.y, 2.625 * 5.0);
    EXPECT_DOUBLE_EQ(fire.bounds.max.x, 0.5);
    EXPECT_DOUBLE_EQ(math_mat4_f64_translation(fire.transform).x, 9.0);

    // Without a live slot the box and the transform stay as they were.
    dynamic_object_data& bare = world.live(dynamic_object_type_animal, {1.0, 2.0, 3.0}, [](dynamic_object_data& r) {
        r.animal_type = 2;
    });
    // These values are set by hand so that a tick that overwrote the box of a record with no live
    // slot would show.
    bare.bounds.max = {4.0, 4.0, 4.0};
    world.tick();
    EXPECT_DOUBLE_EQ(bare.bounds.max.x, 4.0);
    EXPECT_DOUBLE_EQ(math_mat4_f64_translation(bare.transform).z, 3.0);
    // The age still advances without a live slot, so lifespans keep running.
    EXPECT_EQ(bare.time_alive, 1u);
}

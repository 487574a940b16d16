/*
 * Counts how long volcanoes take to rumble, erupt, calm down and cool, and checks what each stage
 * leaves in the particle system, the heat sources and the peers' event lists. Volcanoes are made
 * from markers at the origin of their tile and advanced by volcano_manager::update alone. An
 * eruption begins either with trigger_eruption, which also tells the peers, or with
 * apply_eruption, which acts on one tile of the local manager. The expected tick counts are exact,
 * because every machine counts its own ticks after the event.
 */
#include "engine/foundation/files/mm_file_system.h"
#include "engine/net/transport/c_network_message_sink.h"
#include "engine/net/events/c_server_to_client_event_list.h"
#include "engine/net/events/server_to_client_events_environment.h"
#include "game/world/objects/markers/c_scene_object_markers.h"
#include "game/world/effects/c_particle_system.h"
#include "game/world/environment/sources/c_world_source_registry.h"
#include "game/world/volcanoes/volcano_manager.h"

#include "support/host_flag.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{

// A world of volcanoes ticked with its particles and heat sources, hosted for two loopback
// peers beside the host's own player, who hears nothing.
class volcano_tick_test : public testing::Test
{
protected:
    host_flag hosting{true};
    mm_file_system files;
    c_particle_system particles;
    c_world_source_registry sources;
    // The sink and the update arguments hold pointers to these members, so they are declared
    // before peers and args.
    c_server_to_client_event_list peer_events[2];
    c_server_to_client_event_list local_events;
    c_network_message_sink peers;
    volcano_manager volcanoes;
    volcano_update_args args;
    mm_queue_owned<c_scene_object_volcano_marker> markers;

    volcano_tick_test()
    {
        // Taken by reference, so the sink points at the fixture's lists and not at a copy. The
        // last value of an entry marks the host's own player.
        for (c_server_to_client_event_list& list : peer_events)
            peers.peers.push_back({&list, 0, false});
        peers.peers.push_back({&local_events, 0, true});
        args.particles = &particles;
        args.sources = &sources;
        args.peers = &peers;
    }

    // The marker's matrix carries no offset, so a volcano stands at 1000 m times its tile numbers.
    // With particle_effect 0 it has no steaming vent.
    volcano_state& add(int32_t tile_x, int32_t tile_z, float eruption_radius, uint32_t particle_effect = 0)
    {
        volcano_marker_fields fields;
        fields.radius = 20.0f;
        fields.eruption_radius = eruption_radius;
        fields.particle_effect = particle_effect;
        fields.particle_offset = {0.0f, 30.0f, 0.0f};
        fields.particle_radius = 2.0f;
        c_scene_object_volcano_marker* marker =
            scene_object_create_volcano_marker(markers, mm_mat4_f64{}, 1, mm_string("volcano0"), fields);
        return volcanoes.add_from_marker(files, nullptr, tile_x, tile_z, *marker);
    }

    // The emitters of the effect the particle system holds.
    uint32_t emitters_of(e_particle_effect_type effect) const
    {
        uint32_t count = 0;
        // A handle may outlive its emitter; those that no longer resolve are not counted.
        for (const c_particle_emitter_handle& handle : particles.emitters)
            count += handle.get() != nullptr && handle.get()->effect_index == effect ? 1u : 0u;
        return count;
    }

    // Ticks until `done` holds; the number of ticks that took, or 0 past `limit`.
    template <class done_t>
    uint32_t ticks_until(done_t&& done, uint32_t limit = 5000)
    {
        // Counts from 1, which leaves 0 free to mean "never". The condition is looked at after
        // each update, so at least one update runs, and args.tick starts again at 1 in every call.
        for (uint32_t tick = 1; tick <= limit; ++tick)
        {
            args.tick = tick;
            volcanoes.update(args);
            if (done())
                return tick;
        }
        return 0;
    }

    static uint32_t eruption_events(const c_server_to_client_event_list& list, int32_t tile_x, int32_t tile_z)
    {
        uint32_t count = 0;
        for (const c_server_to_client_event* event : list.events)
            if (auto* eruption = dynamic_cast<const c_server_to_client_event_spawn_volcanic_eruption*>(event))
                count += eruption->volcano[0] == uint32_t(tile_x) && eruption->volcano[1] == uint32_t(tile_z);
        return count;
    }

    static bool always_loaded(int32_t, int32_t) { return true; }
};

} // namespace

TEST_F(volcano_tick_test, a_triggered_volcano_rumbles_erupts_and_calms_on_its_tick_counts)
{
    volcano_state& volcano = add(3, -2, 640.0f);
    volcanoes.update(args);
    EXPECT_EQ(emitters_of(particle_effect_ash), 1u) << "a quiet volcano able to erupt smokes with ash";
    EXPECT_EQ(emitters_of(particle_effect_lava_splash), 1u);

    ASSERT_EQ(volcanoes.trigger_eruption({3000.0, 0.0, -2000.0}, always_loaded, &peers), &volcano);
    for (const c_server_to_client_event_list& list : peer_events)
        EXPECT_EQ(eruption_events(list, 3, -2), 1u);
    EXPECT_TRUE(local_events.events.empty()) << "the host's own player is not sent its own eruption";
    EXPECT_TRUE(volcano.is_eruption_triggered);

    // The client test at the end expects the same 1001 from apply_eruption: host and peers share
    // only the event and reach the eruption by their own counting. A change of step or order in
    // update moves this number.
    EXPECT_EQ(ticks_until([&] { return volcano.is_erupting; }), 1001u) << "from rumble 0 in steps of 0.001";
    // The trigger is used up when the eruption starts, so it cannot start a second one.
    EXPECT_FALSE(volcano.is_eruption_triggered);
    for (e_particle_effect_type burst :
         {particle_effect_main_explosion, particle_effect_main_explosion_smoke,
          particle_effect_main_explosion_smoke_plume, particle_effect_main_explosion_fire_plume})
        EXPECT_EQ(emitters_of(burst), 1u) << burst;
    ASSERT_EQ(particles.explosions.size(), 1u);
    EXPECT_EQ(particles.explosions.get(0).magnitude, 50.0f);
    EXPECT_DOUBLE_EQ(particles.explosions.get(0).position.x, 3000.0);

    // Triggering again while erupting changes nothing.
    volcano.eruption_anim_next = 0.0f;
    // The volcano is still returned, since its tile is loaded, but the trigger flag stays off. The
    // animation was set back to 0 above so that its whole length can be counted next.
    ASSERT_NE(volcanoes.trigger_eruption(volcano.position, always_loaded, &peers), nullptr);
    EXPECT_FALSE(volcano.is_eruption_triggered);
    EXPECT_TRUE(volcano.is_erupting);

    EXPECT_EQ(ticks_until([&] { return !volcano.is_erupting; }), 1001u) << "0.64 / 640 per tick";
    // The rumble keeps its full volume through the eruption and falls only afterwards, which the
    // next count measures: 1 / 0.005 is 200 steps, and zero is seen on tick 201.
    EXPECT_EQ(volcano.rumble_volume, 1.0f);
    EXPECT_EQ(volcano.eruption_anim_next, 0.0f);
    EXPECT_GT(volcano.volcanic_heat, 0.0f);
    EXPECT_TRUE(volcano.emitters_dirty);
    EXPECT_EQ(ticks_until([&] { return volcano.rumble_volume == 0.0f; }), 201u) << "down by 0.005 per tick";
    EXPECT_EQ(particles.explosions.size(), 1u);
}

TEST_F(volcano_tick_test, the_eruption_warms_the_world_through_one_heat_volume)
{
    volcano_state& volcano = add(0, 0, 640.0f);
    volcano.is_erupting = true;
    volcano.eruption_anim_next = 0.5f;
    volcanoes.update(args);
    ASSERT_EQ(sources.heat_volumes.size(), 1u);
    c_heat_volume* heat = volcano.heat_source.get();
    ASSERT_NE(heat, nullptr);
    EXPECT_EQ(sources.heat_volumes.get(0).get(), heat);
    EXPECT_EQ(heat->kind, c_heat_volume::kind_sphere);
    EXPECT_EQ(heat->size.x, 320.0f) << "half the eruption radius";
    EXPECT_EQ(heat->heat, 1.0f) << "a new record starts at full intensity";
    volcanoes.update(args);
    // The record gets its value before the tick takes 0.00001 off the heat, so that step is added
    // back to find the number that was squared. Near a heat of 1 the difference would be about
    // 0.00002, more than the tolerance.
    const float warmth = volcano.volcanic_heat + 0.00001f;
    EXPECT_NEAR(heat->heat, warmth * warmth, 1e-6f) << "then the heat squared";
    EXPECT_EQ(sources.heat_volumes.size(), 1u) << "one record for the volcano's life";

    // Cooled down: the volcano lets go of it.
    volcano.is_erupting = false;
    // Exactly one tick's worth of cooling, so the next update brings the heat to zero and the
    // handle is dropped.
    volcano.volcanic_heat = 0.00001f;
    volcanoes.update(args);
    EXPECT_EQ(volcano.volcanic_heat, 0.0f);
    EXPECT_EQ(volcano.heat_source.get(), nullptr);
}

TEST_F(volcano_tick_test, a_volcano_that_cannot_erupt_steams_and_stays_warm_but_never_erupts)
{
    volcano_state& vent = add(1, 1, 0.5f, 1);
    volcano_state& dry = add(2, 1, 0.5f, 0);
    ASSERT_FALSE(vent.is_eruption_capable);
    // The trigger reaches a volcano that is unable to erupt and must have no effect; 1500 ticks
    // leave ample room past the 1001 an able one needs.
    volcanoes.apply_eruption(1, 1);
    EXPECT_EQ(ticks_until([&] { return vent.is_erupting || dry.is_erupting; }, 1500), 0u);
    EXPECT_EQ(vent.volcanic_heat, 0.2f);
    EXPECT_EQ(vent.rumble_volume, 0.0f);
    // A resting heat of 0.2 alone does not make a heat volume.
    EXPECT_EQ(vent.heat_source.get(), nullptr);
    EXPECT_TRUE(sources.heat_volumes.empty());
    EXPECT_EQ(emitters_of(particle_effect_volcanic_ash_lite), 2u);
    EXPECT_EQ(emitters_of(particle_effect_volcanic_steam), 1u) << "only the volcano with a vent steams";
    ASSERT_NE(vent.steam_emitter.get(), nullptr);
    EXPECT_EQ(dry.steam_emitter.get(), nullptr);
    EXPECT_TRUE(particles.explosions.empty());
}

TEST_F(volcano_tick_test, the_nearest_volcano_erupts_only_where_its_tile_is_loaded)
{
    EXPECT_EQ(volcanoes.trigger_eruption({0.0, 0.0, 0.0}, always_loaded, &peers), nullptr) << "no volcano";
    volcano_state& west = add(-1, 0, 1000.0f);
    volcano_state& east = add(1, 0, 1000.0f);
    volcano_state& far = add(5, 5, 1000.0f);

    EXPECT_EQ(volcanoes.find_nearest({0.0, 0.0, 0.0}), &west) << "the first of two equally near";
    EXPECT_EQ(volcanoes.find_nearest({600.0, 0.0, 0.0}), &east);

    // Receives tile numbers, not metres.
    auto only_far_loaded = [](int32_t x, int32_t z) { return x == 5 && z == 5; };
    // The nearest volcano is chosen first and its tile is asked about second. East is nearest and
    // not loaded, so the result is null; the search does not go on to the loaded one farther off.
    EXPECT_EQ(volcanoes.trigger_eruption({600.0, 0.0, 0.0}, only_far_loaded, &peers), nullptr);
    EXPECT_FALSE(east.is_eruption_triggered) << "a volcano whose tile is not loaded does not erupt";
    EXPECT_TRUE(peer_events[0].events.empty());

    // From here the volcano of tile (5, 5) is about 1414 m away and the one of tile (1, 0) is 5000
    // m away.
    EXPECT_EQ(volcanoes.trigger_eruption({4000.0, 0.0, 4000.0}, only_far_loaded, &peers), &far);
    EXPECT_TRUE(far.is_eruption_triggered);
    EXPECT_EQ(eruption_events(peer_events[1], 5, 5), 1u);

    // A peer applies the host's event for its cell only.
    volcanoes.apply_eruption(-1, 0);
    EXPECT_TRUE(west.is_eruption_triggered);
    EXPECT_FALSE(east.is_eruption_triggered);
    EXPECT_TRUE(west.emitters_dirty);
}

TEST_F(volcano_tick_test, a_peer_that_does_not_host_shows_the_eruption_but_queues_no_explosion)
{
    // Replaces the fixture's hosting flag for this test. The burst of particles is shown on every
    // machine, while the explosion is queued by the host alone.
    host_flag client{false};
    volcano_state& volcano = add(0, 0, 640.0f);
    volcanoes.apply_eruption(0, 0);
    ASSERT_EQ(ticks_until([&] { return volcano.is_erupting; }), 1001u);
    EXPECT_EQ(emitters_of(particle_effect_main_explosion), 1u);
    EXPECT_TRUE(particles.explosions.empty());
}

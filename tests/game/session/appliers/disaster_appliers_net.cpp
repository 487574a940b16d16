/*
 * Sends lists of tornado, meteor impact, meteor and eruption events through a
 * session_event_applier, once as host and once as client, then compares the world's lists, rogue
 * wave, shake and volcano states with fixed values. The session world is shared and outlives the
 * test, so the fixture records list sizes, the wave, the listener and the script dispatch before
 * each test. Checks look at entries past the recorded sizes, and cleanup cuts the lists back to
 * them. Each host pass must be undone before the client pass, since both compare against the same
 * starting counts.
 */
#include "engine/net/events/server_to_client_events_environment.h"
#include "game/world/effects/c_particle_emitter.h"
#include "game/world/scene/c_scene.h"

#include "support/recording_script_dispatch.h"
#include "support/session_event_appliers.h"
#include "support/session_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

// Tornadoes, meteors and eruptions on the start island and its sea with the real ocean and
// physics, applied as the host and as a client.

namespace
{

// Far out at sea: nothing of a tile is loaded there.
constexpr double disaster_sea_x = 9000.0;
constexpr double disaster_sea_z = -9000.0;

// Anything appended to the world's lists past a recorded size belongs to the running test, so
// cleanup only has to trim the tails. A test that changes older entries must restore those itself.
class disaster_appliers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        session = &test_session_world::shared();
        ASSERT_TRUE(session->awake) << "the character or the boat never woke";
        c_scene& w = world();
        // These sizes serve twice: as the index of the first entry a test adds, and as the length
        // cleanup returns to.
        tornado_count = w.weather.tornados.size();
        meteor_count = w.sources.meteors.size();
        impact_count = w.meteor_impacts.size();
        blast_count = w.sources.blast_points.size();
        light_count = w.particles.flash_lights.size();
        emitter_count = w.particles.emitters.size();
        // The recorder is a member of this fixture while the world lives on, so TearDown has to
        // put the old pointer back before the recorder is destroyed.
        kept_scripts = w.scripts;
        w.scripts = &scripts;
        save_wave();
        std::copy(std::begin(w.positional_audio.listener_position), std::end(w.positional_audio.listener_position),
                  kept_listener);
    }

    // Repeats the cleanup the loops do themselves, because a failed ASSERT leaves a test body
    // early. Running it twice does no harm: the lists are already at their recorded sizes.
    void TearDown() override
    {
        c_scene& w = world();
        forget_tornadoes();
        session_list_truncate(w.sources.meteors, meteor_count);
        forget_blasts();
        w.scripts = kept_scripts;
        std::copy(std::begin(kept_listener), std::end(kept_listener), w.positional_audio.listener_position);
    }

    void forget_tornadoes()
    {
        mm_queue<c_scene_weather::tornado>& tornados = world().weather.tornados;
        while (tornados.size() > tornado_count)
        {
            c_scene_weather::tornado& last = tornados.get(tornados.size() - 1);
            // The geometry goes back to its manager while the entry still exists; after the pop
            // there would be no handle left to destroy it with. An entry without a manager skips
            // this step.
            if (last.render_geometry.manager != nullptr)
                last.render_geometry.manager->destroy_object(last.render_geometry);
            tornados.pop_back();
        }
    }

    // What an impact leaves: blasts, lights, splashes, a wave and the scripts' calls.
    void forget_blasts()
    {
        c_scene& w = world();
        session_list_truncate(w.meteor_impacts, impact_count);
        session_list_truncate(w.sources.blast_points, blast_count);
        session_list_truncate(w.particles.flash_lights, light_count);
        session_list_truncate(w.particles.emitters, emitter_count);
        // The setter mixes floats and words: origin x and z, lifetime, state, magnitude, target
        // magnitude, base time, type. The two saved arrays are therefore interleaved here, and
        // their index order must match save_wave.
        w.ocean.set_rogue_wave(wave[0], wave[1], wave_words[0], wave_words[1], wave[2], wave[3], wave_words[2],
                               wave_words[3]);
        // Without this the client pass, which expects no script calls, would still see those of
        // the host pass.
        scripts.calls.clear();
    }

    void save_wave()
    {
        const c_scene_ocean& o = world().ocean;
        wave[0] = o.rogue_wave_origin_x;
        wave[1] = o.rogue_wave_origin_z;
        wave[2] = o.rogue_wave_magnitude;
        wave[3] = o.rogue_wave_target_magnitude;
        wave_words[0] = o.rogue_wave_lifetime_left;
        wave_words[1] = o.rogue_wave_state;
        wave_words[2] = o.rogue_wave_base_time;
        wave_words[3] = o.rogue_wave_type;
    }

    // Moves the ear of the world, which decides how strongly an impact shakes: the land test gets
    // a shake of 2 from 40 units away and none from 400.
    void listen_from(const mm_vec3_f64& at)
    {
        double* listener = world().positional_audio.listener_position;
        listener[0] = at.x;
        listener[1] = at.y;
        listener[2] = at.z;
    }

    // Starts at the recorded count, so a splash that was there before the test is not taken for a
    // new one. The effect is recognised by the address of its definition in the world's table.
    bool splashed() const
    {
        const c_scene& w = world();
        for (uint32_t i = emitter_count; i < w.particles.emitters.size(); ++i)
            if (static_cast<c_particle_emitter*>(w.particles.emitters.get(i).get())->definition ==
                &w.particles.definitions[particle_effect_big_splash])
                return true;
        return false;
    }

    static void push_impact(c_server_to_client_event_list& list, const mm_vec3_f64& at, float magnitude, bool tsunami)
    {
        auto* impact = new c_server_to_client_event_meteor_impact();
        impact->position = at;
        impact->magnitude = magnitude;
        impact->flag = tsunami;
        list.push(impact);
    }

    c_scene& world() const { return session->world(); }

    test_session_world* session = nullptr;
    test_recording_script_dispatch scripts;
    c_script_operators_base* kept_scripts = nullptr;
    uint32_t tornado_count = 0;
    uint32_t meteor_count = 0;
    uint32_t impact_count = 0;
    uint32_t blast_count = 0;
    uint32_t light_count = 0;
    uint32_t emitter_count = 0;
    // Origin x, origin z, magnitude and target magnitude, in that order.
    float wave[4] = {};
    // Lifetime left, state, base time and type, in that order.
    uint32_t wave_words[4] = {};
    double kept_listener[3] = {};
};

} // namespace

// Three spawns go in and two tornadoes come out. Each top is expected 750 above the surface found
// below the position, whatever height the event carries.
TEST_F(disaster_appliers, a_tornado_stands_on_the_ground_below_it_and_over_open_sea_at_sea_level)
{
    const mm_vec3_f64 island = session->journey->spawn_position;
    for (const bool host : {true, false})
    {
        SCOPED_TRACE(host ? "host" : "client");
        session_event_applier applier(*session);
        c_game_state_logic logic(&world());
        c_server_to_client_event_list list;
        // The event's height is not used.
        list.push_spawn_tornado({disaster_sea_x, 500.0, disaster_sea_z});
        list.push_spawn_tornado({island.x, -100.0, island.z});
        // A position that is not a number must add no entry, which the count of two below proves.
        list.push_spawn_tornado({std::nan(""), 0.0, 0.0});
        applier.apply(logic, list, host);
        ASSERT_EQ(world().weather.tornados.size(), tornado_count + 2);
        const c_scene_weather::tornado& sea = world().weather.tornados.get(tornado_count);
        // Sea level 0 plus 750. Had the event's height of 500 been used, this would be 1250.
        EXPECT_EQ(sea.top_pos.y, 750.0);
        EXPECT_EQ(sea.top_pos.x, disaster_sea_x);
        const c_scene_weather::tornado& land = world().weather.tornados.get(tornado_count + 1);
        // The event's own height of -100 would give 650, so a top above 750 shows that ground
        // higher than the sea was found. The upper bound leaves 5 units over the spawn point's
        // height for uneven ground.
        EXPECT_GT(land.top_pos.y, 750.0) << "the island's ground was not found";
        EXPECT_LT(land.top_pos.y, island.y + 750.0 + 5.0) << "a tornado stood on something above the ground";

        // The despawn event names no tornado and switches off those that were in the world before
        // the test as well. Their flags are kept here and put back after the check.
        std::vector<bool> kept_active;
        for (uint32_t i = 0; i < tornado_count; ++i)
            kept_active.push_back(world().weather.tornados.get(i).is_active);
        c_server_to_client_event_list end;
        end.push_despawn_tornado();
        applier.apply(logic, end, host);
        // Despawning only clears the flag; the entries stay in the list, and forget_tornadoes
        // takes the new ones out.
        for (const c_scene_weather::tornado& tornado : world().weather.tornados)
            EXPECT_FALSE(tornado.is_active);
        for (uint32_t i = 0; i < tornado_count; ++i)
            world().weather.tornados.get(i).is_active = kept_active[i];
        forget_tornadoes();
    }
}

// The same magnitude of 2 is applied with and without the tsunami flag. With it the stored impact
// has magnitude 6 and a light of range 200, without it magnitude 2 and a light of range 20.
TEST_F(disaster_appliers, a_tsunami_meteor_on_land_blasts_and_shakes_but_raises_no_wave)
{
    const mm_vec3_f64 island = session->journey->spawn_position;
    const mm_vec3_f64 above{island.x, world().ocean.get_surface_height(island) + 30.0, island.z};
    for (const bool host : {true, false})
    {
        SCOPED_TRACE(host ? "host" : "client");
        session_event_applier applier(*session);
        c_game_state_logic logic(&world());
        listen_from({above.x + 40.0, above.y, above.z});
        c_server_to_client_event_list list;
        push_impact(list, above, 2.0f, true);
        applier.apply(logic, list, host);

        // The fatal check comes first because the next lines read the last entry, which must be
        // the one just added.
        ASSERT_EQ(world().meteor_impacts.size(), impact_count + 1);
        EXPECT_EQ(world().meteor_impacts.back()->magnitude, 6.0f);
        EXPECT_EQ(world().meteor_impacts.back()->base_strength, 1.0f);
        ASSERT_EQ(world().particles.flash_lights.size(), light_count + 1);
        const c_flash_light& light = *world().particles.flash_lights.back()->get();
        EXPECT_EQ(light.range, 200.0f);
        EXPECT_EQ(light.colour.x, 1000.0f);
        EXPECT_EQ(light.ticks_left, 300u);
        EXPECT_EQ(logic.continuous_shake, 2.0f);
        EXPECT_FALSE(splashed());
        // The lifetime still equals the value saved in SetUp, so the wave was not touched, on
        // either role.
        EXPECT_EQ(world().ocean.rogue_wave_lifetime_left, wave_words[0]) << "a wave started on land";
        EXPECT_TRUE(scripts.named("onTsunami").empty());

        // From ten times as far the ground does not tremble; a plain meteor makes the small
        // blast and light and leaves the shake alone.
        listen_from({above.x + 400.0, above.y, above.z});
        c_server_to_client_event_list far;
        push_impact(far, above, 2.0f, true);
        // Pushed last on purpose: the checks below read the last impact and the last light, which
        // must be those of the plain meteor.
        push_impact(far, above, 2.0f, false);
        applier.apply(logic, far, host);
        // The same logic object read 2 after the near impact, so this also shows that the earlier
        // shake does not linger.
        EXPECT_EQ(logic.continuous_shake, 0.0f);
        EXPECT_EQ(world().meteor_impacts.back()->magnitude, 2.0f);
        EXPECT_EQ(world().particles.flash_lights.back()->get()->range, 20.0f);
        forget_blasts();
    }
}

TEST_F(disaster_appliers, a_tsunami_meteor_at_sea_starts_one_wave_and_tells_the_host_s_scripts)
{
    const mm_vec3_f64 sea{disaster_sea_x, -5.0, disaster_sea_z};
    // A precondition on the chosen spot: the sea map must give more than 0.13 here. The same
    // sample is expected below as the wave's target magnitude.
    ASSERT_GT(world().ocean.sample_sea_map(sea), 0.13f);
    for (const bool host : {true, false})
    {
        SCOPED_TRACE(host ? "host" : "client");
        session_event_applier applier(*session);
        c_game_state_logic logic(&world());
        c_server_to_client_event_list list;
        push_impact(list, sea, 1.0f, true);
        applier.apply(logic, list, host);

        EXPECT_TRUE(splashed());
        const c_scene_ocean& ocean = world().ocean;
        EXPECT_EQ(ocean.rogue_wave_type, rogue_wave_type_tsunami);
        EXPECT_EQ(ocean.rogue_wave_state, rogue_wave_state_rising);
        // An impact of magnitude 1 starts a wave of 0.5, and the host's script call carries the
        // same 0.5 as its fourth value.
        EXPECT_EQ(ocean.rogue_wave_magnitude, 0.5f);
        EXPECT_EQ(ocean.rogue_wave_target_magnitude, ocean.sample_sea_map(sea));
        EXPECT_EQ(ocean.rogue_wave_lifetime_left, c_scene_ocean::rogue_wave_lifetime);
        // The ocean keeps the origin as a float while the event has doubles, hence the cast; the
        // script call gets the x as sent.
        EXPECT_EQ(ocean.rogue_wave_origin_x, float(sea.x));
        EXPECT_EQ(ocean.rogue_wave_base_time, ocean.ocean_time - 30u);
        if (host)
        {
            // Fatal, because the next lines index the first call.
            ASSERT_EQ(scripts.named("onTsunami").size(), 1u);
            EXPECT_EQ(scripts.named("onTsunami")[0].values[3], 0.5);
            EXPECT_EQ(scripts.named("onTsunami")[0].values[0], sea.x);
        }
        else
            EXPECT_TRUE(scripts.named("onTsunami").empty()) << "a client ran the addon scripts";

        // While a wave of magnitude 0.5 runs, another impact starts none.
        world().ocean.set_rogue_wave(1.0f, 2.0f, 500, rogue_wave_state_holding, 0.5f, 0.5f, 0, rogue_wave_type_tsunami);
        // Drops the host's call for the first impact, so the empty check below speaks of the
        // second one only.
        scripts.calls.clear();
        c_server_to_client_event_list again;
        push_impact(again, sea, 1.0f, true);
        applier.apply(logic, again, host);
        EXPECT_EQ(world().ocean.rogue_wave_origin_x, 1.0f);
        EXPECT_EQ(world().ocean.rogue_wave_lifetime_left, 500u);
        EXPECT_TRUE(scripts.named("onTsunami").empty());
        forget_blasts();
    }
}

// Two volcanoes share tile (90, -90), one idle and one already erupting. An eruption event for
// that tile must trigger the idle one and leave the other's animation value at 0.5.
TEST_F(disaster_appliers, meteors_fall_and_eruptions_wake_only_idle_volcanoes_of_their_tile)
{
    volcano_manager& volcanoes = world().volcanoes;
    const uint32_t volcano_count = volcanoes.states.size();
    // Both entries are added before a reference to either is taken, so growth of the list cannot
    // leave a reference stale.
    volcanoes.states.emplace_back();
    volcanoes.states.emplace_back();
    volcano_state& idle = volcanoes.states.get(volcano_count);
    idle.tile_pos = {90, -90};
    volcano_state& busy = volcanoes.states.get(volcano_count + 1);
    busy.tile_pos = {90, -90};
    busy.is_erupting = true;
    busy.eruption_anim_prev = 0.5f;
    for (const bool host : {true, false})
    {
        SCOPED_TRACE(host ? "host" : "client");
        session_event_applier applier(*session);
        c_game_state_logic logic(&world());
        // The host pass triggers this volcano, so its state is set back for the client pass. The
        // 0.5 makes the reset to 0 visible.
        idle.is_eruption_triggered = false;
        idle.eruption_anim_prev = 0.5f;
        c_server_to_client_event_list list;
        list.push_spawn_meteor({1.0, 900.0, 2.0}, {0.5f, -3.0f, 0.25f}, 4.0f, true);
        // The height is not a number, so only the first meteor may be added.
        list.push_spawn_meteor({1.0, std::nan(""), 2.0}, {0.5f, -3.0f, 0.25f}, 4.0f, true);
        // No idle volcano there.
        list.push_spawn_volcanic_eruption(uint32_t(91), uint32_t(-90));
        applier.apply(logic, list, host);
        EXPECT_FALSE(idle.is_eruption_triggered);
        ASSERT_EQ(world().sources.meteors.size(), meteor_count + 1);
        const meteor_state& meteor = world().sources.meteors.back()[0];
        EXPECT_EQ(meteor.pos.y, 900.0);
        EXPECT_EQ(meteor.vel.y, -3.0);
        EXPECT_EQ(meteor.scale, 4.0f);
        EXPECT_TRUE(meteor.tsunami_impact);

        c_server_to_client_event_list eruption;
        // The event takes unsigned tile coordinates. -90 wraps to 4294967206 and must still match
        // the volcano's signed -90.
        eruption.push_spawn_volcanic_eruption(uint32_t(90), uint32_t(-90));
        applier.apply(logic, eruption, host);
        EXPECT_TRUE(idle.is_eruption_triggered);
        EXPECT_EQ(idle.eruption_anim_prev, 0.0f);
        EXPECT_FALSE(busy.is_eruption_triggered);
        EXPECT_EQ(busy.eruption_anim_prev, 0.5f);
        session_list_truncate(world().sources.meteors, meteor_count);
    }
    // TearDown does not know the volcano list, so the two entries are removed here, after both
    // passes have used them.
    session_list_truncate(volcanoes.states, volcano_count);
}

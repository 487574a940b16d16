/*
 * Drives sonars one update at a time and checks what they hear: echoes of their own ping come back
 * on ticks set by distance, while a sonar that is not pinging hears noise sources instead. The
 * scene tests add a sonar, bring the body in with rig.enter, place boxes or sources relative to
 * the sonar's own position and then tick. Sonars of one test share the rig's body and noise source
 * list, so what one publishes in pre_update reaches the other's update. A new ping needs the input
 * to go from false to true.
 */
#include "engine/audio/c_audio_positional_manager.h"
#include "game/vehicle/components/radar/c_scene_vehicle_component_sonar.h"
#include "game/vehicle/world/c_vehicle_world_sources.h"

#include "support/component_records.h"
#include "support/sensor_scene_rig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{

using sonar_t = c_scene_vehicle_component_sonar;

// Sonars of the generated definitions ("radar_range" 20000) on a body 10 m under the sea,
// as vehicle 7, with their sounds in a positional pool on OpenAL-soft.
class sonar_block : public sensor_scene_test
{
protected:
    sonar_block() { pool.init(audio); }

    sonar_t* sonar(const mm_vec3_s32& voxel = {})
    {
        sonar_t* made = rig.add<sonar_t>(definition("radar_sonar"), voxel);
        made->input_on_off.value = true;
        made->attach_runtime(&pool);
        made->assign_sounds(sounds, file_system);
        return made;
    }

    mm_vec3_f64 position_of(const sonar_t& s) const
    {
        // The sonar's own point in the world, not the body's origin: the expected distances and
        // angles are measured from here, so it has to be read after the body has been placed.
        return math_mat4_f64_translation(s.get_block_world(rig.body.physics_object->transform,
                                                           rig.body.center_of_mass));
    }

    // One tick with the ping input as given.
    void tick(sonar_t& s, bool ping)
    {
        s.input_ping.value = ping;
        s.update(rig.update_args);
    }

    void add_source(const mm_vec3_f64& at, float loudness)
    {
        mm_shared_data<component_noise_source> source;
        source.reset(new component_noise_source{at, loudness});
        rig.world.sources.noise_sources.push_back(source);
    }

    c_audio_positional_manager pool;
};

TEST_F(sonar_block, echoes_come_back_in_their_distance_band)
{
    sonar_t* s = sonar();
    rig.enter({0.0, -10.0, 0.0});
    const mm_vec3_f64 o = position_of(*s);
    // About 4.92 m away, which is less than one band of 12.333333 m, so this echo belongs to tick
    // 0, the ping tick itself.
    box({o.x + 2.0, o.y, o.z + 4.5}, 1000.0f, vehicle_owner(51), {0.5f, 0.5f, 0.5f});
    box({o.x, o.y, o.z + 1240.0}, 1000.0f, vehicle_owner(52));

    tick(*s, true);
    ASSERT_EQ(s->echoes.size(), 2u);
    // The near one on the ping tick itself.
    ASSERT_EQ(s->contacts.size(), 1u);
    EXPECT_NEAR(s->contacts[0].distance, std::sqrt(4.0 + 4.5 * 4.5), 1e-4);
    EXPECT_EQ(s->output_contacts.value().bools, 1u);
    // 1240 / 12.333333 = 100.5: heard on the 100th tick after the ping and no other.
    for (int32_t after = 1; after <= 120; ++after)
    {
        // The input stays true throughout, yet the echo is heard once: a held ping input does not
        // start another ping.
        tick(*s, true);
        EXPECT_EQ(s->contacts.size(), after == 100 ? 1u : 0u) << after;
    }
}

TEST_F(sonar_block, an_echo_whose_object_left_the_world_is_not_heard)
{
    sonar_t* s = sonar();
    rig.enter({0.0, -10.0, 0.0});
    const mm_vec3_f64 o = position_of(*s);
    // 130 / 12.333333 = 10.5, so this echo would be due on the 10th tick after the ping, inside
    // the 12 ticks run below.
    mm_physics_scene_object_box* gone = box({o.x, o.y, o.z + 130.0}, 1000.0f, vehicle_owner(51));
    tick(*s, true);
    ASSERT_EQ(s->echoes.size(), 1u);
    rig.scene.destroy_box(gone);
    rig.scene.apply_queued_events();
    for (int i = 0; i < 12; ++i)
        tick(*s, true);
    EXPECT_EQ(s->contacts.size(), 0u);
    EXPECT_EQ(s->target_bounds.size(), 0u);
}

TEST_F(sonar_block, echoes_from_nearly_one_direction_merge_by_strength)
{
    sonar_t* s = sonar();
    rig.enter({0.0, -10.0, 0.0});
    const mm_vec3_f64 o = position_of(*s);
    box({o.x, o.y, o.z + 620.0}, 1000.0f, vehicle_owner(51));
    box({o.x + 3.0, o.y, o.z + 620.0}, 3000.0f, vehicle_owner(52));
    tick(*s, true);
    // 620 / 12.333333 = 50.3, so both echoes fall due on the 50th tick, the last of this loop. One
    // tick more and the contact list would be empty again.
    for (int i = 0; i < 50; ++i)
        tick(*s, true);
    ASSERT_EQ(s->contacts.size(), 1u);
    const mm_vec3_f64& at = s->target_positions.get(0);
    // The merged position is weighted by strength: the boxes stand at x 0 and 3 with weights 1 to
    // 3, giving 3 × 3000 / 4000 = 2.25.
    EXPECT_NEAR(at.x - o.x, 2.25, 1e-3);
    EXPECT_NEAR(at.z - o.z, 620.0, 1e-3);
    // The strengths add up, 3.23 + 9.68 = 12.9, rather than the stronger echo replacing the
    // weaker.
    EXPECT_NEAR(s->contacts[0].strength, 2.0f * 1000.0f / 620.0f + 2.0f * 3000.0f / 620.0f, 1e-3f);
}

TEST_F(sonar_block, listens_to_other_pings_only_while_not_pinging)
{
    sonar_t* pinging = sonar({0, 0, 8});
    sonar_t* listening = sonar();
    rig.enter({0.0, -10.0, 0.0});
    tick(*pinging, true);
    // Publishing happens in pre_update, not in update: without this call the ping would not be in
    // the source list when the other sonar ticks.
    pinging->pre_update(rig.scene, rig.body.physics_object, rig.body.center_of_mass, 1.0f, &rig.world.sources);
    ASSERT_EQ(rig.world.sources.noise_sources.size(), 1u);
    EXPECT_EQ(rig.world.sources.noise_sources.get(0).get()->loudness, 235.0f);

    tick(*listening, false);
    ASSERT_EQ(listening->contacts.size(), 1u);
    // 20000 × 235 × 0.00002 / 2 m.
    EXPECT_NEAR(listening->contacts[0].strength, 47.0f, 1e-3f);
    EXPECT_NEAR(listening->contacts[0].azimuth, 0.0f, 1e-5f);
    // The tracked contact is the last one; a second update starts the signal's history.
    EXPECT_TRUE(listening->tracking.track_has_previous);

    tick(*listening, true);
    EXPECT_EQ(listening->contacts.size(), 0u);
    EXPECT_FALSE(listening->tracking.track_has_previous);

    // Switched off: nothing reported, and the ping input is not read.
    listening->input_on_off.value = false;
    // The false passed here would end the ping if it were read; pinging staying true is what shows
    // that it was not.
    tick(*listening, false);
    EXPECT_TRUE(listening->pinging);
    EXPECT_EQ(listening->output_contacts.value().bools, 0u);
}

TEST_F(sonar_block, sixteen_contacts_at_most)
{
    sonar_t* s = sonar();
    rig.enter({0.0, -10.0, 0.0});
    const mm_vec3_f64 o = position_of(*s);
    // Seventeen sources, each in its own direction, weaker in turn.
    for (int i = 0; i < 17; ++i)
    {
        // Steps of 0.2 radians end at 3.2, short of a full turn, so no two sources share a
        // direction and none should merge.
        const double angle = 0.2 * i;
        add_source({o.x + 50.0 * std::sin(angle), o.y, o.z + 50.0 * std::cos(angle)}, 100.0f - float(i));
    }
    tick(*s, false);
    ASSERT_EQ(s->contacts.size(), 16u);
    // One bit is set per reported contact, so sixteen contacts fill the low 16 bits.
    EXPECT_EQ(s->output_contacts.value().bools, 0xFFFFu);
    // The source left out must be the weakest, loudness 84, whose strength would be 0.672. The
    // next one, 85, gives 0.68, so a margin of 1.001 separates the two.
    for (const sonar_contact& contact : s->contacts)
        EXPECT_GT(contact.strength, 20000.0f * 84.0f * 0.00002f / 50.0f * 1.001f);
}

TEST_F(sonar_block, a_ping_out_of_the_water_is_silent_and_finds_nothing)
{
    sonar_t* s = sonar();
    rig.enter({0.0, 0.3, 0.0});
    const mm_vec3_f64 o = position_of(*s);
    // The sonar does not sit at the body's origin, so the body is moved again to put the sonar
    // itself at 0.3, just above the water.
    move_body(o, {0.0, 0.3, 0.0});
    box({0.0, -2.0, 5.0}, 1000.0f, vehicle_owner(51));
    tick(*s, false);
    // A nonzero count makes the reset visible: reading 0 afterwards shows that the ping did start,
    // although it made no sound and found no echo.
    s->ping_tick_counter = 30;
    tick(*s, true);
    EXPECT_EQ(s->ping_tick_counter, 0);
    EXPECT_EQ(s->ping_sounds.size(), 0u);
    EXPECT_EQ(s->echoes.size(), 0u);
    EXPECT_EQ(s->contacts.size(), 0u);

    // Under water the same ping plays both sounds, which are let go once played out.
    move_body(position_of(*s), {0.0, -10.0, 0.0});
    // The input was left true by the ping in the air, so it has to drop for one tick before it can
    // start another.
    tick(*s, false);
    tick(*s, true);
    ASSERT_EQ(s->ping_sounds.size(), 1u);
    EXPECT_EQ(s->echoes.size(), 1u);
    // A second handle on the long ping, so that its state can still be read through the pool
    // updates independently of the sonar's own list.
    c_audio_positional_sound_handle kept;
    kept.assign(s->ping_sounds.get(0).ping);
    // The listener above water hears the short ping only.
    EXPECT_EQ(kept.get()->gain, 0.0f);
    EXPECT_EQ(s->ping_sounds.get(0).ping_short.get()->gain, 1.0f);
    // 1.4 seconds at 1.6 times the rate: 53 updates of the pool.
    for (int i = 0; i < 80; ++i)
        pool.update();
    EXPECT_TRUE(kept.get()->played_to_end());
    // The finished sounds are dropped by the sonar's update, not by the pool's, so one more tick
    // is needed before the list is empty.
    tick(*s, true);
    EXPECT_EQ(s->ping_sounds.size(), 0u);
}

TEST_F(sonar_block, keys_are_the_ports_only_and_round_trip)
{
    sonar_t* s = sonar();
    s->input_ping.value = true;
    s->output_contacts.edit_value().bools = 5u;
    s->output_contacts.edit_value().values[3] = 0.25f;
    s->output_tracking.edit_value().values[0] = 0.5f;
    s->input_electric.editor_connected = 1;
    const std::string design = component_xml(*s, test_design_flags);
    EXPECT_EQ(design.find("input_"), std::string::npos) << design;
    const std::string state = component_xml(*s, test_all_flags);
    for (const char* key : {"input_on_off", "input_on_off_2", "input_electric", "output_composite",
                            "output_composite_2"})
        EXPECT_NE(state.find(key), std::string::npos) << key;
    // The sonar's definition is the last one loaded at this point, so back() builds the fresh copy
    // from the same definition; loading another before this line would break that.
    expect_record_round_trip(*s, [&] { return make_component<sonar_t>(*definitions.back()); });
}

} // namespace

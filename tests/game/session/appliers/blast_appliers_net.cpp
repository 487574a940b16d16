/*
 * Applies explosions, flares, electric pulses, master data and island purchases to the shared
 * session world and checks what they leave in its lists and records. The fixture notes the length
 * of each affected list in SetUp, and forget() cuts the lists back to those lengths after a pass
 * and again in TearDown. Tests therefore look for entries past the noted length and read the
 * newest one. Values outside those lists, such as pulse counters and the purchased flag, are put
 * back by the test that changed them.
 */
#include "engine/audio/c_audio_positional_sound.h"
#include "engine/net/events/server_to_client_events_environment.h"
#include "game/vehicle/components/electric/c_scene_vehicle_component_electric.h"
#include "game/vehicle/framework/ports/c_vehicle_port_slots.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/effects/c_particle_emitter.h"
#include "game/world/effects/c_streak_list.h"
#include "game/world/explosions/meteor_impacts.h"
#include "game/world/scene/c_scene.h"
#include "game/world/tiles/cells/c_pseudo_data_tile.h"

#include "support/document_text.h"
#include "support/session_event_appliers.h"
#include "support/session_world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

// Explosions, pulses, flares, master data and island purchases on the start island with the
// test boat afloat, applied as the host and as a client.

namespace
{

class blast_appliers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        session = &test_session_world::shared();
        ASSERT_TRUE(session->awake) << "the character or the boat never woke";
        c_scene& w = world();
        // These lengths are the baseline: anything past them was added by the test, and entries
        // already there are left alone.
        impact_count = w.meteor_impacts.size();
        blast_count = w.sources.blast_points.size();
        light_count = w.particles.flash_lights.size();
        emitter_count = w.particles.emitters.size();
        streak_list_count = w.particles.streak_lists.size();
        sound_count = w.positional_audio.pending.size();
    }

    void TearDown() override { forget(); }

    // What the appliers added to the world's lists goes again.
    void forget()
    {
        c_scene& w = world();
        session_list_truncate(w.meteor_impacts, impact_count);
        session_list_truncate(w.sources.blast_points, blast_count);
        session_list_truncate(w.particles.flash_lights, light_count);
        session_list_truncate(w.particles.emitters, emitter_count);
        session_list_truncate(w.particles.streak_lists, streak_list_count);
        // Sounds are taken out one by one through remove_sound, newest first, instead of cutting
        // the list. The loop relies on each call making the list shorter.
        while (w.positional_audio.pending.size() > sound_count)
            w.positional_audio.remove_sound(w.positional_audio.pending.get(w.positional_audio.pending.size() - 1).get());
    }

    c_scene& world() const { return session->world(); }

    c_audio_positional_sound* last_sound() const
    {
        // Gives null when nothing was added past the baseline, so an older sound is never mistaken
        // for the one under test.
        const c_scene& w = world();
        return w.positional_audio.pending.size() > sound_count
                   ? w.positional_audio.pending.get(w.positional_audio.pending.size() - 1).get()
                   : nullptr;
    }

    // Returns a reference, so the pulse test can read the counter and also write the old value
    // back.
    uint32_t& battery_emp() const
    {
        c_scene_vehicle_component_base* block =
            session->journey->boat_body()->find_component_at_voxel(journey_boat_layout::battery_at);
        return block->as_electric()->get_electric_slot(0)->emp;
    }

    mm_vec3_f64 boat_position() const
    {
        return math_mat4_f64_translation(session->journey->boat_body()->physics_object->transform);
    }

    // The saved "purchased_tiles" list.
    std::string saved_purchases() const
    {
        mm_document document(mm_document_xml, 1);
        world().tile_layout.serialise_state(document, document.archive);
        const std::string text = xml_of(document);
        const size_t start = text.find("<purchased_tiles");
        // Cuts the text from the opening tag up to the closing one. Without a closing tag the
        // count is larger than what is left, and substr then takes the rest of the text.
        return text.substr(start, text.find("</purchased_tiles>") - start);
    }

    c_scene_object_character& character() const { return *world().get_focus_character(); }

    test_session_world* session = nullptr;
    uint32_t impact_count = 0;
    uint32_t blast_count = 0;
    uint32_t light_count = 0;
    uint32_t emitter_count = 0;
    uint32_t streak_list_count = 0;
    uint32_t sound_count = 0;
};

} // namespace

TEST_F(blast_appliers, an_explosion_is_capped_at_ten_and_its_area_follows_the_full_magnitude)
{
    for (const bool host : {true, false})
    {
        SCOPED_TRACE(host ? "host" : "client");
        session_event_applier applier(*session);
        c_game_state_logic logic(&world());
        c_server_to_client_event_list list;
        // Only this event is valid. The next two have a NaN magnitude and a NaN coordinate and
        // must add nothing, which the counts of baseline + 1 prove.
        list.push_spawn_explosion({10.0, 20.0, 30.0}, 25.0f, 0.0f);
        list.push_spawn_explosion({10.0, 20.0, 30.0}, std::nanf(""), 1.0f);
        list.push_spawn_explosion({10.0, std::nan(""), 30.0}, 2.0f, 1.0f);
        applier.apply(logic, list, host);
        ASSERT_EQ(world().meteor_impacts.size(), impact_count + 1);
        const meteor_impact& impact = *world().meteor_impacts.back();
        // The stored magnitude is 25 cut to 10, while the blast point's value further down still
        // follows the full 25.
        EXPECT_EQ(impact.magnitude, 10.0f);
        EXPECT_EQ(impact.countdown, 270);
        EXPECT_EQ(impact.shake_strength, 1.0f);
        EXPECT_EQ(impact.base_strength, 0.0f);
        // Subtracting the table starts turns both pointers into indexes, so the check holds
        // whichever pair of sounds was picked.
        EXPECT_EQ(impact.near_sound - meteor_impact_near_sounds, impact.far_sound - meteor_impact_far_sounds)
            << "the near and far sound of one blast differ";
        ASSERT_EQ(world().sources.blast_points.size(), blast_count + 1);
        EXPECT_EQ(world().sources.blast_points.back()->value, 594.0f);
        // The client pass expects the same counts, so the host's impact and blast point have to go
        // first.
        forget();
    }
}

TEST_F(blast_appliers, a_flare_lights_sparks_and_sounds_by_its_launch_speed)
{
    struct flare_case
    {
        float speed;
        float gain;
        float pitch;
    };
    // The gain is speed / 75, and the pitches fit 0.9 + 0.1 * gain: speed 10 gives 0.1333 and
    // 0.9133, speed 50 gives 0.6667 and 0.9667.
    const flare_case cases[] = {{10.0f, 10.0f / 75.0f, 0.9133f}, {50.0f, 50.0f / 75.0f, 0.9667f}};
    const mm_vec3_f64 at = session->journey->spawn_position;
    for (const flare_case& c : cases)
        for (const bool host : {true, false})
        {
            SCOPED_TRACE(std::to_string(c.speed) + (host ? " on the host" : " on a client"));
            session_event_applier applier(*session);
            c_game_state_logic logic(&world());
            c_server_to_client_event_list list;
            // Standing still, the flare fires along x.
            list.push_launch_flare(at, {0.0f, 0.0f, 0.0f}, c.speed);
            applier.apply(logic, list, host);

            // The size checks are fatal because back() below would otherwise read an older entry
            // or an empty list.
            ASSERT_EQ(world().particles.flash_lights.size(), light_count + 1);
            EXPECT_EQ(world().particles.flash_lights.back()->get()->colour.x, 24.0f);
            ASSERT_EQ(world().particles.emitters.size(), emitter_count + 1);
            EXPECT_EQ(static_cast<c_particle_emitter*>(world().particles.emitters.back()->get())->definition,
                      &world().particles.definitions[particle_effect_flare_launch]);
            ASSERT_EQ(world().particles.streak_lists.size(), streak_list_count + 1);
            const auto* streaks = static_cast<const c_streak_list*>(world().particles.streak_lists.back()->get());
            ASSERT_EQ(streaks->streaks.size(), 10u);
            for (const streak_record& streak : streaks->streaks)
            {
                // The direction may scatter a little around x, so a lower bound is used, while the
                // origin has to match the launch point exactly.
                EXPECT_GT(streak.direction.x, 0.9f);
                EXPECT_EQ(streak.origin.x, at.x);
            }
            c_audio_positional_sound* sound = last_sound();
            ASSERT_NE(sound, nullptr);
            EXPECT_FLOAT_EQ(sound->gain, c.gain);
            EXPECT_NEAR(sound->pitch(), c.pitch, 1e-4f);
            EXPECT_EQ(sound->range_inner, 1.0f);
            EXPECT_EQ(sound->range_outer, 50.0f);
            EXPECT_FALSE(sound->looping);
            forget();
        }
}

TEST_F(blast_appliers, a_pulse_fades_from_its_inner_to_its_outer_radius_for_blocks_and_characters)
{
    const uint32_t duration = 1000;
    for (const bool host : {true, false})
    {
        SCOPED_TRACE(host ? "host" : "client");
        session_event_applier applier(*session);
        c_game_state_logic logic(&world());
        const mm_vec3_f64 boat = boat_position();
        const mm_vec3_f64 person = math_mat4_f64_translation(character().capsule->get_transform());
        // Pulses add to these counters, so the tests compare differences and take a new reading
        // before each step.
        const uint32_t battery_before = battery_emp();
        const uint32_t person_before = character().emp_ticks;
        // 150 from the boat is halfway between the radii 100 and 200: (200 - 150) / (200 - 100) =
        // 0.5, so the battery gains 500 of the 1000 ticks.
        const mm_vec3_f64 near_boat{boat.x + 150.0, boat.y, boat.z};
        // 250 is beyond the outer radius of 200, so this pulse must not touch the character.
        const mm_vec3_f64 far_from_person{person.x, person.y + 250.0, person.z};
        const mm_vec3_f64 near_person{person.x, person.y + 50.0, person.z};

        c_server_to_client_event_list list;
        list.push_spawn_emp(near_boat, duration, 100.0f, 200.0f);
        applier.apply(logic, list, host);
        EXPECT_EQ(battery_emp() - battery_before, duration / 2);
        ASSERT_NE(last_sound(), nullptr);
        EXPECT_EQ(last_sound()->range_inner, 400.0f);
        EXPECT_EQ(last_sound()->range_outer, 800.0f);
        // The flash reaches exactly as far as the pulse's outer radius.
        EXPECT_EQ(world().particles.flash_lights.back()->get()->range, 200.0f);

        // Read after the first pulse, which may have reached the character too; only the pulse
        // below is under test.
        const uint32_t person_mid = character().emp_ticks;
        c_server_to_client_event_list beyond;
        beyond.push_spawn_emp(far_from_person, duration, 100.0f, 200.0f);
        applier.apply(logic, beyond, host);
        EXPECT_EQ(character().emp_ticks, person_mid) << "a character beyond the outer radius was hit";

        // Equal radii are a hard edge: fully hit inside, untouched outside; an outer radius
        // below the inner one counts as equal.
        uint32_t battery_mid = battery_emp();
        c_server_to_client_event_list edge;
        // The boat at 150 lies inside 200, so it takes the full 1000 with no fading.
        edge.push_spawn_emp(near_boat, duration, 200.0f, 200.0f);
        applier.apply(logic, edge, host);
        EXPECT_EQ(battery_emp() - battery_mid, duration);
        battery_mid = battery_emp();
        c_server_to_client_event_list outside;
        outside.push_spawn_emp(near_boat, duration, 140.0f, 140.0f);
        // The outer radius of 20 is raised to the inner 140. The boat at 150 is outside both
        // pulses in this list and its counter must not move.
        outside.push_spawn_emp(near_boat, duration, 140.0f, 20.0f);
        applier.apply(logic, outside, host);
        EXPECT_EQ(battery_emp(), battery_mid);
        const uint32_t person_edge = character().emp_ticks;
        c_server_to_client_event_list inside;
        // 50 from the character is inside the hard edge at 60, so the full duration is added.
        inside.push_spawn_emp(near_person, duration, 60.0f, 60.0f);
        applier.apply(logic, inside, host);
        EXPECT_EQ(character().emp_ticks - person_edge, duration);

        // The boat and the character are shared, so their counters return to what they were before
        // this pass.
        battery_emp() = battery_before;
        character().emp_ticks = person_before;
        forget();
    }
}

TEST_F(blast_appliers, master_data_takes_only_its_four_values_and_a_purchase_marks_the_saved_cell)
{
    mm_network_api& net = *session->journey->session;
    dynamic_object_data* record = world().find_player_record(net, net.own_peer_id);
    ASSERT_NE(record, nullptr);
    c_pseudo_data_tile* cell = nullptr;
    for (c_pseudo_data_tile* candidate : world().tile_layout.all_cells)
        // A cell away from both axes: its saved value is not the default.
        if (!candidate->purchased && candidate->x != 0 && candidate->z != 0)
        {
            cell = candidate;
            break;
        }
    // The rest of the test needs a cell that can still be bought, so finding none ends it here.
    ASSERT_NE(cell, nullptr);
    const uint32_t purchased_count = world().tile_layout.purchased_cells.size();
    const std::string saved_before = saved_purchases();
    // The saved list with the cell bought.
    world().tile_layout.purchased_cells.push_back({cell->x, cell->z});
    const std::string saved_with_cell = saved_purchases();
    // The cell was added just to produce the expected text; it is taken out again so that the
    // event itself has to add it.
    session_list_truncate(world().tile_layout.purchased_cells, purchased_count);
    for (const bool host : {true, false})
    {
        SCOPED_TRACE(host ? "host" : "client");
        session_event_applier applier(*session);
        c_game_state_logic logic(&world());
        c_server_to_client_event_list list;
        list.push_set_master_data(net.own_peer_id, 2);
        // Sent after the 2, so had 4 been accepted the record would read 4 and not 2.
        list.push_set_master_data(net.own_peer_id, 4);
        // No player has this peer id.
        list.push_set_master_data(0xFFF0u, 1);
        list.push_purchase_island(cell->x, cell->z);
        // A cell that holds no tile.
        list.push_purchase_island(100000, 100000);
        applier.apply(logic, list, host);
        EXPECT_EQ(record->master_data, 2u);
        EXPECT_TRUE(cell->purchased);
        // Grows by exactly one: the purchase at 100000, 100000 finds no cell and adds nothing.
        ASSERT_EQ(world().tile_layout.purchased_cells.size(), purchased_count + 1);

        // Guards the next check: if purchases never reached the saved text, the two texts would
        // match without proving anything.
        EXPECT_NE(saved_purchases(), saved_before);
        EXPECT_EQ(saved_purchases(), saved_with_cell);

        // The record, the flag and the list are all reset, because the client pass has to buy the
        // same cell again.
        record->master_data = 0;
        cell->purchased = false;
        session_list_truncate(world().tile_layout.purchased_cells, purchased_count);
    }
}

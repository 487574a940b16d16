/*
 * Applies spawn, sync, damage and despawn events for schools of fish to the shared session world
 * and checks the schools, their ids and the blood effects. Ids come from a running counter in the
 * world, so the fixture remembers the next id and the tests address their schools relative to it.
 * Removing the added schools and setting the counter back makes the next run number its schools
 * the same way. Most checks run once as host and once as client with the same expected values.
 */
#include "engine/net/events/server_to_client_events_creature.h"
#include "game/world/creatures/fish_types.h"
#include "game/world/effects/c_particle_emitter.h"
#include "game/world/scene/c_scene.h"

#include "support/session_event_appliers.h"
#include "support/session_world.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <string>
#include <vector>

// The fish appliers on the start island's waters, as the host and as a client apply the
// host's list: the same schools, numbered alike, hit and removed alike.

namespace
{

// The table's first species. The spawn test uses fish_type_count as a species that does not exist.
constexpr uint32_t fish_test_species = 0;

class fish_appliers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        session = &test_session_world::shared();
        ASSERT_TRUE(session->awake) << "the character or the boat never woke";
        // The counter holds the id the next school will get, so this is the id of the first school
        // a test spawns.
        first_id = world().wildlife.fish_uid;
        fish_count = world().wildlife.fish.size();
        emitter_count = world().particles.emitters.size();
        blood_level = session->journey->application.graphics.blood_level;
        const mm_vec3_f64 spawn = session->journey->spawn_position;
        // Offset by 40 from the spawn point along both axes and 4 below height zero, to be in the
        // water.
        at = {spawn.x + 40.0, -4.0, spawn.z + 40.0};
    }

    // Also called through forget_fish between runs, so it must leave the world exactly as SetUp
    // found it and bear being called repeatedly.
    void TearDown() override
    {
        // The schools of this test go, and the next school gets the id it would have had.
        while (world().wildlife.fish.size() > fish_count)
            world().wildlife.remove_fish(world().physics,
                                         world().wildlife.fish.get(world().wildlife.fish.size() - 1)->uid);
        // Only after the removals: with the counter set back while those schools still lived, new
        // ones would get ids already in use.
        world().wildlife.fish_uid = first_id;
        session_list_truncate(world().particles.emitters, emitter_count);
        session->journey->application.graphics.blood_level = blood_level;
    }

    c_scene& world() const { return session->world(); }

    // One school at `at`, spawned as the host or a client spawns it; null when none came.
    wildlife_fish* spawn_school(session_event_applier& applier, c_game_state_logic& logic, bool host)
    {
        // The lookup by first_id finds the new school only if it is the first since SetUp or
        // forget_fish. After an earlier spawn it would return that older school instead.
        c_server_to_client_event_list spawn;
        spawn.push_spawn_fish(fish_test_species, at, {0.0f, 0.0f, 1.0f}, 1.0f);
        applier.apply(logic, spawn, host);
        return world().wildlife.find_fish(first_id);
    }

    // Puts back the schools between the host's and the client's run.
    void forget_fish() { TearDown(); }

    // The effect type of the emitters added since the test began.
    std::vector<const c_particle_effect_definition*> new_emitters() const
    {
        // Kept in the order of the list, so comparing with a one-element vector checks both the
        // kind of effect and that there is just one.
        std::vector<const c_particle_effect_definition*> out;
        for (uint32_t i = emitter_count; i < world().particles.emitters.size(); ++i)
            out.push_back(static_cast<c_particle_emitter*>(world().particles.emitters.get(i).get())->definition);
        return out;
    }

    const c_particle_effect_definition* effect(e_particle_effect_type type) const
    {
        // Emitters point into this same table, so effects can be compared by address.
        return &world().particles.definitions[type];
    }

    test_session_world* session = nullptr;
    uint32_t first_id = 0;
    uint32_t fish_count = 0;
    uint32_t emitter_count = 0;
    int32_t blood_level = 0;
    mm_vec3_f64 at;
};

} // namespace

// Five events in one list: two good spawns, two that must be refused, and a despawn of the first
// school. The despawn finds its target because the list is applied in order.
TEST_F(fish_appliers, schools_are_numbered_in_arrival_order_and_a_despawn_leaves_the_others)
{
    for (const bool host : {true, false})
    {
        SCOPED_TRACE(host ? "host" : "client");
        session_event_applier applier(*session);
        c_game_state_logic logic(&world());
        c_server_to_client_event_list list;
        list.push_spawn_fish(fish_test_species, at, {0.0f, 0.0f, 1.0f}, 1.5f);
        list.push_spawn_fish(fish_test_species, {at.x + 5.0, at.y, at.z}, {1.0f, 0.0f, 0.0f}, 1.0f);
        // A species the table lacks and a school at no place make none.
        list.push_spawn_fish(fish_type_count, at, {0.0f, 0.0f, 1.0f}, 1.0f);
        list.push_spawn_fish(fish_test_species, {std::nan(""), at.y, at.z}, {0.0f, 0.0f, 1.0f}, 1.0f);
        list.push_despawn_fish(first_id);
        applier.apply(logic, list, host);

        EXPECT_EQ(world().wildlife.find_fish(first_id), nullptr);
        const wildlife_fish* second = world().wildlife.find_fish(first_id + 1);
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(world().wildlife.fish.size(), fish_count + 1);
        // Two ids used, not four: a refused spawn must not advance the counter, or the numbering
        // would drift from the order in which schools arrive.
        EXPECT_EQ(world().wildlife.fish_uid, first_id + 2);
        EXPECT_EQ(second->species, int32_t(fish_test_species));
        EXPECT_EQ(second->position().x, at.x + 5.0);
        EXPECT_EQ(second->target_heading.x, 1.0f);
        forget_fish();
    }
}

// The sync names the state the school is already in. Swim power and its blend must survive, while
// heading, turn factor and timers are taken from the event.
TEST_F(fish_appliers, a_sync_of_the_same_state_keeps_the_swim_and_takes_the_rest)
{
    for (const bool host : {true, false})
    {
        SCOPED_TRACE(host ? "host" : "client");
        session_event_applier applier(*session);
        c_game_state_logic logic(&world());
        wildlife_fish* fish = spawn_school(applier, logic, host);
        ASSERT_NE(fish, nullptr);
        fish->set_state(fish_state_fleeing, true);
        // Part way through its blend: a forced switch would restart it.
        fish->swim_power = 1.5f;
        fish->swim_power_blend.step = 7.0f;
        // Copied after the values above are set, as the reference for an untouched blend.
        const c_math_blend_value<float> blend = fish->swim_power_blend;

        c_server_to_client_event_list list;
        auto* sync = new c_server_to_client_event_sync_fish();
        sync->fish_id = first_id;
        sync->behaviour_state = fish_state_fleeing;
        // The event's value fields are 32-bit words that carry the bits of a float. Nothing is
        // rounded on the way, so the checks below can ask for exact equality.
        sync->value_a = std::bit_cast<uint32_t>(0.01f);
        sync->value_b = std::bit_cast<uint32_t>(0.25f);
        sync->vector = {0.0f, 1.0f, 0.0f};
        // The largest unsigned 16-bit value. Read as a signed 16-bit number it would arrive as -1.
        sync->values[0] = 65535;
        sync->values[1] = 12;
        sync->values[2] = 7;
        list.push(sync);
        applier.apply(logic, list, host);

        EXPECT_EQ(fish->swim_power, 1.5f);
        EXPECT_EQ(fish->swim_power_blend.step, blend.step);
        EXPECT_EQ(fish->swim_power_blend.target, blend.target);
        EXPECT_EQ(fish->turn_factor, 0.01f);
        EXPECT_EQ(fish->door_stuck, 0.25f);
        EXPECT_EQ(fish->target_heading.y, 1.0f);
        EXPECT_EQ(fish->scare_timer, 65535);
        EXPECT_EQ(fish->jump_timer, 12);
        EXPECT_EQ(fish->out_of_water_timer, 7);
        forget_fish();
    }
}

// The blood shown depends on damage, lethality, submersion and the graphics setting; the death of
// the school does not. Even the light hit of 10, which shows nothing, leaves it dead.
TEST_F(fish_appliers, a_hit_shows_the_blood_of_its_kind_and_the_school_dies)
{
    struct hit_case
    {
        const char* name;
        float damage;
        bool lethal;
        // 0 stands for a school in the air, 1 for one under water.
        float submersion;
        int32_t blood_level;
        // -1: no blood.
        int32_t effect;
    };
    // Blood level 0 shows the effects and 2 hides them. The last two rows repeat the hits of 50
    // from rows two and three with the setting at 2, so only the setting can account for the
    // missing blood.
    const hit_case cases[] = {
        {"light hit", 10.0f, false, 0.0f, 0, -1},
        {"in the air", 50.0f, false, 0.0f, 0, particle_effect_player_blood},
        {"lethal in the air", 50.0f, true, 0.0f, 0, particle_effect_player_blood_splash},
        {"under water", 30.0f, false, 1.0f, 0, particle_effect_player_blood_splash_underwater},
        {"blood off", 50.0f, false, 0.0f, 2, -1},
        {"lethal with blood off", 50.0f, true, 0.0f, 2, -1},
    };
    for (const hit_case& c : cases)
        for (const bool host : {true, false})
        {
            SCOPED_TRACE(std::string(c.name) + (host ? " on the host" : " on a client"));
            session_event_applier applier(*session);
            c_game_state_logic logic(&world());
            wildlife_fish* fish = spawn_school(applier, logic, host);
            ASSERT_NE(fish, nullptr);
            // Set directly on the school before the hit is applied, so the case does not depend on
            // where the school was spawned.
            fish->submersion = c.submersion;
            session->journey->application.graphics.blood_level = c.blood_level;

            c_server_to_client_event_list list;
            list.push_damage_fish(first_id, c.damage, c.lethal, {0.0f, 0.1f, 0.0f}, {0.0f, 0.0f, 0.0f});
            applier.apply(logic, list, host);

            if (c.effect < 0)
                EXPECT_TRUE(new_emitters().empty());
            else
                EXPECT_EQ(new_emitters(), std::vector{effect(e_particle_effect_type(c.effect))});
            // A lethal hit removes the school, so the pointer from the spawn may no longer be used
            // and the check goes by id. Otherwise the school stays in the list, dead and without
            // swim power.
            if (c.lethal)
                EXPECT_EQ(world().wildlife.find_fish(first_id), nullptr);
            else
            {
                EXPECT_EQ(fish->state, fish_state_dead);
                EXPECT_EQ(fish->swim_power, 0.0f);
                EXPECT_EQ(fish->swim_power_blend.target, 0.0f);
            }
            // Gives the next case a fresh school under the same id and puts the blood level back.
            forget_fish();
        }
}

// Both events are marked lethal, so if either were applied to the one school here, it would be
// gone.
TEST_F(fish_appliers, a_hit_for_a_missing_school_or_of_no_number_changes_nothing)
{
    session_event_applier applier(*session);
    c_game_state_logic logic(&world());
    ASSERT_NE(spawn_school(applier, logic, false), nullptr);
    c_server_to_client_event_list list;
    // Only one school was spawned, so this id is the next free one and belongs to none.
    list.push_damage_fish(first_id + 1, 50.0f, true, {}, {});
    list.push_damage_fish(first_id, std::nanf(""), true, {}, {});
    applier.apply(logic, list, false);
    const wildlife_fish* fish = world().wildlife.find_fish(first_id);
    ASSERT_NE(fish, nullptr);
    // Still in its swimming state, not merely present: a non-lethal hit would have kept the school
    // but marked it dead.
    EXPECT_EQ(fish->state, fish_state_swimming);
    EXPECT_TRUE(new_emitters().empty());
}

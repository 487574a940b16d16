/*
 * Runs session ticks one at a time on a single shared creature and checks what they leave in its
 * behaviour state, its object record, the requests sent and the peers' updates. The fixture saves
 * the parts of the shared world it touches. A test then sets up a situation, picks a clock tick on
 * or off the creature's perception turn, ticks and reads the result. The world outlives the test,
 * so whatever the fixture does not save, such as another character's place, a fire or an added
 * object, has to be put back by the test itself.
 */
#include "engine/net/events/server_to_client_events_creature.h"
#include "engine/net/requests/client_to_server_requests_character.h"
#include "game/session/ai/creature_tick.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/components/seat/c_scene_vehicle_component_seat.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/creatures/c_scene_object_creature.h"
#include "game/world/dynamic/dynamic_object_instance.h"
#include "game/world/scene/c_scene.h"
#include "game/world/trees/tree_cell.h"

#include "support/host_flag.h"
#include "support/recording_script_dispatch.h"
#include "support/session_applier_rig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

// The land creatures' session rules on the shared world's hostile creature, beside the
// start island's own player.

namespace
{

// The accessors follow the rig's pointers without a check, so they may be used only once SetUp has
// found the targets live. They look the creature up anew on each call instead of keeping a pointer
// to it.
class creature_rules : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here leaves SetUp before anything is saved, which is why TearDown asks
        // the same question first.
        ASSERT_TRUE(rig.targets.live()) << "the targets never came live";
        kept_ticks = world().clock.total_ticks;
        kept_health = record().pseudo_health;
        kept_other_health = rig.targets.other()->pseudo_health;
        // State 0 and an empty look_record give the tests a common start. A look_record that is
        // filled later is the sign that a perception turn ran.
        creature().set_behaviour_state(0);
        creature().look_record = nullptr;
        kept_kind = creature().type_info;
        kept_at = creature().transform;
        kept_record_at = record().transform;
        kept_ticks_left = record().pseudo_incapacitated_ticks;
        // The tests look for events in current_update, and events_of_kind reads it without a null
        // check, so each joined peer gets an update before the first tick.
        for (c_network_peer* peer : session().joined_peers)
            peer->current_update = peer->outgoing_batched.push_server_to_client_update(3000000, 0);
        rig.sent().clear();
        // Every survival update covers one tick of a second's sixtieth.
        if (session().network_tick > 0)
            rig.logic.last_tick = session().network_tick - 1;
    }
    void TearDown() override
    {
        // GoogleTest calls TearDown even after a failed SetUp. Without this return, kept values
        // that were never filled in would be written into the shared world.
        if (!rig.targets.live())
            return;
        world().clock.total_ticks = kept_ticks;
        record().pseudo_health = kept_health;
        rig.targets.other()->pseudo_health = kept_other_health;
        creature().set_behaviour_state(0);
        creature().look_record = nullptr;
        creature().previous_health = kept_health;
        // A test may have killed the creature, so the flag is worked out again from the restored
        // health and not left as the last tick set it.
        creature().is_alive = kept_health > 0.0f;
        creature().hit_damage = 0.0f;
        creature().type_info = kept_kind;
        creature().transform = kept_at;
        creature().set_target_id(c_scene_object_creature::no_id);
        creature().chase_object_id = c_scene_object_creature::no_id;
        creature().chase_object = nullptr;
        record().transform = kept_record_at;
        record().pseudo_incapacitated_ticks = kept_ticks_left;
        // Healing still waiting in the record would go on raising the health during the next test.
        record().pseudo_health_factor = 0.0f;
        character().trail_marker = follow_trail_marker{};
        // The updates belong to this test, so the peers must not go on pointing at them once it
        // ends.
        for (c_network_peer* peer : session().joined_peers)
            peer->current_update = nullptr;
        rig.sent().clear();
    }

    c_scene& world() const { return rig.world(); }
    mm_network_api& session() const { return *rig.targets.session.journey->session; }
    dynamic_object_data& record() const { return *rig.targets.creature(); }
    c_scene_object_creature& creature() const { return *record().instance->creature; }
    c_scene_object_character& character() const { return *rig.targets.own()->instance->character; }

    // A tick that is not the creature's perception turn.
    void tick_between_turns()
    {
        // Flipping the lowest bit makes the low six bits differ from the id's, and those bits
        // decide the turn. For an id of 69 the tick is 68: 68 & 63 is 4, while the turn needs 5.
        world().clock.total_ticks = creature().object_id ^ 1u;
        creature_tick(rig.logic, session(), creature());
    }

    // Counts over the joined peers together, so one event sent to two peers counts as two.
    uint32_t events_of_kind(uint32_t kind) const
    {
        uint32_t n = 0;
        for (c_network_peer* peer : session().joined_peers)
            for (const c_server_to_client_event* event : peer->current_update->events.events)
                n += event->kind == kind ? 1 : 0;
        return n;
    }

    // The first kind of the table with every flag of `wanted` and none of `unwanted`.
    static creature_type_info* kind_with(uint32_t wanted, uint32_t unwanted)
    {
        // Searching by flags keeps fixed kind numbers out of the tests. A `wanted` of 0 accepts
        // the first row that has none of the unwanted flags. Null means that no row fits, so the
        // callers assert on the result before they tick.
        for (int32_t kind = 0; kind < creature_type_count; ++kind)
        {
            creature_type_info* row = creature_types_get(kind);
            if (row != nullptr && (row->flags & wanted) == wanted && (row->flags & unwanted) == 0)
                return row;
        }
        return nullptr;
    }

    // The creature stands at a point of whole metres near where it was, so that distances
    // to it come out exact.
    mm_vec3_f64 stand_on_whole_metres()
    {
        // `at` refers into the creature's transform, so the assignment below moves the creature,
        // while the caller gets a copy of the point. Rounding goes downwards for negative values
        // too: 12.7 becomes 12 and -3.2 becomes -4.
        mm_vec3_f64& at = math_mat4_f64_translation(creature().transform);
        at = {std::floor(at.x), std::floor(at.y), std::floor(at.z)};
        return at;
    }
    void stand_at(const mm_vec3_f64& at) { math_mat4_f64_translation(creature().transform) = at; }

    // A perception turn, which is also a turn of the survivor search.
    void tick_on_turn()
    {
        // A tick equal to the id matches it in the low six bits, whatever the id is.
        world().clock.total_ticks = creature().object_id;
        creature_tick(rig.logic, session(), creature());
    }

    // Health after one update on a perception turn or between turns, from 80.
    float health_after_one_tick(bool turn)
    {
        // Both healths start level at 80, so nothing carries over from an earlier call. Hit
        // damage, waiting healing, seat and position are not reset here and act as the caller left
        // them.
        record().pseudo_health = 80.0f;
        creature().previous_health = 80.0f;
        if (turn)
            tick_on_turn();
        else
            tick_between_turns();
        return record().pseudo_health;
    }

    // A seconds' worth of health at the rate, as one tick applies it.
    float per_tick(float rate) const { return rate * float(world().clock.get_rate()) / 60.0f; }

    session_applier_rig rig;
    creature_type_info* kept_kind = nullptr;
    mm_mat4_f64 kept_at;
    mm_mat4_f64 kept_record_at;
    int32_t kept_ticks_left = 0;
    uint32_t kept_ticks = 0;
    float kept_health = 0.0f;
    float kept_other_health = 0.0f;
};

} // namespace

TEST_F(creature_rules, a_creature_perceives_on_one_tick_in_64_chosen_by_its_id)
{
    std::vector<uint32_t> turns;
    // Sixty-four ticks in a row show each value of the low six bits exactly once. 1000 & 63 is 40,
    // so an id whose low bits are 5 gets its turn at tick 1029.
    for (uint32_t tick = 1000; tick < 1064; ++tick)
    {
        // Emptied before each tick, so a record found afterwards was put there by that very tick.
        creature().look_record = nullptr;
        world().clock.total_ticks = tick;
        creature_tick(rig.logic, session(), creature());
        if (creature().look_record != nullptr)
            turns.push_back(tick);
    }
    ASSERT_EQ(turns.size(), 1u) << "the player stands within 20 m";
    EXPECT_EQ(turns[0] & 63u, creature().object_id & 63u) << "another id's low bits give another tick";
}

TEST_F(creature_rules, a_hunter_whose_target_died_stands_down_with_patience_1_or_2)
{
    // Both starting levels lie outside 1 to 2, so the range check passes only if the tick wrote a
    // new level: 0 has to rise and 7 has to fall.
    for (int32_t patience : {0, 7})
    {
        SCOPED_TRACE(patience);
        creature().set_behaviour_state(10);
        creature().alert_level = patience;
        creature().target_id = rig.targets.other()->id;
        // A health of 0 is what makes the target count as dead. The tick that follows is off the
        // perception turn, so standing down must not wait for one.
        rig.targets.other()->pseudo_health = 0.0f;
        tick_between_turns();
        EXPECT_EQ(creature().state, 9);
        EXPECT_GE(creature().alert_level, 1);
        EXPECT_LE(creature().alert_level, 2);
    }
}

TEST_F(creature_rules, a_follower_lays_a_trail_and_a_marker_on_a_missing_body_gives_no_point)
{
    creature().set_behaviour_state(4);
    creature().target_id = rig.targets.own()->id;
    follow_trail_marker& marker = character().trail_marker;
    marker.pending = true;
    // This id stands for a vehicle that cannot be found. The marker still has to be used up, but
    // without a body there is no place to turn into a path point, so the path stays empty.
    marker.vehicle_id = 0x7ffffff0u;
    marker.body_index = 0;
    tick_between_turns();
    EXPECT_TRUE(marker.consumed);
    EXPECT_EQ(creature().path.size(), 0u);

    // With the marker back at its defaults, the trail is laid from where the player stands.
    marker = follow_trail_marker{};
    tick_between_turns();
    ASSERT_EQ(creature().path.size(), 1u) << "the player stands on the island";
    EXPECT_EQ(creature().path.get(0).kind, 0u);
    // The player has not moved since the last point was laid, so a second tick must leave the path
    // at one point.
    tick_between_turns();
    EXPECT_EQ(creature().path.size(), 1u) << "no new point before the player moved 0.25 m";
}

TEST_F(creature_rules, the_host_hurts_a_creature_and_tells_the_peers_while_a_client_changes_nothing)
{
    creature().previous_health = record().pseudo_health;
    {
        // The client part has to come first. Its tick must leave the waiting damage of -5 alone,
        // because the host's tick further down applies that same value without its being set
        // again.
        host_flag client(false);
        creature().hit_damage = -5.0f;
        // This is a perception turn, so the check that a client changes nothing covers the work of
        // that turn as well.
        world().clock.total_ticks = creature().object_id;
        creature_tick(rig.logic, session(), creature());
        EXPECT_EQ(record().pseudo_health, kept_health);
        EXPECT_EQ(creature().state, 0);
        EXPECT_TRUE(rig.sent().empty());
        EXPECT_EQ(events_of_kind(c_server_to_client_event_sync_creature_state::event_kind), 0u);
    }
    tick_between_turns();
    // Damage is signed and is added to the health, so -5 takes 5 off. It must read 0 afterwards,
    // or the same hit would count again on the next tick.
    EXPECT_FLOAT_EQ(record().pseudo_health, kept_health - 5.0f);
    EXPECT_EQ(creature().state, 7) << "a creature of the living is hurt";
    EXPECT_EQ(creature().hit_damage, 0.0f);
}

TEST_F(creature_rules, a_survivor_between_10_and_200_m_is_sought)
{
    // A kind that is also shy, hostile or undead could react in another way on the same turn, so
    // the row must have none of those flags.
    creature().type_info = kind_with(creature_flag_greets_players, creature_flag_shy | creature_flag_very_shy |
                                                                       creature_flag_hostile | creature_flag_zombie);
    ASSERT_NE(creature().type_info, nullptr);
    dynamic_object_data& survivor = *rig.targets.npc();
    ASSERT_EQ(survivor.char_type, 1);
    // TearDown does not restore the survivor, so its record is saved here. The asserts stand
    // before the first change and the loop uses only EXPECT, so the restoring lines at the end are
    // reached.
    const mm_mat4_f64 kept_survivor_at = survivor.transform;
    const bool kept_discovered = survivor.survivor_discovered;
    survivor.survivor_discovered = false;
    const mm_vec3_f64 at = stand_on_whole_metres();
    // Both limits are outside the range: exactly 10 m and exactly 200 m start no search, while 50
    // m does. The limits can be hit exactly because the creature stands on whole metres.
    for (const auto& [metres, sought] : std::vector<std::pair<double, bool>>{{10.0, false}, {50.0, true}, {200.0, false}})
    {
        SCOPED_TRACE(metres);
        // Without this reset the pass at 200 m would still see the state and target that the pass
        // at 50 m left behind.
        creature().set_behaviour_state(0);
        creature().set_target_id(c_scene_object_creature::no_id);
        math_mat4_f64_translation(survivor.transform) = {at.x + metres, at.y, at.z};
        tick_on_turn();
        EXPECT_EQ(creature().state, sought ? 5 : 0);
        EXPECT_EQ(creature().target_id == survivor.id, sought);
    }
    survivor.transform = kept_survivor_at;
    survivor.survivor_discovered = kept_discovered;
}

TEST_F(creature_rules, a_shy_creature_flees_straight_away_from_the_nearest_character_in_its_reach)
{
    dynamic_object_data* own = rig.targets.own();
    dynamic_object_data* npc = rig.targets.npc();
    dynamic_object_data* other = rig.targets.other();
    const mm_mat4_f64 kept_own = own->transform, kept_npc = npc->transform, kept_other = other->transform;
    const uint32_t never = creature_flag_greets_players | creature_flag_chases_items | creature_flag_hostile |
                           creature_flag_zombie;
    const mm_vec3_f64 at = stand_on_whole_metres();
    // Puts a character at an offset from the creature by changing the position in its record; the
    // rotation stays.
    const auto place = [&at](dynamic_object_data& record, const mm_vec3_f64& offset) {
        math_mat4_f64_translation(record.transform) = {at.x + offset.x, at.y + offset.y, at.z + offset.z};
    };
    // One case: two characters' offsets from the creature and the outcome. `fled_from` repeats the
    // offset of the one it must run from and counts only when `flees` is set.
    struct row
    {
        uint32_t shyness;
        mm_vec3_f64 own_offset;
        mm_vec3_f64 npc_offset;
        bool flees;
        mm_vec3_f64 fled_from;
    };
    // The offset (3, 0, -4) is 5 m away and sets a shy creature running, while 20 m is already out
    // of its reach. A very shy one runs from (-6, 0, 8) at 10 m and not from (30, 2, 40) at about
    // 50 m, whichever of the two characters stands there. It stays put when the nearest is at 100
    // m.
    for (const row& r : {row{creature_flag_shy, {3, 0, -4}, {0, 0, 60}, true, {3, 0, -4}},
                        row{creature_flag_shy, {0, 0, 20}, {0, 0, 60}, false, {}},
                        row{creature_flag_very_shy, {30, 2, 40}, {-6, 0, 8}, true, {-6, 0, 8}},
                        row{creature_flag_very_shy, {-6, 0, 8}, {30, 2, 40}, true, {-6, 0, 8}},
                        row{creature_flag_very_shy, {0, 0, 150}, {100, 0, 0}, false, {}}})
    {
        SCOPED_TRACE(testing::Message() << "shyness " << r.shyness << " own at " << r.own_offset.x << ","
                                        << r.own_offset.y << "," << r.own_offset.z);
        // The exclusive or leaves the shyness flag that is not wanted: for shy it gives very shy,
        // and the other way round. The chosen kind therefore has exactly one of the two.
        creature().type_info = kind_with(r.shyness, never | ((creature_flag_shy | creature_flag_very_shy) ^ r.shyness));
        ASSERT_NE(creature().type_info, nullptr);
        creature().set_behaviour_state(0);
        // The aim starts at the creature's own place, so the rows without flight can show that the
        // tick left it alone.
        creature().target_position = at;
        place(*own, r.own_offset);
        place(*npc, r.npc_offset);
        // The third character goes 5 km away so that it cannot be the nearest.
        place(*other, {5000.0, 0.0, 0.0});
        tick_on_turn();
        EXPECT_EQ(creature().state, r.flees ? 6 : 0);
        // The aim is the creature's place minus 100 times the offset. Fleeing from (3, 0, -4) it
        // lies at (-300, 0, 400) from the creature, which is 500 m in the opposite direction.
        const mm_vec3_f64 aim = r.flees ? mm_vec3_f64{at.x - 100.0 * r.fled_from.x, at.y - 100.0 * r.fled_from.y,
                                                      at.z - 100.0 * r.fled_from.z}
                                        : at;
        EXPECT_DOUBLE_EQ(creature().target_position.x, aim.x);
        EXPECT_DOUBLE_EQ(creature().target_position.y, aim.y);
        EXPECT_DOUBLE_EQ(creature().target_position.z, aim.z);
    }
    own->transform = kept_own;
    npc->transform = kept_npc;
    other->transform = kept_other;
}

TEST_F(creature_rules, a_fetcher_asks_once_for_a_free_item_0_9_m_away_then_follows_or_idles)
{
    creature().type_info = kind_with(creature_flag_chases_items, creature_flag_shy | creature_flag_very_shy |
                                                                     creature_flag_hostile | creature_flag_zombie);
    ASSERT_NE(creature().type_info, nullptr);
    c_scene& w = world();
    const mm_vec3_f64 at = stand_on_whole_metres();
    mm_mat4_f64 placed;
    math_mat4_f64_translation(placed) = {at.x + 0.9, at.y, at.z};
    dynamic_object_data* glowstick = w.dynamic_objects.add_object(placed, dynamic_object_type_glowstick);
    ASSERT_NE(glowstick, nullptr);
    // The new record is made live by hand with the rig's file system and resources, so that it has
    // an instance at once. The queued physics events are applied before the creature ticks beside
    // it.
    w.dynamic_objects.unregister_object(glowstick);
    w.dynamic_objects.make_live(glowstick, w.object_instantiation_context(&rig.targets.session.platform.file_system,
                                                                         &rig.targets.session.journey->resources,
                                                                         &w.tick_players));
    w.physics.apply_queued_events();
    ASSERT_NE(glowstick->instance, nullptr);

    for (const bool following : {false, true})
    {
        SCOPED_TRACE(following);
        creature().set_behaviour_state(0);
        creature().set_target_id(following ? rig.targets.own()->id : c_scene_object_creature::no_id);
        rig.sent().clear();
        // The request is expected once over these two ticks together, so the tick after the asking
        // one must not repeat it.
        tick_on_turn();
        tick_between_turns();
        uint32_t asked = 0;
        for (const c_client_to_server_request* request : rig.sent())
            if (request->kind == c_client_to_server_request_pickup_movable_object::request_kind)
            {
                // The cast holds because the request's kind was compared just before. The creature
                // sends its own object id in the field for the character.
                const auto& pickup = *static_cast<const c_client_to_server_request_pickup_movable_object*>(request);
                EXPECT_EQ(pickup.character_id, creature().object_id);
                EXPECT_EQ(pickup.object_id, glowstick->id);
                EXPECT_TRUE(pickup.is_holding);
                ++asked;
            }
        EXPECT_EQ(asked, 1u);
        // Both passes start in state 0, so the 4 of the following pass is the ticks' doing: with a
        // target the creature goes after it, without one it idles.
        EXPECT_EQ(creature().state, following ? 4 : 0);
    }
    rig.sent().clear();
    // Left in the shared world, the item would lie in the creature's reach during later tests.
    w.dynamic_objects.remove_object(&rig.targets.session.journey->resources, &w.physics, &w.radios, glowstick->id);
    w.physics.apply_queued_events();
}

TEST_F(creature_rules, a_creature_named_in_a_seat_sits_once_its_vehicle_runs_and_the_scripts_hear_it)
{
    // The world hears through this test's scripts until the test ends, however it ends.
    struct listening
    {
        c_scene& world;
        c_script_operators_base* kept;
        c_vehicle_attachment& seat;
        const c_vehicle_attachment kept_seat;
        ~listening()
        {
            world.scripts = kept;
            seat = kept_seat;
        }
    };
    // Declared before the guard, so it is destroyed after it: the world gets its old scripts back
    // while this object still exists.
    test_recording_script_dispatch scripts;
    c_vehicle_attachment& seat = record().attach_state.vehicle_seat;
    // The seat is passed twice, first as the reference to restore and then as a copy of its
    // present value. The guard therefore has to be built before the lines that change the seat and
    // the scripts.
    listening guard{world(), world().scripts, seat, seat};
    world().scripts = &scripts;
    const uint32_t boat = rig.targets.session.journey->boat_id;
    seat.is_attached = true;
    seat.body_index = 0;
    seat.voxel_position = journey_boat_layout::seat_at;

    seat.vehicle_id = 0x7ffffff0u;
    tick_between_turns();
    EXPECT_EQ(creature().seat, nullptr) << "a vehicle that is not running yet";
    EXPECT_TRUE(scripts.calls.empty());

    seat.vehicle_id = boat;
    // The second tick finds the creature already seated and must not report it again.
    tick_between_turns();
    tick_between_turns();
    ASSERT_NE(creature().seat, nullptr);
    ASSERT_EQ(scripts.calls.size(), 1u) << "told once";
    EXPECT_EQ(scripts.calls[0].name, "onCreatureSit");
    ASSERT_GE(scripts.calls[0].values.size(), 2u);
    // The recorded values are doubles, which hold a 32-bit id exactly, so comparing for equality
    // is sound.
    EXPECT_EQ(scripts.calls[0].values[0], double(creature().object_id));
    EXPECT_EQ(scripts.calls[0].values[1], double(boat));

    // Only the record changes here; the creature's own seat pointer follows on the next tick.
    seat = guard.kept_seat;
    tick_between_turns();
    EXPECT_EQ(creature().seat, nullptr) << "the record lets go of the seat";
}

// The authority's survival terms, each on one update of a second's sixtieth.
TEST_F(creature_rules, healing_seats_fires_and_pending_healing_move_the_health)
{
    // The blocks below each clear away their own cause before the next one begins, since two
    // effects at once would add up in a single health reading.
    c_scene& w = world();
    c_scene_vehicle_body& boat = *rig.targets.session.journey->boat_body();

    // A world fire at the creature burns on its perception turns, for the 64 ticks between.
    {
        mm_shared_data<world_fire_source> fire = w.sources.add_fire(w.particles, 2.0f);
        fire.get()->position = math_mat4_f64_translation(creature().transform);
        fire.get()->magnitude = 1.0f;
        fire.get()->lit = 1;
        EXPECT_FLOAT_EQ(health_after_one_tick(false), 80.0f);
        // At a clock rate of 1 this is 20 * 64 / 60, about 21.3, so the health falls from 80 to
        // about 58.7 in one go.
        EXPECT_NEAR(health_after_one_tick(true), 80.0f - per_tick(20.0f * 64.0f), 1e-3f);
        // The test's handle has to be let go before the sweep, which removes only fires that have
        // been released.
        fire = mm_shared_data<world_fire_source>();
        w.sources.remove_released_fires();
    }

    // So do a burning vehicle's cells within 5 voxels, once the creature is by the vehicle.
    {
        c_scene_vehicle_component_base& block = *boat.components.get(0);
        boat.fires.ignite_component(boat.hull, block);
        ASSERT_GT(boat.fires.count(), 0u);
        EXPECT_FLOAT_EQ(health_after_one_tick(true), 80.0f) << "far from the boat";
        stand_at(rig.targets.session.boat_point(block.voxel_position));
        // Only a least harm is asked for: 0.1 a second over 64 ticks, about 0.107 at a clock rate
        // of 1. The last term leaves room for rounding.
        EXPECT_LT(health_after_one_tick(true), 80.0f - per_tick(0.1f * 64.0f) + 1e-4f);
        EXPECT_FLOAT_EQ(health_after_one_tick(false), 80.0f);
        boat.fires.clear();
        creature().transform = kept_at;
    }

    // A forest fire within 60 m hurts only above intensity 0.9.
    {
        tree_cell* cell = nullptr;
        // Tree 0 and its state are both read below, so the cell needs at least one tree and a
        // state for each. A cell that already burns is passed over, since its fire could add harm
        // of its own.
        for (tree_cell* candidate : w.trees.cells)
            if (candidate != nullptr && candidate->trees.size() != 0 &&
                candidate->states.size() == candidate->trees.size() && !candidate->has_burning_trees())
            {
                cell = candidate;
                break;
            }
        ASSERT_NE(cell, nullptr) << "the generated tiles grow trees";
        const uint16_t kept_state = cell->states.get(0);
        const mm_vec3_f64 tree = cell->tree_base(0);
        stand_at({tree.x + 10.0, tree.y, tree.z});
        // Intensity 200 of 255 is below 0.9; 255 is 1, which burns at 20 a second.
        for (const auto& [intensity, harm] : std::vector<std::pair<uint8_t, float>>{{200, 0.0f}, {255, 20.0f}})
        {
            SCOPED_TRACE(int(intensity));
            w.trees.ignite_tree(*cell, 0, intensity, nullptr, nullptr);
            EXPECT_NEAR(health_after_one_tick(true), 80.0f - per_tick(harm * 64.0f), 1e-2f);
            // The tree is put out before the next pass, so that the second intensity starts from
            // an unburnt tree.
            w.trees.extinguish_tree(*cell, 0, -1, nullptr);
        }
        cell->states.get(0) = kept_state;
        creature().transform = kept_at;
    }

    // A healing seat mends the seated and the dying, not the dead; a damaged one does not.
    {
        c_vehicle_attachment& seat = record().attach_state.vehicle_seat;
        const c_vehicle_attachment kept_seat = seat;
        seat = {rig.targets.session.journey->boat_id, 0, journey_boat_layout::seat_at, true};
        tick_between_turns();
        // The seat component can be fetched only after a tick, which turns the attachment in the
        // record into the creature's seat pointer.
        c_scene_vehicle_component_seat* bunk = creature().seat;
        ASSERT_NE(bunk, nullptr);
        // The definition is const to the game. The cast lets the test set a known healing rate,
        // and the old one is put back below because the definition outlives the test.
        auto& definition = const_cast<component_definition&>(*bunk->definition);
        const float kept_heal = definition.seat_health_per_sec;
        definition.seat_health_per_sec = 6.0f;
        // At a clock rate of 1, healing of 6 a second is 0.1 a tick, giving 80.1. The factor of 64
        // is absent because the seat heals between perception turns too.
        EXPECT_NEAR(health_after_one_tick(false), 80.0f + per_tick(6.0f), 1e-4f);
        bunk->damage = 1;
        EXPECT_FLOAT_EQ(health_after_one_tick(false), 80.0f) << "a damaged seat heals nobody";
        bunk->damage = 0;
        definition.seat_health_per_sec = kept_heal;
        seat = kept_seat;
        tick_between_turns();
        EXPECT_EQ(creature().seat, nullptr);
    }

    // Healing given waits in the record and comes in 5 % a tick; a rest below 0.01 goes.
    {
        record().pseudo_health_factor = 10.0f;
        // 5 % of 10 is 0.5, so the health reaches 80.5 and 9.5 goes on waiting.
        EXPECT_NEAR(health_after_one_tick(false), 80.5f, 1e-4f);
        EXPECT_NEAR(record().pseudo_health_factor, 9.5f, 1e-4f);
        // 0.0105 less 5 % is 0.009975, which is under 0.01, so the rest is dropped and does not go
        // on shrinking for ever.
        record().pseudo_health_factor = 0.0105f;
        health_after_one_tick(false);
        EXPECT_EQ(record().pseudo_health_factor, 0.0f);
    }
}

TEST_F(creature_rules, the_undead_are_dead_for_good_at_once_the_living_lie_dying_first)
{
    for (const bool undead : {true, false})
    {
        SCOPED_TRACE(undead);
        creature().type_info = undead ? kind_with(creature_flag_zombie, 0) : kind_with(0, creature_flag_zombie);
        ASSERT_NE(creature().type_info, nullptr);
        record().pseudo_health = 1.0f;
        // Both passes start without a dying count, so the count read afterwards was set by this
        // tick.
        record().pseudo_incapacitated_ticks = dynamic_object_data::incapacitated_ticks_none;
        creature().previous_health = 1.0f;
        // 1 - 2 would give -1, but the health is expected to stop at exactly 0.
        creature().hit_damage = -2.0f;
        tick_between_turns();
        EXPECT_EQ(record().pseudo_health, 0.0f);
        EXPECT_FALSE(creature().is_alive);
        if (undead)
        {
            EXPECT_EQ(record().pseudo_incapacitated_ticks, 0) << "the record reads dead";
        }
        else
        {
            // The health is 0 in both passes, so only this count tells the dying from the dead: 0
            // means dead, while a living kind still has more than 301 ticks left.
            EXPECT_GT(record().pseudo_incapacitated_ticks, 301) << "it lies dying";
        }
    }
}

/*
 * Runs creature_tick on one live creature and checks when it perceives, how it drops a dead
 * target, how it records a followed player's path and who may apply damage. The world is shared
 * between tests, so SetUp keeps the clock and two health values and TearDown writes them back. A
 * test sets the creature's fields, chooses a clock value on or off the perception turn, ticks, and
 * reads the fields again. Events sent to peers are counted in the update batch that SetUp opens
 * for each joined peer.
 */
#include "engine/net/server_to_client_events_creature.h"
#include "game/session/creature_tick.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/creatures/c_scene_object_creature.h"
#include "game/world/scene/c_scene.h"

#include "support/host_flag.h"
#include "support/session_applier_rig.h"

#include <gtest/gtest.h>

#include <vector>

// The land creatures' session rules on the shared world's hostile creature, beside the
// start island's own player.

namespace
{

class creature_rules : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(rig.targets.live()) << "the targets never came live";
        kept_ticks = world().clock.total_ticks;
        kept_health = record().pseudo_health;
        kept_other_health = rig.targets.other()->pseudo_health;
        creature().set_behaviour_state(0);
        creature().look_record = nullptr;
        // Each joined peer needs an open batch before a tick, because events_of_kind reads through
        // current_update without a null check.
        for (c_network_peer* peer : session().joined_peers)
            peer->current_update = peer->outgoing_batched.push_server_to_client_update(3000000, 0);
        rig.sent().clear();
    }
    void TearDown() override
    {
        // gtest still runs TearDown after a fatal assertion in SetUp. Without this check it would
        // reach through missing targets and write back values that were not saved.
        if (!rig.targets.live())
            return;
        world().clock.total_ticks = kept_ticks;
        record().pseudo_health = kept_health;
        rig.targets.other()->pseudo_health = kept_other_health;
        creature().set_behaviour_state(0);
        creature().look_record = nullptr;
        creature().previous_health = kept_health;
        character().trail_marker = follow_trail_marker{};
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
        // Flipping the lowest id bit guarantees that the low six bits differ from the id's. An id
        // of 10 gives tick 11, so the perception turn is missed whatever the id is.
        world().clock.total_ticks = creature().object_id ^ 1u;
        creature_tick(rig.logic, session(), creature());
    }

    uint32_t events_of_kind(uint32_t kind) const
    {
        uint32_t n = 0;
        for (c_network_peer* peer : session().joined_peers)
            for (const c_server_to_client_event* event : peer->current_update->events.events)
                n += event->kind == kind ? 1 : 0;
        return n;
    }

    session_applier_rig rig;
    uint32_t kept_ticks = 0;
    float kept_health = 0.0f;
    float kept_other_health = 0.0f;
};

} // namespace

TEST_F(creature_rules, a_creature_perceives_on_one_tick_in_64_chosen_by_its_id)
{
    std::vector<uint32_t> turns;
    // These 64 consecutive ticks hold each value of the low six bits once. With id bits of 5, for
    // instance, the one match is tick 1029, which is 1024 + 5.
    for (uint32_t tick = 1000; tick < 1064; ++tick)
    {
        // Cleared before each tick, since a record left by an earlier turn would be counted again
        // on the ticks after it.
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
    // The two starting values lie below and above the expected range, so a result of 1 or 2 must
    // have been written by the tick.
    for (int32_t patience : {0, 7})
    {
        SCOPED_TRACE(patience);
        creature().set_behaviour_state(10);
        creature().alert_level = patience;
        creature().target_id = rig.targets.other()->id;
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
    marker.vehicle_id = 0x7ffffff0u;
    marker.body_index = 0;
    tick_between_turns();
    EXPECT_TRUE(marker.consumed);
    EXPECT_EQ(creature().path.size(), 0u);

    // Takes the vehicle reference away, so the single point that follows has to come from where
    // the player stands.
    marker = follow_trail_marker{};
    tick_between_turns();
    ASSERT_EQ(creature().path.size(), 1u) << "the player stands on the island";
    EXPECT_EQ(creature().path.get(0).kind, 0u);
    tick_between_turns();
    EXPECT_EQ(creature().path.size(), 1u) << "no new point before the player moved 0.25 m";
}

TEST_F(creature_rules, the_host_hurts_a_creature_and_tells_the_peers_while_a_client_changes_nothing)
{
    creature().previous_health = record().pseudo_health;
    {
        host_flag client(false);
        creature().hit_damage = -5.0f;
        // A clock equal to the id puts the client's tick on the perception turn, so that turn is
        // also shown to send no state event.
        world().clock.total_ticks = creature().object_id;
        creature_tick(rig.logic, session(), creature());
        EXPECT_EQ(record().pseudo_health, kept_health);
        EXPECT_EQ(creature().state, 0);
        EXPECT_TRUE(rig.sent().empty());
        EXPECT_EQ(events_of_kind(c_server_to_client_event_sync_creature_state::event_kind), 0u);
    }
    // The hit of -5 is still pending here because the client's tick left it alone. The host's tick
    // adds it to the health once and then zeroes it, so a later tick cannot apply the same hit
    // again.
    tick_between_turns();
    EXPECT_FLOAT_EQ(record().pseudo_health, kept_health - 5.0f);
    EXPECT_EQ(creature().state, 7) << "a creature of the living is hurt";
    EXPECT_EQ(creature().hit_damage, 0.0f);
}

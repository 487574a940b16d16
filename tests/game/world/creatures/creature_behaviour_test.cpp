/*
 * Runs creature behaviour tick by tick and checks its state machine: how long a state lasts, what
 * follows it, what the host tells the peers and what a client leaves alone. States are plain
 * numbers: 0 idle, 1 wander, 2 move to a point, 3 chase, 4 follow, 5 greet, 6 and 7 flee, 8
 * petted, 9 alert, 10 attack. behaviour142_creature joins a creature, a scene and two peers' event
 * lists. Its tick() can add events through the sink, which tests read with take() and drop with
 * clear(). host_flag decides for its scope whether the code acts as host or client.
 */
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/objects/movables/c_scene_object_movable.h"
#include "game/world/creatures/c_scene_object_creature.h"
#include "game/world/dynamic/dynamic_object_data.h"

#include "engine/net/events/c_server_to_client_event_list.h"
#include "engine/net/events/server_to_client_events_character.h"
#include "engine/net/events/server_to_client_events_creature.h"
#include "engine/net/transport/c_network_message_sink.h"
#include "engine/physics/mm_physics_scene_object_shapes.h"
#include "engine/render/c_resource_mesh.h"

#include "support/document_text.h"
#include "support/host_flag.h"
#include "support/world_scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace
{

// Two peers' event lists behind the host's sink; events are read back from their bytes.
struct behaviour142_peers
{
    // Two lists, so that a test can read the second peer and see that an event went to more than
    // the first.
    c_server_to_client_event_list lists[2];
    c_network_message_sink sink;

    // The sink keeps the addresses of the two lists, so a copied or moved object would go on
    // filling the lists of the original.
    behaviour142_peers()
    {
        for (c_server_to_client_event_list& list : lists)
            sink.peers.push_back({&list, 0, false});
    }

    // Returns the events of one type in the order sent. Each is written to bytes and read into a
    // new object, so a test sees what a client would read, and a field left out of serialise shows
    // up as a wrong value. The list itself stays as it was: a second take() finds the same events
    // until clear().
    template <class event_t>
    std::vector<std::unique_ptr<event_t>> take(uint32_t peer = 0)
    {
        std::vector<std::unique_ptr<event_t>> found;
        for (c_server_to_client_event* event : lists[peer].events)
            if (dynamic_cast<event_t*>(event) != nullptr)
            {
                const std::vector<uint8_t> bytes = stream_written([&](mm_stream& s) { event->serialise(s); });
                stream_reading in(bytes);
                auto copy = std::make_unique<event_t>();
                copy->serialise(in.stream);
                // Set when reading did not work out, which would leave the copy with values that
                // were not sent.
                EXPECT_FALSE(in.stream.failed);
                found.push_back(std::move(copy));
            }
        return found;
    }

    // Has to run between ticks in tests that count events, or take() would return those of earlier
    // ticks again.
    void clear()
    {
        for (c_server_to_client_event_list& list : lists)
            list.events.clear();
    }
};

// The first kind whose flags hold all of `flags`, with alarm sounds when asked.
int32_t behaviour142_kind(uint32_t flags, bool with_alarm)
{
    for (int32_t kind = 0; kind < creature_type_count; ++kind)
    {
        const creature_type_info* row = creature_types_get(kind);
        // Comparing with the whole mask demands every bit asked for; testing for non-zero would
        // accept a kind with just one of them.
        if ((row->flags & flags) == flags && (!with_alarm || row->sounds_alarm.size() != 0))
            return kind;
    }
    // No kind fits. The value is not a valid table index, so it must not go on to construct a
    // creature that needs a row.
    return -1;
}

// A creature with no bodies (its drive does nothing) at the origin, telling the peers.
struct behaviour142_creature
{
    // The creature is declared last and so destroyed first, while the sink it points to and the
    // scene still exist.
    behaviour142_peers peers;
    world_scene physics;
    c_scene_object_creature creature;

    // previous_state starts equal to state, so the first tick does not count as a change and sends
    // no sync for it. The counters are set to 0 because construct seeds them from the id, which
    // would shift every tick number the tests expect.
    behaviour142_creature(int32_t kind, int32_t state)
    {
        creature.construct(nullptr, math_mat4_f64_make_identity(), kind, 1.0f, 77);
        creature.peers = &peers.sink;
        creature.state = state;
        creature.previous_state = state;
        creature.state_ticks = 0;
        creature.state_counter = 0;
    }

    // Calls update_behaviour alone, not the full update, so the call cooldown is counted down
    // here. That comes first: a cooldown of 1 is 0 by the time the behaviour looks at it.
    void tick()
    {
        if (creature.call_cooldown > 0)
            --creature.call_cooldown;
        creature.update_behaviour(physics);
    }
};

} // namespace

// The counter starts at 0 and first exceeds 300 on tick 301, where it returns to 0, so syncs fall
// on 301, 602 and so on up to 3010: ten within 3100 ticks. A sync is due even when the wanderer
// keeps its target, because the random state has moved on and the client has to continue from the
// same value.
TEST(creature_behaviour, a_wanderer_syncs_each_time_its_counter_passes_300_whether_or_not_it_moves_on)
{
    const host_flag host(true);
    behaviour142_creature rig(28, 1);
    c_scene_object_creature& dog = rig.creature;
    std::vector<uint32_t> sync_ticks;
    uint32_t kept = 0;
    uint32_t moved = 0;
    for (uint32_t tick = 1; tick <= 3100; ++tick)
    {
        const mm_vec3_f64 before = dog.target_position;
        rig.tick();
        const auto syncs = rig.peers.take<c_server_to_client_event_sync_creature_state>(1);
        if (!syncs.empty())
        {
            ASSERT_EQ(syncs.size(), 1u);
            const auto& sync = *syncs[0];
            sync_ticks.push_back(tick);
            EXPECT_EQ(sync.object_id, dog.object_id);
            EXPECT_EQ(sync.value_a, 1u);
            EXPECT_EQ(sync.value_b, dog.state_ticks);
            // This slot carries the state counter, already back at 0 when the event is written.
            EXPECT_EQ(sync.values[0], 0u);
            EXPECT_EQ(sync.values[1], dog.random_state);
            EXPECT_EQ(sync.position.x, dog.target_position.x);
            EXPECT_EQ(sync.position.z, dog.target_position.z);
            (before.x == dog.target_position.x && before.z == dog.target_position.z ? kept : moved) += 1;
        }
        rig.peers.clear();
    }
    ASSERT_EQ(sync_ticks.size(), 10u);
    for (uint32_t i = 0; i < sync_ticks.size(); ++i)
        EXPECT_EQ(sync_ticks[i], 301u * (i + 1));
    // The random sequence follows from the fixed object id, so getting both outcomes within ten
    // syncs is repeatable and not a matter of luck.
    EXPECT_GT(kept, 0u);
    EXPECT_GT(moved, 0u);
    EXPECT_EQ(dog.state, 1);
}

TEST(creature_behaviour, an_alert_level_sends_idle_and_wander_to_alert_which_calms_down_only_after_600_ticks)
{
    const host_flag host(true);
    struct behaviour142_alert_case
    {
        int32_t state;
        int32_t level;
        int32_t level_after;
    };
    // The last row shows that a level of 14 is cut down to 2 on the way into alert, while 1 and 2
    // are kept.
    for (const behaviour142_alert_case& c : {behaviour142_alert_case{0, 1, 1}, {0, 2, 2}, {1, 1, 1}, {1, 2, 2},
                                             {0, 14, 2}})
    {
        behaviour142_creature rig(28, c.state);
        c_scene_object_creature& dog = rig.creature;
        dog.alert_level = c.level;
        rig.tick();
        EXPECT_EQ(dog.state, 9) << c.state << " " << c.level;
        EXPECT_EQ(dog.previous_state, c.state);
        EXPECT_EQ(dog.alert_level, c.level_after);
    }

    behaviour142_creature rig(28, 9);
    c_scene_object_creature& dog = rig.creature;
    dog.alert_level = 1;
    // More than 600 ticks pass, yet the state holds, because the level is still 1. Time alone does
    // not calm the creature.
    for (int i = 0; i < 700; ++i)
        rig.tick();
    EXPECT_EQ(dog.state, 9);
    dog.state_ticks = 0;
    dog.alert_level = 0;
    // After these ticks the count stands at 601, so the 602nd tick is the first to begin with more
    // than 600 and change the state.
    for (int i = 0; i < 601; ++i)
        rig.tick();
    EXPECT_EQ(dog.state, 9);
    rig.tick();
    EXPECT_EQ(dog.state, 0);
}

// The greeting tries its call at ticks 90 and 120; the call cooldown of 40 to 79 ticks that
// the first call sets still holds at 120, so a real greeting calls once.
TEST(creature_behaviour, a_greeting_creature_tries_its_call_at_ticks_90_and_120_only)
{
    const host_flag host(true);
    const int32_t kind = behaviour142_kind(creature_flag_greets_players, true);
    ASSERT_GE(kind, 0);
    c_scene_object_character friend_character(nullptr, 3.0, 0.0, 0.0, 0);
    // The first pass leaves the cooldown alone and shows the real greeting; the second clears it
    // before each tick, so an attempt at 120 is no longer hidden.
    for (const bool waived : {false, true})
    {
        behaviour142_creature rig(kind, 5);
        c_scene_object_creature& greeter = rig.creature;
        greeter.target_character = &friend_character;
        std::vector<uint32_t> call_ticks;
        // Counts from 0 like state_ticks, so the recorded numbers are the state's own tick count
        // at the start of the tick.
        for (uint32_t ticks = 0; ticks < 140; ++ticks)
        {
            // With the cooldown waived every attempt shows.
            if (waived)
                greeter.call_cooldown = 0;
            rig.tick();
            for (const auto& sfx : rig.peers.take<c_server_to_client_event_play_creature_sfx>())
                if (sfx->sound_group == 1)
                {
                    call_ticks.push_back(ticks);
                    EXPECT_LT(sfx->sound_index, greeter.type_info->sounds_alarm.size());
                }
            rig.peers.clear();
            if (ticks < 80)
            {
                // In this first stretch the greeter's target is the friend's own position, so it
                // comes closer before it calls.
                EXPECT_EQ(greeter.target_position.x, 3.0);
            }
        }
        EXPECT_EQ(call_ticks, waived ? (std::vector<uint32_t>{90, 120}) : (std::vector<uint32_t>{90}));
        EXPECT_EQ(greeter.state, 0);
        // The greeting gives up its character when it ends, so idle does not start with a target
        // left over.
        EXPECT_EQ(greeter.target_character, nullptr);
    }
}

// One hit of 5 falls every 30 ticks, so the victim takes 50 in all, and the release comes on tick
// 300 together with the tenth hit.
TEST(creature_behaviour, a_grabbing_kind_hurts_its_victim_ten_times_then_lets_go_and_idles)
{
    const host_flag host(true);
    const int32_t kind = behaviour142_kind(creature_flag_drags_victim, false);
    ASSERT_GE(kind, 0);
    c_scene_object_character victim(nullptr, 1.0, 0.0, 0.0, 0);
    behaviour142_creature rig(kind, 10);
    c_scene_object_creature& biter = rig.creature;
    // Keeps the attack going. At level 0 the creature would fall back to alert before the ten hits
    // are done, as the next test shows.
    biter.alert_level = 10;
    biter.target_id = 42;
    biter.target_character = &victim;
    // Puts the victim in the jaws directly, so the count starts at the first tick and no grab has
    // to succeed before it.
    biter.dragged_object = &victim;
    std::vector<uint32_t> damage_ticks;
    bool let_go = false;
    // Runs 20 ticks past the expected release, so that a late one is still seen and fails on its
    // tick number.
    for (uint32_t tick = 1; tick <= 320 && !let_go; ++tick)
    {
        rig.tick();
        for (const auto& damage : rig.peers.take<c_server_to_client_event_damage_character>())
        {
            EXPECT_EQ(damage->character_id, 42u);
            EXPECT_FLOAT_EQ(damage->amount, 5.0f);
            EXPECT_FALSE(damage->flag_a || damage->flag_b || damage->flag_c);
            EXPECT_FLOAT_EQ(damage->vector_b.y, 1.0f);
            damage_ticks.push_back(tick);
        }
        for (const auto& drag : rig.peers.take<c_server_to_client_event_set_animal_dragging>(1))
        {
            EXPECT_EQ(drag->vehicle_id, 0u);
            EXPECT_FALSE(drag->is_dragging);
            EXPECT_EQ(tick, 300u);
            let_go = true;
        }
        rig.peers.clear();
    }
    ASSERT_EQ(damage_ticks.size(), 10u);
    for (uint32_t i = 0; i < 10; ++i)
        EXPECT_EQ(damage_ticks[i], 30u * (i + 1));
    EXPECT_TRUE(let_go);
    EXPECT_EQ(biter.state, 0);
}

TEST(creature_behaviour, a_held_victim_is_let_go_as_soon_as_the_attack_ends_another_way)
{
    const host_flag host(true);
    const int32_t kind = behaviour142_kind(creature_flag_drags_victim, false);
    c_scene_object_character victim(nullptr, 1.0, 0.0, 0.0, 0);
    behaviour142_creature rig(kind, 10);
    c_scene_object_creature& biter = rig.creature;
    biter.target_character = &victim;
    biter.dragged_object = &victim;
    mm_physics_constraint* joint = reinterpret_cast<mm_physics_constraint*>(&victim);
    biter.drag_joint = joint;
    // The session rules calm it: the attack falls back to alert, and the next tick lets go.
    biter.alert_level = 0;
    rig.tick();
    EXPECT_EQ(biter.state, 9);
    // Drops what the first tick sent, so the single drag event counted below is known to come from
    // the second tick, after the state had changed.
    rig.peers.clear();
    rig.tick();
    const auto drags = rig.peers.take<c_server_to_client_event_set_animal_dragging>();
    ASSERT_EQ(drags.size(), 1u);
    EXPECT_EQ(drags[0]->object_id, biter.object_id);
    EXPECT_FALSE(drags[0]->is_dragging);
    // There is no real joint behind this pointer, so it has to be null before the creature is
    // destroyed.
    biter.drag_joint = nullptr;
}

TEST(creature_behaviour, a_carried_or_seated_creature_only_stops_but_still_calls_and_syncs)
{
    const host_flag host(true);
    c_scene_object_character holder(nullptr, 0.0, 0.0, 0.0, 0);
    for (bool carried : {true, false})
    {
        behaviour142_creature rig(28, 1);
        c_scene_object_creature& dog = rig.creature;
        if (carried)
            dog.carrier = &holder;
        else
            dog.seat = reinterpret_cast<c_scene_vehicle_component_seat*>(&holder);
        // A state that differs from the previous one makes a sync due, which shows that the host
        // still reports while the creature is held.
        dog.previous_state = 0;
        // On a free wanderer this level would lead to alert. Staying in state 1 shows that no
        // decision is taken while it is carried or seated.
        dog.alert_level = 2;
        dog.speed = 3.0f;
        const uint32_t seed = dog.random_state;
        rig.tick();
        EXPECT_EQ(dog.speed, 0.0f);
        EXPECT_EQ(dog.state, 1);
        EXPECT_EQ(dog.state_ticks, 0u);
        EXPECT_EQ(dog.state_counter, 0u);
        // The generator moves on even while the counters stand still, so host and client stay
        // level only if both keep ticking the creature.
        EXPECT_NE(dog.random_state, seed);
        EXPECT_EQ(rig.peers.take<c_server_to_client_event_sync_creature_state>().size(), 1u);
        dog.carrier = nullptr;
        dog.seat = nullptr;
    }
}

TEST(creature_behaviour, a_client_never_changes_a_state_by_itself)
{
    const host_flag host(false);
    for (int32_t state : {0, 1, 2, 5, 6, 7, 8, 9, 10})
    {
        behaviour142_creature rig(28, state);
        c_scene_object_creature& dog = rig.creature;
        // On the host a level of 1 sends idle and wander to alert at once, so it tempts the client
        // into a change it must not make.
        dog.alert_level = state == 9 ? 5 : 1;
        // Already past the host's limits for petting, flight and far flight (151, 301 and 601
        // ticks), so a client that applied them would change on its first tick.
        dog.state_ticks = 1000;
        for (int i = 0; i < 700; ++i)
            rig.tick();
        EXPECT_EQ(dog.state, state);
        // Telling peers is the host's part; a client that sent events too would compete with it.
        EXPECT_TRUE(rig.peers.lists[0].events.empty());
    }
}

// Between syncs the client computes the same counters, random numbers and targets by itself, so
// the comparison after every tick checks that both sides draw the same numbers in the same order.
// The syncs repair what it may not decide alone.
TEST(creature_behaviour, a_client_fed_only_the_hosts_syncs_holds_its_wandering_state_tick_by_tick)
{
    world_scene host_world;
    world_scene client_world;
    // Ground exists in the host's world only, and the client's scene is not stepped. The compared
    // fields must therefore agree although the two bodies move differently.
    mm_physics_scene_object_box* host_ground =
        host_world.create_box({0.0, -0.5, 0.0}, {200.0f, 0.5f, 200.0f}, 0.0f, 0xff, 0xffff, false, false);
    behaviour142_peers peers;
    c_scene_object_creature host_dog;
    c_scene_object_creature client_dog;
    mm_mat4_f64 at = math_mat4_f64_make_identity();
    math_mat4_f64_translation(at) = {0.0, 1.0, 0.0};
    {
        const host_flag host(true);
        host_dog.construct(nullptr, at, 28, 1.0f, 5);
        host_dog.create_physics(host_world);
        host_world.apply_queued_events();
    }
    {
        const host_flag host(false);
        // The same id, 5, gives the client the same random state and counters as the host. With
        // another id the two would differ from the first tick.
        client_dog.construct(nullptr, at, 28, 1.0f, 5);
        client_dog.create_physics(client_world);
        client_world.apply_queued_events();
    }
    host_dog.peers = &peers.sink;
    for (c_scene_object_creature* dog : {&host_dog, &client_dog})
    {
        dog->state = 1;
        dog->previous_state = 1;
    }
    uint32_t syncs_seen = 0;
    for (int tick = 0; tick < 1200; ++tick)
    {
        {
            const host_flag host(true);
            host_dog.update_behaviour(host_world);
            host_world.step();
            host_dog.sync_transform_from_body(host_world);
        }
        {
            const host_flag host(false);
            // The client takes its own tick before it reads the syncs, because these hold the
            // host's values from after the same tick. Applied first, they would be counted on once
            // more and leave the client a tick ahead.
            client_dog.update_behaviour(client_world);
            for (const auto& sync : peers.take<c_server_to_client_event_sync_creature_state>())
            {
                // Unpacks the event's general fields: value_a is the state, value_b its ticks, and
                // the four values are counter, random state, target id and chase id, in that
                // order.
                creature_state_sync values;
                values.state = int32_t(sync->value_a);
                values.state_ticks = sync->value_b;
                values.target_position = sync->position;
                values.state_counter = sync->values[0];
                values.random_state = sync->values[1];
                values.target_id = sync->values[2];
                values.chase_object_id = sync->values[3];
                client_dog.apply_state_sync(values);
                ++syncs_seen;
            }
            peers.clear();
        }
        // Asserted in every round, so the test stops at the first difference and names its tick
        // instead of reporting everything that follows from it.
        ASSERT_EQ(client_dog.state, host_dog.state) << tick;
        ASSERT_EQ(client_dog.state_ticks, host_dog.state_ticks) << tick;
        ASSERT_EQ(client_dog.state_counter, host_dog.state_counter) << tick;
        ASSERT_EQ(client_dog.random_state, host_dog.random_state) << tick;
        ASSERT_EQ(client_dog.target_position.x, host_dog.target_position.x) << tick;
        ASSERT_EQ(client_dog.target_position.z, host_dog.target_position.z) << tick;
    }
    // 1200 ticks hold three full rounds of 301. The counter starts from the id's seed and not from
    // 0, so the check asks for at least three.
    EXPECT_GE(syncs_seen, 3u);
    {
        const host_flag host(true);
        host_dog.destroy_physics(host_world);
        host_world.destroy_box(host_ground);
        host_world.apply_queued_events();
    }
    const host_flag host(false);
    client_dog.destroy_physics(client_world);
    client_world.apply_queued_events();
}

TEST(creature_behaviour, a_bite_needs_the_target_ahead_and_then_waits_60_ticks_for_the_next)
{
    const host_flag host(true);
    // Forward is -z, so the prey at -0.45 is in front of the dog and the one at 0.45 is equally
    // near but behind it.
    for (const double ahead : {-0.45, 0.45})
    {
        behaviour142_creature rig(28, 10);
        c_scene_object_creature& dog = rig.creature;
        math_mat4_f64_translation(dog.transform) = {0.0, 1.0, 0.0};
        dynamic_object_data record;
        c_scene_object_creature prey;
        mm_mat4_f64 at = math_mat4_f64_make_identity();
        math_mat4_f64_translation(at) = {0.0, 1.0, ahead};
        prey.construct(&record, at, 28, 1.0f, 7);
        // What the ray meets: a still box that names the prey's record.
        physics_user_record prey_user;
        prey_user.owner = &record;
        mm_physics_scene_object_box* hide =
            rig.physics.create_box({0.0, 1.0, ahead}, {0.2f, 0.2f, 0.2f}, 0.0f, 0xff, 0xffff, false, false);
        rig.physics.apply_queued_events();
        hide->user_data = &prey_user;
        dog.alert_level = 10;
        // The damage event names its victim by this id, which is why 7 is expected there although
        // the victim is a creature and not a character.
        dog.target_id = 7;
        dog.target_creature = &prey;
        // Just past the wait of 60 ticks, so the first bite is possible on tick 1.
        dog.state_counter = 61;
        std::vector<uint32_t> bite_ticks;
        for (uint32_t tick = 1; tick <= 70; ++tick)
        {
            rig.tick();
            for (const auto& damage : rig.peers.take<c_server_to_client_event_damage_character>())
            {
                EXPECT_EQ(damage->character_id, 7u);
                EXPECT_FLOAT_EQ(damage->amount, 25.0f * dog.type_info->strength);
                bite_ticks.push_back(tick);
            }
            rig.peers.clear();
        }
        // The bite on tick 1 puts the counter back to 0. It reaches 61 on tick 62, the first time
        // it is above 60 again, and a third bite would fall after the 70 ticks watched.
        if (ahead < 0.0)
            EXPECT_EQ(bite_ticks, (std::vector<uint32_t>{1, 62})) << ahead;
        else
            EXPECT_TRUE(bite_ticks.empty()) << ahead;
        EXPECT_EQ(dog.state, 10);
        rig.physics.destroy_box(hide);
        rig.physics.apply_queued_events();
    }
}

// How long each state lasts on the host and what it gives way to, for a creature that cannot
// move (it has no bodies): the state holds for `held` ticks and changes on the next one.
TEST(creature_behaviour, each_state_lasts_its_ticks_and_gives_way_to_the_next)
{
    const host_flag host(true);
    c_scene_object_character owner(nullptr, 20.0, 0.0, 0.0, 0);
    struct behaviour142_end_case
    {
        const char* what;
        int32_t state;
        std::function<void(c_scene_object_creature&)> set_up;
        // Ticks for which the state has to hold. A 0 means that the very first tick already
        // changes it.
        uint32_t held;
        int32_t next;
    };
    // Rows with 1000 ticks and `next` equal to `state` show a state that does not end in the time
    // watched. The point at (2, 2) is about 2.83 m away, inside the 3 m that count as arrived. A
    // flight of 301 ticks ends on the 302nd, the first to begin with a count above 300; petting
    // does the same at 150.
    const behaviour142_end_case cases[] = {
        {"a move to a point 10 m off", 2, [](c_scene_object_creature& c) { c.target_position = {10.0, 0.0, 0.0}; }, 1000,
         2},
        {"a move to a point within 3 m", 2, [](c_scene_object_creature& c) { c.target_position = {2.0, 0.0, 2.0}; }, 0, 0},
        {"a move with the alert at 2", 2,
         [](c_scene_object_creature& c) {
             c.target_position = {10.0, 0.0, 0.0};
             c.alert_level = 2;
         },
         0, 9},
        {"a follow without a path", 4, [&](c_scene_object_creature& c) { c.target_character = &owner; }, 1000, 4},
        {"a follow stuck on its path", 4,
         [&](c_scene_object_creature& c) {
             c.target_character = &owner;
             creature_path_point far;
             far.world_position = {10.0, 0.0, 0.0};
             // A node 10 m away that the creature cannot get nearer to makes it give up after 300
             // ticks. Without a path, as in the row before, it keeps following.
             c.path.push_back(far);
         },
         300, 0},
        {"a flight", 6, [](c_scene_object_creature&) {}, 301, 1},
        {"a far flight", 7, [](c_scene_object_creature&) {}, 601, 1},
        {"petting", 8, [](c_scene_object_creature&) {}, 151, 0},
    };
    for (const behaviour142_end_case& c : cases)
    {
        SCOPED_TRACE(c.what);
        behaviour142_creature rig(28, c.state);
        c_scene_object_creature& dog = rig.creature;
        c.set_up(dog);
        // Asserted tick by tick, so a state that ends early is reported with the tick on which it
        // did.
        for (uint32_t tick = 1; tick <= c.held; ++tick)
        {
            rig.tick();
            rig.peers.clear();
            ASSERT_EQ(dog.state, c.state) << "tick " << tick;
        }
        // The one tick beyond `held`, on which the change has to come.
        rig.tick();
        EXPECT_EQ(dog.state, c.next);
        dog.target_character = nullptr;
    }
}

// A petted creature stands still, and one fleeing far picks its first target at once, far
// from where it stood.
TEST(creature_behaviour, a_petted_creature_stands_and_a_far_flight_runs_far)
{
    const host_flag host(true);
    behaviour142_creature petted(28, 8);
    // About 42 m away, so the zeros below show that petting replaced the target with the
    // creature's own position instead of leaving it to walk on.
    petted.creature.target_position = {30.0, 0.0, 30.0};
    petted.tick();
    EXPECT_EQ(petted.creature.target_position.x, 0.0);
    EXPECT_EQ(petted.creature.target_position.z, 0.0);

    behaviour142_creature fleeing(28, 7);
    // One tick is enough: a flight that waited for its counter before choosing a target would stay
    // where the danger is.
    fleeing.tick();
    const mm_vec3_f64& to = fleeing.creature.target_position;
    EXPECT_GE(std::hypot(to.x, to.z), 50.0);
    EXPECT_EQ(fleeing.peers.take<c_server_to_client_event_sync_creature_state>().size(), 1u) << "a new target is told";
}

// A follower catches up along its path: a node within reach drops the nodes before it, but
// the scan stops at the first jump (kind 1 or 3), so a node past a jump is not taken for
// reached, and the follower heads for the node in front.
TEST(creature_behaviour, a_follower_catches_up_along_its_path_but_never_past_a_jump)
{
    const host_flag host(true);
    c_scene_object_character owner(nullptr, 20.0, 0.0, 0.0, 0);
    // The nodes lie on the x axis and the dog stands at 0, so x is also the distance: 0.5 is
    // within reach, 5 and 6 are not.
    auto node = [](uint32_t kind, double x) {
        creature_path_point point;
        point.kind = kind;
        point.world_position = {x, 0.0, 0.0};
        return point;
    };
    struct behaviour142_path_case
    {
        const char* what;
        std::vector<creature_path_point> path;
        uint32_t left;
        double heading_x;
    };
    // In the first two rows the near node lies behind a jump, so all three nodes stay and the dog
    // heads for 5. In the third, 5 and the reached 0.5 are dropped and the jump remains, while
    // this tick's target is still 0.5. In the last, kind 2 does not stop the scan, the path
    // empties and the dog turns to its owner at 20.
    const behaviour142_path_case cases[] = {
        {"a near node behind a jump of kind 1", {node(0, 5.0), node(1, 6.0), node(0, 0.5)}, 3, 5.0},
        {"a near node behind a jump of kind 3", {node(0, 5.0), node(3, 6.0), node(0, 0.5)}, 3, 5.0},
        {"a near node before the jump", {node(0, 5.0), node(0, 0.5), node(1, 6.0)}, 1, 0.5},
        {"a near node behind a plain one", {node(0, 5.0), node(2, 6.0), node(0, 0.5)}, 0, 20.0},
    };
    for (const behaviour142_path_case& c : cases)
    {
        SCOPED_TRACE(c.what);
        behaviour142_creature rig(28, 4);
        c_scene_object_creature& dog = rig.creature;
        dog.target_character = &owner;
        for (const creature_path_point& point : c.path)
            dog.path.push_back(point);
        rig.tick();
        EXPECT_EQ(dog.path.size(), c.left);
        EXPECT_EQ(dog.target_position.x, c.heading_x);
        dog.target_character = nullptr;
    }
}

// A chase ends as soon as some creature holds the item in its mouth, not only after 900 ticks.
TEST(creature_behaviour, a_chase_ends_once_the_item_is_in_a_mouth)
{
    const host_flag host(true);
    int32_t kind = -1;
    for (int32_t k = 0; k <= 102 && kind < 0; ++k)
        if ((creature_types_get(k)->flags & creature_flag_chases_items) != 0)
            kind = k;
    ASSERT_GE(kind, 0);
    behaviour142_creature rig(kind, 3);
    c_scene_object_creature& dog = rig.creature;
    c_scene_object_movable stick;
    math_mat4_f64_translation(stick.transform) = {10.0, 0.0, 0.0};
    dog.chase_object = &stick;
    // A few ticks with the stick free show that the chase goes on and aims at the stick, so the
    // end below is due to the carrier alone.
    for (int i = 0; i < 5; ++i)
        rig.tick();
    EXPECT_EQ(dog.state, 3);
    EXPECT_EQ(dog.target_position.x, 10.0);
    c_scene_object_creature other;
    // The mouth belongs to another creature, not to the chaser. The item is out of play for
    // everyone once it is held.
    stick.creature_carrier = &other;
    rig.tick();
    EXPECT_EQ(dog.state, 0) << "no target to go back to: idle";
    // `other` was declared after the stick and is destroyed before it, so the stick must not keep
    // its address.
    stick.creature_carrier = nullptr;
    dog.chase_object = nullptr;
}

// With its bodies on the ground, a dog that has just bitten comes on at the speed request
// 0.2 for 60 ticks, and charges again (1.3) only after them.
TEST(creature_behaviour, after_a_bite_the_attacker_comes_on_at_a_fifth_of_its_speed_for_60_ticks)
{
    const host_flag host(true);
    behaviour142_creature rig(28, 10);
    c_scene_object_creature& dog = rig.creature;
    mm_physics_scene_object_box* ground =
        rig.physics.create_box({0.0, -0.5, 0.0}, {100.0f, 0.5f, 100.0f}, 0.0f, 0xff, 0xffff, false, false);
    // The position is set before create_physics so that the bodies are made there, above the
    // ground and level with the box the bite has to hit.
    math_mat4_f64_translation(dog.transform) = {0.0, 1.0, 0.0};
    dog.create_physics(rig.physics);
    rig.physics.apply_queued_events();
    dynamic_object_data record;
    c_scene_object_creature prey;
    mm_mat4_f64 at = math_mat4_f64_make_identity();
    math_mat4_f64_translation(at) = {0.0, 1.0, -0.45};
    prey.construct(&record, at, 28, 1.0f, 7);
    // What the ray meets: a still box naming the prey's record, which the dog's bodies pass.
    physics_user_record prey_user;
    prey_user.owner = &record;
    mm_physics_scene_object_box* hide =
        rig.physics.create_box({0.0, 1.0, -0.45}, {0.2f, 0.2f, 0.2f}, 0.0f, 0x20, 0x01, false, false);
    rig.physics.apply_queued_events();
    hide->user_data = &prey_user;
    dog.alert_level = 10;
    dog.target_id = 7;
    dog.target_creature = &prey;
    // Lets the bite fall on the first tick, so the 60 slow ticks start at a known point.
    dog.state_counter = 61;
    // The speed request is multiplied by the kind's own factor, so the limit follows the table row
    // and is not a fixed number.
    const float slow = 0.2f * dog.type_info->speed_factor;
    std::vector<float> speeds;
    // Behaviour asks for a speed, the flush passes queued changes on, the step moves the bodies
    // and the sync reads the result back. The recorded speed is therefore the one reached at the
    // end of the tick.
    for (uint32_t tick = 1; tick <= 90; ++tick)
    {
        rig.tick();
        rig.physics.apply_queued_events();
        rig.physics.step();
        dog.sync_transform_from_body(rig.physics);
        if (tick == 1)
        {
            ASSERT_EQ(rig.peers.take<c_server_to_client_event_damage_character>().size(), 1u);
            // The bite restarts the counter, and this restart is what begins the slow approach.
            ASSERT_EQ(dog.state_counter, 0u);
            // The prey steps back far ahead: nothing more to bite, straight on to follow.
            rig.physics.destroy_box(hide);
            // Moves the target 40 m ahead, so the dog does not arrive within the 90 ticks and its
            // speed is not cut by coming close.
            math_mat4_f64_translation(prey.transform) = {0.0, 1.0, -40.0};
        }
        rig.peers.clear();
        speeds.push_back(dog.speed);
    }
    // Covers ticks 2 to 61. Tick 1 is left out because the bite itself happens in it.
    for (uint32_t i = 1; i < 61; ++i)
        EXPECT_LE(speeds[i], slow + 1e-5f) << "tick " << i + 1;
    // By tick 60 the dog has to be moving at the slow speed, so the upper bound above is not met
    // merely by standing still.
    EXPECT_NEAR(speeds[59], slow, 1e-3f);
    EXPECT_GT(speeds[89], slow + 0.1f) << "charging again";
    EXPECT_EQ(dog.state, 10);
    // The dog's bodies are removed while scene and ground still exist, and the flush carries out
    // both removals before the scene goes.
    dog.destroy_physics(rig.physics);
    rig.physics.destroy_box(ground);
    rig.physics.apply_queued_events();
}

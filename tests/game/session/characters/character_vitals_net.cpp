/*
 * Runs the vitals update on prepared characters and checks damage, pressure, warmth, syncing,
 * blood and death. A test chooses host or client, takes a character from prepared, writes the
 * fields that feed one update, such as hit damage, velocity or water level, and then calls update
 * with the time that is to have passed. Some inputs and results carry over to the next call, among
 * them the impact grace, health and queued requests, so the loops set again what would blur a
 * case.
 */
#include "engine/foundation/math/mm_random.h"
#include "engine/net/events/server_to_client_events_character.h"
#include "engine/net/requests/client_to_server_requests_character.h"
#include "engine/net/requests/client_to_server_requests_session.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_is_death_screen.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_update_health_ui.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/effects/c_particle_emitter.h"
#include "game/world/environment/sources/c_world_source_registry.h"
#include "game/world/scene/c_scene.h"

#include "support/host_flag.h"
#include "support/listening_peers.h"
#include "support/session_seated_world.h"

#include <gtest/gtest.h>

// The survival model on a live character of the shared world: each case sets the inputs of
// one update and reads back the record, the requests, the events and the effects.

namespace
{

constexpr uint32_t vitals_outfit_diving = 1;
constexpr uint32_t vitals_outfit_scuba = 3;
constexpr uint32_t vitals_outfit_thermal = 5;

class character_vitals : public session_seated_world_test
{
protected:
    void SetUp() override
    {
        session_seated_world_test::SetUp();
        if (HasFatalFailure())
            return;
        // A fixed seed makes random draws repeat from run to run. It is set after the base class
        // has built the world, so draws made there do not shift the sequence.
        mm_srand(7);
    }

    // A character past its first second, at full health and warmth, dry, with 200 points.
    c_scene_object_character& prepared(int32_t char_type, bool local = false)
    {
        c_scene_object_character& character = live_character(char_type, 0.0, local);
        dynamic_object_data& record = *character.owner_record;
        record.char_type = char_type;
        record.time_alive = 100;
        // A maximum of 200 leaves room to measure a full impact: 100 points lost still leave 100,
        // so death does not cut the reading short.
        record.pseudo_max_health = 200.0f;
        record.pseudo_health = 200.0f;
        record.pseudo_temp = 5.0f;
        record.pseudo_dryness = 100.0f;
        return character;
    }

    // One update whose elapsed time is `seconds`.
    void update(c_scene_object_character& character, double seconds = 1.0 / 60.0,
                mm_network_api* peers = nullptr)
    {
        mm_network_api& session = peers != nullptr ? *peers : network();
        // Adding 0.5 rounds to whole ticks: 1/60 s gives 1, 1 s gives 60 and 0 s gives none. The
        // network tick must be at least that high, or the unsigned subtraction wraps round.
        logic->last_tick = session.network_tick - uint64_t(seconds * 60.0 + 0.5);
        logic->character_vitals_update(nullptr, session_platform(), session, character, events);
    }

    // Inside update the name session means the chosen network and hides the fixture's member, so
    // the platform is reached through this function.
    mm_platform_base& session_platform() const { return session->platform; }

    template <class request_t>
    size_t requests_of_kind()
    {
        size_t count = 0;
        for (uint32_t i = 0; i < requests().requests.size(); ++i)
            if (requests().requests.get(i)->kind == request_t::request_kind)
                ++count;
        return count;
    }
};

} // namespace

TEST_F(character_vitals, an_impact_hurts_above_12_and_fully_at_30_then_not_again_for_9_ticks)
{
    host_flag host(true);
    c_scene_object_character& npc = prepared(1);
    dynamic_object_data& record = *npc.owner_record;
    // Damage fits a line from 10 to 100 between changes of 12 and 30: 21 is halfway and costs 55.
    // Exactly 12 still costs nothing, and 45 costs no more than 30 does.
    const struct
    {
        float change;
        float damage;
    } cases[] = {{12.0f, 0.0f}, {21.0f, 55.0f}, {30.0f, 100.0f}, {45.0f, 100.0f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.change);
        record.pseudo_health = 200.0f;
        // Without this reset the hurt of one case would shield the character in the next.
        npc.impact_grace_ticks = 0;
        npc.previous_velocity = {0.0f, 0.0f, 0.0f};
        npc.velocity = {0.0f, -c.change, 0.0f};
        update(npc);
        EXPECT_NEAR(200.0f - record.pseudo_health, c.damage, 1e-3f);
    }

    // The grace runs 10 ticks from the last hurt: the 9 after it pass, the 10th hurts again.
    for (uint32_t tick = 1; tick <= 10; ++tick)
    {
        SCOPED_TRACE(tick);
        record.pseudo_health = 200.0f;
        // The velocities still differ by 45 from the last case, so each call sees the same impact
        // and the grace alone decides whether it hurts.
        update(npc);
        EXPECT_NEAR(200.0f - record.pseudo_health, tick == 10 ? 100.0f : 0.0f, 1e-3f);
    }
}

TEST_F(character_vitals, damage_to_the_dying_shortens_the_wait_but_not_below_301_ticks)
{
    host_flag host(true);
    c_scene_object_character& player = prepared(0);
    dynamic_object_data& record = *player.owner_record;
    record.pseudo_health = 0.0f;
    // Already dead before the update, so it sees no fresh death.
    player.previous_health = 0.0f;
    // Two points of damage take 200 ticks off the wait: 36000 becomes 35800. From 400 that would
    // give 200, so the floor of 301 applies. The floor is one tick above the 300 at which
    // session_tick_incapacitation starts its fade, so damage cannot skip the fade.
    for (const auto& [ticks, expected] : {std::pair{400, 301}, std::pair{36000, 35800}, std::pair{301, 301}})
    {
        SCOPED_TRACE(ticks);
        record.pseudo_incapacitated_ticks = ticks;
        player.hit_damage = 2.0f;
        update(player, 0.0);
        EXPECT_EQ(record.pseudo_incapacitated_ticks, expected);
        EXPECT_EQ(record.pseudo_health, 0.0f);
    }
}

TEST_F(character_vitals, below_the_safe_depth_of_the_outfit_the_pressure_hurts)
{
    host_flag host(true);
    c_scene_object_character& npc = prepared(1);
    dynamic_object_data& record = *npc.owner_record;
    const double view = npc.get_view_position(npc.first_person, true).y;
    // The loss for one second, 0.5 + 1.9 = 2.4. It is the same at 60, 260 and 30 because the safe
    // depth moves with the outfit. Without an outfit, 70 deeper at 0.2 each would make 16.4, but
    // the loss at 100 is held at 10.
    const float full = 0.5f + 0.2f * 9.5f;
    const struct
    {
        uint32_t outfit;
        double depth;
        float loss;
    } cases[] = {{vitals_outfit_scuba, 60.0, full},   {vitals_outfit_diving, 260.0, full}, {0, 30.0, full},
                 {vitals_outfit_scuba, 40.0, 0.0f},   {0, 100.0, 10.0f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.depth);
        record.inventory_data.slots[c_character_inventory::outfit_slot] = c_inventory_item(c.outfit);
        npc.water_level_override = true;
        // Depth counts from the view position, so the water is raised above it instead of moving
        // the character down. The override makes the update take this level.
        npc.water_level = float(view + c.depth);
        record.pseudo_health = 200.0f;
        update(npc, 1.0);
        EXPECT_NEAR(200.0f - record.pseudo_health, c.loss, 0.05f);
        EXPECT_EQ((record.pseudo_debuffs & 0x10) != 0, c.loss > 0.0f);
    }
}

TEST_F(character_vitals, warmth_comes_back_at_most_0_2_a_second_by_a_fire_or_in_thermal_clothing_less_when_wet)
{
    host_flag host(true);
    c_scene_object_character& npc = prepared(1);
    dynamic_object_data& record = *npc.owner_record;
    c_scene& world = session->world();
    // Fire and thermal clothing together give no more than either alone: 0.2 is the ceiling, and
    // 0.1 is the rate with neither.
    const struct
    {
        uint32_t outfit;
        bool fire;
        float rate;
    } cases[] = {{vitals_outfit_thermal, true, 0.2f}, {vitals_outfit_thermal, false, 0.2f},
                 {0, true, 0.2f},                     {0, false, 0.1f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.outfit << (c.fire ? " by a fire" : ""));
        mm_shared_data<world_fire_source> fire;
        if (c.fire)
        {
            fire = world.sources.add_fire(world.particles, 1.0f);
            const mm_vec3_f64 at = npc.get_position();
            fire.get()->position = {at.x + 2.0, at.y, at.z};
            fire.get()->magnitude = 1.0f;
            fire.get()->lit = 1;
        }
        record.inventory_data.slots[c_character_inventory::outfit_slot] = c_inventory_item(c.outfit);
        record.pseudo_temp = 0.0f;
        record.pseudo_dryness = 40.0f;
        update(npc, 1.0);
        // A dry character would satisfy the next check without showing the effect of being wet. At
        // a wetness of 0.5, for example, a rate of 0.2 warms by 0.1.
        ASSERT_GT(npc.wetness, 0.3f);
        EXPECT_NEAR(record.pseudo_temp, c.rate * (1.0f - npc.wetness), 1e-4f);
        EXPECT_EQ((record.pseudo_debuffs & 0x40) != 0, c.fire);
        // Dropping the handle releases the fire and the next call takes it out of the world;
        // otherwise it would warm the following case too.
        fire = mm_shared_data<world_fire_source>();
        world.sources.remove_released_fires();
    }
}

TEST_F(character_vitals, breath_and_warmth_alone_go_out_when_the_countdown_is_0_health_at_once)
{
    host_flag client(false);
    c_scene_object_character& player = prepared(0, true);
    dynamic_object_data& record = *player.owner_record;
    // Being hurt sends at once although 5 is left on the countdown; unhurt, the same countdown
    // sends nothing.
    const struct
    {
        int32_t countdown;
        bool hurt;
        size_t sent;
    } cases[] = {{5, false, 0}, {0, false, 1}, {5, true, 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.countdown << (c.hurt ? " hurt" : ""));
        requests().requests.clear();
        logic->vitals_sync_countdown = c.countdown;
        record.pseudo_oxygen = 50.0f;
        player.hit_damage = c.hurt ? 1.0f : 0.0f;
        update(player);
        EXPECT_EQ(requests_of_kind<c_client_to_server_request_sync_character_health>(), c.sent);
    }
    const auto posted = drain_events();
    const auto shown = of_kind<c_event_logic_to_game_update_health_ui>(posted);
    ASSERT_FALSE(shown.empty());
    // The display gets a fraction of the maximum: 150 points of 200 would show as 0.75.
    EXPECT_FLOAT_EQ(shown.back()->health, record.pseudo_health / 200.0f);
}

TEST_F(character_vitals, blood_under_water_is_the_underwater_splash)
{
    host_flag host(true);
    c_scene_object_character& npc = prepared(1);
    c_particle_system& particles = session->world().particles;
    for (const auto& [submersion, effect] :
         {std::pair{0.5f, particle_effect_player_blood_splash_underwater}, std::pair{0.0f, particle_effect_player_blood}})
    {
        SCOPED_TRACE(submersion);
        // A new emitter goes to the end of the list, so the old size is its index.
        const uint32_t before = particles.emitters.size();
        npc.submersion = submersion;
        npc.attack_health_rate = -600.0f;
        update(npc);
        ASSERT_EQ(particles.emitters.size(), before + 1);
        EXPECT_EQ(static_cast<c_particle_emitter*>(particles.emitters.get(before).get())->effect_index,
                  uint32_t(effect));
    }
    npc.submersion = 0.0f;
}

TEST_F(character_vitals, a_dying_npc_on_the_host_is_killed_once)
{
    host_flag host(true);
    listening_peers peers;
    c_scene_object_character& npc = prepared(1);
    npc.owner_record->pseudo_health = 1.0f;
    // One update while still alive comes first, so that the hit is seen as a change from living to
    // dead. The peers' own session is passed in so that the kill event can be read from both
    // update lists.
    update(npc, 0.0, &peers.session);
    npc.hit_damage = 5.0f;
    update(npc, 0.0, &peers.session);
    update(npc, 0.0, &peers.session);
    EXPECT_EQ(npc.owner_record->pseudo_health, 0.0f);
    EXPECT_EQ(listening_peers::sent<c_server_to_client_event_kill_character>(peers.remote_update).size(), 1u);
    EXPECT_EQ(listening_peers::sent<c_server_to_client_event_kill_character>(peers.local_update).size(), 1u);
    EXPECT_NE(npc.ragdoll_bodies.size(), 0u);
}

TEST_F(character_vitals, a_dying_local_player_on_a_client_reports_once_and_sees_the_death_screen_until_revived)
{
    host_flag client(false);
    c_scene_object_character& player = prepared(0, true);
    player.owner_record->pseudo_health = 1.0f;
    update(player);
    player.hit_damage = 5.0f;
    update(player);
    // A second update at 0 health must add neither a report nor an event.
    update(player);
    EXPECT_EQ(requests_of_kind<c_client_to_server_request_notify_dead>(), 1u);
    EXPECT_EQ(logic->death_screen_shown, 1);
    auto posted = drain_events();
    auto shown = of_kind<c_event_logic_to_game_set_is_death_screen>(posted);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0]->shown);

    // Raising the health by hand stands for the revival; the next update has to notice it and
    // close the screen.
    player.owner_record->pseudo_health = 50.0f;
    update(player);
    EXPECT_EQ(logic->death_screen_shown, 0);
    EXPECT_FALSE(player.third_person_view);
    posted = drain_events();
    shown = of_kind<c_event_logic_to_game_set_is_death_screen>(posted);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_FALSE(shown[0]->shown);
}

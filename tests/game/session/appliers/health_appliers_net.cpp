/*
 * Calls the session logic's appliers for damage, healing, kills, respawns and teleports directly
 * and checks what they leave behind. Results show up in four places: the fields of the record, the
 * live character or animal, the requests queued in rig.sent() and the events handed out by
 * rig.posted(). Several cases run under a host_flag, because the peer that runs a character's
 * vitals decides whether a call counts. Difficulty rules, graphics settings and records are shared
 * state, so tests put back much of what they change, partly through a scope guard and partly by
 * hand.
 */
#include "engine/net/requests/client_to_server_requests_character.h"
#include "engine/net/requests/client_to_server_requests_session.h"
#include "game/services/game_rules/game_settings.h"
#include "game/services/items/c_item_data.h"
#include "game/session/characters/character_damage_inputs.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_hide_map.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_fade.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_is_death_screen.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_update_pilot_seat_labels.h"
#include "game/world/characters/attachments/character_seat.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/creatures/c_scene_object_animal.h"
#include "game/world/creatures/c_scene_object_creature.h"

#include "support/host_flag.h"
#include "support/session_applier_rig.h"
#include "support/vec_expect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// The appliers of health, death, respawn and teleport events on the start island, with the
// player, another player, a survivor, a shark and a creature live in real physics, applied
// as the host and as a client.

namespace
{

// Fed in as a damage amount, a hit point, a health and a teleport target. An event that carries it
// has to be dropped whole, leaving its target as it was.
const float vitals_nan = std::numeric_limits<float>::quiet_NaN();

// Puts the damage rules and the record's vitals back after a test.
struct vitals_kept
{
    // Copies the values at construction, so a guard has to be built before the test writes to the
    // record or the rules. Of the inventory just the outfit slot is kept, and oxygen and
    // temperature are not covered.
    explicit vitals_kept(dynamic_object_data& record_in)
        : record(record_in), rules(game_settings_get_difficulty_settings()), health(record.pseudo_health),
          factor(record.pseudo_health_factor), ticks(record.pseudo_incapacitated_ticks),
          outfit(record.inventory_data.slots[c_character_inventory::outfit_slot])
    {
    }
    // A failed ASSERT returns from the test body early, and the destructor still runs then, so a
    // broken test does not hand its changed rules to the next one.
    ~vitals_kept()
    {
        // The rules are shared and not held per record. With several guards alive, the one built
        // first is destroyed last and its copy wins, so it must hold the untouched rules.
        game_settings_get_difficulty_settings() = rules;
        record.pseudo_health = health;
        record.pseudo_health_factor = factor;
        record.pseudo_incapacitated_ticks = ticks;
        record.inventory_data.slots[c_character_inventory::outfit_slot] = outfit;
    }
    dynamic_object_data& record;
    game_settings::difficulty rules;
    float health;
    float factor;
    int32_t ticks;
    c_inventory_item outfit;
};

class vitals_appliers : public ::testing::Test
{
protected:
    // A fatal failure here makes gtest skip the test body, which is why the bodies can dereference
    // live instances without checking them first.
    void SetUp() override { ASSERT_TRUE(rig.targets.live()) << "the appliers' targets never came live"; }

    // Dereferences instance and character unchecked, so it needs an awake record that belongs to a
    // character. The shark and the creature are reached through their own instance fields.
    c_scene_object_character& live(dynamic_object_data* record) const { return *record->instance->character; }

    // The damage inputs of a character, direct and scaled.
    std::pair<float, float> inputs(dynamic_object_data* record) const
    {
        // The two inputs run in opposite directions: a direct hit lowers the first by its amount,
        // while a scaled hit raises the second by amount times multiplier.
        return {character_direct_damage(live(record)), character_scaled_damage(live(record))};
    }

    session_applier_rig rig;
};

} // namespace

TEST_F(vitals_appliers, damage_reaches_the_inputs_only_where_the_vitals_run_through_the_outfit_table)
{
    session_applier_targets& t = rig.targets;
    vitals_kept own_kept(*t.own());
    vitals_kept npc_kept(*t.npc());
    game_settings_get_difficulty_settings().player_damage = true;
    game_settings_get_difficulty_settings().npc_damage = true;

    struct outfit_row
    {
        uint32_t outfit;
        bool flag_b;
        bool flag_c;
        float multiplier;
    };
    // Setting flag_b gives a larger multiplier in each pair, yet by no common factor: outfit 76
    // goes from 0.8 to 3.0 and outfit 78 from 0.4 to 0.5. The pairs therefore have to be listed
    // one by one. With outfit 74 and both flags, the hit of 10 arrives as 0.6 * 10 = 6.
    const outfit_row rows[] = {
        {74, false, true, 0.2f}, {74, true, true, 0.6f},  {75, false, true, 1.0f},  {75, true, true, 3.0f},
        {74, false, false, 0.5f}, {74, true, false, 2.0f}, {75, false, false, 0.8f}, {75, true, false, 1.5f},
        {76, false, false, 0.8f}, {76, true, false, 3.0f}, {77, false, false, 0.6f}, {77, true, false, 1.0f},
        {78, false, false, 0.4f}, {78, true, false, 0.5f}, {0, false, false, 1.0f},  {0, true, false, 3.0f},
    };
    const mm_vec3 hit{0.0f, 1.0f, 0.0f};
    const mm_vec3 along{1.0f, 0.0f, 0.0f};
    for (const outfit_row& row : rows)
    {
        SCOPED_TRACE(testing::Message() << "outfit " << row.outfit << " flags " << row.flag_b << row.flag_c);
        t.own()->inventory_data.slots[c_character_inventory::outfit_slot] = c_inventory_item(row.outfit);
        // The inputs add up over the rows, as nothing in the loop resets them, so a row is judged
        // by the difference and not by the total.
        const auto before = inputs(t.own());
        host_flag client(false);
        rig.logic.apply_damage_character(t.own()->id, 10.0f, false, row.flag_b, row.flag_c, hit, along, rig.context);
        EXPECT_FLOAT_EQ(inputs(t.own()).second - before.second, row.multiplier * 10.0f);
        EXPECT_EQ(inputs(t.own()).first, before.first);
    }

    // Direct damage goes to its own input, whatever is worn.
    {
        const auto before = inputs(t.own());
        host_flag client(false);
        rig.logic.apply_damage_character(t.own()->id, 4.0f, true, true, false, hit, along, rig.context);
        // flag_b is set and the last row left outfit 0 on, whose scaled multiplier would be 3. The
        // input falls by 4 and not by 12, so the table plays no part in direct damage.
        EXPECT_FLOAT_EQ(inputs(t.own()).first, before.first - 4.0f);
        EXPECT_EQ(inputs(t.own()).second, before.second);
    }

    // A survivor's vitals run on the host; another peer's player on that peer.
    struct where_row
    {
        dynamic_object_data* record;
        bool host;
        bool counts;
    };
    t.npc()->inventory_data.slots[c_character_inventory::outfit_slot] = c_inventory_item();
    // The survivor counts a hit on the host alone. The other player's record ignores it in both
    // roles, because being host does not give this peer that player's vitals.
    for (const where_row& row : {where_row{t.npc(), true, true}, where_row{t.npc(), false, false},
                                 where_row{t.other(), true, false}, where_row{t.other(), false, false}})
    {
        SCOPED_TRACE(testing::Message() << "record " << row.record->id << " host " << row.host);
        const auto before = inputs(row.record);
        host_flag host(row.host);
        rig.logic.apply_damage_character(row.record->id, 10.0f, false, false, false, hit, along, rig.context);
        EXPECT_EQ(inputs(row.record).second != before.second, row.counts);
    }
}

TEST_F(vitals_appliers, damage_that_is_off_or_not_a_number_changes_nothing_and_blood_follows_the_setting)
{
    session_applier_targets& t = rig.targets;
    vitals_kept own_kept(*t.own());
    c_persistent_data_graphics& graphics = t.session.journey->application.graphics;
    const int32_t blood = graphics.blood_level;
    const mm_vec3 hit{0.0f, 1.0f, 0.0f};
    const mm_vec3 along{1.0f, 0.0f, 0.0f};
    // No tick runs in this test, so a rise between two readings comes from the call in between.
    auto emitters = [&] { return rig.world().particles.emitters.size(); };
    host_flag client(false);

    game_settings_get_difficulty_settings().player_damage = false;
    game_settings_get_difficulty_settings().npc_damage = true;
    auto before = inputs(t.own());
    auto emitted = emitters();
    rig.logic.apply_damage_character(t.own()->id, 30.0f, false, false, false, hit, along, rig.context);
    EXPECT_EQ(inputs(t.own()), before) << "player damage is off";
    EXPECT_EQ(emitters(), emitted) << "blood with player damage off";

    // Damage goes back on before the bad numbers are sent; otherwise the rule would stop them and
    // the finite checks would go untested.
    game_settings_get_difficulty_settings().player_damage = true;
    const float inf = std::numeric_limits<float>::infinity();
    // One bad value per call: the amount, then the hit point, then the direction. The readings
    // taken earlier still serve for the three, since none of the calls so far may change anything.
    rig.logic.apply_damage_character(t.own()->id, vitals_nan, false, false, false, hit, along, rig.context);
    rig.logic.apply_damage_character(t.own()->id, 30.0f, false, false, false, {vitals_nan, 0.0f, 0.0f}, along,
                                     rig.context);
    rig.logic.apply_damage_character(t.own()->id, 30.0f, false, false, false, hit, {0.0f, inf, 0.0f}, rig.context);
    EXPECT_EQ(inputs(t.own()), before) << "a number that is not finite reached the inputs";
    EXPECT_EQ(emitters(), emitted);

    // Blood: full and reduced show one effect, off none; an amount of 1 or less none.
    struct blood_row
    {
        int32_t level;
        float amount;
        size_t effects;
    };
    // The first three rows vary the level at a fixed amount. The last sets full blood against an
    // amount of exactly 1, the edge at which no effect appears yet.
    for (const blood_row& row : {blood_row{0, 30.0f, 1}, blood_row{1, 30.0f, 1}, blood_row{2, 30.0f, 0},
                                 blood_row{0, 1.0f, 0}})
    {
        SCOPED_TRACE(testing::Message() << "blood level " << row.level << " amount " << row.amount);
        graphics.blood_level = row.level;
        emitted = emitters();
        rig.logic.apply_damage_character(t.own()->id, row.amount, false, false, false, hit, along, rig.context);
        EXPECT_EQ(emitters() - emitted, row.effects);
    }
    // Direct damage and a scale too small to divide by show nothing.
    graphics.blood_level = 0;
    emitted = emitters();
    // Blood is full and 30 is far above the limit of 1, so the direct flag in the first call and
    // the scale of 0.02 in the second are what hold the effect back.
    rig.logic.apply_damage_character(t.own()->id, 30.0f, true, false, false, hit, along, rig.context);
    rig.logic.spawn_hit_effect(rig.context, 30.0f, 0.02f, false, false, {0.0, 0.0, 0.0}, along);
    EXPECT_EQ(emitters(), emitted);
    // Restored by hand because the guard does not cover graphics settings. The checks above are
    // EXPECT, which do not return, so this line is reached even after one fails.
    graphics.blood_level = blood;
}

TEST_F(vitals_appliers, an_animal_hit_past_its_health_dies_this_tick_and_the_host_reports_it)
{
    session_applier_targets& t = rig.targets;
    vitals_kept kept(*t.animal());
    c_scene_object_animal& shark = *t.animal()->instance->animal;
    for (const bool host : {true, false})
    {
        SCOPED_TRACE(host ? "host" : "client");
        // The first pass leaves the shark dead, so health and both flags are set again before the
        // client pass.
        t.animal()->pseudo_health = 5.0f;
        shark.alive = 1;
        shark.died_this_tick = 0;
        rig.sent().clear();
        host_flag flag(host);
        rig.logic.apply_damage_character(t.animal()->id, 10.0f, false, false, false, {0.0f, 0.0f, 0.0f},
                                         {0.0f, 0.0f, 1.0f}, rig.context);
        // 5 - 10 would be -5, but the health stops at 0. Unlike a character's damage, it comes off
        // the record within the call, with no input in between.
        EXPECT_EQ(t.animal()->pseudo_health, 0.0f);
        EXPECT_EQ(shark.alive, 0);
        EXPECT_EQ(shark.died_this_tick, 1);
        EXPECT_EQ(shark.behaviour_state, 5);
        EXPECT_EQ(shark.state_timer, 180u);
        if (host)
        {
            // ASSERT, because the cast below reads element 0 as a health sync and needs exactly
            // that request in the queue.
            ASSERT_EQ(rig.sent_kinds(), std::vector<uint32_t>{55u});
            const auto& sync = static_cast<const c_client_to_server_request_sync_character_health&>(*rig.sent().get(0));
            EXPECT_EQ(sync.character_id, t.animal()->id);
            EXPECT_TRUE(sync.damaged);
            EXPECT_EQ(sync.health, 0.0f);
        }
        else
            EXPECT_TRUE(rig.sent_kinds().empty());
    }
    // The guard brings back the health but not the shark's own state, so the death is undone here
    // for the tests that follow.
    shark.alive = 1;
    shark.died_this_tick = 0;
    shark.behaviour_state = 0;
    shark.state_timer = 0;
}

TEST_F(vitals_appliers, health_sync_skips_the_own_record_and_a_positive_health_ends_a_ragdoll)
{
    session_applier_targets& t = rig.targets;
    vitals_kept own_kept(*t.own());
    vitals_kept npc_kept(*t.npc());
    const float own_health = t.own()->pseudo_health;
    // The values sent here are valid numbers, so it is the ownership of the record that turns the
    // sync away.
    rig.logic.apply_sync_character_health(t.own()->id, true, 3.0f, 10, 4.0f, 5.0f);
    EXPECT_EQ(t.own()->pseudo_health, own_health) << "this peer's own vitals were corrected";

    rig.logic.apply_kill_character(t.npc()->id, rig.context);
    EXPECT_EQ(t.npc()->pseudo_health, 0.0f);
    EXPECT_FALSE(live(t.npc()).ragdoll_bodies.empty()) << "a kill starts the ragdoll";
    rig.logic.apply_sync_character_health(t.npc()->id, false, vitals_nan, 10, 4.0f, 5.0f);
    EXPECT_EQ(t.npc()->pseudo_health, 0.0f);
    EXPECT_FALSE(live(t.npc()).ragdoll_bodies.empty());
    // 10, 4 and 5 are distinct, so a mix-up between ticks, oxygen and temperature would show in
    // the checks below.
    rig.logic.apply_sync_character_health(t.npc()->id, true, 50.0f, 10, 4.0f, 5.0f);
    EXPECT_TRUE(live(t.npc()).ragdoll_bodies.empty());
    EXPECT_EQ(t.npc()->pseudo_health, 50.0f);
    EXPECT_EQ(t.npc()->pseudo_incapacitated_ticks, 10);
    EXPECT_EQ(t.npc()->pseudo_oxygen, 4.0f);
    EXPECT_EQ(t.npc()->pseudo_temp, 5.0f);
    EXPECT_TRUE(t.npc()->pseudo_damaged);
}

TEST_F(vitals_appliers, healing_without_revival_adds_only_where_the_vitals_run)
{
    session_applier_targets& t = rig.targets;
    vitals_kept own_kept(*t.own());
    vitals_kept npc_kept(*t.npc());
    vitals_kept other_kept(*t.other());
    struct heal_row
    {
        dynamic_object_data* record;
        bool host;
        bool adds;
    };
    // The survivor heals on the host, the own player heals even as a client, and another peer's
    // player does not heal even on the host.
    for (const heal_row& row : {heal_row{t.npc(), true, true}, heal_row{t.npc(), false, false},
                                heal_row{t.own(), false, true}, heal_row{t.other(), true, false}})
    {
        SCOPED_TRACE(testing::Message() << "record " << row.record->id << " host " << row.host);
        row.record->pseudo_health = 50.0f;
        row.record->pseudo_health_factor = 0.0f;
        host_flag host(row.host);
        rig.logic.apply_recover_character(row.record->id, 20.0f, true, rig.context);
        // Healing collects in pseudo_health_factor and leaves pseudo_health at 50 within the call.
        // The revival flag is passed as true, yet with health above 0 it has no effect.
        EXPECT_EQ(row.record->pseudo_health_factor, row.adds ? 20.0f : 0.0f);
        EXPECT_EQ(row.record->pseudo_health, 50.0f) << "a revival of a character that is well";
    }
}

TEST_F(vitals_appliers, a_revived_seated_character_sits_again_and_one_lying_stands_up_higher)
{
    session_applier_targets& t = rig.targets;
    vitals_kept npc_kept(*t.npc());
    c_scene_object_character& npc = live(t.npc());
    c_scene_vehicle_component_seat* seat = t.session.journey->boat_seat();
    ASSERT_NE(seat, nullptr);
    ASSERT_TRUE(character_sit_in_seat(rig.world().physics, npc, *seat));
    // Health 0 makes the next call a revival. The healing amount is 0, so the 10 health found
    // afterwards comes from the revival itself.
    t.npc()->pseudo_health = 0.0f;
    t.npc()->pseudo_incapacitated_ticks = 200;
    rig.logic.apply_recover_character(t.npc()->id, 0.0f, true, rig.context);
    EXPECT_EQ(npc.attachment_state, character_attachment_seated);
    EXPECT_EQ(npc.seat, seat);
    EXPECT_EQ(t.npc()->pseudo_health, 10.0f);
    EXPECT_EQ(t.npc()->pseudo_incapacitated_ticks, 36000);
    EXPECT_TRUE(rig.posted().empty()) << "another character's revival darkened this screen";
    // Without leaving the seat, the second half would revive a seated character again and not one
    // that lies.
    character_leave_seat(rig.world().physics, npc);

    const mm_vec3_f64 lay = t.near_player(-2.0, 0.5);
    // Moves the record alone and leaves the live character where it was. Both are checked
    // afterwards at 0.8 above this height, so the applier has to start from the record's position
    // and write to both.
    math_mat4_f64_translation(t.npc()->transform) = lay;
    t.npc()->pseudo_health = 0.0f;
    t.npc()->pseudo_incapacitated_ticks = 200;
    rig.logic.apply_recover_character(t.npc()->id, 0.0f, true, rig.context);
    EXPECT_NEAR(math_mat4_f64_translation(npc.transform).y, lay.y + 0.8, 1e-6);
    EXPECT_NEAR(math_mat4_f64_translation(t.npc()->transform).y, lay.y + 0.8, 1e-6);

    // This peer's own revival lightens its screen from as dark as the countdown had made it.
    vitals_kept own_kept(*t.own());
    const mm_vec3_f64 stand = math_mat4_f64_translation(t.own()->transform);
    // Called to empty the queue: reading the posted events also removes them, and the comparison
    // below wants those of the own revival alone.
    rig.posted();
    t.own()->pseudo_health = 0.0f;
    t.own()->pseudo_incapacitated_ticks = 150;
    rig.logic.apply_recover_character(t.own()->id, 0.0f, true, rig.context);
    EXPECT_EQ(rig.posted(), std::vector<int32_t>{c_event_logic_to_game_set_fade::event_kind});
    // With 150 ticks left the fade starts at 0.5 and runs down to 0, so the screen does not jump
    // to full black first.
    EXPECT_FLOAT_EQ(rig.logic.fade_from, 0.5f);
    EXPECT_EQ(rig.logic.fade_to, 0.0f);
    EXPECT_EQ(rig.logic.fade_duration, 120u);
    live(t.own()).set_position(&rig.world().physics, stand.x, stand.y, stand.z);
    math_mat4_f64_translation(t.own()->transform) = stand;
}

TEST_F(vitals_appliers, a_kill_in_an_editor_goes_back_to_the_world_and_a_respawn_resets_the_player)
{
    session_applier_targets& t = rig.targets;
    const mm_vec3_f64 stand = math_mat4_f64_translation(t.own()->transform);
    // Another player's death leaves this peer's editor open.
    rig.game_state_switch.current = rig.game_state_switch.requested = game_state_index_character_editor;
    rig.logic.apply_kill_character(t.other()->id, rig.context);
    EXPECT_EQ(rig.game_state_switch.requested, game_state_index_character_editor);
    rig.logic.apply_kill_character(t.own()->id, rig.context);
    EXPECT_EQ(rig.game_state_switch.requested, game_state_index_simulation);
    EXPECT_EQ(t.own()->pseudo_health, 0.0f);

    // Plants leftovers of a death, so that the checks after the respawn prove that it clears them
    // and does not merely find them at their defaults.
    rig.logic.death_screen_shown = 1;
    rig.logic.respawn_requested = 1;
    live(t.own()).third_person_view = true;
    t.own()->pseudo_oxygen = 3.0f;
    t.own()->pseudo_incapacitated_ticks = 5;
    rig.logic.apply_respawn_character(t.session.journey->session->own_peer_id, stand, rig.context);
    EXPECT_EQ(t.own()->pseudo_health, 100.0f);
    EXPECT_EQ(t.own()->pseudo_oxygen, 100.0f);
    EXPECT_EQ(t.own()->pseudo_dryness, 100.0f);
    EXPECT_EQ(t.own()->pseudo_radiation, 0.0f);
    EXPECT_EQ(t.own()->pseudo_temp, 15.0f);
    EXPECT_EQ(t.own()->pseudo_incapacitated_ticks, 36000);
    EXPECT_EQ(t.own()->time_alive, 0u);
    EXPECT_TRUE(live(t.own()).ragdoll_bodies.empty());
    EXPECT_EQ(rig.logic.death_screen_shown, 0);
    EXPECT_EQ(rig.logic.respawn_requested, 0);
    EXPECT_FALSE(live(t.own()).third_person_view);
    // The vectors are compared element by element, so the order counts as well. The queue was not
    // read earlier in this test, so the list covers the two kills together with the respawn.
    EXPECT_EQ(rig.posted(), (std::vector<int32_t>{c_event_logic_to_game_set_is_death_screen::event_kind,
                                                  c_event_logic_to_game_update_pilot_seat_labels::event_kind,
                                                  c_event_logic_to_game_hide_map::event_kind,
                                                  c_event_logic_to_game_set_fade::event_kind}));
    ASSERT_EQ(rig.sent_kinds(), (std::vector<uint32_t>{c_client_to_server_request_set_authoritative_transform::request_kind,
                                                       c_client_to_server_request_sync_character_health::request_kind}));
    // Element 1, because the transform goes out ahead of the health. The list was asserted just
    // before, which makes the index valid.
    const auto& sync = static_cast<const c_client_to_server_request_sync_character_health&>(*rig.sent().get(1));
    EXPECT_EQ(sync.character_id, t.own()->id);
    EXPECT_FALSE(sync.damaged);
    EXPECT_EQ(sync.health, 100.0f);
    EXPECT_EQ(sync.incapacitated_ticks, 36000);
    EXPECT_EQ(sync.oxygen, 100.0f);
    EXPECT_EQ(sync.temperature, 15.0f);
}

TEST_F(vitals_appliers, teleports_move_records_and_characters_but_not_creatures)
{
    session_applier_targets& t = rig.targets;
    const uint16_t own_peer = t.session.journey->session->own_peer_id;
    const mm_vec3_f64 stand = math_mat4_f64_translation(t.own()->transform);
    const mm_vec3_f64 step{stand.x + 1.0, stand.y + 0.2, stand.z};

    rig.logic.apply_teleport_player(own_peer, {vitals_nan, 0.0, 0.0}, false, rig.context);
    expect_near(math_mat4_f64_translation(t.own()->transform), stand);
    rig.logic.apply_teleport_player(own_peer, step, true, rig.context);
    expect_near(math_mat4_f64_translation(live(t.own()).transform), step);
    expect_near(math_mat4_f64_translation(t.own()->transform), step);
    EXPECT_TRUE(live(t.own()).teleport_to_ground);
    // One request for two calls: the refused teleport sent nothing.
    ASSERT_EQ(rig.sent_kinds(), std::vector<uint32_t>{c_client_to_server_request_set_authoritative_transform::request_kind});
    const auto& told = static_cast<const c_client_to_server_request_set_authoritative_transform&>(*rig.sent().get(0));
    expect_near(told.world_position, step);
    std::vector<bool> labels_shown;
    // posted() returns kinds alone, so the hook is there to read the shown field. It captures
    // labels_shown by reference and stays installed, so later posted() calls in this test can
    // still write to the vector, which lives until the end of the body.
    rig.on_posted = [&](const c_event_logic_to_game& event) {
        if (event.get_type() == c_event_logic_to_game_update_pilot_seat_labels::event_kind)
            labels_shown.push_back(static_cast<const c_event_logic_to_game_update_pilot_seat_labels&>(event).shown);
    };
    // Hands the waiting events to the hook, which was installed after the teleport; without this
    // call labels_shown would still be empty.
    rig.posted();
    EXPECT_EQ(labels_shown, std::vector<bool>{false});
    rig.logic.apply_teleport_player(own_peer, stand, false, rig.context);
    live(t.own()).teleport_to_ground = false;

    // A creature's record moves; the creature stays.
    c_scene_object_creature& creature = *t.creature()->instance->creature;
    const mm_vec3_f64 creature_at = math_mat4_f64_translation(creature.transform);
    const mm_vec3_f64 record_at = math_mat4_f64_translation(t.creature()->transform);
    const mm_vec3_f64 away{creature_at.x + 3.0, creature_at.y, creature_at.z};
    rig.logic.apply_teleport_dynamic_object(t.creature()->id, away, false, rig.context);
    expect_near(math_mat4_f64_translation(t.creature()->transform), away);
    expect_near(math_mat4_f64_translation(creature.transform), creature_at);
    math_mat4_f64_translation(t.creature()->transform) = record_at;

    // Without a local record the journey still ends with the map hidden and a fade in.
    rig.posted();
    dynamic_object_data* focus = rig.world().focus_object;
    // Clearing the focus object is what takes the local record away. It goes back straight after
    // the call, before the checks.
    rig.world().focus_object = nullptr;
    rig.logic.apply_fast_travel(step, false, rig.context);
    rig.world().focus_object = focus;
    EXPECT_EQ(rig.posted(), (std::vector<int32_t>{c_event_logic_to_game_hide_map::event_kind,
                                                  c_event_logic_to_game_set_fade::event_kind}));
    EXPECT_EQ(rig.logic.fade_from, 1.0f);
    EXPECT_EQ(rig.logic.fade_to, 0.0f);
    EXPECT_EQ(rig.logic.fade_duration, 120u);
    expect_near(math_mat4_f64_translation(t.own()->transform), stand);
}

TEST_F(vitals_appliers, an_object_the_host_teleports_far_sleeps_at_the_next_replication)
{
    c_scene& world = rig.world();
    mm_mat4_f64 beside;
    math_mat4_f64_translation(beside) = rig.targets.near_player(0.0, 1.5);
    // A crate made live beside the player, where the sleep pass keeps it awake.
    dynamic_object_data* crate = world.dynamic_objects.add_object(beside, e_dynamic_object_type(3));
    world.dynamic_objects.unregister_object(crate);
    world.dynamic_objects.make_live(crate, world.object_instantiation_context(&rig.targets.session.platform.file_system,
                                                                              &rig.targets.session.journey->resources,
                                                                              &world.tick_players));
    world.physics.apply_queued_events();
    ASSERT_NE(crate->instance, nullptr);
    const uint32_t crate_id = crate->id;
    const mm_vec3_f64 far = rig.targets.near_player(6000.0, 0.5);

    // Each row: a sleep pass has just run, the event is applied, one server tick follows.
    struct teleport_row
    {
        bool host;
        bool sleeps;
    };
    // The client row goes first, since the crate must still be awake for the host row. Both rows
    // use the same target, so the role during the call decides whether it sleeps.
    for (const teleport_row& row : {teleport_row{false, false}, teleport_row{true, true}})
    {
        SCOPED_TRACE(row.host ? "host" : "client");
        // With the countdown at 60, one tick does not reach the regular sleep pass. A crate asleep
        // after that tick was put to sleep because of the teleport.
        world.sleep_counters.sleep_pass_countdown = 60;
        {
            host_flag flag(row.host);
            rig.logic.apply_teleport_dynamic_object(crate_id, far, false, rig.context);
        }
        rig.targets.session.journey->tick();
        world.wait_physics_step();
        crate = world.dynamic_objects.find(crate_id);
        ASSERT_NE(crate, nullptr);
        // A sleeping object keeps its record but has no instance and state 0, which is why the
        // lookup by id still succeeds.
        EXPECT_EQ(crate->instance == nullptr, row.sleeps);
        EXPECT_EQ(crate->state == 0, row.sleeps);
    }
    world.dynamic_objects.remove_object(&rig.targets.session.journey->resources, &world.physics, &world.radios,
                                        crate_id);
    world.physics.apply_queued_events();
}

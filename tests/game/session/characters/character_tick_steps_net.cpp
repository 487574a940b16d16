/*
 * Calls three steps of the session tick directly: the wait after death, the drop of a placed
 * character and the turn of the head. The steps work on the game state, the world and the
 * character's record, and answer through those fields, the request queue and the events. The world
 * and the difficulty settings are shared beyond one test, so the focus object, rogue mode and the
 * session's open flag are saved first and put back at the end.
 */
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/net/requests/client_to_server_requests_session.h"
#include "game/services/game_rules/game_settings.h"
#include "game/services/items/c_item_data.h"
#include "game/session/characters/session_tick_character_pose.h"
#include "game/session/characters/session_tick_incapacitation.h"
#include "game/session/characters/session_tick_shelter_and_drop.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_rogue_mode_end.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/scene/c_scene.h"

#include "support/host_flag.h"
#include "support/session_seated_world.h"

#include <gtest/gtest.h>

// The session tick's steps around the characters, each called as the tick calls it, on live
// characters of the shared world.

namespace
{

class character_tick_steps : public session_seated_world_test
{
protected:
    template <class request_t>
    size_t sent()
    {
        size_t count = 0;
        for (uint32_t i = 0; i < requests().requests.size(); ++i)
            if (requests().requests.get(i)->kind == request_t::request_kind)
                ++count;
        return count;
    }

    // The first item kind whose flags hold `with` and not `without`.
    static uint32_t item_with_flags(uint32_t with, uint32_t without)
    {
        for (uint32_t kind = 1; kind < c_item_data::item_count; ++kind)
        {
            const c_item_data& row = c_item_data::get(kind);
            if (row.has_flag(with) && !row.has_flag(without))
                return kind;
        }
        return 0;
    }
};

} // namespace

TEST_F(character_tick_steps, the_death_screen_fades_at_300_and_asks_once_for_a_respawn_at_0)
{
    c_scene& world = session->world();
    c_scene_object_character& player = live_character(0, 0.0, true);
    dynamic_object_data* kept_focus = world.focus_object;
    world.focus_object = player.owner_record;
    player.owner_record->pseudo_health = 0.0f;
    logic->death_screen_shown = 1;
    logic->respawn_requested = 0;

    // The fade lasts 300 ticks and starts with 300 left, so it is complete when the wait ends. At
    // 301 it must not have begun.
    player.owner_record->pseudo_incapacitated_ticks = 301;
    session_tick_incapacitation(*logic, session->platform, network(), &player, events);
    EXPECT_EQ(logic->fade_active, 0);
    player.owner_record->pseudo_incapacitated_ticks = 300;
    session_tick_incapacitation(*logic, session->platform, network(), &player, events);
    EXPECT_EQ(logic->fade_active, 1);
    EXPECT_EQ(logic->fade_duration, 300u);
    EXPECT_EQ(logic->fade_to, 1.0f);

    player.owner_record->pseudo_incapacitated_ticks = 0;
    // The clock is held at 0 over three calls and the queue is not cleared between them, so a
    // repeated request would show in the count.
    for (int i = 0; i < 3; ++i)
        session_tick_incapacitation(*logic, session->platform, network(), &player, events);
    EXPECT_EQ(sent<c_client_to_server_request_respawn_player>(), 1u) << "once per incapacitation";

    // Rogue mode in single player ends the run instead.
    requests().requests.clear();
    drain_events();
    // Marks the respawn as not yet asked for, so the next call has to choose between a respawn and
    // the end of the run.
    logic->respawn_requested = 0;
    game_settings::difficulty& difficulty = game_settings_get_difficulty_settings();
    const bool kept_rogue = difficulty.rogue_mode;
    const bool kept_open = network_session_is_open();
    difficulty.rogue_mode = true;
    network_set_session_is_open(false);
    session_tick_incapacitation(*logic, session->platform, network(), &player, events);
    EXPECT_EQ(of_kind<c_event_logic_to_game_rogue_mode_end>(drain_events()).size(), 1u);
    EXPECT_EQ(sent<c_client_to_server_request_respawn_player>(), 0u);
    difficulty.rogue_mode = kept_rogue;
    network_set_session_is_open(kept_open);

    logic->death_screen_shown = 0;
    logic->fade_active = 0;
    world.focus_object = kept_focus;
}

TEST_F(character_tick_steps, a_placed_character_drops_onto_what_lies_below_or_the_sea_and_tells_the_host_each_tick)
{
    c_scene& world = session->world();
    c_scene_object_character& player = live_character(0, 0.0, true);
    dynamic_object_data& record = *player.owner_record;
    const struct
    {
        const char* where;
        mm_vec3_f64 at;
        bool on_sea;
        bool loaded;
    } cases[] = {{"above the deck", {deck.x, deck.y + 50.0, deck.z}, false, true},
                 {"above the sea", {deck.x + 60.0, deck.y + 50.0, deck.z + 60.0}, true, true},
                 {"where nothing has loaded", {deck.x + 1.0e6, deck.y, deck.z}, false, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.where);
        requests().requests.clear();
        // Body and record start at the same point, and the queued physics change is applied before
        // the step looks for what lies below.
        player.set_position(&world.physics, c.at.x, c.at.y, c.at.z);
        math_mat4_f64_translation(record.transform) = c.at;
        world.physics.apply_queued_events();
        // Two placing ticks are asked for and three are run. The first two send one transform each
        // and bring the count to 0; the third sends nothing. Where nothing has loaded, the count
        // waits at 2 and the host is told nothing.
        player.teleport_to_ground = 2;
        for (int i = 0; i < 3; ++i)
            session_tick_shelter_and_drop(*logic, network());
        world.physics.apply_queued_events();
        if (!c.loaded)
        {
            EXPECT_EQ(player.teleport_to_ground, 2);
            EXPECT_EQ(sent<c_client_to_server_request_set_authoritative_transform>(), 0u);
            continue;
        }
        EXPECT_EQ(player.teleport_to_ground, 0);
        EXPECT_EQ(sent<c_client_to_server_request_set_authoritative_transform>(), 2u) << "one per placing tick";
        const mm_vec3_f64 landed = player.get_position();
        EXPECT_EQ(math_mat4_f64_translation(record.transform).y, landed.y);
        // Both loaded cases start 50 above the deck's height, so a drop of more than 20 rules out
        // a character left hanging. Over the deck it must also end above the sea surface, which
        // means something solid stopped it.
        EXPECT_LT(landed.y, c.at.y - 20.0);
        if (c.on_sea)
        {
            EXPECT_NEAR(landed.y, world.ocean.get_surface_height(landed), 1e-6);
        }
        else
        {
            EXPECT_GT(landed.y, world.ocean.get_surface_height(landed));
        }
    }
    player.teleport_to_ground = 0;
}

TEST_F(character_tick_steps, the_head_turn_limits_follow_the_held_items_aim_and_two_hand_flags)
{
    c_scene_object_character& npc = live_character(1, 0.0);
    dynamic_object_data& record = *npc.owner_record;
    const uint32_t held = record.inventory_data.get_held_slot_index(false);
    // Item 0 is the empty hand. The third case leaves out aimed items so that the two-hand flag
    // alone decides the limit.
    const struct
    {
        uint32_t item;
        float limit;
    } cases[] = {{0, 0.9424779f},
                 {item_with_flags(item_flag_aimed, 0), 0.7853982f},
                 {item_with_flags(item_flag_two_handed, item_flag_aimed), 0.62831855f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.item);
        // An item of 0 is right for the empty hand; in the other cases it means the item table had
        // no match.
        ASSERT_TRUE(c.limit == 0.9424779f || c.item != 0) << "no item of these flags";
        record.inventory_data.slots[held] = c_inventory_item(c.item);
        // A look far to the side is held at the limit.
        npc.look_yaw = 3.0f;
        npc.look_pitch = 0.0f;
        session_tick_head_orientation(*logic, npc);
        // The twist is kept 0.1 inside the limit: for the empty hand 0.9424779 gives 0.8424779.
        EXPECT_FLOAT_EQ(npc.max_twist, c.limit - 0.1f);
    }
    record.inventory_data.slots[held] = c_inventory_item();
}

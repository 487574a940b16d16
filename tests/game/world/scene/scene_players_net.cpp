/*
 * Checks how a scene ties network players to their character records, on the host and on a client,
 * over a loopback session. The host side goes through spawn_player_character, which reuses a
 * waiting record or makes a new one; the client side goes through attach_player_character, which
 * takes the record id and bytes sent to it. The find functions and the focus object are then asked
 * who belongs to whom. Records carry no live character until players_make_live gives them one, and
 * several lookups depend on that difference.
 */
#include "engine/foundation/session/mm_network_session_flags.h"
#include "game/services/items/item_types.h"
#include "game/world/scene/c_scene.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/dynamic/dynamic_object_instance.h"

#include "support/document_text.h"
#include "support/host_flag.h"
#include "support/loopback_game_session.h"
#include "support/record_forms.h"

#include <gtest/gtest.h>

#include <memory>

// Players of a hosted multiplayer game on the loopback network bound to character records.

namespace
{

// The multiplayer flag for the life of the object.
struct players_multiplayer_flag
{
    // The member initialiser runs before the constructor body, so kept holds the earlier state and
    // not the one just set. Objects of this type can be nested, as the single player test does,
    // because they are undone in reverse order.
    bool kept = network_session_is_open();
    explicit players_multiplayer_flag(bool open) { network_set_session_is_open(open); }
    ~players_multiplayer_flag() { network_set_session_is_open(kept); }
};

// A record made live by hand: a character object without a body.
c_scene_object_character& players_make_live(c_scene& scene, dynamic_object_data& record)
{
    const mm_vec3_f64& at = math_mat4_f64_translation(record.transform);
    record.instance = new dynamic_object_instance;
    record.instance->character = new c_scene_object_character(&record, at.x, at.y, at.z, record.char_type);
    // State 4 is what makes the record count as live: get_focus_character returns the character in
    // this state and null once the focus test sets it to 3.
    record.state = 4;
    scene.dynamic_objects.live_records.push_back(&record);
    return *record.instance->character;
}

// The order of the members matters. Both flags are set before the session is built, and since
// destruction runs backwards the scene goes before the session, and the flags are put back last.
class scene_players : public testing::Test
{
protected:
    host_flag host{true};
    players_multiplayer_flag multiplayer{true};
    test_loopback_game_session session{0x1100000000000001ull, 0x1100000000000002ull};
    std::unique_ptr<c_scene> scene = std::make_unique<c_scene>();
    dynamic_object_instantiation_context context;

    // A fatal failure in SetUp keeps the test body from running, so the tests may use
    // session.remote without checking that the join worked.
    void SetUp() override { ASSERT_TRUE(session.join()); }
};

} // namespace

TEST_F(scene_players, a_returning_steam_id_gets_its_record_back_and_another_gets_a_new_one)
{
    c_network_peer& remote = *session.remote;
    remote.name.assign_c_string("diver");
    dynamic_object_data* first = scene->spawn_player_character(context, session.host_api, remote.peer_id, nullptr, 11, 3);
    ASSERT_NE(first, nullptr);
    // The two id arguments are packed into one 64-bit number, the last one in the upper half: 3
    // and 11 give 3 * 4294967296 + 11 = 12884901899.
    EXPECT_EQ(first->char_steam_id, int64_t((uint64_t(3) << 32) | 11));
    EXPECT_EQ(first->char_network_peer_id, remote.peer_id);
    EXPECT_EQ(first->char_type, 0);
    EXPECT_EQ(remote.character, first);
    EXPECT_STREQ(first->network_name.c_str(), "diver");
    EXPECT_EQ(scene->find_player_record(session.host_api, remote.peer_id), first);
    EXPECT_FALSE(first->is_local_player);
    // A new player starts with item 15 in slot 2 and item 6 in slot 3. The other slots hold item 0
    // and the vehicle inventory id 0xFFFFFFFF.
    for (uint32_t slot = 0; slot < c_character_inventory::slot_count; ++slot)
    {
        const c_inventory_item& item = first->inventory_data.slots[slot];
        EXPECT_EQ(item.item, slot == 2 ? 15u : slot == 3 ? 6u : 0u) << slot;
        if (slot != 2 && slot != 3)
        {
            EXPECT_EQ(item.vehicle_inventory_id, 0xFFFFFFFFu) << slot;
        }
    }
    // The expected oxygen and uses come from the item maker itself, so the test still holds when
    // the figures for item 15 are changed.
    c_inventory_item flashlight;
    item_type_make_item(15, flashlight);
    EXPECT_EQ(first->inventory_data.slots[2].oxygen, flashlight.oxygen);
    EXPECT_EQ(first->inventory_data.slots[2].uses, flashlight.uses);

    // The player leaves (the record waits for it) and comes back with the same Steam id.
    first->char_type = 1;
    // Slot 2 is emptied before the return. It must still be empty afterwards, which shows that a
    // returning player keeps the saved inventory and is not given the starting items again.
    first->inventory_data.slots[2] = c_inventory_item();
    EXPECT_EQ(scene->spawn_player_character(context, session.host_api, remote.peer_id, nullptr, 11, 3), first);
    EXPECT_EQ(first->char_type, 0);
    EXPECT_EQ(first->inventory_data.slots[2].item, 0u);

    // Another Steam id, and the same one while its record is not waiting, get new records.
    dynamic_object_data* second = scene->spawn_player_character(context, session.host_api, remote.peer_id, nullptr, 12, 3);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->inventory_data.slots[3].item, 6u);
    // The ids are those of the first record, but that record went back to char_type 0 when it was
    // taken over. Only a waiting record, with char_type 1, is handed out again in multiplayer.
    dynamic_object_data* third = scene->spawn_player_character(context, session.host_api, remote.peer_id, nullptr, 11, 3);
    EXPECT_NE(third, first);
    EXPECT_EQ(scene->dynamic_objects.records.size(), 3u);

    // The host's own player becomes the focus.
    dynamic_object_data* own =
        scene->spawn_player_character(context, session.host_api, session.loopback->peer_id, nullptr, 1, 0);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(scene->focus_object, own);
    EXPECT_EQ(scene->focus_object_id, own->id);
    EXPECT_TRUE(own->is_local_player);
    EXPECT_EQ(session.host_api.local_player->character, own);
}

TEST_F(scene_players, in_single_player_the_first_player_record_is_reused_whatever_its_steam_id)
{
    // Covers the fixture's open session for this test only; it is destroyed before the fixture,
    // which then restores its own earlier value.
    players_multiplayer_flag single(false);
    dynamic_object_data* first =
        scene->spawn_player_character(context, session.host_api, session.loopback->peer_id, nullptr, 1, 0);
    ASSERT_NE(first, nullptr);
    // The record was made for ids 1 and 0 and is asked for with 9 and 9. It also never had its
    // char_type set to 1, so neither condition of the multiplayer case applies here.
    EXPECT_EQ(scene->spawn_player_character(context, session.host_api, session.loopback->peer_id, nullptr, 9, 9), first);
    EXPECT_EQ(scene->dynamic_objects.records.size(), 1u);
}

TEST_F(scene_players, an_unknown_peer_id_gives_null_and_changes_nothing)
{
    // One record with id 40 is turned into bytes and used twice: first for a peer nobody knows,
    // where it must leave no trace in the scene, then for a known player.
    dynamic_object_data sent(40, mm_mat4_f64{}, dynamic_object_type_character);
    const mm_byte_buffer bytes = buffer_of(record_bytes(sent));
    const uint16_t unknown = 999;
    EXPECT_EQ(scene->spawn_player_character(context, session.host_api, unknown, nullptr, 1, 0), nullptr);
    EXPECT_EQ(scene->attach_player_character(context, session.client_api, unknown, 40, bytes), nullptr);
    EXPECT_EQ(scene->find_player_character(session.client_api, unknown), nullptr);
    EXPECT_EQ(scene->find_player_record(session.host_api, unknown), nullptr);
    EXPECT_EQ(scene->find_joining_player_record(session.client_api, unknown), nullptr);
    EXPECT_TRUE(scene->dynamic_objects.records.empty());
    EXPECT_EQ(scene->focus_object, nullptr);

    // A known player is bound to the record the host sent.
    c_network_player* player = session.client_api.add_player(7, mm_string("pilot"), false, false, false);
    // Peer 7 was announced to the client just before. The record takes its id from the argument,
    // 40, and its name and peer id from the player.
    dynamic_object_data* attached = scene->attach_player_character(context, session.client_api, 7, 40, bytes);
    ASSERT_NE(attached, nullptr);
    EXPECT_EQ(attached->id, 40u);
    EXPECT_EQ(attached->char_network_peer_id, 7);
    EXPECT_EQ(player->character, attached);
    EXPECT_STREQ(attached->network_name.c_str(), "pilot");
    EXPECT_EQ(scene->find_joining_player_record(session.client_api, 7), attached);
    // The record is bound but has no live character yet, so the search for a joining player finds
    // it while the search for a character gives null. The last test shows the opposite case.
    EXPECT_EQ(scene->find_player_character(session.client_api, 7), nullptr);
}

TEST_F(scene_players, the_focus_character_is_null_until_the_focus_record_is_live)
{
    EXPECT_EQ(scene->get_focus_character(), nullptr);
    dynamic_object_data* own =
        scene->spawn_player_character(context, session.host_api, session.loopback->peer_id, nullptr, 1, 0);
    ASSERT_EQ(scene->focus_object, own);
    // Having a focus record is not enough, since spawning on the host made only the record and no
    // character object.
    EXPECT_EQ(scene->get_focus_character(), nullptr);
    c_scene_object_character& character = players_make_live(*scene, *own);
    EXPECT_EQ(scene->get_focus_character(), &character);
    own->state = 3;
    EXPECT_EQ(scene->get_focus_character(), nullptr);
}

TEST_F(scene_players, a_live_character_taken_over_carries_the_new_players_peer_id)
{
    c_network_peer& remote = *session.remote;
    dynamic_object_data* record = scene->spawn_player_character(context, session.host_api, remote.peer_id, nullptr, 5, 0);
    ASSERT_NE(record, nullptr);
    c_scene_object_character& character = players_make_live(*scene, *record);
    // The player left: the record and its character wait for it.
    record->char_type = 1;
    character.ai_kind = 1;
    // 77 and the ai_kind of 1 are marks left on the character so that the takeover has something
    // visible to overwrite.
    character.peer_id = 77;

    EXPECT_EQ(scene->spawn_player_character(context, session.host_api, remote.peer_id, nullptr, 5, 0), record);
    EXPECT_EQ(character.ai_kind, 0);
    // The character keeps the peer id as a signed 16-bit number, so the expected value is cast the
    // same way; an id above 32767 would otherwise compare as different.
    EXPECT_EQ(character.peer_id, int16_t(remote.peer_id));
    EXPECT_EQ(scene->find_player_record(session.host_api, remote.peer_id), record);

    // On a client the announced player's record, live already, is taken over the same way.
    session.client_api.add_player(remote.peer_id, mm_string("diver"), false, false, false);
    character.ai_kind = 1;
    character.peer_id = 77;
    // The buffer can be empty because the record with this id is already in the scene, which host
    // and client share in this test.
    const mm_byte_buffer none;
    EXPECT_EQ(scene->attach_player_character(context, session.client_api, remote.peer_id, record->id, none), record);
    EXPECT_EQ(character.ai_kind, 0);
    EXPECT_EQ(character.peer_id, int16_t(remote.peer_id));
    EXPECT_EQ(scene->find_player_character(session.client_api, remote.peer_id), &character);
}

/*
 * Calls the two functions behind picking a slot and dropping an item directly, without a session
 * tick, and checks the requests they queue along with the changes they make at once to the local
 * record. The order of the queue matters: the tests compare the list of request kinds or read
 * requests by index, so the queue is emptied before a new case starts counting. The fixture
 * restores the inventory; other character fields are put back by the test that changes them.
 */
#include "engine/foundation/math/mm_mat3.h"
#include "engine/net/requests/client_to_server_requests_inventory.h"
#include "game/services/items/c_item_data.h"
#include "game/session/equipment/character_discard_inventory_item.h"
#include "game/session/equipment/character_select_inventory_slot.h"
#include "game/world/characters/c_scene_object_character.h"

#include "support/session_applier_rig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

// Picking a slot and dropping an item, for this peer's player live on the start island.

namespace
{

class slot_selection : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(rig.targets.live()) << "the targets never came live";
        kept = own().inventory_data;
    }
    // Restores the inventory and empties both queues, nothing more. A test that moves or turns the
    // character has to reset that itself.
    void TearDown() override
    {
        if (!rig.targets.live())
            return;
        own().inventory_data = kept;
        rig.sent().clear();
        rig.posted();
    }

    dynamic_object_data& own() const { return *rig.targets.own(); }
    c_scene_object_character& live() const { return *own().instance->character; }
    mm_network_api& session() const { return *rig.targets.session.journey->session; }

    // The cast is unchecked, so the caller must know which kind of request stands at that index.
    // Index 0 is the oldest since the queue was last cleared.
    template <typename request_type>
    const request_type& sent_at(uint32_t i) const
    {
        return static_cast<const request_type&>(*rig.sent().get(i));
    }

    session_applier_rig rig;
    c_character_inventory kept;
};

} // namespace

TEST_F(slot_selection, the_held_item_is_switched_off_and_the_new_slot_asked_for)
{
    struct row
    {
        const char* name;
        bool empty_hand;
        // The slot expected to count as held. It differs from the selected slot, 2 in each row,
        // where the hand is empty.
        uint32_t held_slot;
        uint32_t held_item;
        uint32_t new_item;
        bool switched_off;
    };
    const uint32_t torch = c_item_data::item_equipment_flashlight;
    const uint32_t strobe = c_item_data::item_equipment_strobe_light;
    const std::vector<row> rows = {
        {"a held torch goes off", false, 2, torch, strobe, true},
        {"a strobe keeps working when put away", false, 2, strobe, torch, false},
        {"an empty hand counts as slot 0", true, 0, torch, torch, true},
        {"an empty slot gives no swap sound", false, 2, torch, c_item_data::item_none, true},
    };
    for (const row& r : rows)
    {
        SCOPED_TRACE(r.name);
        c_character_inventory& inventory = own().inventory_data;
        // Starts each row from the kept inventory, so items placed by the row before are gone.
        inventory = kept;
        inventory.selected_slot = 2;
        inventory.empty_hand = r.empty_hand;
        inventory.slots[r.held_slot] = c_inventory_item(r.held_item);
        inventory.slots[r.held_slot].is_active = true;
        inventory.slots[5] = c_inventory_item(r.new_item);
        // A nonzero marker, so the check for 0 below proves that the selection cleared the use
        // state.
        live().held_item_use_state[0][1] = 7;
        rig.sent().clear();
        rig.posted();

        character_select_inventory_slot(rig.logic, session(), rig.logic_to_game, &own(), 5);

        // Builds the expected order: switch off the old item, ask for the new slot, play the swap
        // sound. Torch to strobe gives all three, strobe to torch leaves out the first, and torch
        // to an empty slot leaves out the last.
        std::vector<uint32_t> expected;
        if (r.switched_off)
            expected.push_back(c_client_to_server_request_on_use_inventory_equipment::request_kind);
        expected.push_back(c_client_to_server_request_set_active_inventory_slot::request_kind);
        if (r.new_item != c_item_data::item_none)
            expected.push_back(c_client_to_server_request_play_equipment_sfx::request_kind);
        EXPECT_EQ(rig.sent_kinds(), expected);
        // The local record changes at once, without waiting for an answer to the requests; the
        // same holds for the selected slot below.
        EXPECT_EQ(inventory.slots[r.held_slot].is_active, !r.switched_off);
        if (r.switched_off)
        {
            EXPECT_EQ(sent_at<c_client_to_server_request_on_use_inventory_equipment>(0).slot_index, r.held_slot);
        }
        EXPECT_EQ(inventory.selected_slot, 5u);
        EXPECT_EQ(live().held_item_use_state[0][1], 0u);
        if (r.new_item != c_item_data::item_none)
        {
            // The sound is the last request whether or not a switch-off came first, so it is read
            // from the end of the queue.
            const auto& swap = sent_at<c_client_to_server_request_play_equipment_sfx>(rig.sent().size() - 1);
            EXPECT_EQ(swap.sound_name, mm_string("swap"));
            EXPECT_EQ(swap.item_type, r.new_item);
        }
    }
}

TEST_F(slot_selection, a_dropped_item_lands_where_the_character_puts_it)
{
    c_scene_object_character& character = live();
    const mm_vec3 kept_facing = character.facing_vector;
    character.facing_vector = {-0.6f, 0.0f, -0.8f};
    character.velocity = {1.0f, 2.0f, 3.0f};
    character.look_yaw = 0.6f;
    character.look_pitch = -0.3f;
    math_mat4_f64_translation(character.held_item_transform) = {5.0, 6.0, 7.0};
    // Makes slot 3 the held one. This alone decides which of the later drops starts from the hand.
    own().inventory_data.selected_slot = 3;
    own().inventory_data.empty_hand = false;

    // The outfit in front of the feet, turned with the look.
    const c_inventory_item outfit(c_item_data::item_outfit_diving);
    character_discard_inventory_item(session(), own(), 10, outfit);
    float yaw = 0.0f;
    float pitch = 0.0f;
    character.get_look_angles(yaw, pitch);
    // With a yaw near zero the sideways shift of 0.05 * sin(yaw) would vanish, and the x check
    // would pass even if the turn were ignored.
    ASSERT_GT(std::fabs(std::sin(yaw)), 0.1f) << "a turn that shows in both axes";
    const auto& dropped = sent_at<c_client_to_server_request_discard_inventory_item>(0);
    const mm_vec3_f64 feet = math_mat4_f64_translation(character.transform);
    const mm_vec3_f64 at = math_mat4_f64_translation(dropped.transform);
    EXPECT_NEAR(at.x, feet.x - 0.05 * std::sin(yaw), 1e-6);
    EXPECT_EQ(at.y, feet.y);
    EXPECT_NEAR(at.z, feet.z - 0.05 * std::cos(yaw), 1e-6);
    // The matrix is stored column by column, so element 8 is the x part of the third axis, which
    // is sin(yaw) for a turn about y.
    EXPECT_NEAR(dropped.transform.m[8], std::sin(yaw), 1e-6) << "the third axis turned by the yaw";
    EXPECT_EQ(dropped.slot_index, 10u);
    EXPECT_EQ(dropped.character_id, own().id);
    EXPECT_EQ(dropped.item.item, outfit.item);
    // The item takes over the character's velocity, set to (1, 2, 3) above.
    EXPECT_EQ(dropped.motion.y, 2.0f);

    // The held item from the hand, 0.1 m along the look.
    character_discard_inventory_item(session(), own(), 3, c_inventory_item(c_item_data::item_equipment_flare));
    mm_mat3 turn;
    mm_mat3 tilt;
    math_mat3_rotation_y(turn, 0.6f);
    math_mat3_rotation_x(tilt, -0.3f);
    // The pitch is applied first and the yaw after it; the third column is then the look
    // direction, of length 1. Its z part is cos(0.6) * cos(0.3), about 0.788, so the item lands at
    // z of about 7.079.
    const mm_vec3 ahead = math_mat3_column(math_mat3_mul(turn, tilt), 2);
    const mm_vec3_f64 from_hand =
        math_mat4_f64_translation(sent_at<c_client_to_server_request_discard_inventory_item>(1).transform);
    EXPECT_NEAR(from_hand.x, 5.0 + 0.1 * ahead.x, 1e-6);
    EXPECT_NEAR(from_hand.y, 6.0 + 0.1 * ahead.y, 1e-6);
    EXPECT_NEAR(from_hand.z, 7.0 + 0.1 * ahead.z, 1e-6);

    // Another slot drops at the record.
    character_discard_inventory_item(session(), own(), 4, c_inventory_item(c_item_data::item_equipment_flare));
    // Slot 4 is neither the held slot nor the outfit's, so no offset is added, yet the character's
    // velocity still goes along.
    const auto& other_slot = sent_at<c_client_to_server_request_discard_inventory_item>(2);
    EXPECT_EQ(math_mat4_f64_translation(other_slot.transform).x, math_mat4_f64_translation(own().transform).x);
    EXPECT_EQ(other_slot.motion.x, 1.0f);

    // Without a live character: the record's transform and no velocity.
    dynamic_object_data parked(9, own().transform, dynamic_object_type_character);
    math_mat4_f64_translation(parked.transform) = {1.0, 2.0, 3.0};
    character_discard_inventory_item(session(), parked, 10, outfit);
    const auto& from_parked = sent_at<c_client_to_server_request_discard_inventory_item>(3);
    // The same outfit and slot as in the first drop, but the position matches exactly: without a
    // character there is no look to shift it along.
    EXPECT_EQ(math_mat4_f64_translation(from_parked.transform).z, 3.0);
    EXPECT_EQ(from_parked.motion.x, 0.0f);
    EXPECT_EQ(from_parked.motion.y, 0.0f);
    EXPECT_EQ(from_parked.character_id, 9u);

    // TearDown covers only the inventory, so the facing, velocity and look are put back here.
    character.facing_vector = kept_facing;
    character.velocity = {0.0f, 0.0f, 0.0f};
    character.look_yaw = 0.0f;
    character.look_pitch = 0.0f;
}

/*
 * Applies single inventory slots through apply_equipment_slot and checks what each item changes on
 * the character, the local view, the ropes, the beacons and the posted events. Two live players
 * are used, because some effects belong to this peer's own player and some to the hosting peer. No
 * game tick runs between switching an item on and off, so the tests write timers and inputs by
 * hand where a tick would have changed them. SetUp keeps both inventories, and TearDown restores
 * them and clears the side effects left on the characters.
 */
#include "game/services/items/c_item_data.h"
#include "game/session/equipment/apply_equipment_slot.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_voice_chat.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_update_inventory_ui.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/ropes/c_scene_ropes.h"

#include "support/host_flag.h"
#include "support/session_applier_rig.h"

#include <gtest/gtest.h>

#include <vector>

// What a slot's new state does to the game, on the start island's own player and another
// player, live in real physics.

namespace
{

class slot_effects : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(rig.targets.live()) << "the targets never came live";
        own_kept = own().inventory_data;
        other_kept = other().inventory_data;
    }
    void TearDown() override
    {
        if (!rig.targets.live())
            return;
        // Both inventories come back as whole copies, so a test may write to whichever slot it
        // likes without cleaning up.
        own().inventory_data = own_kept;
        other().inventory_data = other_kept;
        // A slot's effects reach beyond the inventory into the live character, so restoring the
        // slots is not enough. A light, beacon or recoil left here would be met by the next test
        // that uses the same players.
        for (dynamic_object_data* record : {&own(), &other()})
        {
            c_scene_object_character& character = *record->instance->character;
            character.recoil_offset = {0.0f, 0.0f, 0.0f};
            character.fire_countdown = 0;
            character.flashlight_on = 0;
            character.flashlight.reset(nullptr);
            character.radio_on = 0;
            character.whistle_blasts.clear();
            record->item_transponder.reset(nullptr);
        }
        rig.logic.player_view = player_view_record();
    }

    dynamic_object_data& own() const { return *rig.targets.own(); }
    dynamic_object_data& other() const { return *rig.targets.other(); }
    c_scene_object_character& live(dynamic_object_data& record) const { return *record.instance->character; }

    // Passes one fixed direction, +z, for each use, so results do not depend on where the
    // character happens to look.
    void apply(dynamic_object_data& record, uint32_t slot_index, const c_inventory_item& slot)
    {
        apply_equipment_slot(rig.logic, rig.logic_to_game, record, slot_index, slot, {0.0f, 0.0f, 1.0f});
    }

    // The meaning of uses and charge depends on the kind. The radio and remote control tests pass
    // their channel in uses, while charge lands in the oxygen field, which the radio reads as its
    // battery charge.
    static c_inventory_item item(uint32_t kind, bool active, int32_t uses = 0, float charge = 0.0f)
    {
        c_inventory_item made(kind);
        made.is_active = active;
        made.uses = uses;
        made.oxygen = charge;
        return made;
    }

    session_applier_rig rig;
    c_character_inventory own_kept;
    c_character_inventory other_kept;
};

} // namespace

TEST_F(slot_effects, binoculars_zoom_the_own_view_and_night_vision_starts_dark)
{
    // Starts from a level other than zero, so that the zero checked below proves a reset.
    rig.logic.night_vision_level = 0.7f;
    apply(own(), 3, item(c_item_data::item_equipment_night_vision_binoculars, true));
    EXPECT_EQ(own().inventory_data.slots[3].item, c_item_data::item_equipment_night_vision_binoculars);
    EXPECT_EQ(rig.logic.binoculars_zoom, 1);
    EXPECT_EQ(rig.logic.player_view.zoom_active, 1);
    EXPECT_FLOAT_EQ(rig.logic.player_view.zoom_factor, 0.2f);
    EXPECT_EQ(rig.logic.night_vision, 1);
    EXPECT_EQ(rig.logic.night_vision_level, 0.0f);
    // posted() also empties the queue it reports. That is why it is called further down with its
    // result ignored: it drops the own player's events before the other player's silence is
    // checked.
    EXPECT_EQ(rig.posted(), std::vector<int32_t>{c_event_logic_to_game_update_inventory_ui::event_kind});

    apply(own(), 3, item(c_item_data::item_equipment_binoculars, false));
    EXPECT_EQ(rig.logic.player_view.zoom_active, 0);
    EXPECT_FLOAT_EQ(rig.logic.player_view.zoom_factor, 0.1f);

    // Another player's binoculars leave this peer's view alone and post nothing.
    rig.posted();
    apply(other(), 3, item(c_item_data::item_equipment_binoculars, true));
    EXPECT_EQ(rig.logic.player_view.zoom_active, 0);
    EXPECT_TRUE(rig.posted().empty());
}

TEST_F(slot_effects, putting_a_rope_away_lets_go_of_the_held_end)
{
    c_scene_object_character& character = live(own());
    c_rope rope;
    // The link is made by hand in both directions, rope to holder and holder to rope. Putting the
    // item away has to clear both sides, or the character would keep a pointer to a local rope
    // that ends with this test.
    rope.holder = &character;
    rope.character_peer_id = 3;
    character.held_rope = &rope;

    apply(own(), 4, item(c_item_data::item_equipment_rope, true));
    EXPECT_EQ(character.held_rope, &rope) << "a rope still in use keeps its end";

    apply(own(), 4, item(c_item_data::item_equipment_rope, false));
    EXPECT_EQ(character.held_rope, nullptr);
    EXPECT_TRUE(rope.deferred_destroy_flag);
    // Compared as 16 bits, so the cleared peer id matches whether its type is signed or not: -1
    // and 0xFFFF have the same low bits.
    EXPECT_EQ(uint16_t(rope.character_peer_id), 0xFFFF);
    EXPECT_EQ(rope.holder, nullptr);
}

TEST_F(slot_effects, the_whistle_queues_a_short_or_long_signal_on_the_host)
{
    host_flag host(true);
    c_scene_object_character& character = live(own());
    struct row
    {
        float held;
        uint8_t signal;
    };
    // The two hold times sit on either side of the limit. 0.49 gives signal 0 and 0.5 already
    // gives signal 1, so the limit itself counts as long.
    for (const row& r : {row{0.49f, 0}, row{0.5f, 1}})
    {
        SCOPED_TRACE(testing::Message() << "held " << r.held);
        character.whistle_blasts.clear();
        apply(own(), 5, item(c_item_data::item_equipment_dog_whistle, true));
        EXPECT_TRUE(character.whistle_blasts.empty()) << "blowing queues nothing yet";
        // Set after switching on and before switching off, because the release is what reads the
        // hold time. The queue time gets a value other than zero so that its reset shows.
        character.whistle_hold_time = r.held;
        character.whistle_queue_time = 0.3f;
        apply(own(), 5, item(c_item_data::item_equipment_dog_whistle, false));
        ASSERT_EQ(character.whistle_blasts.size(), 1u);
        EXPECT_EQ(character.whistle_blasts.get(0), r.signal);
        EXPECT_EQ(character.whistle_hold_time, 0.0f);
        EXPECT_EQ(character.whistle_queue_time, 0.0f);
    }
    // A peer that does not host queues nothing.
    host_flag client(false);
    // The last row left one signal in the list, which would hide whether the client added its own.
    character.whistle_blasts.clear();
    apply(own(), 5, item(c_item_data::item_equipment_dog_whistle, false));
    EXPECT_TRUE(character.whistle_blasts.empty());
}

TEST_F(slot_effects, a_transponder_beacon_follows_the_slot_and_is_released_once)
{
    host_flag host(true);
    apply(own(), 6, item(c_item_data::item_equipment_transponder, true, 0, 50.0f));
    vehicle_world_transponder* beacon = own().item_transponder.get();
    ASSERT_NE(beacon, nullptr);
    EXPECT_TRUE(beacon->active);
    // For a carried transponder, body_index holds the object id of the player who carries it.
    EXPECT_EQ(beacon->body_index, own().id);
    const mm_vec3_f64 at = math_mat4_f64_translation(live(own()).transform);
    EXPECT_EQ(beacon->position.x, at.x);
    EXPECT_EQ(beacon->position.z, at.z);
    // Switching on again keeps the one beacon.
    apply(own(), 6, item(c_item_data::item_equipment_transponder, true, 0, 50.0f));
    EXPECT_EQ(own().item_transponder.get(), beacon);

    // Held by the registry's list alone once off: the world drops it with its next upkeep.
    mm_shared_data<vehicle_world_transponder> watch = own().item_transponder;
    apply(own(), 6, item(c_item_data::item_equipment_transponder, false));
    // The slot's own reference is gone, but watch still shares the beacon, so its active flag can
    // be read here.
    EXPECT_EQ(own().item_transponder.get(), nullptr);
    EXPECT_FALSE(watch.get()->active);
    // Switched back on by hand as a probe. A second switch-off that still reached the old beacon
    // would turn this to false.
    watch.get()->active = true;
    apply(own(), 6, item(c_item_data::item_equipment_transponder, false));
    EXPECT_TRUE(watch.get()->active) << "a second switch-off touches no beacon";
    watch.reset(nullptr);
}

TEST_F(slot_effects, pistol_and_speargun_shots_kick_within_their_ranges)
{
    c_scene_object_character& character = live(own());
    character.random_state.state = 12345;
    // The same draws, taken from a copy of the character's generator.
    mm_random draws = character.random_state;
    for (int shot = 0; shot < 10; ++shot)
    {
        // The order of the draws matters: the first one drives z and the second drives y. Ten
        // shots in a row also prove that each shot takes exactly two draws, since one more or
        // fewer would shift the values of the next shot.
        const float u1 = float(draws.next()) / 32767.0f;
        const float u2 = float(draws.next()) / 32767.0f;
        const mm_vec3 before = character.recoil_offset;
        apply(own(), 2, item(c_item_data::item_equipment_pistol, true, 5));
        const float dy = character.recoil_offset.y - before.y;
        const float dz = character.recoil_offset.z - before.z;
        // The bounds follow from the formula below. A draw of 0 gives -0.5 * 0.05 = -0.025, and a
        // draw of 1 gives -0.5 * 0.1 = -0.05. Across z the same draws span -0.05 to 0.05.
        EXPECT_GE(dy, -0.05f);
        EXPECT_LE(dy, -0.025f);
        EXPECT_GE(dz, -0.05f);
        EXPECT_LE(dz, 0.05f);
        EXPECT_NEAR(dy, -0.5f * (0.05f * u2 + 0.05f), 1e-6f);
        EXPECT_NEAR(dz, 0.1f * u1 - 0.05f, 1e-6f);
        EXPECT_EQ(character.recoil_offset.x, before.x);
        EXPECT_EQ(character.fire_countdown, 6u);
    }
    // A released trigger does not kick.
    const mm_vec3 kept = character.recoil_offset;
    apply(own(), 2, item(c_item_data::item_equipment_speargun, false, 5));
    EXPECT_EQ(character.recoil_offset.y, kept.y);
    apply(own(), 2, item(c_item_data::item_equipment_speargun, true, 5));
    // The speargun kicks between 0.05 and 0.1, twice the pistol's range. Measuring from kept is
    // valid because the released trigger before it left y unchanged.
    EXPECT_LE(character.recoil_offset.y - kept.y, -0.05f);
    EXPECT_GE(character.recoil_offset.y - kept.y, -0.1f);
}

TEST_F(slot_effects, the_radio_opens_the_voice_channel_and_sets_the_radio_on_the_host)
{
    host_flag host(true);
    c_scene_object_character& character = live(own());
    // Read from the item table so that the test holds for whatever capacity is set there. The
    // character stores the charge as a share of it: with a capacity of 40, a charge of 10 would
    // give 0.25.
    const float capacity = c_item_data::get(c_item_data::item_equipment_radio).charge_capacity;
    ASSERT_GT(capacity, 0.0f);
    apply(own(), 3, item(c_item_data::item_equipment_radio, true, 4, capacity * 0.25f));
    EXPECT_EQ(character.radio_on, 1);
    EXPECT_EQ(character.radio_channel, 4);
    EXPECT_FLOAT_EQ(character.radio_charge, 0.25f);
    bool transmitting = false;
    // The handler runs while posted() empties the queue, so it can be set after the slot was
    // applied, but it must be in place before that call.
    rig.on_posted = [&](const c_event_logic_to_game& event) {
        if (event.get_type() == c_event_logic_to_game_set_voice_chat::event_kind)
            transmitting = static_cast<const c_event_logic_to_game_set_voice_chat&>(event).transmitting != 0;
    };
    // The comparison fixes the order as well: the voice event is posted before the inventory
    // refresh.
    EXPECT_EQ(rig.posted(), (std::vector<int32_t>{c_event_logic_to_game_set_voice_chat::event_kind,
                                                   c_event_logic_to_game_update_inventory_ui::event_kind}));
    EXPECT_TRUE(transmitting);

    // Another player's radio sets nothing on a peer that does not host.
    host_flag client(false);
    // Cleared first, so that a 1 afterwards could only come from this call.
    live(other()).radio_on = 0;
    apply(other(), 3, item(c_item_data::item_equipment_radio, true, 2, capacity));
    EXPECT_EQ(live(other()).radio_on, 0);
    EXPECT_TRUE(rig.posted().empty());
}

TEST_F(slot_effects, the_remote_control_takes_and_gives_back_its_seat)
{
    c_scene_object_character& character = live(own());
    apply(own(), 4, item(c_item_data::item_equipment_remote_control, true, 3, 10.0f));
    // The seat is part of the character, so this reference stays good after the item is switched
    // off and shows the same seat being emptied.
    c_scene_vehicle_component_seat& seat = character.own_seat;
    EXPECT_NE(seat.definition, nullptr) << "the seat takes the \"seat\" definition";
    EXPECT_EQ(seat.seated_character, &character);
    EXPECT_EQ(seat.seated_peer_id, character.peer_id);
    EXPECT_EQ(seat.seated_object_id, int32_t(own().id));
    EXPECT_EQ(character.radio_on, 1);
    EXPECT_EQ(character.radio_channel, 3);

    // Stands for a stick still pushed when the control is put away. The input has to return to
    // zero, or the next use would begin with it.
    seat.axis_inputs[0] = 0.5f;
    apply(own(), 4, item(c_item_data::item_equipment_remote_control, false, 3, 10.0f));
    EXPECT_EQ(seat.seated_character, nullptr);
    EXPECT_EQ(uint16_t(seat.seated_peer_id), 0xFFFF);
    EXPECT_EQ(seat.seated_object_id, -1);
    EXPECT_EQ(seat.axis_inputs[0], 0.0f);
    EXPECT_EQ(character.radio_on, 0);
}

TEST_F(slot_effects, the_flashlight_holds_a_light_while_on_and_the_parachute_folds)
{
    c_scene_object_character& character = live(own());
    apply(own(), 2, item(c_item_data::item_equipment_flashlight, true, 0, 10.0f));
    EXPECT_EQ(character.flashlight_on, 1);
    ASSERT_NE(character.flashlight.get(), nullptr);
    apply(own(), 2, item(c_item_data::item_equipment_flashlight, false, 0, 10.0f));
    EXPECT_EQ(character.flashlight_on, 0);
    EXPECT_EQ(character.flashlight.get(), nullptr);

    // Starts closed with a half-run factor, so opening must both raise the flag and restart the
    // factor from 0.
    own().is_parachute_open = false;
    own().parachute_factor = 0.6f;
    apply(own(), 10, item(c_item_data::item_outfit_parachute, true, 1));
    EXPECT_TRUE(own().is_parachute_open);
    EXPECT_EQ(own().parachute_factor, 0.0f);
    // Set by hand because opening alone is not shown to deploy it. Folding must clear this flag on
    // the character as well as the open flag on the record.
    character.parachute_deployed = 1;
    apply(own(), 10, item(c_item_data::item_outfit_parachute, false, 0));
    EXPECT_FALSE(own().is_parachute_open);
    EXPECT_EQ(character.parachute_deployed, 0);
}

/*
 * Drives the appliers for items, reloads, the parachute, emotes, the wardrobe and the transponder
 * pulse, then reads back the record, the live character and the queues behind rig.posted() and
 * rig.sent(). An item or wardrobe event for this peer's own player also reaches its interface or
 * game state, while one for another player changes that player alone. Looks and slots are
 * flattened into plain vectors so that whole states compare in one check. Setting a record's
 * instance to null for the length of a call imitates a character that is not built yet.
 */
#include "engine/foundation/serialise/mm_document.h"
#include "engine/net/requests/client_to_server_requests_inventory.h"
#include "game/data/character_appearance.h"
#include "game/services/items/c_item_data.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_update_inventory_ui.h"
#include "game/world/characters/c_scene_object_character.h"

#include "support/host_flag.h"
#include "support/session_applier_rig.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <utility>
#include <vector>

// The appliers of inventory, equipment, parachute, emote and wardrobe events on the start
// island, with this peer's player and another player live in real physics.

namespace
{

// Writes the look into a binary document and returns the bytes. They serve two ends: comparing two
// looks as a whole, and acting as the payload that apply_leave_wardrobe reads.
std::vector<uint8_t> belongings_look(character_appearance& look)
{
    mm_document document(mm_document_binary, 1);
    look.serialise(document, nullptr);
    mm_byte_buffer bytes;
    document.to_buffer(bytes);
    return std::vector<uint8_t>(bytes.data, bytes.data + bytes.size);
}

// Each slot's item type and charge.
std::vector<std::pair<uint32_t, float>> belongings_slots(const dynamic_object_data& record)
{
    // A charge that is not a number is unequal even to itself, so a spoiled item that got into a
    // slot would make the comparison of two such lists fail.
    std::vector<std::pair<uint32_t, float>> slots;
    for (const c_inventory_item& slot : record.inventory_data.slots)
        slots.emplace_back(slot.item, slot.oxygen);
    return slots;
}

// Takes the first count bytes, which lets a test send a payload cut short. count must not exceed
// the size of bytes, as it is not checked.
mm_byte_buffer belongings_bytes(const std::vector<uint8_t>& bytes, size_t count)
{
    mm_byte_buffer buffer;
    buffer.resize(uint32_t(count));
    // An empty payload skips the copy, since memcpy needs valid pointers even for a length of 0.
    if (count != 0)
        std::memcpy(buffer.data, bytes.data(), count);
    return buffer;
}

class belongings_appliers : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(rig.targets.live()) << "the appliers' targets never came live"; }

    c_scene_object_character& live(dynamic_object_data* record) const { return *record->instance->character; }

    session_applier_rig rig;
};

} // namespace

TEST_F(belongings_appliers, an_item_for_the_own_player_refreshes_the_bar_and_asks_for_the_sound_once)
{
    session_applier_targets& t = rig.targets;
    c_character_inventory own_kept = t.own()->inventory_data;
    c_character_inventory other_kept = t.other()->inventory_data;
    const c_inventory_item torch(c_item_data::item_equipment_flashlight);

    rig.logic.apply_set_inventory_item(t.own()->id, 4, torch, true, rig.context);
    EXPECT_EQ(t.own()->inventory_data.slots[4].item, torch.item);
    EXPECT_EQ(rig.posted(), std::vector<int32_t>{c_event_logic_to_game_update_inventory_ui::event_kind});
    EXPECT_EQ(rig.sent_kinds(), std::vector<uint32_t>{c_client_to_server_request_play_equipment_sfx::request_kind});
    rig.sent().clear();

    // Another player's item changes its record alone: its own peer asks for the sound.
    rig.logic.apply_set_inventory_item(t.other()->id, 4, torch, true, rig.context);
    EXPECT_EQ(t.other()->inventory_data.slots[4].item, torch.item);
    EXPECT_TRUE(rig.posted().empty());
    EXPECT_TRUE(rig.sent_kinds().empty());

    // Slot 11 is past the eleven slots; an item whose charge is not a number is dropped.
    const auto before = belongings_slots(*t.other());
    // Valid slots run from 0 to 10, so 11 is the first index out of range.
    rig.logic.apply_set_inventory_item(t.other()->id, 11, torch, false, rig.context);
    c_inventory_item spoiled(c_item_data::item_equipment_flashlight);
    spoiled.oxygen = std::numeric_limits<float>::quiet_NaN();
    rig.logic.apply_set_inventory_item(t.other()->id, 5, spoiled, false, rig.context);
    // One comparison covers both refused calls; slot 5 would differ if the spoiled item had been
    // stored.
    EXPECT_EQ(belongings_slots(*t.other()), before);

    t.own()->inventory_data = own_kept;
    t.other()->inventory_data = other_kept;
}

TEST_F(belongings_appliers, a_reload_sets_the_countdown_and_sends_the_weight_to_one)
{
    c_scene_object_character& other = live(rig.targets.other());
    struct reload_row
    {
        float target;
        float step;
        float step_after;
    };
    // A weight on its way to 1 keeps going; within 0.1 of it keeps its elapsed time; any
    // other restarts.
    for (const reload_row& row : {reload_row{1.0f, 7.0f, 7.0f}, reload_row{0.95f, 7.0f, 7.0f},
                                  reload_row{0.0f, 7.0f, 0.0f}})
    {
        SCOPED_TRACE(testing::Message() << "target " << row.target);
        other.reload_blend.target = row.target;
        other.reload_blend.current = 0.4f;
        other.reload_blend.start = 0.3f;
        other.reload_blend.step = row.step;
        rig.logic.apply_reload_handheld_equipment(rig.targets.other()->id, 80);
        EXPECT_EQ(other.reload_countdown, 80u);
        EXPECT_EQ(other.reload_blend.target, 1.0f);
        EXPECT_EQ(other.reload_blend.step, row.step_after);
        EXPECT_EQ(other.reload_blend.start, row.target == 1.0f ? 0.3f : 0.4f);
    }
    other.reload_blend = c_scene_object_character().reload_blend;
    other.reload_countdown = 0;
}

TEST_F(belongings_appliers, the_parachute_keeps_its_factor_when_open_and_closes_without_a_live_character)
{
    session_applier_targets& t = rig.targets;
    dynamic_object_data& other = *t.other();
    c_scene_object_character& character = live(&other);
    // A repeated open event leaves the factor at 0.6. Further down, opening from closed starts it
    // at 0.
    other.is_parachute_open = true;
    other.parachute_factor = 0.6f;
    rig.logic.apply_set_parachute_open(t.other_peer_id, true, rig.context);
    EXPECT_EQ(other.parachute_factor, 0.6f);

    character.parachute_deployed = 1;
    // The jump fall is the state that closing has to take back to the plain fall, together with
    // the deployed flag.
    character.animator.movement_state = character_animation_falling_jump;
    rig.logic.apply_set_parachute_open(t.other_peer_id, false, rig.context);
    EXPECT_FALSE(other.is_parachute_open);
    EXPECT_EQ(character.parachute_deployed, 0);
    EXPECT_EQ(character.animator.movement_state, character_animation_falling);

    rig.logic.apply_set_parachute_open(t.other_peer_id, true, rig.context);
    EXPECT_EQ(other.parachute_factor, 0.0f);

    // The character not built yet: the record alone closes.
    dynamic_object_instance* instance = other.instance;
    other.instance = nullptr;
    rig.logic.apply_set_parachute_open(t.other_peer_id, false, rig.context);
    // The character is reattached straight after the call, because the lines below and later tests
    // need the live one.
    other.instance = instance;
    EXPECT_FALSE(other.is_parachute_open);
    character.animator.movement_state = character_animation_ground;
}

TEST_F(belongings_appliers, emotes_play_their_clip_and_wave_for_any_other_index)
{
    c_scene_object_character& other = live(rig.targets.other());
    c_character_animator& animator = other.animator;
    // The clips' table comes with the body rig's load, which this world leaves to a render
    // thread it does not have.
    if (animator.slots[c_character_animator::slot_emote_wave] == nullptr)
        animator.create_state_table(1.0f, other.rigs[c_scene_object_character::rig_body]);
    struct emote_row
    {
        int32_t index;
        uint32_t slot;
    };
    // 0, 9 and -1 end in the wave while 8 still has its own clip, so the upper edge lies between 8
    // and 9.
    for (const emote_row& row : {emote_row{0, c_character_animator::slot_emote_wave},
                                 emote_row{9, c_character_animator::slot_emote_wave},
                                 emote_row{-1, c_character_animator::slot_emote_wave},
                                 emote_row{8, c_character_animator::slot_take_on_me_emote},
                                 emote_row{3, c_character_animator::slot_emote_salute}})
    {
        SCOPED_TRACE(testing::Message() << "emote " << row.index);
        // A null slot would equal the cleared override and let the row pass with no clip played.
        ASSERT_NE(animator.slots[row.slot], nullptr);
        // Cleared per row, since the first three rows expect the same wave clip and a leftover
        // would hide a call that did nothing.
        animator.override_entry = nullptr;
        rig.logic.apply_play_emote_index(rig.targets.other_peer_id, row.index, rig.context);
        EXPECT_EQ(animator.override_entry, animator.slots[row.slot]);
    }
    animator.override_entry = nullptr;
}

TEST_F(belongings_appliers, the_wardrobe_switches_this_peers_state_and_a_look_applies_only_read_whole)
{
    session_applier_targets& t = rig.targets;
    mm_network_api& api = *t.session.journey->session;
    rig.logic.apply_use_wardrobe(t.other_peer_id, rig.context);
    EXPECT_EQ(rig.game_state_switch.requested, game_state_index_simulation);
    rig.logic.apply_use_wardrobe(api.own_peer_id, rig.context);
    EXPECT_EQ(rig.game_state_switch.requested, game_state_index_character_editor);

    // No player entry for this peer: the state request still stands.
    const uint16_t own_peer = api.own_peer_id;
    // Both the session's own id and the event carry 77, so the event counts as this peer's
    // although no player has that id. The real id goes back before the check.
    api.own_peer_id = 77;
    rig.logic.apply_leave_wardrobe(77, mm_byte_buffer(), rig.context);
    api.own_peer_id = own_peer;
    EXPECT_EQ(rig.game_state_switch.requested, game_state_index_simulation);

    // Another player's new look, cut at every byte, changes nothing; whole, it applies.
    dynamic_object_data& other = *t.other();
    const std::vector<uint8_t> worn = belongings_look(other.visual_data);
    character_appearance chosen;
    chosen.assign(other.visual_data);
    chosen.is_male = !chosen.is_male;
    chosen.color_skin = {10, 20, 30, 255};
    const std::vector<uint8_t> bytes = belongings_look(chosen);
    other.visual_data.is_changed = false;
    // Runs from 0 bytes to one short of the full size. ASSERT ends the loop at the first cut that
    // gets through, since later rounds compare against the same worn look.
    for (size_t cut = 0; cut < bytes.size(); ++cut)
    {
        rig.logic.apply_leave_wardrobe(t.other_peer_id, belongings_bytes(bytes, cut), rig.context);
        ASSERT_EQ(belongings_look(other.visual_data), worn) << "cut at " << cut;
        ASSERT_FALSE(other.visual_data.is_changed);
    }
    rig.logic.apply_leave_wardrobe(t.other_peer_id, belongings_bytes(bytes, bytes.size()), rig.context);
    EXPECT_EQ(belongings_look(other.visual_data), bytes);
    // The live character holds its own appearance, apart from the record's, and the applier has to
    // bring both in step.
    EXPECT_EQ(belongings_look(*live(&other).appearance), bytes);
    // The rebuild used the change up; a record without its character keeps it for later.
    dynamic_object_instance* instance = other.instance;
    other.instance = nullptr;
    // Sending the worn look also returns the record to its first appearance. With no character to
    // rebuild, is_changed stays true.
    rig.logic.apply_leave_wardrobe(t.other_peer_id, belongings_bytes(worn, worn.size()), rig.context);
    other.instance = instance;
    EXPECT_EQ(belongings_look(other.visual_data), worn);
    EXPECT_TRUE(other.visual_data.is_changed);
}

TEST_F(belongings_appliers, the_transponder_pulse_sounds_once_at_the_character)
{
    c_audio_positional_manager& audio = rig.world().positional_audio;
    const uint32_t pending = audio.pending.size();
    rig.logic.apply_transponder_locator_pulse(rig.targets.other_peer_id, rig.context);
    // The old count is the index of the added sound, so the size has to be checked before that
    // element is read.
    ASSERT_EQ(audio.pending.size(), pending + 1);
    const c_audio_positional_sound* sound = audio.pending.get(pending).sound.get();
    const mm_vec3_f64 at = math_mat4_f64_translation(live(rig.targets.other()).transform);
    EXPECT_EQ(sound->position[0], at.x);
    EXPECT_EQ(sound->position[1], at.y);
    EXPECT_EQ(sound->position[2], at.z);
    EXPECT_EQ(sound->range_outer, 5.0f);
    rig.logic.apply_transponder_locator_pulse(999, rig.context);
    EXPECT_EQ(audio.pending.size(), pending + 1) << "a pulse of a player nobody has";
}

/*
 * Runs the held-item step of the session tick on a live player and checks what it leaves on the
 * character, in the inventory and among the requests and events sent out. The tests write an item
 * into a slot, select that slot, call tick and read back flags, blends, requests or the rope's
 * attachment. The player outlives a single case, so SetUp copies the state the tests disturb, and
 * TearDown puts it back or resets it to defaults. Tests that loop over cases call that pair
 * themselves between passes.
 */
#include "engine/net/requests/client_to_server_requests_inventory.h"
#include "engine/physics/mm_physics_rope.h"
#include "game/services/game_rules/game_settings.h"
#include "game/services/items/c_item_data.h"
#include "game/session/equipment/session_tick_held_equipment.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_update_inventory_ui.h"
#include "game/vehicle/components/seat/c_scene_vehicle_component_seat.h"
#include "game/vehicle/world/c_ladder_record.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/ropes/c_scene_ropes.h"
#include "game/world/scene/c_scene.h"

#include "support/session_applier_rig.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

// The session tick's per-character step of held items, on the start island's own player
// live in real physics.

namespace
{

// gtest builds a new fixture, and with it a new rig, for each test. Within one test the rig stays
// the same, so a loop over cases has to undo its own changes.
class held_items_tick : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(rig.targets.live()) << "the targets never came live";
        kept = own().inventory_data;
        c_scene_object_character& c = character();
        c.is_local = true;
        kept_seat = c.seat;
        kept_ladder = c.ladder;
        kept_third_person = c.third_person_view;
        kept_movement = c.animator.movement_state;
    }
    // Runs after the test body has returned, when a seat or ladder declared in that body no longer
    // exists. The character's pointers to them are therefore replaced before tick reads the
    // character again.
    void TearDown() override
    {
        // gtest calls TearDown even when the assertion in SetUp failed. In that case nothing was
        // kept and there may be no character to write to.
        if (!rig.targets.live())
            return;
        own().inventory_data = kept;
        c_scene_object_character& c = character();
        c.seat = kept_seat;
        c.ladder = kept_ladder;
        c.third_person_view = kept_third_person;
        c.animator.movement_state = kept_movement;
        c.carry_state = 0;
        // Copying the blend of a new character resets its current value and its target together,
        // so no half-finished reload reaches the next case.
        c.reload_blend = c_scene_object_character().reload_blend;
        c.reload_countdown = 0;
        c.recoil_offset = {0.0f, 0.0f, 0.0f};
        c.fire_countdown = 0;
        game_settings_get_game_mode_settings().infinite_ammo = false;
        // One step on the restored state lets the tick recompute what it derives from the held
        // item. The requests and events this causes are dropped below, or the next case would
        // count them as its own.
        tick();
        rig.sent().clear();
        rig.posted();
    }

    dynamic_object_data& own() const { return *rig.targets.own(); }
    c_scene_object_character& character() const { return *own().instance->character; }
    mm_network_api& session() const { return *rig.targets.session.journey->session; }

    void tick() { session_tick_held_items(rig.logic, session(), rig.logic_to_game); }

    // Replaces the whole slot with a new item, so a lock or a round count left by an earlier case
    // does not carry over.
    c_inventory_item& put(uint32_t slot_index, uint32_t kind, int32_t uses = 0, bool active = false)
    {
        c_inventory_item& slot = own().inventory_data.slots[slot_index];
        slot = c_inventory_item(kind);
        slot.uses = uses;
        slot.is_active = active;
        return slot;
    }

    // The empty hand flag has to be cleared too, because while it is set the selected slot is not
    // the one that counts as held.
    void hold(uint32_t slot_index)
    {
        own().inventory_data.selected_slot = slot_index;
        own().inventory_data.empty_hand = false;
    }

    session_applier_rig rig;
    c_character_inventory kept;
    c_scene_vehicle_component_seat* kept_seat = nullptr;
    c_ladder_record* kept_ladder = nullptr;
    bool kept_third_person = false;
    e_character_animation_state kept_movement = character_animation_ground;
};

} // namespace

TEST_F(held_items_tick, slots_lock_where_the_item_can_not_be_used)
{
    c_scene_vehicle_component_seat seat;
    c_ladder_record ladder;
    struct row
    {
        const char* name;
        uint32_t kind;
        // Brings the character into the situation under test. It is called between two ticks, so
        // the item is first seen usable and then under the row's condition.
        std::function<void(c_scene_object_character&)> place;
        bool locked;
    };
    const std::vector<row> rows = {
        {"nothing in a seat in first person", c_item_data::item_equipment_flashlight,
         [&](c_scene_object_character& c) { c.seat = &seat; }, false},
        {"anything in a seat in third person", c_item_data::item_equipment_flashlight,
         [&](c_scene_object_character& c) {
             c.seat = &seat;
             c.third_person_view = true;
         },
         true},
        {"a two-handed item while swimming", c_item_data::item_equipment_pistol,
         [](c_scene_object_character& c) { c.animator.movement_state = character_animation_swimming; }, true},
        {"the speargun works under water", c_item_data::item_equipment_speargun,
         [](c_scene_object_character& c) { c.animator.movement_state = character_animation_swimming; }, false},
        {"the charge works under water", c_item_data::item_equipment_c4,
         [](c_scene_object_character& c) { c.animator.movement_state = character_animation_swimming; }, false},
        {"a one-handed item while swimming", c_item_data::item_equipment_flashlight,
         [](c_scene_object_character& c) { c.animator.movement_state = character_animation_swimming; }, false},
        {"a two-handed item on a ladder", c_item_data::item_equipment_speargun,
         [&](c_scene_object_character& c) { c.ladder = &ladder; }, true},
    };
    for (const row& r : rows)
    {
        SCOPED_TRACE(r.name);
        // The item starts switched on; otherwise the check that a lock switches it off would pass
        // without the tick doing anything.
        put(4, r.kind, 3, true);
        hold(4);
        tick();
        // Drops what the first tick posted, so the events read further down come from the tick
        // that ran under the row's condition.
        rig.posted();
        rig.sent().clear();
        r.place(character());
        tick();
        const c_inventory_item& slot = own().inventory_data.slots[4];
        EXPECT_EQ(slot.is_surpressed, r.locked);
        EXPECT_EQ(slot.is_active, !r.locked) << "a lock switches the item off";
        const std::vector<int32_t> posted = rig.posted();
        // Only a locked row has to post something. For the other rows the number of events is left
        // open.
        if (r.locked)
        {
            EXPECT_FALSE(posted.empty());
        }
        // Takes the seat, ladder, view and movement of this row off the character again. Without
        // it the swimming rows would still sit in the seat in third person, and the unlocked ones
        // among them would fail.
        TearDown();
        SetUp();
    }

    // A rope stays on what it holds when its slot locks.
    put(4, c_item_data::item_equipment_rope, 2, true);
    hold(4);
    character().seat = &seat;
    character().third_person_view = true;
    tick();
    // Locking and switching off are separate results: the slot is marked as locked like the
    // flashlight's in the same seat and view, but the active flag stays set.
    EXPECT_TRUE(own().inventory_data.slots[4].is_surpressed);
    EXPECT_TRUE(own().inventory_data.slots[4].is_active);
}

TEST_F(held_items_tick, a_held_hose_end_sits_in_the_hand_and_goes_with_another_slot)
{
    c_scene& world = rig.world();
    c_scene_object_character& c = character();
    ASSERT_NE(c.capsule, nullptr);
    put(5, c_item_data::item_equipment_hose, 0, true);
    hold(5);
    c_rope rope;
    rope.rope_type = rope_kind_hose;
    rope.holder = &c;
    const mm_vec3_f64 at = math_mat4_f64_translation(c.capsule->get_transform());
    // The first end has no object and is fixed two metres to the side; the second is tied to the
    // character's capsule. Only that second end should follow the hand.
    rope.create_physics(*rig.context.resources, world.physics, nullptr, {at.x + 2.0, at.y, at.z},
                        {at.x + 2.0, at.y, at.z}, c.capsule, {}, at, 3.0f);
    world.physics.apply_queued_events();
    ASSERT_NE(rope.physics_rope, nullptr);
    c.held_rope = &rope;

    tick();
    // The expected point is built independently of the rope: attachment matrix 3 is taken into the
    // world by the character's transform, then a small offset in the hand's own axes is added.
    const mm_mat4_f64 hand = math_mat4_f64_mul(c.get_world_transform(true, true),
                                               math_mat4_f64_from_mat4(c.attachment_matrices[3]));
    const mm_vec3_f64 wanted = math_mat4_f64_transform_point(hand, {0.02, -0.02, 0.04});
    mm_physics_rope& physics_rope = *rope.physics_rope;
    // Starts at the attachment count, which is no valid index, so the assertion after the loop
    // fails if no attachment belongs to the capsule.
    uint32_t on_hand = physics_rope.get_attachment_count();
    for (uint32_t i = 0; i < physics_rope.get_attachment_count(); ++i)
        if (physics_rope.attachments.get(i).object == c.capsule)
            on_hand = i;
    ASSERT_LT(on_hand, physics_rope.get_attachment_count());
    const mm_vec3_f64 end = physics_rope.get_attachment_position(on_hand);
    EXPECT_NEAR(end.x, wanted.x, 1e-4);
    EXPECT_NEAR(end.y, wanted.y, 1e-4);
    EXPECT_NEAR(end.z, wanted.z, 1e-4);
    EXPECT_EQ(c.held_rope, &rope);

    // Another slot selected: the end is let go.
    put(6, c_item_data::item_equipment_flashlight);
    hold(6);
    tick();
    EXPECT_EQ(c.held_rope, nullptr);
    EXPECT_TRUE(rope.deferred_destroy_flag);
    // The peer id is a signed 16-bit value, so -1 reads as 0xFFFF here. With it the rope no longer
    // carries this character's peer id.
    EXPECT_EQ(uint16_t(rope.character_peer_id), 0xFFFF);
    // The rope is a local of this test, so its physics is released and the queued events are
    // applied while it still exists.
    rope.release(*rig.context.resources, world.physics);
    world.physics.apply_queued_events();
}

TEST_F(held_items_tick, a_reload_moves_rounds_once_and_the_kick_eases)
{
    c_scene_object_character& c = character();
    for (bool infinite : {false, true})
    {
        SCOPED_TRACE(infinite ? "infinite ammunition" : "from a magazine");
        game_settings_get_game_mode_settings().infinite_ammo = infinite;
        put(1, c_item_data::item_equipment_smg, 5);
        if (!infinite)
            put(3, c_item_data::item_equipment_smg_ammo, 40);
        hold(1);
        c.reload_countdown = 10;
        c.reload_blend.set_target(1.0f);
        // Sets the current value straight to its target, so the raised reload pose is reached at
        // once and the very next tick moves the rounds.
        c.reload_blend.current = 1.0f;
        rig.sent().clear();

        tick();
        std::vector<uint32_t> slots_sent;
        // Stays at -1 if no request for the weapon's slot was sent, which the comparison with the
        // full count then reports.
        int32_t weapon_rounds = -1;
        for (const c_client_to_server_request* request : rig.sent())
            if (request->kind == c_client_to_server_request_sync_item_slot::request_kind)
            {
                const auto& sync = static_cast<const c_client_to_server_request_sync_item_slot&>(*request);
                slots_sent.push_back(sync.slot_index);
                if (sync.slot_index == 1)
                    weapon_rounds = sync.item.uses;
            }
        // The weapon's slot is sent first, then the magazine's. With infinite ammunition no
        // magazine is used up, so slot 1 goes out alone.
        EXPECT_EQ(slots_sent, infinite ? std::vector<uint32_t>{1} : (std::vector<uint32_t>{1, 3}));
        EXPECT_EQ(weapon_rounds, c_item_data::get(c_item_data::item_equipment_smg).default_count);
        EXPECT_EQ(c.reload_blend.target, 0.0f);
        EXPECT_EQ(c.reload_countdown, 9u);

        rig.sent().clear();
        // Nine ticks of the countdown are left, so thirty run well past its end and would show a
        // second refill.
        for (int i = 0; i < 30; ++i)
            tick();
        EXPECT_TRUE(rig.sent().empty()) << "one refill per reload";
        TearDown();
        SetUp();
    }

    // Each tick keeps nine tenths of the offset: -0.1 becomes -0.09 and 0.05 becomes 0.045.
    c.recoil_offset = {0.0f, -0.1f, 0.05f};
    c.fire_countdown = 2;
    tick();
    EXPECT_FLOAT_EQ(c.recoil_offset.y, -0.09f);
    EXPECT_FLOAT_EQ(c.recoil_offset.z, 0.045f);
    EXPECT_EQ(c.fire_countdown, 1u);
    tick();
    // The countdown goes from 2 to 1 to 0 in two ticks; the third shows that it stops at 0 instead
    // of wrapping round.
    tick();
    EXPECT_EQ(c.fire_countdown, 0u);
}

TEST_F(held_items_tick, the_held_item_sets_the_hold_and_the_raise)
{
    c_scene_object_character& c = character();
    put(2, c_item_data::item_equipment_pistol, 5);
    hold(2);
    tick();
    const c_item_data& pistol = c_item_data::get(c_item_data::item_equipment_pistol);
    EXPECT_EQ(c.hand_target[0], pistol.hand_target_blend);
    EXPECT_EQ(c.hand_target[3], pistol.hand_target_offset.z);
    EXPECT_TRUE(c.two_handed);
    EXPECT_EQ(c.aim_blend.target, 1.0f);
    EXPECT_EQ(c.raise_blend.target, 1.0f);
    // The arm reaches out as far as the item is raised, the hand turned along the local
    // player's look, and another's along its body.
    EXPECT_EQ(c.reach_blend.target, 1.0f);
    // Turns the camera by itself, so the look differs from the body's direction and the two
    // sources of the hand's rotation can be told apart.
    math_mat3_rotation_y(rig.logic.camera_rotation, 0.7f);
    tick();
    for (int i = 0; i < 9; ++i)
        EXPECT_FLOAT_EQ(c.right_hand_rotation.m[i], rig.logic.camera_rotation.m[i]) << i;
    c.is_local = false;
    tick();
    for (int i = 0; i < 9; ++i)
        EXPECT_FLOAT_EQ(c.right_hand_rotation.m[i], math_mat3_from_mat4_f64(c.transform).m[i]) << i;
    c.is_local = true;

    // Seen from its own eye an aimed item sinks by the aim's eased share, keeping its reach;
    // another view or another character keeps the row's hold.
    c.first_person = true;
    c.aim_blend.current = 0.5f;
    tick();
    // At half aim the drop is 0.15 * 0.5 = 0.075 below the y offset of the item's row.
    EXPECT_FLOAT_EQ(c.hand_target[2], pistol.hand_target_offset.y - 0.15f * 0.5f);
    EXPECT_EQ(c.hand_target[3], pistol.hand_target_offset.z);
    c.is_local = false;
    tick();
    EXPECT_EQ(c.hand_target[2], pistol.hand_target_offset.y);
    c.is_local = true;
    c.first_person = false;
    tick();
    EXPECT_EQ(c.hand_target[2], pistol.hand_target_offset.y);
    c.aim_blend.current = 0.0f;

    // A kick pulls the hand in; carrying an object lowers all but the flashlight.
    c.recoil_offset = {0.0f, 0.1f, 0.0f};
    c.carry_state = 3;
    tick();
    // The kick is eased before it is used: 0.1 becomes 0.09 within this tick, and the reach
    // shrinks to 1 - 2 * 0.09 = 0.82 of the row's value.
    EXPECT_NEAR(c.hand_target[3], pistol.hand_target_offset.z * (1.0f - 2.0f * 0.09f), 1e-6f);
    EXPECT_EQ(c.raise_blend.target, 0.0f);
    put(2, c_item_data::item_equipment_flashlight);
    tick();
    EXPECT_FLOAT_EQ(c.raise_blend.target, 0.8f);
    EXPECT_EQ(c.aim_blend.target, 0.0f);
    // Has to be cleared before the rope is tried, since carrying would lower the rope too and hide
    // the reason for the zero below.
    c.carry_state = 0;
    // A rope that is not in use hangs down.
    put(2, c_item_data::item_equipment_rope);
    tick();
    EXPECT_EQ(c.raise_blend.target, 0.0f);
    EXPECT_EQ(c.reach_blend.target, 0.0f);
}

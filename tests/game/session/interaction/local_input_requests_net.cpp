/*
 * Plays key events and single interaction ticks into the session logic and checks the requests to
 * the host, the events to the game and the local state that follow. The fixture spawns one vehicle
 * and makes a live character the local player. A test aims with look_at and eyes_from, calls key()
 * or a tick function, and reads the outcome from logic, sent() or drain_events(). The whole
 * session does not tick in between, so tests set hold counters and cooldowns by hand. Requests
 * pile up during a test, so counts are totals unless the log is cleared.
 */
#include "engine/net/requests/client_to_server_requests_character.h"
#include "engine/net/requests/client_to_server_requests_vehicle.h"
#include "game/services/game_rules/game_settings.h"
#include "game/session/appliers/server_event_applier_context.h"
#include "game/session/events/c_event_game_to_logic_queue.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_key_action.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_hide_keypad_input.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_show_keypad_input.h"
#include "game/session/interaction/local_input_steps.h"
#include "game/session/interaction/session_tick_interaction_holds.h"
#include "game/session/vehicles/vehicle_hit_pick.h"
#include "game/vehicle/components/button/c_scene_vehicle_component_button.h"
#include "game/vehicle/components/c_scene_vehicle_component_handle.h"
#include "game/vehicle/components/door/c_scene_vehicle_component_door_manual.h"
#include "game/vehicle/components/inventory/c_scene_vehicle_component_inventory.h"
#include "game/vehicle/components/monitor/c_scene_vehicle_component_monitor.h"
#include "game/vehicle/components/rope_hook/c_scene_vehicle_component_rope_hook.h"
#include "game/vehicle/components/seat/c_scene_vehicle_component_seat.h"
#include "game/vehicle/components/weapon/c_scene_vehicle_component_weapon.h"
#include "game/world/characters/attachments/character_handle_grip.h"
#include "game/world/ropes/c_scene_ropes.h"

#include "support/session_seated_world.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

// The blocks stand in one row along x, four or eight voxels apart, which leaves room for those
// that fill more than one voxel.
constexpr mm_vec3_s32 input_button_at{0, 0, 0};
constexpr mm_vec3_s32 input_keypad_at{4, 0, 0};
constexpr mm_vec3_s32 input_inventory_at{8, 0, 0};
constexpr mm_vec3_s32 input_door_at{12, 0, 0};
constexpr mm_vec3_s32 input_seat_at{20, 0, 0};
constexpr mm_vec3_s32 input_monitor_at{24, 0, 0};
constexpr mm_vec3_s32 input_hook_at{32, 0, 0};
constexpr mm_vec3_s32 input_hook_far_end_at{36, 0, 0};
constexpr mm_vec3_s32 input_belt_at{40, 0, 0};
constexpr mm_vec3_s32 input_cannon_at{48, 0, 0};
constexpr mm_vec3_s32 input_handle_at{56, 0, 0};
// Action codes for the key events. The right-hand key works with held_button, the left-hand key
// with held_button_alt.
constexpr int32_t input_interact_left = 19;
constexpr int32_t input_interact_right = 20;

// The spawned vehicle of buttons, a keypad, an inventory, a door, a seat, a monitor, rope
// hooks, an ammunition belt, a cannon and a handle, and a live player character of this peer
// made the world's local player for the test.
class local_input : public session_seated_world_test
{
protected:
    // Spawns the vehicle, then makes a live character the local player, both as the world's focus
    // object and by the flag in its record. The focus and the admin flag from before are kept for
    // TearDown.
    void SetUp() override
    {
        session_seated_world_test::SetUp();
        // A failed ASSERT in the base class ends only that function, so its failure has to be
        // asked for before the session is used.
        if (HasFatalFailure())
            return;
        ASSERT_NE(spawn_blocks({"01_block", "button_push", "button_keypad_small", "inventory_small", "door_manual",
                                "seat", "monitor_3x2", "rope_hook", "gun_belt_straight", "gun_l", "handle"},
                               {{"button_push", input_button_at},
                                {"button_keypad_small", input_keypad_at},
                                {"inventory_small", input_inventory_at},
                                {"door_manual", input_door_at},
                                {"seat", input_seat_at},
                                {"monitor_3x2", input_monitor_at},
                                {"rope_hook", input_hook_at},
                                {"rope_hook", input_hook_far_end_at},
                                {"gun_belt_straight", input_belt_at},
                                {"gun_l", input_cannon_at},
                                {"handle", input_handle_at}}),
                  nullptr);
        c_scene& world = session->world();
        kept_focus = world.focus_object;
        player = &live_character(0, 0.0, true);
        player->first_person = true;
        player->owner_record->is_local_player = true;
        world.focus_object = player->owner_record;
        ASSERT_NE(network().local_player, nullptr);
        kept_admin = network().local_player->is_admin;
        // With admin rights local_input_may_edit_vehicles says yes, so a missing edit request in a
        // test points to another rule.
        network().local_player->is_admin = true;
        ASSERT_EQ(world.get_focus_character(), player);
    }

    // googletest runs this also after a failed SetUp, when local_player can still be null.
    void TearDown() override
    {
        session->world().focus_object = kept_focus;
        if (network().local_player != nullptr)
            network().local_player->is_admin = kept_admin;
        session_seated_world_test::TearDown();
    }

    // The player's eyes put `distance_squared` from the block's voxel centre, along x.
    void eyes_from(const c_scene_vehicle_component_base& block, double distance_squared)
    {
        // The correction is set to zero first, so that get_view_position gives the bare eye
        // position and the difference to the wanted point is the whole correction. For 9.0 the
        // wanted point lies sqrt(9.0) = 3.0 m from the centre along x.
        player->view_correction = {0.0f, 0.0f, 0.0f};
        mm_vec3_f64 centre;
        ASSERT_TRUE(vehicle_component_voxel_centre(block, centre));
        const mm_vec3_f64 eyes = player->get_view_position(true, true);
        const mm_vec3_f64 wanted{centre.x + std::sqrt(distance_squared), centre.y, centre.z};
        player->view_correction = {float(wanted.x - eyes.x), float(wanted.y - eyes.y), float(wanted.z - eyes.z)};
        const mm_vec3_f64 placed = player->get_view_position(true, true);
        // The correction is stored in floats, so the result is measured again. The 0.01 allowed is
        // small against the 0.1 by which the button test stays clear of its limit of 9.1.
        ASSERT_NEAR(math_vec3_f64_distance_squared(placed, centre), distance_squared, 0.01);
    }

    // Writes the target directly, without running the tooltip step. Null means that the player
    // looks at nothing; the object target is cleared so that it cannot compete with the block.
    void look_at(c_scene_vehicle_component_base* block)
    {
        logic->hovered_component = block;
        logic->hovered_component_point = {0.0f, 0.0f, 0.0f};
        logic->hovered_object = nullptr;
    }

    // Sends one key event through the logic's own entry point for game events; state 1 is a press
    // and 0 a release. What the logic posts in answer lands in events, from where drain_events
    // takes it.
    void key(int32_t action, int32_t state)
    {
        auto* event = new c_event_game_to_logic_key_action;
        event->action = action;
        event->state = state;
        c_event_game_to_logic_queue queue;
        queue.push(event);
        server_event_applier_context context;
        context.session = &network();
        context.logic_to_game = &events;
        logic->apply_game_to_logic_events(queue, context);
    }

    // Collects the logged requests of one type in the order they were made. Nothing is taken out,
    // so a second call returns the earlier ones again, and the pointers must not be used after the
    // log is cleared. Comparing the kind first is what makes the cast valid.
    template <class request_t>
    std::vector<const request_t*> sent() const
    {
        std::vector<const request_t*> found;
        for (uint32_t i = 0; i < requests().requests.size(); ++i)
            if (requests().requests.get(i)->kind == request_t::request_kind)
                found.push_back(static_cast<const request_t*>(requests().requests.get(i)));
        return found;
    }

    // Reports a missing block but still returns the null, as EXPECT does not end the test. The x
    // value is enough to name the block, since they share y and z.
    template <class component_t>
    component_t* input_block(const mm_vec3_s32& voxel) const
    {
        component_t* found = block_at<component_t>(*vehicle, voxel);
        EXPECT_NE(found, nullptr) << voxel.x;
        return found;
    }

    dynamic_object_data* kept_focus = nullptr;
    bool kept_admin = false;
    c_scene_object_character* player = nullptr;
};

} // namespace

// A vehicle button within 9.1 m² of the eyes is pressed and released; one farther is not.
TEST_F(local_input, a_button_is_pressed_only_within_reach)
{
    auto* button = input_block<c_scene_vehicle_component_button>(input_button_at);
    look_at(button);
    // Just past the limit of 9.1, about 3.03 m away, while 9.0 further down is 3.0 m. The refused
    // press must leave no held button either.
    eyes_from(*button, 9.2);
    key(input_interact_right, 1);
    EXPECT_TRUE(sent<c_client_to_server_request_use_vehicle_button>().empty());
    EXPECT_EQ(logic->held_button, nullptr);
    key(input_interact_right, 0);

    eyes_from(*button, 9.0);
    key(input_interact_right, 1);
    auto pressed = sent<c_client_to_server_request_use_vehicle_button>();
    ASSERT_EQ(pressed.size(), 1u);
    EXPECT_TRUE(pressed[0]->is_pressed);
    EXPECT_EQ(pressed[0]->vehicle_id, vehicle_id);
    EXPECT_EQ(logic->held_button, button);
    key(input_interact_right, 0);
    pressed = sent<c_client_to_server_request_use_vehicle_button>();
    // The press is still in the log, so the release is the second entry.
    ASSERT_EQ(pressed.size(), 2u);
    EXPECT_FALSE(pressed[1]->is_pressed);
    EXPECT_EQ(logic->held_button, nullptr);
}

// A keypad opens its entry screen and becomes the open keypad; the host hears nothing yet.
TEST_F(local_input, a_keypad_opens_its_entry_screen)
{
    auto* keypad = input_block<c_scene_vehicle_component_button>(input_keypad_at);
    look_at(keypad);
    eyes_from(*keypad, 4.0);
    key(input_interact_right, 1);
    EXPECT_EQ(logic->keypad_button, keypad);
    const auto posted = drain_events();
    const auto shown = of_kind<c_event_logic_to_game_show_keypad_input>(posted);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->button_type, keypad->get_button_kind());
    EXPECT_EQ(shown[0]->vehicle_id, vehicle_id);
    EXPECT_TRUE(sent<c_client_to_server_request_use_vehicle_button>().empty());
}

// Presses on an inventory block within the cooldown ask once; after it, again.
TEST_F(local_input, an_inventory_block_is_used_once_per_cooldown)
{
    auto* inventory = input_block<c_scene_vehicle_component_inventory>(input_inventory_at);
    inventory->contents = c_inventory_item(15);
    look_at(inventory);
    eyes_from(*inventory, 4.0);
    // Two full presses, one request: the first starts the cooldown, and with no tick between them
    // it does not run down.
    key(input_interact_right, 1);
    key(input_interact_right, 0);
    key(input_interact_right, 1);
    key(input_interact_right, 0);
    EXPECT_EQ(sent<c_client_to_server_request_use_vehicle_inventory>().size(), 1u);
    // Ends the cooldown by hand in place of waiting for it.
    logic->equipment_use_cooldown = 0;
    key(input_interact_right, 1);
    EXPECT_EQ(sent<c_client_to_server_request_use_vehicle_inventory>().size(), 2u);
}

// Cycling wraps both ways over the eleven slots.
TEST_F(local_input, cycling_wraps_between_slot_0_and_slot_10)
{
    c_character_inventory& inventory = player->owner_record->inventory_data;
    inventory.empty_hand = false;
    // Starts at the lower end: action 25 steps back from 0 and lands on 10, and action 24 steps on
    // from there to 0.
    inventory.selected_slot = 0;
    key(25, 1);
    EXPECT_EQ(inventory.selected_slot, 10u);
    key(24, 1);
    EXPECT_EQ(inventory.selected_slot, 0u);
}

// A short press on an NPC makes it follow; a press of 20 ticks or more sends neither a follow
// nor a pet.
TEST_F(local_input, only_a_short_press_asks_an_npc_to_follow)
{
    c_scene_object_character& survivor = live_character(1, 2.0);
    logic->hovered_component = nullptr;
    logic->hovered_object = &survivor;
    key(input_interact_right, 1);
    // Stands for the ticks the key was held, as no tick runs between press and release to count
    // them.
    logic->interact_held_ticks = 20;
    key(input_interact_right, 0);
    EXPECT_TRUE(sent<c_client_to_server_request_character_follow_character>().empty());
    EXPECT_TRUE(sent<c_client_to_server_request_pet_creature>().empty());

    // Aimed again, so the second press does not depend on what the first one left as the target.
    logic->hovered_object = &survivor;
    key(input_interact_right, 1);
    logic->interact_held_ticks = 5;
    key(input_interact_right, 0);
    const auto follows = sent<c_client_to_server_request_character_follow_character>();
    ASSERT_EQ(follows.size(), 1u);
    EXPECT_EQ(follows[0]->second_character_id, survivor.owner_record->id);
    logic->hovered_object = nullptr;
}

// A vehicle goes back to the workbench only while nobody sits in it.
TEST_F(local_input, return_to_workbench_refuses_an_occupied_vehicle)
{
    auto* seat = input_block<c_scene_vehicle_component_seat>(input_seat_at);
    // Some block of the vehicle is enough as the target, as the request is about the vehicle as a
    // whole.
    look_at(input_block<c_scene_vehicle_component_button>(input_button_at));
    key(27, 1);
    ASSERT_EQ(sent<c_client_to_server_request_edit_vehicle>().size(), 1u);
    c_scene_object_character& survivor = live_character(1, 2.0);
    // The one who sits down is not the local player, so the refusal has to come from the vehicle's
    // seats and not from the player's own state.
    ASSERT_TRUE(logic->session_sit_in_seat(nullptr, survivor, *seat, nullptr));
    key(27, 1);
    EXPECT_EQ(sent<c_client_to_server_request_edit_vehicle>().size(), 1u);
    logic->session_leave_seat(nullptr, survivor, nullptr);
}

// The rights to edit vehicles are the own player's, not those of the process's own connection
// record, which on a host never hears of them.
TEST_F(local_input, vehicle_editing_follows_the_own_players_rights)
{
    mm_network_api& session = network();
    c_network_player& own = *session.local_player;
    const bool kept_peer = session.local_peer->is_admin;
    const bool kept_authorised = own.is_authorised;
    // The first row gives rights to the connection record alone, which must not be enough. The
    // other two show that either flag of the own player suffices by itself.
    const struct
    {
        bool peer_admin, admin, authorised, may;
    } cases[] = {{true, false, false, false}, {false, true, false, true}, {false, false, true, true}};
    for (const auto& c : cases)
    {
        session.local_peer->is_admin = c.peer_admin;
        own.is_admin = c.admin;
        own.is_authorised = c.authorised;
        EXPECT_EQ(local_input_may_edit_vehicles(session), c.may) << c.peer_admin << c.admin << c.authorised;
    }
    session.local_peer->is_admin = kept_peer;
    own.is_authorised = kept_authorised;
    // Back to the value from SetUp; TearDown then restores the one from before.
    own.is_admin = true;
}

// The camera mode follows the world's rules: seated without "third_person_vehicle" the view
// stays first person.
TEST_F(local_input, the_camera_mode_follows_the_rules)
{
    game_settings::difficulty& rules = game_settings_get_difficulty_settings();
    // rules refers to the shared settings, so a copy is needed to put them back at the end.
    const game_settings::difficulty kept = rules;
    rules.third_person = true;
    // Third person is allowed on foot but not in a vehicle, so the same key gives two results that
    // depend on attachment_state alone.
    rules.third_person_vehicle = false;
    player->third_person_view = false;
    player->attachment_state = character_attachment_seated;
    key(96, 1);
    EXPECT_FALSE(player->third_person_view);
    player->attachment_state = character_attachment_none;
    key(96, 1);
    EXPECT_TRUE(player->third_person_view);
    player->third_person_view = false;
    rules = kept;
}

// A manual door flips on this peer at once and the host is asked once.
TEST_F(local_input, a_manual_door_flips_at_once)
{
    auto* door = input_block<c_scene_vehicle_component_door_manual>(input_door_at);
    // Read before the press, as the door flips inside key() without waiting for an answer from the
    // host.
    const uint8_t was_open = door->is_open;
    look_at(door);
    key(input_interact_right, 1);
    EXPECT_NE(door->is_open, was_open);
    EXPECT_EQ(sent<c_client_to_server_request_set_manual_door>().size(), 1u);
}

// Both hands on one block: letting go with one hand tells the host only for a monitor or an
// instrument panel; any other block stays pressed by the other hand.
TEST_F(local_input, one_hand_off_a_block_both_hold_releases_only_a_monitor)
{
    auto* button = input_block<c_scene_vehicle_component_button>(input_button_at);
    auto* monitor = input_block<c_scene_vehicle_component_monitor>(input_monitor_at);
    // Nothing is looked at, so the released key acts on the held blocks alone.
    look_at(nullptr);
    logic->held_button = button;
    logic->held_button_alt = button;
    key(input_interact_left, 0);
    EXPECT_TRUE(sent<c_client_to_server_request_use_vehicle_button>().empty());
    // The left hand lets go while the right one keeps its pointer, so the block still counts as
    // pressed.
    EXPECT_EQ(logic->held_button_alt, nullptr);
    EXPECT_EQ(logic->held_button, button);

    logic->held_button = monitor;
    logic->held_button_alt = monitor;
    key(input_interact_left, 0);
    // The button above sent nothing, so this one request is the monitor's.
    EXPECT_EQ(sent<c_client_to_server_request_use_vehicle_button>().size(), 1u);
    logic->held_button = nullptr;
}

// The tick: a hold carries the survivor looked at in the tick its counter reaches 20, never
// while it keeps counting.
TEST_F(local_input, a_long_press_carries_once_at_20_ticks)
{
    c_scene_object_character& survivor = live_character(1, 2.0);
    logic->hovered_object = &survivor;
    logic->interact_held = 1;
    // Runs through the threshold: 19 must be too early, 20 sends, and a request from 21 or 22
    // would raise the count below to 2 or 3.
    for (uint32_t ticks : {19u, 20u, 21u, 22u})
    {
        logic->interact_held_ticks = ticks;
        session_tick_long_press(*logic, network(), *player);
    }
    const auto carries = sent<c_client_to_server_request_attach_character_to_character>();
    ASSERT_EQ(carries.size(), 1u);
    EXPECT_EQ(carries[0]->carried_id, survivor.owner_record->id);
    EXPECT_EQ(logic->character_attach_sent, 1);
    logic->hovered_object = nullptr;
    logic->interact_held = 0;
}

// The tick: an open keypad 3.0 m from the eyes stays open, at 3.1 m it closes; a held block
// beyond reach is let go with the point and name it was pressed with.
TEST_F(local_input, keypads_and_held_blocks_close_beyond_reach)
{
    auto* keypad = input_block<c_scene_vehicle_component_button>(input_keypad_at);
    auto* button = input_block<c_scene_vehicle_component_button>(input_button_at);
    logic->keypad_button = keypad;
    // eyes_from takes squared metres, so 9.0 is 3.0 m and 9.61 is 3.1 m.
    eyes_from(*keypad, 9.0);
    session_tick_reach_checks(*logic, network(), *player, events);
    EXPECT_EQ(logic->keypad_button, keypad);
    // Draining empties the queue, so the count after the second check covers that check alone.
    EXPECT_TRUE(of_kind<c_event_logic_to_game_hide_keypad_input>(drain_events()).empty());
    eyes_from(*keypad, 3.1 * 3.1);
    session_tick_reach_checks(*logic, network(), *player, events);
    EXPECT_EQ(logic->keypad_button, nullptr);
    EXPECT_EQ(of_kind<c_event_logic_to_game_hide_keypad_input>(drain_events()).size(), 1u);

    logic->held_button = button;
    // Values other than zero, so that a release with a default point would be noticed. 0.125 is
    // exact in binary, which allows the plain comparison below.
    logic->held_button_point = {0.125f, 0.0f, -0.125f};
    eyes_from(*button, 9.0);
    session_tick_reach_checks(*logic, network(), *player, events);
    EXPECT_TRUE(sent<c_client_to_server_request_use_vehicle_button>().empty());
    eyes_from(*button, 9.61);
    session_tick_reach_checks(*logic, network(), *player, events);
    const auto released = sent<c_client_to_server_request_use_vehicle_button>();
    ASSERT_EQ(released.size(), 1u);
    EXPECT_FALSE(released[0]->is_pressed);
    EXPECT_TRUE(released[0]->is_release);
    EXPECT_EQ(released[0]->press_point.x, 0.125f);
    mm_string name;
    // The name is looked up by a point on the block, so the expected one is asked for with the
    // kept point and not written out here.
    button->get_name_at(name, logic->held_button_point);
    EXPECT_TRUE(released[0]->button_name.equals(name));
    EXPECT_EQ(logic->held_button, nullptr);
}

// A hook's rope comes to the slot that takes its kind of item, which is selected; a hook
// without a rope sends nothing.
TEST_F(local_input, a_rope_hook_hands_its_rope_to_the_slot_that_takes_it)
{
    c_scene& world = session->world();
    auto* hook = input_block<c_scene_vehicle_component_rope_hook>(input_hook_at);
    auto* far_end = input_block<c_scene_vehicle_component_rope_hook>(input_hook_far_end_at);
    look_at(hook);
    eyes_from(*hook, 4.0);
    // No rope hangs on the hook yet, so the press has nothing to hand over.
    key(input_interact_right, 1);
    key(input_interact_right, 0);
    EXPECT_TRUE(sent<c_client_to_server_request_use_rope_hook>().empty());

    ASSERT_NE(world.ropes.add_vehicle_rope(session->journey->resources, world.physics, vehicle, hook, vehicle,
                                           far_end, rope_kind_hose, 0.0f, true),
              nullptr);
    // Set to zero in case the press without a rope has started the cooldown, which would hold back
    // the next one.
    logic->equipment_use_cooldown = 0;
    key(input_interact_right, 1);
    key(input_interact_right, 0);
    const auto used = sent<c_client_to_server_request_use_rope_hook>();
    ASSERT_EQ(used.size(), 1u);
    uint32_t slot = 0;
    bool stacks = false;
    // The slot is asked of the inventory instead of being written out, then compared with both the
    // request and the slot now in hand.
    ASSERT_TRUE(player->owner_record->inventory_data.find_slot_for_item(c_inventory_item(16), slot, stacks));
    EXPECT_EQ(used[0]->slot_index, slot);
    EXPECT_EQ(used[0]->voxel_position.x, input_hook_at.x);
    EXPECT_EQ(player->owner_record->inventory_data.get_held_slot_index(false), slot);
    world.ropes.remove_vehicle_ropes(session->journey->resources, world.physics, vehicle_id);
}

// A weapon asks the host to load it from the held item, or else to unload it into slot 1; it
// is only asked here, and a cannon takes rounds by hand only with its breech open.
TEST_F(local_input, a_weapon_loads_from_the_held_item_or_unloads_into_slot_1)
{
    // The first two are different rounds for the same belt, so a row can offer it the wrong ones.
    constexpr uint32_t mg_kinetic = 42;
    constexpr uint32_t mg_explosive = 43;
    constexpr uint32_t cannon_kinetic = 62;
    auto* belt = input_block<c_scene_vehicle_component_weapon>(input_belt_at);
    auto* cannon = input_block<c_scene_vehicle_component_weapon>(input_cannon_at);
    c_character_inventory& inventory = player->owner_record->inventory_data;
    const auto rounds = [](uint32_t type, int32_t count) {
        c_inventory_item item(type);
        item.uses = count;
        return item;
    };
    const struct
    {
        const char* name;
        c_scene_vehicle_component_weapon* weapon;
        uint32_t loaded;
        uint8_t breech;
        // Goes into slot 2, the selected one, while large goes into slot 1.
        c_inventory_item held;
        c_inventory_item large;
        // The slot the request should name, or -1 when no request may go out.
        int32_t slot;
        bool unload;
    } rows[] = {
        {"an empty belt loads from the held rounds", belt, 0, 0, rounds(mg_kinetic, 10), {}, 2, false},
        {"a full belt unloads into an empty slot 1", belt, 1, 0, rounds(mg_kinetic, 10), {}, 1, true},
        {"a full belt tops up its rounds in slot 1", belt, 1, 0, {}, rounds(mg_kinetic, 5), 1, true},
        {"other rounds in slot 1 take nothing", belt, 1, 0, {}, rounds(mg_explosive, 5), -1, false},
        {"a closed cannon takes no rounds", cannon, 0, 0, rounds(cannon_kinetic, 3), {}, -1, false},
        {"an open cannon loads from the held rounds", cannon, 0, 1, rounds(cannon_kinetic, 3), {}, 2, false},
    };
    // The rows share one vehicle and player, so the log, the cooldown, the weapon and both slots
    // are set anew each time. For example, the belt with 1 loaded and an empty slot 1 leads to a
    // request for slot 1 with alternate_way true; with explosive rounds in that slot it leads to
    // none.
    for (const auto& row : rows)
    {
        requests().requests.clear();
        logic->equipment_use_cooldown = 0;
        row.weapon->ammo_loaded = row.loaded;
        // The belt is given the type its test rounds belong to; the cannon keeps the type it has.
        row.weapon->ammo_type = row.weapon == belt ? int32_t(projectile_type_machine_gun) : row.weapon->ammo_type;
        // What is loaded counts as kinetic, so kinetic rounds in slot 1 fit and explosive ones do
        // not.
        row.weapon->ammo_damage = projectile_damage_kinetic;
        row.weapon->breech_open = row.breech;
        // Set to the same value as breech_open, so that the breech is at rest and not on its way
        // to another position.
        row.weapon->breech_open_target = row.breech;
        inventory.empty_hand = false;
        inventory.selected_slot = 2;
        inventory.slots[2] = row.held;
        inventory.slots[1] = row.large;
        look_at(row.weapon);
        key(input_interact_right, 1);
        key(input_interact_right, 0);
        const auto sent_now = sent<c_client_to_server_request_reload_ammo_belt>();
        if (row.slot < 0)
        {
            EXPECT_TRUE(sent_now.empty()) << row.name;
            continue;
        }
        ASSERT_EQ(sent_now.size(), 1u) << row.name;
        EXPECT_EQ(sent_now[0]->slot_index, uint32_t(row.slot)) << row.name;
        EXPECT_EQ(sent_now[0]->alternate_way, row.unload) << row.name;
        // The request carries the item as the slot holds it; for an unload into an empty slot that
        // is the empty item.
        EXPECT_EQ(sent_now[0]->item.item, inventory.slots[row.slot].item) << row.name;
        EXPECT_EQ(sent_now[0]->item.uses, inventory.slots[row.slot].uses) << row.name;
        EXPECT_EQ(sent_now[0]->vehicle_id, vehicle_id) << row.name;
        EXPECT_EQ(sent_now[0]->voxel_position.x, row.weapon->voxel_position.x) << row.name;
        // Nothing may change on this side before the host answers, neither the weapon's count nor
        // the uses in either slot.
        EXPECT_EQ(row.weapon->ammo_loaded, row.loaded) << row.name;
        EXPECT_EQ(inventory.slots[2].uses, row.held.uses) << row.name;
        EXPECT_EQ(inventory.slots[1].uses, row.large.uses) << row.name;
    }
    inventory.slots[1] = {};
    inventory.slots[2] = {};
}

// A handle taken by a long press stays held when the key comes up, and nothing more goes out;
// the next tap lets it go, also while the player looks at it, and does not take it again.
TEST_F(local_input, a_held_handle_outlasts_the_key_and_a_tap_lets_go)
{
    c_scene& world = session->world();
    auto* handle = input_block<c_scene_vehicle_component_handle>(input_handle_at);
    look_at(handle);
    eyes_from(*handle, 1.0);
    key(input_interact_right, 1);
    // Puts the counter at the value at which a long press acts, so the single tick below sends the
    // request.
    logic->interact_held_ticks = 20;
    session_tick_long_press(*logic, network(), *player);
    ASSERT_EQ(sent<c_client_to_server_request_attach_to_handle>().size(), 1u);
    // The host's answer: the right hand holds it on a tether.
    player->right_handle_active = false;
    character_grab_handle_grip_1(world.physics, *player, *handle);
    ASSERT_EQ(player->right_handle, handle);

    key(input_interact_right, 0);
    EXPECT_EQ(sent<c_client_to_server_request_attach_to_handle>().size(), 1u);
    EXPECT_EQ(player->right_handle, handle);
    EXPECT_FALSE(player->right_handle_active);

    key(input_interact_right, 1);
    // 3 ticks make a tap. Its one request brings the count to 2; a third would mean that the tap
    // had taken the handle again, as the player still looks at it.
    logic->interact_held_ticks = 3;
    key(input_interact_right, 0);
    const auto grips = sent<c_client_to_server_request_attach_to_handle>();
    ASSERT_EQ(grips.size(), 2u);
    EXPECT_FALSE(grips[1]->is_holding);
    EXPECT_TRUE(grips[1]->is_right_hand);
    // Letting go was only asked for, and no host answers here, so the grip is undone by hand
    // before the world is taken down.
    character_release_grip_1(*player);
}

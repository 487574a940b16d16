/*
 * Routes server events through the logic and checks each result in three places: the player's
 * slot, the block's own store, and the messages left in the main-thread queue and the outgoing
 * requests. Those two lists build up from event to event, so the helpers that read them also empty
 * them. Each test runs its steps once as host and once as client on the same vehicle and survivor,
 * so a pass has to reset what the one before it left behind.
 */
#include "engine/net/events/server_to_client_events_inventory.h"
#include "engine/net/requests/client_to_server_requests_inventory.h"
#include "engine/net/transport/c_network_player.h"
#include "engine/net/transport/mm_network_api.h"
#include "game/services/items/c_item_data.h"
#include "game/session/appliers/server_event_applier_context.h"
#include "game/session/events/c_event_logic_to_game_queue.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_update_inventory_ui.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/vehicle/components/inventory/c_scene_vehicle_component_inventory.h"
#include "game/vehicle/components/rope_hook/c_scene_vehicle_component_rope_hook.h"
#include "game/vehicle/components/steam/c_scene_vehicle_component_steam.h"
#include "game/vehicle/components/weapon/ammo_item.h"
#include "game/vehicle/components/weapon/c_scene_vehicle_component_weapon.h"
#include "game/vehicle/group/networks/vehicle_networks.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/dynamic/dynamic_object_instance.h"
#include "game/world/ropes/c_scene_ropes.h"
#include "game/world/scene/c_scene.h"

#include "support/session_vehicle_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// The appliers that move an item between a player's slot and a block (an inventory, a
// hopper, a rope hook), on a vehicle of generated blocks in real physics with the player's
// survivor standing beside it; each event is routed as the host and as a client applies it.

namespace
{

constexpr uint32_t item_vehicle_id = 9;
constexpr uint16_t item_peer_id = 5;
// Deliberately not 0: the inventory test selects slot 0 first and can then tell that the applier
// changed the selection.
constexpr uint32_t item_slot = 2;
constexpr mm_vec3_s32 item_box_at{0, 0, 0};
constexpr mm_vec3_s32 item_hopper_at{8, 0, 0};
constexpr mm_vec3_s32 item_rope_hook_at{16, 0, 0};
constexpr mm_vec3_s32 item_second_rope_hook_at{24, 0, 0};
constexpr mm_vec3_s32 item_ammo_box_at{32, 0, 0};

class vehicle_item_appliers : public session_vehicle_test
{
protected:
    void SetUp() override
    {
        session_vehicle_test::SetUp();
        // Loaded before the spawn, since the blocks below are placed by these names; rope_hook is
        // loaded once and placed twice.
        load_definitions({"inventory_small", "steam_coal_hopper", "rope_hook", "gun_drum_small"});
        vehicle = spawn(item_vehicle_id, {0.0, 20.0, 0.0}, [&](c_scene_vehicle_group&, c_scene_vehicle_body& body) {
            place(body, "inventory_small", item_box_at);
            place(body, "steam_coal_hopper", item_hopper_at);
            place(body, "rope_hook", item_rope_hook_at);
            place(body, "rope_hook", item_second_rope_hook_at);
            place(body, "gun_drum_small", item_ammo_box_at);
        });
        ASSERT_NE(vehicle, nullptr);

        // The player's record and its survivor a few metres from the blocks.
        mm_mat4_f64 stand;
        math_mat4_f64_translation(stand) = {2.0, 20.0, 3.0};
        record = world->dynamic_objects.add_character(stand, 0, 0, 0, 0.0f, 0.0f);
        // The instance is allocated by hand, so TearDown has to delete it.
        record->instance = new dynamic_object_instance;
        character = new c_scene_object_character(record, 2.0, 20.0, 3.0, 0);
        // Record and survivor refer to each other: the constructor takes the record, and this line
        // lets code that starts from the record reach the live survivor.
        record->instance->character = character;
        character->rigs[c_scene_object_character::rig_body].load_file(resources, file_system,
                                                                       mm_string("meshes/survivor_male.anim"));
        ASSERT_TRUE(character->rigs[c_scene_object_character::rig_body].is_loaded);
        // Set by hand because the rig was loaded directly into its place, and done before the
        // physics body is created.
        character->has_rig = true;
        character->create_physics(world->physics, false);
        // Flushes the queued physics work, so the survivor's body is in place before the first
        // event is routed.
        world->physics.apply_queued_events();
        auto* player = new c_network_player;
        // Must equal the peer id written into the events, as that is how an event finds its player
        // and, through it, the record.
        player->peer_id = item_peer_id;
        player->character = record;
        session.players.push_back(player);
    }

    void TearDown() override
    {
        // Ropes go first because they may still be held by the survivor or anchored to a hook.
        // Deleting one shortens the list, so taking index 0 repeatedly empties it, including after
        // a test that stopped halfway.
        while (!world->ropes.active_ropes.empty())
            world->ropes.delete_rope(resources, world->physics, world->ropes.active_ropes.get(0));
        // Needs the live character, so it comes before the instance is deleted.
        character->release_render_resources(&resources, &world->physics);
        delete record->instance;
        // The record outlives its instance here, so the pointer is cleared rather than left
        // dangling for the base teardown.
        record->instance = nullptr;
        world->physics.apply_queued_events();
        session_vehicle_test::TearDown();
    }

    template <class component_t>
    component_t* at(const mm_vec3_s32& voxel) const
    {
        // Null comes back in two cases, no block at the voxel or a block of another type, so
        // callers assert on the result before using it.
        c_scene_vehicle_component_base* block = world->vehicles.find_component_at(item_vehicle_id, 0, voxel);
        return block != nullptr ? dynamic_cast<component_t*>(block) : nullptr;
    }

    void route(const c_server_to_client_event& event, bool host)
    {
        // The host role lasts until this function returns, so checks made after the call run
        // outside it.
        scoped_host hosting{host};
        server_event_applier_context context;
        context.session = &session;
        context.logic_to_game = &logic_to_game;
        context.resources = &resources;
        // True means that the event was handled, not that an item moved: refused transfers, such
        // as coal of an unknown kind, pass through here as well.
        EXPECT_TRUE(logic->apply_routed_event(event, context));
    }

    // A use of the block at the voxel with the player's slot.
    template <class event_t>
    void use(const mm_vec3_s32& voxel, const c_inventory_item& item, bool flag, bool host)
    {
        // Fits events that carry a transfer block. The inventory block's event has its fields at
        // the top level, so its test fills them in directly.
        event_t event;
        event.transfer.peer_id = item_peer_id;
        event.transfer.vehicle_id = item_vehicle_id;
        event.transfer.voxel_position = voxel;
        event.transfer.slot_index = item_slot;
        // The item is copied into the event, so a test may pass slot() itself even though the
        // applier then rewrites that slot.
        event.transfer.item = item;
        // The meaning depends on the event: for coal and ammo belts true takes out of the block
        // and false puts back, while for rope hooks true ties on and false takes off.
        event.transfer.alternate_way = flag;
        route(event, host);
    }

    // The kinds posted to the main thread and sent to the host since the last call.
    std::vector<int32_t> posted()
    {
        std::vector<int32_t> kinds;
        c_event_logic_to_game* event = nullptr;
        // Popped events belong to the caller, so each is deleted once its kind is noted. Tests
        // also call this without using the result, just to discard old messages before a stricter
        // check.
        while (logic_to_game.try_pop(event))
        {
            kinds.push_back(event->get_type());
            delete event;
            event = nullptr;
        }
        return kinds;
    }
    std::vector<uint32_t> sent()
    {
        std::vector<uint32_t> kinds;
        // Kinds are copied out before the list is cleared, so the next call reports only later
        // requests.
        for (const c_client_to_server_request* request : session.outgoing_requests.requests)
            kinds.push_back(request->kind);
        session.outgoing_requests.requests.clear();
        return kinds;
    }

    // Refers to the live record, so writing through it changes what the appliers see, even from a
    // const method.
    c_inventory_item& slot() const { return record->inventory_data.slots[item_slot]; }

    // The player holds the item in the selected slot.
    void hold(const c_inventory_item& item) const
    {
        // Selecting the slot and clearing the empty-hand flag makes this slot the one in hand;
        // passing a default item therefore means a selected slot with nothing in it.
        record->inventory_data.selected_slot = item_slot;
        record->inventory_data.empty_hand = false;
        slot() = item;
    }

    static c_inventory_item coal(int32_t kind)
    {
        c_inventory_item lump(c_item_data::item_equipment_coal);
        // A lump keeps its kind in the uses field, so coal(5) is one lump of kind 5, not five
        // lumps.
        lump.uses = kind;
        return lump;
    }

    mm_network_api session;
    c_event_logic_to_game_queue logic_to_game;
    c_scene_vehicle_group* vehicle = nullptr;
    dynamic_object_data* record = nullptr;
    c_scene_object_character* character = nullptr;
};

} // namespace

TEST_F(vehicle_item_appliers, coal_moves_between_hopper_and_hand_and_the_slot_is_stored_either_way)
{
    c_scene_vehicle_component_steam* hopper = at<c_scene_vehicle_component_steam>(item_hopper_at);
    ASSERT_NE(hopper, nullptr);
    ASSERT_NE(hopper->coal_island, nullptr);
    coal_network& store = *hopper->coal_island;
    // The hopper must accept at least one lump, or putting coal back below could not succeed.
    ASSERT_GE(store.capacity, 1u);
    for (const bool host : {true, false})
    {
        SCOPED_TRACE(testing::Message() << "host " << host);
        record->is_local_player = true;
        // The pass before may leave coal behind, so each kind is zeroed to start from an empty
        // hopper.
        for (int32_t kind = 0; kind < coal_network::kind_count; ++kind)
            store.set_count(kind, 0);

        // Nothing to take from an empty hopper: the empty hand is still stored and shown.
        hold(c_inventory_item());
        use<c_server_to_client_event_load_coal>(item_hopper_at, c_inventory_item(), true, host);
        EXPECT_EQ(slot().item, c_item_data::item_none);
        EXPECT_EQ(posted(), std::vector<int32_t>{c_event_logic_to_game_update_inventory_ui::event_kind});
        // Both lists are compared whole, so an additional message would fail the test as surely as
        // a missing one.
        EXPECT_EQ(sent(), std::vector<uint32_t>{c_client_to_server_request_play_equipment_sfx::request_kind});

        // The scarcest kind comes out; the lump goes back in.
        store.set_count(3, 2);
        // Kind 3 has two lumps and kind 5 has one, while the others have none. The smallest
        // non-zero count wins, so the slot receives kind 5 and its count drops to 0.
        store.set_count(5, 1);
        use<c_server_to_client_event_load_coal>(item_hopper_at, c_inventory_item(), true, host);
        EXPECT_EQ(slot().item, c_item_data::item_equipment_coal);
        EXPECT_EQ(slot().uses, 5);
        EXPECT_EQ(store.get_count(5), 0);
        // Leaves the returned lump of kind 5 as the only coal in the hopper, which the full-hopper
        // sum below counts on.
        store.set_count(3, 0);
        use<c_server_to_client_event_load_coal>(item_hopper_at, coal(5), false, host);
        EXPECT_EQ(slot().item, c_item_data::item_none);
        EXPECT_EQ(store.get_count(5), 1);

        // Another player's put into a full hopper keeps the lump in the hand, unannounced here.
        record->is_local_player = false;
        posted();
        sent();
        // Together with the one lump of kind 5 this fills the hopper exactly: with a capacity of
        // 10, for example, 9 of kind 0 plus 1 of kind 5 make 10.
        store.set_count(0, int32_t(store.capacity) - 1);
        // Kind 1 is absent from the hopper, so its count staying at 0 shows that the lump was
        // refused.
        hold(coal(1));
        use<c_server_to_client_event_load_coal>(item_hopper_at, coal(1), false, host);
        EXPECT_EQ(slot().item, c_item_data::item_equipment_coal);
        EXPECT_EQ(slot().uses, 1);
        EXPECT_EQ(store.get_count(1), 0);
        EXPECT_TRUE(posted().empty());
        // A kind the store cannot name puts nothing in.
        store.set_count(0, 0);
        // With the hopper emptied again, lack of room cannot be why the next lump is refused.
        store.set_count(5, 0);
        // Valid kinds run from 0 to kind_count - 1, so this is the first value past the end.
        use<c_server_to_client_event_load_coal>(item_hopper_at, coal(coal_network::kind_count), false, host);
        EXPECT_EQ(store.get_total(), 0);
        // Still the lump from the refused put. The client pass starts by comparing both message
        // lists whole without draining them, so these uses by another player must also leave
        // nothing behind in the host pass.
        EXPECT_EQ(slot().item, c_item_data::item_equipment_coal);
    }
}

TEST_F(vehicle_item_appliers, the_inventory_block_exchanges_with_the_slot_itself)
{
    c_scene_vehicle_component_inventory* box = at<c_scene_vehicle_component_inventory>(item_box_at);
    ASSERT_NE(box, nullptr);
    const c_inventory_item torch(c_item_data::item_equipment_flashlight);
    // The last case below needs a type that does not stack, so the item data is checked first.
    ASSERT_EQ(c_item_data::get(torch.item).max_stack, 0);
    for (const bool host : {true, false})
    {
        SCOPED_TRACE(testing::Message() << "host " << host);
        record->is_local_player = true;
        // The pass before ends with a torch in the box, so it is emptied to make the first
        // exchange a plain put.
        box->contents = c_inventory_item();
        c_inventory_item lit = torch;
        lit.is_active = true;
        hold(lit);
        // Carries neither an item nor a direction. The same event is routed three times, and what
        // the box and the slot hold at that moment decides whether the torch goes in, comes out or
        // stays.
        c_server_to_client_event_use_vehicle_inventory event;
        event.peer_id = item_peer_id;
        event.slot_index = item_slot;
        event.vehicle_id = item_vehicle_id;
        event.voxel_position = item_box_at;

        // Put away switched off; the hand empties.
        route(event, host);
        EXPECT_EQ(box->contents.item, torch.item);
        EXPECT_FALSE(box->contents.is_active);
        EXPECT_EQ(slot().item, c_item_data::item_none);
        EXPECT_FALSE(posted().empty());
        // Looks only at the last request, so others may come before it.
        EXPECT_EQ(sent().back(), c_client_to_server_request_play_equipment_sfx::request_kind);

        // Taken back, and on the owner's peer the slot is selected.
        record->inventory_data.selected_slot = 0;
        route(event, host);
        EXPECT_EQ(slot().item, torch.item);
        EXPECT_EQ(box->contents.item, c_item_data::item_none);
        // The selection was moved to slot 0 before routing, so finding the item's slot here shows
        // that the applier selected it.
        EXPECT_EQ(record->inventory_data.selected_slot, item_slot);
        posted();
        sent();

        // Two of a type that does not stack: neither moves, for the owner or another peer.
        record->is_local_player = host;
        box->contents = torch;
        // Different uses mark the two torches: a swap would leave 1 in the box and 3 in the slot,
        // and a merge would change the box's 3.
        box->contents.uses = 3;
        slot().uses = 1;
        route(event, host);
        EXPECT_EQ(box->contents.uses, 3);
        EXPECT_EQ(slot().item, torch.item);
        EXPECT_EQ(slot().uses, 1);
        posted();
        sent();
    }
}

TEST_F(vehicle_item_appliers, ropes_are_tied_from_the_hand_and_taken_off_into_it)
{
    c_scene_vehicle_component_rope_hook* first = at<c_scene_vehicle_component_rope_hook>(item_rope_hook_at);
    c_scene_vehicle_component_rope_hook* second = at<c_scene_vehicle_component_rope_hook>(item_second_rope_hook_at);
    ASSERT_TRUE(first && second);
    // The hose case relies on this hook being of the rope kind.
    ASSERT_EQ(first->get_kind(), uint32_t(rope_kind_rope));
    c_scene_ropes& ropes = world->ropes;
    const c_inventory_item rope(c_item_data::item_equipment_rope);
    for (const bool host : {true, false})
    {
        SCOPED_TRACE(testing::Message() << "host " << host);
        record->is_local_player = true;

        // A hose at a hook that takes ropes only: nothing made, the hose kept, no sound.
        const c_inventory_item hose(c_item_data::item_equipment_hose);
        hold(hose);
        use<c_server_to_client_event_use_rope_hook>(item_rope_hook_at, hose, true, host);
        // Also confirms that no rope is left from the pass before, which the counts of one below
        // depend on.
        EXPECT_EQ(ropes.active_ropes.size(), 0u);
        EXPECT_EQ(slot().item, hose.item);
        EXPECT_TRUE(posted().empty());
        EXPECT_TRUE(sent().empty());

        // A rope tied on: the player holds its free end, the item in use.
        hold(rope);
        use<c_server_to_client_event_use_rope_hook>(item_rope_hook_at, rope, true, host);
        // Fatal because the rope at index 0 is read next.
        ASSERT_EQ(ropes.active_ropes.size(), 1u);
        EXPECT_EQ(character->held_rope, ropes.active_ropes.get(0));
        EXPECT_EQ(slot().item, rope.item);
        EXPECT_TRUE(slot().is_active);
        // Tying on syncs the slot, whose item is now in use, and sends no sound request, unlike
        // coal.
        EXPECT_EQ(sent(), std::vector<uint32_t>{c_client_to_server_request_sync_item_slot::request_kind});
        EXPECT_EQ(posted(), std::vector<int32_t>{c_event_logic_to_game_update_inventory_ui::event_kind});

        // The free end to the second hook: the rope joins the two, the hand is empty.
        use<c_server_to_client_event_use_rope_hook>(item_second_rope_hook_at, slot(), true, host);
        // Still one rope: the second hook takes the free end of the held rope instead of starting
        // another.
        ASSERT_EQ(ropes.active_ropes.size(), 1u);
        const c_rope* joined = ropes.active_ropes.get(0);
        EXPECT_EQ(joined->holder, nullptr);
        EXPECT_EQ(character->held_rope, nullptr);
        // The ends keep the order of tying, with the first hook as anchor_a and the second as
        // anchor_b.
        EXPECT_TRUE((joined->anchor_a.component == first && joined->anchor_b.component == second));
        EXPECT_EQ(slot().item, c_item_data::item_none);

        // Taken off the second hook, it stays on the first, in the hand, spooling and in use.
        use<c_server_to_client_event_use_rope_hook>(item_second_rope_hook_at, slot(), false, host);
        ASSERT_EQ(ropes.active_ropes.size(), 1u);
        // Read from the list again instead of reusing the earlier pointer, so the checks hold
        // whether the applier changed the rope or replaced it.
        const c_rope* kept = ropes.active_ropes.get(0);
        EXPECT_EQ(kept->anchor_a.component, first);
        EXPECT_EQ(kept->holder, character);
        EXPECT_EQ(character->held_rope, kept);
        EXPECT_TRUE(kept->auto_spool);
        EXPECT_EQ(slot().item, rope.item);
        EXPECT_TRUE(slot().is_active);

        // A rope whose end is held is not taken off its hook.
        use<c_server_to_client_event_use_rope_hook>(item_rope_hook_at, slot(), false, host);
        EXPECT_EQ(ropes.active_ropes.size(), 1u);
        // The survivor still holds this rope, so it is deleted here to let the next pass start
        // with none.
        ropes.delete_rope(resources, world->physics, ropes.active_ropes.get(0));
        posted();
        sent();
    }
}

TEST_F(vehicle_item_appliers, a_belt_takes_rounds_out_of_a_box_and_puts_them_back)
{
    c_scene_vehicle_component_weapon* box = at<c_scene_vehicle_component_weapon>(item_ammo_box_at);
    ASSERT_NE(box, nullptr);
    // The 1 given here is also the index used in ammo_storage below, tying the expected belt to
    // the store it is filled from.
    const uint32_t belt_type = ammo_item_id(box->ammo_type, 1);
    ASSERT_NE(belt_type, 0u);
    for (const bool host : {true, false})
    {
        SCOPED_TRACE(testing::Message() << "host " << host);
        record->is_local_player = host;
        // With the other stores at zero, the three rounds at index 1 are the only ones a belt can
        // take.
        for (uint32_t& store : box->ammo_storage)
            store = 0;
        box->ammo_storage[1] = 3;
        hold(c_inventory_item());
        use<c_server_to_client_event_reload_ammo_belt>(item_ammo_box_at, c_inventory_item(), true, host);
        EXPECT_EQ(slot().item, belt_type);
        // The belt carries its round count in uses, so all 3 rounds move from the store to the
        // item and the store drops to 0.
        EXPECT_EQ(slot().uses, 3);
        EXPECT_EQ(box->ammo_storage[1], 0u);
        // Loaded back, the empty belt leaves the hand.
        use<c_server_to_client_event_reload_ammo_belt>(item_ammo_box_at, slot(), false, host);
        // The slot's belt goes in with its 3 uses and the store returns from 0 to 3, so no round
        // is lost or gained on the way.
        EXPECT_EQ(box->ammo_storage[1], 3u);
        EXPECT_EQ(slot().item, c_item_data::item_none);
        // Messages are not checked in this test; both lists are just emptied before the next pass.
        posted();
        sent();
    }
}

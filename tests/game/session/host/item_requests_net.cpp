/*
 * Calls the host's handlers for deaths, loot, pickups and drops and checks what they leave:
 * records in the dynamic object store, events for each joined peer, and script callbacks. The
 * fixture points the world's scripts at a recorder and gives each peer an open update, where the
 * tests read the events back. open_updates() starts a new batch, so it comes before a step whose
 * events are counted on their own. State that the handlers or tests change is saved in SetUp and
 * put back in TearDown, and records made on the way are listed in `made` for removal.
 */
#include "engine/net/events/server_to_client_events_character.h"
#include "engine/net/events/server_to_client_events_inventory.h"
#include "engine/net/events/server_to_client_events_map.h"
#include "engine/net/events/server_to_client_events_world.h"
#include "engine/net/records/resource_kind.h"
#include "engine/net/requests/client_to_server_requests_character.h"
#include "engine/net/requests/client_to_server_requests_inventory.h"
#include "engine/net/transport/c_network_peer.h"
#include "engine/net/transport/mm_network_api.h"
#include "engine/net/transport/network_messages.h"
#include "game/services/items/c_item_data.h"
#include "game/session/host/c_host_request_checks.h"
#include "game/world/objects/movables/c_scene_object_movable.h"

#include "support/host_flag.h"
#include "support/joined_host_player.h"
#include "support/kept_log.h"
#include "support/recording_script_dispatch.h"
#include "support/session_applier_rig.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The host's handlers of deaths, loot and items on the start island: the host's own player,
// another player on a remote peer, a survivor and an animal live in real physics, the scripts
// recorded.

namespace
{

class item_requests : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed assertion in SetUp keeps the test body from running, so no test works on
        // targets that aren't there.
        ASSERT_TRUE(rig.targets.live()) << "the handlers' targets never came live";
        api = rig.context.session;
        host_peer = rig.targets.session.journey->player_peer;
        remote = api->find_peer(session_applier_targets::other_peer_id);
        ASSERT_NE(remote, nullptr);
        host_joined = std::make_unique<joined_host_player>(*api, *host_peer);
        kept_scripts = world().scripts;
        world().scripts = &scripts;
        kept_own = own().inventory_data;
        // Whole inventories are kept by value, as tests write straight into the other player's
        // slots.
        kept_other = other().inventory_data;
        kept_incapacitated = other().pseudo_incapacitated_ticks;
        kept_loot_found = world().career.total_loot_found;
        kept_currency = world().career.currency;
        kept_points = world().career.research_points;
        // Each peer needs an open update before the first handler runs; tests that count a single
        // batch don't call this again.
        open_updates();
    }

    void TearDown() override
    {
        // The recorder is declared after the rig and so is destroyed before it; the world must
        // stop pointing at it here.
        world().scripts = kept_scripts;
        own().inventory_data = kept_own;
        other().inventory_data = kept_other;
        other().pseudo_incapacitated_ticks = kept_incapacitated;
        world().career.total_loot_found = kept_loot_found;
        world().career.currency = kept_currency;
        world().career.research_points = kept_points;
        // Covers the records a test made itself as well as those that added_since() found.
        for (uint32_t id : made)
            world().dynamic_objects.remove_object(rig.context.resources, &world().physics, &world().radios, id);
        // Leaves no peer pointing at an update opened by this test.
        for (c_network_peer* peer : api->joined_peers)
            peer->current_update = nullptr;
    }

    c_scene& world() const { return rig.world(); }
    dynamic_object_data& own() const { return *rig.targets.own(); }
    dynamic_object_data& other() const { return *rig.targets.other(); }

    // Gives every joined peer a new update under the next tick and makes it the current one, so
    // events read afterwards don't include those from before the call. SetUp's call uses tick
    // 3000001, the next one 3000002.
    void open_updates()
    {
        ++tick;
        for (c_network_peer* peer : api->joined_peers)
            peer->current_update = peer->outgoing_batched.push_server_to_client_update(tick, 0);
    }

    // Reads through current_update, so it is valid only between open_updates() and the end of
    // TearDown.
    static const mm_queue_owned<c_server_to_client_event>& events(const c_network_peer& peer)
    {
        return peer.current_update->events.events;
    }

    // Keeps the order of the queue, duplicates included, so a test can compare the whole sequence.
    static std::vector<uint32_t> kinds(const c_network_peer& peer)
    {
        std::vector<uint32_t> found;
        for (const c_server_to_client_event* event : events(peer))
            found.push_back(event->kind);
        return found;
    }

    // The kind is compared before the cast, because static_cast checks nothing at run time. The
    // pointers are borrowed from the peer's update and stay in queue order, which the death test
    // relies on.
    template <class event_t>
    static std::vector<const event_t*> sent(const c_network_peer& peer)
    {
        std::vector<const event_t*> found;
        for (const c_server_to_client_event* event : events(peer))
            if (event->kind == event_t::event_kind)
                found.push_back(static_cast<const event_t*>(event));
        return found;
    }

    mm_mat4_f64 beside_player(double x) const
    {
        mm_mat4_f64 transform;
        math_mat4_f64_translation(transform) = rig.targets.near_player(x, 1.0);
        return transform;
    }

    // A new live record of the type by the player, taken away after the test.
    dynamic_object_data* lying(e_dynamic_object_type type, const c_inventory_item& item, double x)
    {
        dynamic_object_data* record = world().dynamic_objects.add_object_without_notify(beside_player(x), type);
        // The item goes in before make_live(), so the record is complete by the time it gets its
        // object in the world.
        record->item_data = item;
        world().dynamic_objects.make_live(record,
                                          world().object_instantiation_context(nullptr, rig.context.resources, nullptr));
        // Listed by id and not by pointer, as a handler may destroy the record before the test
        // ends.
        made.push_back(record->id);
        return record;
    }

    // The records the handlers added since `before` (the store's id counter then).
    std::vector<dynamic_object_data*> added_since(uint32_t before)
    {
        // Ids grow with the counter: if it read 40 before the handler ran, records 41 and 42 are
        // new and 40 is not. Each record found also goes into `made`, so a test that has a handler
        // add records must call this to get them removed.
        std::vector<dynamic_object_data*> found;
        for (dynamic_object_data* record : world().dynamic_objects.records)
            if (record->id > before)
            {
                found.push_back(record);
                made.push_back(record->id);
            }
        return found;
    }

    session_applier_rig rig;
    test_recording_script_dispatch scripts;
    mm_network_api* api = nullptr;
    c_network_peer* host_peer = nullptr;
    c_network_peer* remote = nullptr;
    std::unique_ptr<joined_host_player> host_joined;
    c_script_operators_base* kept_scripts = nullptr;
    c_character_inventory kept_own;
    c_character_inventory kept_other;
    int32_t kept_incapacitated = 0;
    int32_t kept_loot_found = 0;
    int32_t kept_currency = 0;
    int32_t kept_points = 0;
    std::vector<uint32_t> made;
    uint32_t tick = 3000000;
};

} // namespace

TEST_F(item_requests, a_death_reaches_every_peer_and_only_a_players_tells_the_scripts)
{
    // A survivor whose record still names the peer of the player it was: no player died.
    dynamic_object_data* npc = rig.targets.npc();
    const uint16_t kept_peer = npc->char_network_peer_id;
    // The handler can't go by this field alone: the survivor now carries a real player's peer id
    // and must still not be reported to the scripts.
    npc->char_network_peer_id = session_applier_targets::other_peer_id;
    // With no character nothing is sent, hence two deaths below for three calls.
    rig.logic.kill_character(*api, nullptr);
    rig.logic.kill_character(*api, npc);
    // Put back before the player's own death, so the survivor no longer shares the peer id when
    // that call is made.
    npc->char_network_peer_id = kept_peer;
    rig.logic.kill_character(*api, &other());
    // Only the other player's death is told, by its peer.
    ASSERT_EQ(scripts.calls.size(), 1u);
    // Together with the total of one, this makes calls[0] the onPlayerDie call. Its second value
    // is the peer id, recorded as a double.
    ASSERT_EQ(scripts.named("onPlayerDie").size(), 1u);
    EXPECT_EQ(scripts.calls[0].values[1], double(session_applier_targets::other_peer_id));
    for (const c_network_peer* peer : api->joined_peers)
    {
        const auto deaths = sent<c_server_to_client_event_kill_character>(*peer);
        // Both deaths reach each peer, in the order of the calls: the survivor first, then the
        // player.
        ASSERT_EQ(deaths.size(), 2u);
        EXPECT_EQ(deaths[0]->character_id, npc->id);
        EXPECT_EQ(deaths[1]->character_id, other().id);
    }
}

TEST_F(item_requests, a_loot_box_pays_once_and_nothing_else_pays)
{
    dynamic_object_data* box = lying(dynamic_object_type_loot, c_inventory_item(), 3.0);
    ASSERT_NE(box->instance, nullptr);
    ASSERT_NE(box->instance->object, nullptr);
    // A loot record that never went live: no client has seen it to open it.
    dynamic_object_data* parked = world().dynamic_objects.add_object(beside_player(4.0), dynamic_object_type_loot);
    // lying() would have made this record live, so it is added directly and has to be listed for
    // removal by hand.
    made.push_back(parked->id);
    const int32_t found_before = world().career.total_loot_found;

    c_client_to_server_request_collect_loot collect;
    // The box, the same box once destroyed, a character, the record that isn't live, and an id
    // that no record of this test has: of the five requests only the first may pay.
    for (uint32_t id : {box->id, box->id, other().id, parked->id, 0xFFFFFFF0u})
    {
        collect.object_id = id;
        rig.logic.handle_collect_loot(*api, collect);
    }
    EXPECT_TRUE(box->is_destroyed());
    EXPECT_FALSE(other().is_destroyed());
    EXPECT_FALSE(parked->is_destroyed());
    // Compared with the count just before the loop: five requests raise it by one.
    EXPECT_EQ(world().career.total_loot_found, found_before + 1);
    for (const c_network_peer* peer : api->joined_peers)
    {
        const auto given = sent<c_server_to_client_event_give_rewards>(*peer);
        ASSERT_EQ(given.size(), 1u);
        EXPECT_TRUE(given[0]->flag);
        // An empty list would let the loop below pass without checking anything.
        ASSERT_FALSE(given[0]->rewards.empty());
        for (const c_reward& reward : given[0]->rewards)
            EXPECT_TRUE(reward.kind == c_reward::kind_money || reward.kind == c_reward::kind_research_points);
    }
}

TEST_F(item_requests, a_picked_up_item_fills_an_empty_slot_or_tops_up_its_own_type)
{
    const uint32_t ammo = c_item_data::item_equipment_pistol_ammo;
    const int32_t most = c_item_data::get(ammo).max_stack;
    // The rows take up to 3 off the limit. With a limit of 5 or more, the smallest stack, most -
    // 3, still holds at least 2, so each ammo row starts from a slot that really has something in
    // it.
    ASSERT_GT(most, 4);
    // A max_stack of 0 marks a type that doesn't merge, which the last row depends on.
    ASSERT_EQ(c_item_data::get(c_item_data::item_equipment_flashlight).max_stack, 0);
    auto with_uses = [](uint32_t type, int32_t uses) {
        c_inventory_item item(type);
        item.uses = uses;
        return item;
    };
    // `taken` is stated apart from ground_uses_after because the two don't follow from each other:
    // an item that moves whole into an empty slot keeps its 3 uses in a record that is then
    // destroyed.
    struct pickup_row
    {
        const char* what;
        c_inventory_item on_ground;
        c_inventory_item in_slot;
        int32_t slot_uses_after;
        int32_t ground_uses_after;
        bool taken;
    };
    // What moves is the lesser of what lies there and what fits. With 3 on the ground and most - 2
    // in the slot, 2 fit: the slot is full, 1 stays behind and the record lives on. With most - 3
    // in the slot all 3 fit, the ground is left with 0 and the record goes.
    const pickup_row rows[] = {
        {"into an empty slot", with_uses(ammo, 3), c_inventory_item(), 3, 3, true},
        {"onto a full slot", with_uses(ammo, 3), with_uses(ammo, most), most, 3, false},
        {"part of it", with_uses(ammo, 3), with_uses(ammo, most - 2), most, 1, false},
        {"all of it", with_uses(ammo, 3), with_uses(ammo, most - 3), most, 0, true},
        // Items that never merge: taking it would lose it.
        {"a second torch", c_inventory_item(c_item_data::item_equipment_flashlight),
         c_inventory_item(c_item_data::item_equipment_flashlight), 0, 0, false},
    };
    const uint32_t slot = 3;
    double x = 3.0;
    for (const pickup_row& row : rows)
    {
        SCOPED_TRACE(row.what);
        open_updates();
        scripts.calls.clear();
        // x grows before it is used, so the rows lie at 3.5, 4.0 and on to 5.5. Items that an
        // earlier row left untaken are still there and don't share a place with the new one.
        dynamic_object_data* item = lying(dynamic_object_type_equipment, row.on_ground, x += 0.5);
        c_client_to_server_request_collect_dynamic_item collect;
        collect.object_id = item->id;
        collect.slot_index = slot;
        // The slot's contents reach the handler in the request; this test doesn't write them into
        // other().inventory_data.
        collect.slot_item = row.in_slot;
        collect.selected_slot_index = 1;
        collect.selected_item = c_inventory_item(c_item_data::item_equipment_flashlight);
        // Sent as switched on, so that the false expected below has to come from the handler.
        collect.selected_item.is_active = true;
        // The request names no character. The handler finds it by the peer id, as the character_id
        // in the events shows.
        rig.logic.handle_collect_dynamic_item(*api, session_applier_targets::other_peer_id, collect);

        EXPECT_EQ(item->is_destroyed(), row.taken);
        EXPECT_EQ(item->item_data.uses, row.ground_uses_after);
        // The scripts hear of a pickup only when the record goes: moving 2 of 3 uses is not
        // reported.
        EXPECT_EQ(scripts.named("onEquipmentPickup").size(), row.taken ? 1u : 0u);
        for (const c_network_peer* peer : api->joined_peers)
        {
            // The held item is switched off as the hand reaches for the new one.
            const auto used = sent<c_server_to_client_event_on_use_inventory_equipment>(*peer);
            // Expected in every row, also where nothing could be picked up.
            ASSERT_EQ(used.size(), 1u);
            EXPECT_EQ(used[0]->slot_index, 1u);
            EXPECT_FALSE(used[0]->item.is_active);
            // A full slot is still sent: the client shows what it holds.
            const auto slots = sent<c_server_to_client_event_set_inventory_item>(*peer);
            ASSERT_EQ(slots.size(), 1u);
            EXPECT_EQ(slots[0]->character_id, other().id);
            EXPECT_EQ(slots[0]->slot_index, slot);
            // Holds for all rows because the slot starts either empty or with the same type as the
            // item on the ground.
            EXPECT_EQ(slots[0]->item.item, row.on_ground.item);
            EXPECT_EQ(slots[0]->item.uses, row.slot_uses_after);
            ASSERT_EQ(sent<c_server_to_client_event_set_active_inventory_slot>(*peer).size(), 1u);
        }
    }

    // A character's record is no item to pick up, nor a player without a character.
    open_updates();
    c_client_to_server_request_collect_dynamic_item forged;
    // The peer is real and so is the record; only its type is wrong.
    forged.object_id = rig.targets.npc()->id;
    forged.slot_index = slot;
    rig.logic.handle_collect_dynamic_item(*api, session_applier_targets::other_peer_id, forged);
    // Here the item is one that can be picked up, and it is the peer id, 0x7777, that leads to no
    // character.
    forged.object_id = lying(dynamic_object_type_equipment, c_inventory_item(ammo), 6.0)->id;
    rig.logic.handle_collect_dynamic_item(*api, 0x7777, forged);
    for (const c_network_peer* peer : api->joined_peers)
        EXPECT_TRUE(events(*peer).empty());
}

TEST_F(item_requests, a_dropped_item_lies_live_for_its_lifespan_and_the_slot_empties)
{
    // The event lists expected below for the two peers differ because this one is local.
    ASSERT_TRUE(host_peer->is_local);
    auto item_of = [](uint32_t type, int32_t uses, bool active) {
        c_inventory_item item(type);
        item.uses = uses;
        // Checked for exact equality after the drop, so the handler must pass it on unchanged.
        item.oxygen = 0.4f;
        item.is_active = active;
        return item;
    };
    // stays_active and lifespan are what the handler decides for the item; its type, uses and
    // oxygen must come through as they were.
    struct drop_row
    {
        const char* what;
        c_inventory_item item;
        bool stays_active;
        uint32_t lifespan;
    };
    const uint32_t resource = item_type_bulk_resource;
    // The first four items are all dropped switched on, and only the torch goes dark. The last
    // three rows share one item type and differ in uses alone, so uses must be what picks the
    // lifespan: 14400 for 6 and 3, 3600 for 0.
    const drop_row rows[] = {
        {"a torch", item_of(c_item_data::item_equipment_flashlight, 0, true), false, 36000},
        {"a strobe light", item_of(c_item_data::item_equipment_strobe_light, 0, true), true, 36000},
        {"an infrared strobe light", item_of(c_item_data::item_equipment_strobe_light_infrared, 0, true), true, 36000},
        {"a transponder", item_of(c_item_data::item_equipment_transponder, 0, true), true, 36000},
        {"an ingot", item_of(resource, 6, false), false, 14400},
        {"gold ore", item_of(resource, 3, false), false, 14400},
        {"coal", item_of(resource, 0, false), false, 3600},
    };
    const mm_vec3 thrown{1.0f, 2.0f, 3.0f};
    const uint32_t slot = 4;
    double x = 3.0;
    for (const drop_row& row : rows)
    {
        SCOPED_TRACE(row.what);
        open_updates();
        scripts.calls.clear();
        // Read before the handler runs, so added_since() can tell its record from those already in
        // the store.
        const uint32_t before = world().dynamic_objects.object_counter;
        // Returns the character that dropped the item, or null when nothing was dropped, as the
        // end of the test checks.
        EXPECT_EQ(rig.logic.handle_discard_inventory_item(*api, other().id, slot, row.item, beside_player(x += 0.5),
                                                          thrown, rig.context.resources),
                  &other());
        const auto added = added_since(before);
        ASSERT_EQ(added.size(), 1u);
        const dynamic_object_data& dropped = *added[0];
        EXPECT_EQ(dropped.type, dynamic_object_type_equipment);
        EXPECT_EQ(dropped.item_data.item, row.item.item);
        EXPECT_EQ(dropped.item_data.uses, row.item.uses);
        EXPECT_EQ(dropped.item_data.oxygen, row.item.oxygen);
        EXPECT_EQ(dropped.item_data.is_active, row.stays_active);
        EXPECT_EQ(dropped.lifespan, row.lifespan);
        EXPECT_EQ(dropped.state, 4u);
        // The record must already have its object when the handler returns, unlike one that is
        // merely added to the store.
        ASSERT_NE(dropped.instance, nullptr);
        ASSERT_NE(dropped.instance->object, nullptr);
        EXPECT_EQ(dropped.movable_velocity.y, thrown.y);
        // The whole list is compared, so an extra callback fails as well. The values are the
        // character, the new record and the item type: character 12 dropping item type 9 as record
        // 57 would read "onEquipmentDrop 12 57 9".
        EXPECT_EQ(scripts.lines(), std::vector<std::string>{"onEquipmentDrop " + std::to_string(other().id) + " " +
                                                            std::to_string(dropped.id) + " " +
                                                            std::to_string(row.item.item)});
        // The host's own player shares the host's world: only remote peers are sent the object.
        EXPECT_EQ(kinds(*host_peer), (std::vector<uint32_t>{c_server_to_client_event_on_use_inventory_equipment::event_kind,
                                                            c_server_to_client_event_set_inventory_item::event_kind}));
        // The order is part of the check: the object is added before the event that empties the
        // slot.
        EXPECT_EQ(kinds(*remote), (std::vector<uint32_t>{c_server_to_client_event_on_use_inventory_equipment::event_kind,
                                                         c_server_to_client_event_add_object::event_kind,
                                                         c_server_to_client_event_set_inventory_item::event_kind}));
        EXPECT_EQ(sent<c_server_to_client_event_add_object>(*remote)[0]->object_id, dropped.id);
        const auto emptied = sent<c_server_to_client_event_set_inventory_item>(*remote);
        EXPECT_EQ(emptied[0]->slot_index, slot);
        // Item 0 stands for an empty slot.
        EXPECT_EQ(emptied[0]->item.item, 0u);
    }

    // Only a character drops anything, and only an item.
    open_updates();
    // With the recorded calls cleared and new updates open, the emptiness checked below is that of
    // the two refused drops alone.
    scripts.calls.clear();
    const uint32_t before = world().dynamic_objects.object_counter;
    const c_inventory_item torch(c_item_data::item_equipment_flashlight);
    EXPECT_EQ(rig.logic.handle_discard_inventory_item(*api, rig.targets.animal()->id, slot, torch, beside_player(6.0),
                                                      thrown, rig.context.resources),
              nullptr);
    EXPECT_EQ(rig.logic.handle_discard_inventory_item(*api, other().id, slot, c_inventory_item(), beside_player(6.0),
                                                      thrown, rig.context.resources),
              nullptr);
    EXPECT_TRUE(added_since(before).empty());
    EXPECT_TRUE(scripts.calls.empty());
    for (const c_network_peer* peer : api->joined_peers)
        EXPECT_TRUE(events(*peer).empty());
}

TEST_F(item_requests, a_player_down_drops_its_items_before_it_respawns)
{
    // Clears whatever the player held, so only the three slots filled next can lead to events or
    // drops.
    for (c_inventory_item& held : other().inventory_data.slots)
        held = c_inventory_item();
    other().inventory_data.slots[1] = c_inventory_item(c_item_data::item_equipment_flashlight);
    other().inventory_data.slots[3] = c_inventory_item(c_item_data::item_equipment_binoculars);
    // An outfit is not dropped as an object, yet its slot is emptied with the others, hence two
    // new records but three emptied slots below.
    other().inventory_data.slots[10] = c_inventory_item(c_item_data::item_outfit_diving);

    // Dead, not down: nothing.
    other().pseudo_incapacitated_ticks = 0;
    // Also serves the second call, since the first one is checked to add nothing.
    uint32_t before = world().dynamic_objects.object_counter;
    rig.logic.drop_items_for_respawn(*api, session_applier_targets::other_peer_id, rig.context.resources);
    EXPECT_TRUE(added_since(before).empty());
    EXPECT_TRUE(events(*remote).empty());

    // Above zero the player counts as down, and the same call that did nothing before now drops
    // the items.
    other().pseudo_incapacitated_ticks = 100;
    rig.logic.drop_items_for_respawn(*api, session_applier_targets::other_peer_id, rig.context.resources);
    const auto added = added_since(before);
    // The records come in slot order: the flashlight from slot 1, then the binoculars from slot 3.
    ASSERT_EQ(added.size(), 2u);
    EXPECT_EQ(added[0]->item_data.item, uint32_t(c_item_data::item_equipment_flashlight));
    EXPECT_EQ(added[1]->item_data.item, uint32_t(c_item_data::item_equipment_binoculars));
    std::vector<uint32_t> emptied;
    for (const auto* set : sent<c_server_to_client_event_set_inventory_item>(*remote))
    {
        EXPECT_EQ(set->item.item, 0u);
        emptied.push_back(set->slot_index);
    }
    EXPECT_EQ(emptied, (std::vector<uint32_t>{1, 3, 10}));
    // One callback for each record dropped; the outfit's emptied slot is not reported.
    EXPECT_EQ(scripts.named("onEquipmentDrop").size(), 2u);
}

TEST_F(item_requests, a_remote_discard_passes_the_checks_only_for_its_own_character_and_held_item)
{
    c_host_request_checks checks;
    other().inventory_data.slots[3] = c_inventory_item(c_item_data::item_equipment_binoculars);
    // The requests carry the same 0.75, so a request's item differs from the held one only where
    // its type is changed on purpose.
    other().inventory_data.slots[3].oxygen = 0.75f;
    // As the host's dispatch runs it: the checks, then the handler of what they admit.
    auto handle = [&](uint32_t character_id, uint32_t type) {
        c_client_to_server_request_discard_inventory_item request;
        request.character_id = character_id;
        request.slot_index = 3;
        request.item = c_inventory_item(type);
        request.item.oxygen = 0.75f;
        request.transform = beside_player(2.0);
        // The handler is reached only through admit(), so a refused request can leave neither a
        // record nor an event.
        if (checks.admit(*api, *remote, request, 0, world()) == request_admitted)
            rig.logic.handle_discard_inventory_item(*api, request.character_id, request.slot_index, request.item,
                                                    request.transform, request.motion, rig.context.resources);
    };

    // Has to exist before the first request, to catch the lines of both refusals.
    test_kept_log log;
    const uint32_t before = world().dynamic_objects.object_counter;
    // The item type matches slot 3, but the character is the host's own and not the one the remote
    // peer plays.
    handle(own().id, c_item_data::item_equipment_binoculars);
    // The character is right this time, but slot 3 holds binoculars and not a flashlight.
    handle(other().id, c_item_data::item_equipment_flashlight);
    EXPECT_EQ(log.lines.size(), 2u);
    EXPECT_TRUE(added_since(before).empty());
    EXPECT_TRUE(events(*remote).empty());

    handle(other().id, c_item_data::item_equipment_binoculars);
    // Still 2: each refusal logged one line, and the admitted request adds none.
    EXPECT_EQ(log.lines.size(), 2u);
    const auto added = added_since(before);
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0]->item_data.item, uint32_t(c_item_data::item_equipment_binoculars));
    EXPECT_EQ(added[0]->item_data.oxygen, 0.75f);
    EXPECT_EQ(added[0]->lifespan, 36000u);
    for (const c_network_peer* peer : {host_peer, remote})
    {
        const auto emptied = sent<c_server_to_client_event_set_inventory_item>(*peer);
        // Exactly one for each peer over all three requests, so the refused ones sent nothing to
        // the host's peer either.
        ASSERT_EQ(emptied.size(), 1u);
        EXPECT_EQ(emptied[0]->slot_index, 3u);
        EXPECT_EQ(emptied[0]->item.item, 0u);
    }
    // The host applies its own player's list as every peer does.
    host_flag host(true);
    // The emptied slot travels as an event, and the record is checked only once that event is
    // applied. The host peer's list alone is run, so each event takes effect a single time in the
    // world both players share.
    for (const c_server_to_client_event* event : events(*host_peer))
        rig.logic.apply_routed_event(*event, rig.context);
    EXPECT_EQ(other().inventory_data.slots[3].item, 0u);
}

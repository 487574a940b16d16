/*
 * Sends each event through a real host-to-client update and checks what changes on the side that
 * applies it. The fixture brings up the shared world, joins a loopback session and puts a live
 * crate near the player, then restores what it changed at the end. A table of rows drives the
 * test: each row prepares the world, pushes its event to both peers, and is checked after one side
 * has routed the update it received. Both sides act on the same world, so a row's preparation has
 * to undo what the previous run left behind. The host flag held during routing is what separates
 * the host's result from the client's.
 */
#include "engine/net/events/c_server_to_client_event_list.h"
#include "engine/net/events/server_to_client_events_world.h"
#include "engine/net/requests/client_to_server_requests_inventory.h"
#include "engine/net/requests/client_to_server_requests_session.h"
#include "engine/net/transport/network_messages.h"
#include "game/services/game_rules/game_settings.h"
#include "game/services/items/c_item_data.h"
#include "game/session/characters/character_damage_inputs.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_update_inventory_ui.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/dynamic/dynamic_object_instance.h"

#include "support/host_flag.h"
#include "support/loopback_game_session.h"
#include "support/session_applier_rig.h"
#include "support/vec_expect.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>

// The health and teleport events as the host sends them, to its own player and to a client
// joined over the loopback network: the host applies the update its own player got back, the
// client the one it received, each through the routing. The session's world stands in for
// the client's copy of the same records, so each row runs once as the host and once as the
// client, from the same start.

namespace
{

constexpr uint64_t vitals_loopback_host_id = 0x0110000100000107ull;
constexpr uint64_t vitals_loopback_client_id = 0x0110000100000109ull;

// One event of the table: what the host writes, what is set first and what each side sees.
struct vitals_loopback_row
{
    const char* name;
    // Runs before each side's pass, so the client pass does not start from what the host pass
    // left.
    std::function<void()> prepare;
    // Called twice per pass, once for each peer's update, so it has to build a new event on each
    // call and must not depend on having run before.
    std::function<void(c_server_to_client_event_list&)> push;
    // Gets the side that applied the update; rows whose outcome is the same on both sides ignore
    // it.
    std::function<void(bool host)> expect;
};

class vitals_appliers_loopback : public ::testing::Test
{
protected:
    // The targets have to be live before anything else, since the kept values and the crate are
    // read from or placed in their world. A fatal assertion here ends the setup before the crate
    // exists.
    void SetUp() override
    {
        ASSERT_TRUE(rig.targets.live()) << "the appliers' targets never came live";
        net = std::make_unique<test_loopback_game_session>(vitals_loopback_host_id, vitals_loopback_client_id);
        ASSERT_TRUE(net->join());
        // Copies taken before any row runs. The rows write straight into the shared world, so
        // whatever a new row changes needs a copy here and a matching line in TearDown.
        kept_rules = game_settings_get_difficulty_settings();
        kept_npc_health = npc().pseudo_health;
        kept_npc_factor = npc().pseudo_health_factor;
        kept_npc_outfit = npc().inventory_data.slots[c_character_inventory::outfit_slot];
        kept_stand = math_mat4_f64_translation(own().transform);
        kept_own_inventory = own().inventory_data;
        kept_countdown = world().sleep_counters.sleep_pass_countdown;

        mm_mat4_f64 beside;
        math_mat4_f64_translation(beside) = rig.targets.near_player(0.0, 1.5);
        dynamic_object_data* crate = world().dynamic_objects.add_object(beside, e_dynamic_object_type(3));
        world().dynamic_objects.unregister_object(crate);
        world().dynamic_objects.make_live(crate, world().object_instantiation_context(
                                                     &rig.targets.session.platform.file_system,
                                                     &rig.targets.session.journey->resources, &world().tick_players));
        world().physics.apply_queued_events();
        // The id is kept instead of the pointer; the teleport row and the cleanup both go through
        // the id.
        crate_id = crate->id;
    }

    // The crate goes first, then the player is moved back and the records are restored. The
    // teleport may itself post events or queue requests, so both are emptied after it and not
    // before.
    void TearDown() override
    {
        world().dynamic_objects.remove_object(&rig.targets.session.journey->resources, &world().physics,
                                              &world().radios, crate_id);
        world().physics.apply_queued_events();
        rig.logic.apply_teleport_player(own_peer(), kept_stand, false, rig.context);
        own().inventory_data = kept_own_inventory;
        game_settings_get_difficulty_settings() = kept_rules;
        npc().pseudo_health = kept_npc_health;
        npc().pseudo_health_factor = kept_npc_factor;
        npc().inventory_data.slots[c_character_inventory::outfit_slot] = kept_npc_outfit;
        world().sleep_counters.sleep_pass_countdown = kept_countdown;
        rig.posted();
        rig.sent().clear();
        net.reset();
    }

    c_scene& world() const { return rig.world(); }
    dynamic_object_data& own() const { return *rig.targets.own(); }
    dynamic_object_data& npc() const { return *rig.targets.npc(); }
    uint16_t own_peer() const { return rig.targets.session.journey->session->own_peer_id; }
    // Read through the live instance's character, not the record. Rows compare it before and
    // after, so damage already present does not matter.
    float scaled_damage() const { return character_scaled_damage(*npc().instance->character); }

    // One server tick carrying what `push` writes to both players; the side named applies
    // the update it received and the other side's copy is dropped.
    void send_and_apply(const std::function<void(c_server_to_client_event_list&)>& push, bool as_host)
    {
        // Raised before use, so the first update carries tick 1 and each later one a new number.
        // The wait below matches on it and cannot take an older update for the new one.
        ++tick;
        for (c_network_peer* peer : {net->loopback, net->remote})
        {
            // The update is open for writing only between these lines: it is created in the peer's
            // outgoing batch, filled, and detached from the peer before the flush sends it.
            peer->current_update = peer->outgoing_batched.push_server_to_client_update(tick, 0);
            push(peer->current_update->events);
            peer->current_update = nullptr;
        }
        net->host_api.flush_peers();
        // The host's own player receives through the host's local peer, the joined player through
        // the client's. Both get the same content, but only one of the two is applied.
        c_network_peer& receiver = as_host ? *net->host_api.local_peer : *net->client_api.local_peer;
        const c_network_message_server_to_client_update* update = nullptr;
        // The queue is searched again on each poll until an update with this tick turns up. The
        // pointer found refers to a message that still sits in the receiver's queue.
        ASSERT_TRUE(net->run_until([&] {
            for (const c_network_message* message : receiver.incoming.messages)
                if (auto* received = dynamic_cast<const c_network_message_server_to_client_update*>(message))
                    if (received->network_tick == tick)
                        update = received;
            return update != nullptr;
        })) << "the update never arrived";
        {
            // The flag covers only the routing. The network exchange above has finished by then,
            // so switching to the client side cannot disturb the delivery.
            host_flag side(as_host);
            for (const c_server_to_client_event* event : update->events.events)
                EXPECT_TRUE(rig.logic.apply_routed_event(*event, rig.context));
        }
        // Emptied only after the events are applied, because the update pointer refers to a
        // message in one of these queues. Clearing the other side's queue drops the copy that was
        // not applied.
        net->host_api.local_peer->incoming.messages.clear();
        net->client_api.local_peer->incoming.messages.clear();
    }

    session_applier_rig rig;
    // The loopback session's disconnect clears the process's host and open flags, which the
    // shared world's later tests read: put back after it goes.
    host_flag kept_host{network_is_server()};
    session_open_flag kept_open{network_session_is_open()};
    // Declared after the two flags on purpose: members are destroyed in reverse order, so the
    // session is gone before the flags are put back, even if TearDown did not reset it.
    std::unique_ptr<test_loopback_game_session> net;
    uint32_t tick = 0;
    uint32_t crate_id = 0;
    game_settings::difficulty kept_rules;
    float kept_npc_health = 0.0f;
    float kept_npc_factor = 0.0f;
    c_inventory_item kept_npc_outfit;
    mm_vec3_f64 kept_stand;
    c_character_inventory kept_own_inventory;
    uint32_t kept_countdown = 0;
};

} // namespace

TEST_F(vitals_appliers_loopback, each_side_applies_what_it_received_and_only_the_host_runs_the_host_rules)
{
    const mm_vec3 hit{0.0f, 1.0f, 0.0f};
    const mm_vec3 along{1.0f, 0.0f, 0.0f};
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const mm_vec3_f64 far = rig.targets.near_player(6000.0, 0.5);
    const mm_vec3_f64 step = rig.targets.near_player(1.0, 0.2);
    // Shared by the damage rows: their preparation writes it and their check reads it, which works
    // because the lambdas capture it by reference.
    float scaled_before = 0.0f;
    const c_inventory_item torch(c_item_data::item_equipment_flashlight);

    const vitals_loopback_row rows[] = {
        {"a survivor's damage counts where its vitals run: on the host",
         [&] {
             game_settings_get_difficulty_settings().npc_damage = true;
             // With the outfit slot empty, the damage is expected to arrive unreduced: 10 pushed
             // gives a difference of 10 on the host and 0 on the client.
             npc().inventory_data.slots[c_character_inventory::outfit_slot] = c_inventory_item();
             scaled_before = scaled_damage();
         },
         [&](c_server_to_client_event_list& list) {
             list.push_damage_character(npc().id, 10.0f, false, false, false, hit, along);
         },
         [&](bool host) { EXPECT_FLOAT_EQ(scaled_damage() - scaled_before, host ? 10.0f : 0.0f); }},
        {"a hit point that is not a number changes nothing on either side",
         [&] {
             game_settings_get_difficulty_settings().npc_damage = true;
             scaled_before = scaled_damage();
         },
         [&](c_server_to_client_event_list& list) {
             // One bad component is enough. Damage is switched on for this row too, so the
             // unchanged value comes from the hit point and not from the rule; the comparison is
             // exact.
             list.push_damage_character(npc().id, 10.0f, false, false, false, {nan, 0.0f, 0.0f}, along);
         },
         [&](bool) { EXPECT_EQ(scaled_damage(), scaled_before); }},
        {"a survivor's healing adds to its factor on the host only",
         [&] {
             // From 50 health and a factor of 0, healing by 20 gives a factor of 20 on the host
             // and 0 on the client. The health itself stays at 50 on both, so the healing is not
             // added to it directly.
             npc().pseudo_health = 50.0f;
             npc().pseudo_health_factor = 0.0f;
         },
         [&](c_server_to_client_event_list& list) { list.push_recover_character(npc().id, 20.0f, true); },
         [&](bool host) {
             EXPECT_EQ(npc().pseudo_health_factor, host ? 20.0f : 0.0f);
             EXPECT_EQ(npc().pseudo_health, 50.0f);
         }},
        {"an object moved far brings the host's sleep pass forward",
         [&] { world().sleep_counters.sleep_pass_countdown = 60; },
         [&](c_server_to_client_event_list& list) {
             // Built by hand and passed to the list as a raw pointer; the test does not delete it.
             // Each peer's list gets an event of its own, since this runs once per peer.
             auto* event = new c_server_to_client_event_teleport_dynamic_object;
             event->object_id = crate_id;
             event->position = far;
             list.push(event);
         },
         [&](bool host) {
             const dynamic_object_data* crate = world().dynamic_objects.find(crate_id);
             ASSERT_NE(crate, nullptr);
             expect_near(math_mat4_f64_translation(crate->transform), far);
             // The crate moves on both sides, but the countdown differs: from 60 it drops to 0 on
             // the host and stays at 60 on the client.
             EXPECT_EQ(world().sleep_counters.sleep_pass_countdown, host ? 0u : 60u);
         }},
        {"this peer's player moved tells the host where it now stands",
         [&] {
             // The host pass leaves the player at the new place, so it is first moved back. That
             // move can produce a request of its own, which is why the requests are cleared after
             // it; otherwise the check for exactly one would see two.
             rig.logic.apply_teleport_player(own_peer(), kept_stand, false, rig.context);
             rig.posted();
             rig.sent().clear();
         },
         [&](c_server_to_client_event_list& list) { list.push_teleport_player(own_peer(), step, false); },
         [&](bool) {
             expect_near(math_mat4_f64_translation(own().transform), step);
             // Fatal, because the next lines take the first request and cast it to this kind.
             ASSERT_EQ(rig.sent_kinds(),
                       std::vector<uint32_t>{c_client_to_server_request_set_authoritative_transform::request_kind});
             const auto& told =
                 static_cast<const c_client_to_server_request_set_authoritative_transform&>(*rig.sent().get(0));
             expect_near(told.world_position, step);
         }},
        {"an item for this peer's player fills the slot, refreshes the bar and asks for the sound once",
         [&] {
             // Emptied so that the second pass cannot succeed on the torch the first one put
             // there.
             own().inventory_data.slots[4] = c_inventory_item();
             rig.posted();
             rig.sent().clear();
         },
         [&](c_server_to_client_event_list& list) { list.push_set_inventory_item(own().id, 4, torch, true); },
         [&](bool) {
             EXPECT_EQ(own().inventory_data.slots[4].item, torch.item);
             EXPECT_EQ(rig.posted(), std::vector<int32_t>{c_event_logic_to_game_update_inventory_ui::event_kind});
             // One request of this kind and no other, on both sides: the whole list is compared,
             // so a repeated sound or a stray request fails the row.
             EXPECT_EQ(rig.sent_kinds(),
                       std::vector<uint32_t>{c_client_to_server_request_play_equipment_sfx::request_kind});
         }},
    };

    // Six rows on two sides make twelve passes, the host always first. Rows share one fixture, so
    // the ticks run from 1 to 12 and the world is not reset between them.
    for (const vitals_loopback_row& row : rows)
        for (const bool host : {true, false})
        {
            SCOPED_TRACE(testing::Message() << row.name << (host ? " (host)" : " (client)"));
            row.prepare();
            send_and_apply(row.push, host);
            row.expect(host);
        }
}

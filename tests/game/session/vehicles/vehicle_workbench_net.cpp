/*
 * Plays a remote client against the host's vehicle handlers in the shared test world. A test calls
 * the game logic directly with a request, then reads what the host changed: the spawn records, the
 * career money, the script calls caught by a recorder, and the events and messages queued for the
 * peers. Events land in an update that must be opened before a handler runs and read before it is
 * closed, while direct messages gather in outgoing_single and are cleared by hand. World, island
 * and settings outlive a test, so what a test changes is put back by itself or by TearDown.
 */
#include "engine/foundation/files/mm_user_file.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/net/events/server_to_client_events_character.h"
#include "engine/net/events/server_to_client_events_map.h"
#include "engine/net/events/server_to_client_events_vehicle.h"
#include "engine/net/requests/client_to_server_requests_character.h"
#include "engine/net/requests/client_to_server_requests_vehicle.h"
#include "engine/net/transport/buffer_compression.h"
#include "engine/net/transport/c_network_peer.h"
#include "engine/net/transport/mm_network_api.h"
#include "engine/net/transport/network_messages.h"
#include "game/services/game_rules/game_settings.h"
#include "game/session/events/c_event_logic_to_game_queue.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/session/vehicles/workbench_vehicle_block.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/components/seat/c_scene_vehicle_component_seat.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/vehicle/group/coupling/vehicle_drill_rod_string.h"
#include "game/vehicle/group/spawning/vehicle_file_paths.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/session/vehicles/workbench_grid.h"
#include "game/world/objects/zones/c_scene_object_edit_grid.h"
#include "game/world/objects/zones/c_scene_object_tile_zone.h"
#include "game/world/tiles/cells/c_pseudo_data_tile.h"
#include "game/world/tiles/cells/c_world_tile.h"
#include "game/world/tiles/definition/c_scene_tile_definition.h"

#include "support/recording_script_dispatch.h"
#include "support/session_world.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Vehicles between the world and a player's editor, on the start island's
// hangar: the host prices a spawn from its own blocks, refuses what it cannot
// pay or place, and takes a free vehicle back off the workbench for what it is
// worth.

namespace
{

// The remote client's two identities, checked separately: the peer id comes back in script calls
// and teleport events, the steam id as the author of a vehicle it spawned.
constexpr uint16_t workbench_peer_id = 11;
constexpr uint64_t workbench_peer_steam = 0x0110000100000b0bull;

// What an editor sends: the boat's blocks as a spawn on the hangar's grid.
struct workbench_spawn_case
{
    const char* what;
    // Runs after spawn_message has filled in a complete request, so it only has to break one
    // thing. Some cases spoil the message, others the world around it, such as the money or the
    // player's position.
    std::function<void(c_network_message_client_to_server_request_spawn_vehicle&)> change;
};

class vehicle_workbench : public ::testing::Test
{
protected:
    // Saves settings, script dispatch and money before it changes anything, because the session is
    // shared and TearDown writes these copies back. It then makes the remote player complete
    // enough for the host to accept requests from it: a joined peer, a character record on the
    // workbench, and a link between the two.
    void SetUp() override
    {
        session = &test_session_world::shared();
        ASSERT_TRUE(session->awake) << "the character or the boat never woke";
        kept_settings = game_settings_get_game_mode_settings();
        kept_scripts = world().scripts;
        kept_currency = world().career.currency;
        // From here the world's script calls go to the recorder, so a test can count announcements
        // such as onVehicleSpawn and read their arguments.
        world().scripts = &scripts;

        c_pseudo_data_tile* island = session->journey->start_island();
        ASSERT_TRUE(island != nullptr && island->tile != nullptr);
        ASSERT_FALSE(island->tile->definition.edit_areas.empty()) << "the hangar has no workbench";
        // Points into the island's own tile definition, not at a copy. A test that alters the
        // grid's size or is_static alters it for the tests that follow and has to restore it.
        grid = island->tile->definition.edit_areas.get(0);

        // The client's player stands on the workbench.
        mm_network_api& api = *session->journey->session;
        // The host's own player is joined as the session's handshake leaves it.
        c_network_peer* own = session->journey->player_peer;
        // Joined just when it is missing, and noted in joined_own, so that TearDown takes the
        // host's peer off the list only if this fixture put it there.
        if (api.find_joined_peer(own->peer_id) == nullptr)
        {
            api.joined_peers.push_back(own);
            joined_own = true;
        }
        remote = api.add_peer(workbench_peer_id, workbench_peer_steam);
        remote->name = mm_string("Builder");
        remote->state = network_peer_state_joined;
        api.joined_peers.push_back(remote);
        record = world().dynamic_objects.add_character(grid->transform, 0, 0, 0, 0.0f, 0.0f);
        // Peer and character are linked both ways: the record carries the peer's id and the peer
        // points to the record. Tests move the player by writing record->transform; the record is
        // not made live here.
        record->char_network_peer_id = workbench_peer_id;
        remote->character = record;
    }

    void TearDown() override
    {
        // Runs first, while both peers are still in joined_peers, because it reaches the updates
        // through that list. This also closes updates that a failed ASSERT or the end of a test
        // left open.
        close_updates();
        mm_network_api& api = *session->journey->session;
        // Taken off the joined list before the peer itself is removed, so that the list holds no
        // pointer to a peer that is gone.
        api.joined_peers.remove_value(remote);
        if (joined_own)
            api.joined_peers.remove_value(session->journey->player_peer);
        api.remove_peer(workbench_peer_id);
        if (record != nullptr)
        {
            record->mark_destroy();
            record->mark_discard();
        }
        // Latest first: the earliest note of a definition holds its own value.
        for (auto kept = kept_unlocked.rbegin(); kept != kept_unlocked.rend(); ++kept)
            kept->first->unlocked = kept->second;
        game_settings_get_game_mode_settings() = kept_settings;
        world().scripts = kept_scripts;
        world().career.currency = kept_currency;
    }

    c_scene& world() const { return session->world(); }
    c_scene_vehicle_group& boat() const { return *session->journey->boat_entry()->group; }

    // Whether the vehicle's file holds a vehicle, as the spawn list reads it.
    bool vehicle_file_written(uint32_t vehicle_id) const
    {
        mm_string text;
        return user_file_read_compressed(session->platform.file_system, vehicle_save_file_path(vehicle_id), text) &&
               !text.empty();
    }
    // The host's own player among the joined peers.
    c_network_peer& host_player() const
    {
        for (c_network_peer* peer : session->journey->session->joined_peers)
            if (peer->is_local)
                return *peer;
        // A function that returns a reference cannot leave through ASSERT. The failure is recorded
        // and the remote peer stands in, so the caller still has a peer to read.
        ADD_FAILURE() << "no host player";
        return *remote;
    }

    // Every joined peer's update of a server tick, as the host opens them.
    void open_updates()
    {
        // Handlers write their events into current_update, and events_of reads from it, so the
        // order is open, handle, inspect, close. Opening again after a close starts a peer with an
        // empty list, which is what lets tests expect exact event counts.
        for (c_network_peer* peer : session->journey->session->joined_peers)
            peer->current_update = peer->outgoing_batched.push_server_to_client_update(1, 0);
    }
    void close_updates()
    {
        for (c_network_peer* peer : session->journey->session->joined_peers)
        {
            // The pointer came from outgoing_batched, whose messages are cleared next, so it is
            // dropped first. Event pointers returned by events_of end their life here too.
            // Messages in outgoing_single are not touched.
            peer->current_update = nullptr;
            peer->outgoing_batched.messages.clear();
        }
    }
    // The events of that kind in the peer's open update.
    template <class event_t> std::vector<const event_t*> events_of(const c_network_peer& peer) const
    {
        // Needs an open update for the peer. The kind is compared before the cast, so the
        // static_cast meets only events that carry event_t's own kind; the events stay owned by
        // the update.
        std::vector<const event_t*> found;
        for (const c_server_to_client_event* event : peer.current_update->events.events)
            if (event->kind == event_t::event_kind)
                found.push_back(static_cast<const event_t*>(event));
        return found;
    }

    // The boat's priced blocks, each as research and the shop know it.
    std::vector<component_definition*> boat_definitions()
    {
        // Blocks with any one of these flags are left out of the price and of the locking, so
        // boat_cost is smaller than a sum over all components if the boat carries such blocks.
        constexpr uint32_t unpriced = component_definition::flag_static | component_definition::flag_multibody_child |
                                      component_definition::flag_deprecated;
        // One entry per block, not per kind: a definition used by three blocks is listed three
        // times, which boat_cost needs for its sum. A block counts as its primary definition,
        // whose value and unlocked state are the ones used.
        std::vector<component_definition*> found;
        for (const c_scene_vehicle_body* body : boat().bodies)
            for (const c_scene_vehicle_component_base* component : body->components)
                if ((component->definition->flags & unpriced) == 0)
                    found.push_back(const_cast<component_definition*>(&component->definition->get_primary()));
        // The const_cast above exists for set_unlocked, which writes to the shared definition.
        return found;
    }
    // The test's own sum, against which the host's charge is compared. Two blocks worth 10 and one
    // worth 5 give 25, since repeated definitions are added again.
    int64_t boat_cost()
    {
        int64_t cost = 0;
        for (const component_definition* definition : boat_definitions())
            cost += definition->value;
        return cost;
    }
    // The old value is noted at every call. If a locked definition occurs twice in the boat,
    // unlock_boat notes 0 and then 1; TearDown walks backwards, writes 1 and then 0, and so ends
    // on the value from before the test.
    void set_unlocked(component_definition& definition, uint8_t unlocked)
    {
        kept_unlocked.emplace_back(&definition, definition.unlocked);
        definition.unlocked = unlocked;
    }
    void unlock_boat()
    {
        for (component_definition* definition : boat_definitions())
            set_unlocked(*definition, 1);
    }

    void spawn_message(c_network_message_client_to_server_request_spawn_vehicle& message)
    {
        // Builds a request meant to be accepted: the boat's blocks, compressed, two metres above
        // the workbench, with the grid named by both id and position. component_counts stays
        // empty, so a price can only come from the blocks themselves.
        message.transform = grid->transform;
        math_mat4_f64_translation(message.transform).y += 2.0;
        EXPECT_TRUE(buffer_compress(workbench_vehicle_block(world(), boat()), message.vehicle));
        message.edit_grid_id = grid->id;
        message.edit_grid_position = math_mat4_f64_translation(grid->transform);
        message.vehicle_name = mm_string("workbench boat");
    }

    // The spawn as the host handles it; the new record, or null when it was
    // refused.
    c_vehicle_spawn_record* spawn(const c_network_message_client_to_server_request_spawn_vehicle& message)
    {
        // A handler's refusal gives no return value here, so the record count before and after
        // tells the outcome. The new record is the last in the list. The updates stay open on
        // return, which lets the caller read the events; the caller then has to close them.
        const uint32_t records = world().vehicle_spawns.records.size();
        open_updates();
        logic.handle_spawn_vehicle(session->platform.file_system, *session->journey->session, workbench_peer_id,
                                   message);
        if (world().vehicle_spawns.records.size() == records)
            return nullptr;
        return world().vehicle_spawns.records.get(world().vehicle_spawns.records.size() - 1);
    }

    // A vehicle spawned on the grid, `along` metres across it, once the world has loaded
    // it; null when it did not spawn or load.
    c_vehicle_spawn_record* spawn_loaded(double along = 0.0)
    {
        c_network_message_client_to_server_request_spawn_vehicle message;
        spawn_message(message);
        math_mat4_f64_translation(message.transform).z += along;
        c_vehicle_spawn_record* spawned = spawn(message);
        close_updates();
        if (spawned == nullptr)
            return nullptr;
        // The id is kept instead of the record pointer, because the world ticks in between; the
        // record is looked up again at the end.
        const uint32_t vehicle_id = spawned->id;
        // Spawning only adds a record and a file. The vehicle can be used once its entry exists
        // and reports that it is spawned, so both are asked, with a limit of 600 on the wait.
        const bool loaded = session->journey->tick_until(
            [&] {
                c_vehicle_local_container_entry* entry = world().vehicles.find_entry(vehicle_id);
                return entry != nullptr && entry->is_spawned();
            },
            600);
        return loaded ? world().vehicle_spawns.find(vehicle_id) : nullptr;
    }
    // The count the map's popup of the vehicle shows the remote player.
    int64_t map_count(uint32_t vehicle_id)
    {
        // Opens and closes its own updates, so it must not be called while a test still wants to
        // read events from open ones.
        c_client_to_server_request_map_vehicle_pressed pressed;
        pressed.vehicle_id = vehicle_id;
        open_updates();
        logic.handle_map_vehicle_pressed(*session->journey->session, workbench_peer_id, pressed);
        const auto popups = events_of<c_server_to_client_event_set_map_vehicle_popup>(*remote);
        // The popup event carries the count in its vehicle_id field. Anything but exactly one
        // popup gives -1, which no count can equal, so a missing answer is not mistaken for zero
        // vehicles.
        const int64_t count = popups.size() == 1 ? int64_t(popups[0]->vehicle_id) : -1;
        close_updates();
        return count;
    }

    test_session_world* session = nullptr;
    // Starts without a scene. A test that calls a handler sets logic.scene to the shared world
    // first.
    c_game_state_logic logic{nullptr};
    c_event_logic_to_game_queue logic_to_game;
    test_recording_script_dispatch scripts;
    c_scene_object_edit_grid* grid = nullptr;
    c_network_peer* remote = nullptr;
    // True only if SetUp itself put the host's peer on the joined list.
    bool joined_own = false;
    dynamic_object_data* record = nullptr;
    game_settings::game_mode kept_settings;
    c_script_operators_base* kept_scripts = nullptr;
    int32_t kept_currency = 0;
    // Old unlocked values in the order they were overwritten; one definition may appear several
    // times.
    std::vector<std::pair<component_definition*, uint8_t>> kept_unlocked;
};

} // namespace

TEST_F(vehicle_workbench, a_workbench_block_carries_the_structure_and_the_live_state_of_the_world)
{
    const vehicle_serialise_context context = workbench_block_context(world());
    EXPECT_EQ(context.flags, 5u);
    // Compared by address: the context has to refer to the world's own library and physics scene,
    // not to equal ones.
    EXPECT_EQ(context.definition_library, &world().components);
    EXPECT_EQ(context.physics_scene, &world().physics);
}

TEST_F(vehicle_workbench, a_spawn_the_host_cannot_price_pay_or_place_changes_nothing)
{
    logic.scene = &world();
    game_settings_get_game_mode_settings().infinite_money = false;
    // With this setting on, neither locks nor a lack of money would stop a spawn, and the first
    // two cases would test nothing.
    game_settings_get_game_mode_settings().unlock_all_components = false;
    unlock_boat();
    const int64_t cost = boat_cost();
    ASSERT_GT(cost, 0);

    // A case breaks one condition of an otherwise payable request on the right grid, so its
    // refusal can be put down to that condition.
    const workbench_spawn_case cases[] = {
        {"a locked block", [&](auto&) { set_unlocked(*boat_definitions().back(), 0); }},
        {"one coin too few", [&](auto&) { world().career.currency = int32_t(cost - 1); }},
        {"300 m from its grid", [&](auto& message) { math_mat4_f64_translation(message.transform).x += 300.0; }},
        {"the player 300 m from the grid", [&](auto&) { math_mat4_f64_translation(record->transform).x += 300.0; }},
        {"a grid of another name", [&](auto& message) { message.edit_grid_id = mm_string("elsewhere"); }},
        {"a block claiming 1 GiB",
         [&](auto& message) {
             // Writes the size over the first four bytes of the compressed block, lowest byte
             // first: 1 << 30 is 0x40000000, so the bytes become 0, 0, 0 and 0x40. The host has to
             // refuse the claim although the rest of the block is unchanged.
             const uint32_t claimed = 1u << 30;
             for (uint32_t i = 0; i < 4; ++i)
                 message.vehicle.data[i] = uint8_t(claimed >> (8 * i));
         }},
        {"a block that does not read",
         [&](auto& message) {
             // These 64 bytes are properly compressed, so unpacking works and the refusal has to
             // come from reading them as a vehicle. The values run 0, 37, 74 and wrap at 256: i =
             // 7 gives 259, stored as 3.
             mm_byte_buffer garbage;
             garbage.resize(64);
             for (uint32_t i = 0; i < garbage.size; ++i)
                 garbage.data[i] = uint8_t(i * 37);
             buffer_compress(garbage, message.vehicle);
         }},
    };
    for (const workbench_spawn_case& refused : cases)
    {
        SCOPED_TRACE(refused.what);
        // Money and player position are reset for every case, since earlier cases changed them.
        // 100 above the cost leaves money no reason for a refusal, unless the case itself takes it
        // away.
        world().career.currency = int32_t(cost + 100);
        record->transform = grid->transform;
        c_network_message_client_to_server_request_spawn_vehicle message;
        spawn_message(message);
        refused.change(message);
        // Read after the change, because the case with one coin too few sets the money itself.
        const int32_t currency = world().career.currency;
        // The id the vehicle would get if it were accepted. Taken before the call, it lets the
        // test check that a refused spawn left no file under that id.
        const uint32_t next_id = world().vehicle_spawns.id_counter + 1;
        EXPECT_EQ(spawn(message), nullptr);
        EXPECT_EQ(world().career.currency, currency);
        EXPECT_FALSE(vehicle_file_written(next_id));
        EXPECT_TRUE(events_of<c_server_to_client_event_set_currency>(*remote).empty());
        EXPECT_TRUE(scripts.calls.empty());
        close_updates();
        // Undoes the locked-block case by writing 1 straight into the definitions. Going through
        // set_unlocked would add further notes; this way the old values in kept_unlocked stay as
        // they are for TearDown.
        for (auto& [definition, unlocked] : kept_unlocked)
            definition->unlocked = 1;
    }
}

TEST_F(vehicle_workbench, a_spawn_costs_its_blocks_and_a_workbench_takes_it_back_for_them)
{
    logic.scene = &world();
    game_settings_get_game_mode_settings().infinite_money = false;
    game_settings_get_game_mode_settings().unlock_all_components = false;
    unlock_boat();
    // Taken from the boat before the spawn. The money is set to this plus 25, so 25 must be left
    // after paying, and 25 + cost must be there once the workbench has taken the vehicle back.
    const int64_t cost = boat_cost();

    // The message lists no blocks at all: the host counts them itself.
    world().career.currency = int32_t(cost + 25);
    c_network_message_client_to_server_request_spawn_vehicle message;
    spawn_message(message);
    ASSERT_TRUE(message.component_counts.empty());
    c_vehicle_spawn_record* spawned = spawn(message);
    ASSERT_NE(spawned, nullptr);
    const uint32_t vehicle_id = spawned->id;
    EXPECT_EQ(world().career.currency, 25);
    EXPECT_TRUE(vehicle_file_written(vehicle_id));
    // Asserted before the next line indexes the list: an empty one would have no element 0.
    ASSERT_EQ(events_of<c_server_to_client_event_set_currency>(*remote).size(), 1u);
    EXPECT_EQ(events_of<c_server_to_client_event_set_currency>(*remote)[0]->money, 25);
    EXPECT_TRUE(events_of<c_server_to_client_event_set_currency>(host_player()).empty())
        << "the host's own player reads the world's money itself";
    const std::vector<test_recording_script_dispatch::call> announced = scripts.named("onVehicleSpawn");
    ASSERT_EQ(announced.size(), 1u);
    // The recorder holds arguments as doubles. Place 0 is the vehicle, place 1 the peer that
    // spawned it and place 5 the price charged.
    EXPECT_EQ(announced[0].values[0], double(vehicle_id));
    EXPECT_EQ(announced[0].values[1], double(workbench_peer_id));
    EXPECT_EQ(announced[0].values[5], double(cost));
    close_updates();

    // The spawn list loads it from its file, on the workbench.
    ASSERT_TRUE(session->journey->tick_until(
        [&] {
            c_vehicle_local_container_entry* entry = world().vehicles.find_entry(vehicle_id);
            return entry != nullptr && entry->is_spawned();
        },
        600));
    c_scene_vehicle_group& loaded = *world().vehicles.find_entry(vehicle_id)->group;
    // Its author is the player who spawned it, as the map names it.
    ASSERT_EQ(loaded.authors.size(), 1u);
    EXPECT_EQ(loaded.authors.get(0).steam_id, workbench_peer_steam);
    EXPECT_STREQ(loaded.authors.get(0).username.c_str(), "Builder");
    // Counts all components, unpriced ones too, so the vehicle in the editor can be compared with
    // the loaded one block for block in number.
    uint32_t blocks = 0;
    for (const c_scene_vehicle_body* body : loaded.bodies)
        blocks += body->components.size();

    // The player takes it to the editor: it leaves the world, its blocks paid
    // back, and his editor gets the same vehicle.
    c_client_to_server_request_use_workbench use;
    // This request names the workbench by its numeric_id, whereas a spawn request uses the grid's
    // text id and position.
    use.workbench_id = grid->numeric_id;
    open_updates();
    // close_updates leaves direct messages alone, so this list is emptied by hand before the
    // answer in it is counted.
    remote->outgoing_single.messages.clear();
    logic.handle_use_workbench(*session->journey->session, workbench_peer_id, use, session->journey->resources);
    EXPECT_EQ(world().career.currency, int32_t(25 + cost));
    // The vehicle is only marked here. Its record can still be found until the world ticks, which
    // the last line of the test does so that the next test does not meet it.
    EXPECT_TRUE(world().vehicle_spawns.find(vehicle_id)->despawn_pending);
    ASSERT_EQ(scripts.named("onVehicleDespawn").size(), 1u);
    ASSERT_EQ(remote->outgoing_single.messages.size(), 1u);
    const auto& answer =
        static_cast<const c_network_message_server_to_client_use_workbench&>(*remote->outgoing_single.messages.get(0));
    EXPECT_EQ(answer.workbench_id, grid->numeric_id);
    // Reading the answer into a fresh vehicle goes the way from world to editor in full: the block
    // has to unpack and parse, not merely be present.
    c_scene_vehicle_group received;
    ASSERT_TRUE(workbench_read_vehicle_block(world(), answer.vehicle, received));
    uint32_t received_blocks = 0;
    for (const c_scene_vehicle_body* body : received.bodies)
        received_blocks += body->components.size();
    EXPECT_EQ(received_blocks, blocks);
    close_updates();
    remote->outgoing_single.messages.clear();
    session->journey->tick();
}

TEST_F(vehicle_workbench, free_placing_may_overdraw_and_infinite_money_charges_nothing)
{
    logic.scene = &world();
    const int64_t cost = boat_cost();
    game_settings_get_game_mode_settings().infinite_money = false;
    game_settings_get_game_mode_settings().unlock_all_components = true;
    // Every priced block is locked on purpose: the spawn below then succeeds because of
    // unlock_all_components and not because the boat happened to be unlocked.
    for (component_definition* definition : boat_definitions())
        set_unlocked(*definition, 0);
    world().career.currency = 10;
    c_network_message_client_to_server_request_spawn_vehicle overdrawn_message;
    spawn_message(overdrawn_message);
    c_vehicle_spawn_record* overdrawn = spawn(overdrawn_message);
    ASSERT_NE(overdrawn, nullptr);
    // The full price is still taken, so the money goes below zero: with a cost of 300 it would end
    // at -290.
    EXPECT_EQ(world().career.currency, int32_t(10 - cost));
    overdrawn->mark_despawn();
    close_updates();

    game_settings_get_game_mode_settings().infinite_money = true;
    world().career.currency = 10;
    c_network_message_client_to_server_request_spawn_vehicle free_one_message;
    spawn_message(free_one_message);
    c_vehicle_spawn_record* free_one = spawn(free_one_message);
    ASSERT_NE(free_one, nullptr);
    EXPECT_EQ(world().career.currency, 10);
    // The first spawn's announcement is still in the recorder, so the latest one is read. Its
    // price is 0, in line with the unchanged money.
    EXPECT_EQ(scripts.named("onVehicleSpawn").back().values[5], 0.0);
    free_one->mark_despawn();
    close_updates();
    session->journey->tick();
}

TEST_F(vehicle_workbench, a_burnt_out_body_is_put_out_and_announced_once_a_tick)
{
    logic.scene = &world();
    c_scene_vehicle_body& body = *session->journey->boat_body();
    body.fires.ignite_component(body.hull, *body.components.get(0));
    // Without a burning cell the later count of 0 would prove nothing.
    ASSERT_GT(body.fires.count(), 0u);

    c_client_to_server_request_extinguish_vehicle_body_fire request;
    request.vehicle_id = session->journey->boat_id;
    request.body_id = body.unique_id;
    open_updates();
    // Both players saw the last cell go out.
    logic.handle_extinguish_vehicle_body_fire(*session->journey->session, request);
    // Sent twice within one open update, as two clients would. The first request puts the fire out
    // and tells the peers; the second must add no event, which the count of exactly one below
    // checks.
    logic.handle_extinguish_vehicle_body_fire(*session->journey->session, request);
    EXPECT_EQ(body.fires.count(), 0u);
    for (c_network_peer* peer : {&host_player(), remote})
    {
        const auto told = events_of<c_server_to_client_event_extinguish_vehicle_body_fire>(*peer);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0]->vehicle_id, request.vehicle_id);
        EXPECT_EQ(told[0]->body_id, request.body_id);
    }
    close_updates();

    // A vehicle this host has not loaded: the peers that have it still hear of
    // it.
    request.vehicle_id = 0xFFFFFF;
    // Fresh updates, so the single event counted below belongs to this request and not to the two
    // before it.
    open_updates();
    logic.handle_extinguish_vehicle_body_fire(*session->journey->session, request);
    EXPECT_EQ(events_of<c_server_to_client_event_extinguish_vehicle_body_fire>(*remote).size(), 1u);
}

TEST_F(vehicle_workbench, a_spawned_vehicle_is_counted_described_and_sent_back_to_its_workbench)
{
    logic.scene = &world();
    game_settings_get_game_mode_settings().infinite_money = true;
    game_settings_get_game_mode_settings().unlock_all_components = true;
    mm_network_api& api = *session->journey->session;
    c_network_message_client_to_server_request_spawn_vehicle spawned_message;
    spawn_message(spawned_message);
    c_vehicle_spawn_record* spawned = spawn(spawned_message);
    ASSERT_NE(spawned, nullptr);
    const uint32_t vehicle_id = spawned->id;
    close_updates();
    // The count, the data and the edit below are asked about a loaded vehicle, so the test waits
    // until the spawn list has brought it in.
    ASSERT_TRUE(session->journey->tick_until(
        [&] {
            c_vehicle_local_container_entry* entry = world().vehicles.find_entry(vehicle_id);
            return entry != nullptr && entry->is_spawned();
        },
        600));

    // The map's popup counts the other vehicles on its workbench: none.
    c_client_to_server_request_map_vehicle_pressed pressed;
    pressed.vehicle_id = vehicle_id;
    open_updates();
    logic.handle_map_vehicle_pressed(api, workbench_peer_id, pressed);
    ASSERT_EQ(events_of<c_server_to_client_event_set_map_vehicle_popup>(*remote).size(), 1u);
    // In this event vehicle_id is a count and not an id: 0 means that no other vehicle stands on
    // the workbench.
    EXPECT_EQ(events_of<c_server_to_client_event_set_map_vehicle_popup>(*remote)[0]->vehicle_id, 0u);
    close_updates();

    // Its data goes only to a peer that keeps a baseline for it, which it then
    // replaces.
    c_client_to_server_request_get_vehicle_data asked;
    asked.vehicle_id = vehicle_id;
    remote->outgoing_single.messages.clear();
    // With no sent state left there is no baseline for any vehicle, so the first request must go
    // unanswered. The second is the same request after a baseline was added, which leaves the
    // baseline as the only difference.
    remote->sent_vehicle_states.clear();
    logic.handle_get_vehicle_data(api, workbench_peer_id, asked);
    EXPECT_TRUE(remote->outgoing_single.messages.empty());
    network_sent_vehicle_state* baseline = remote->add_sent_vehicle_state(vehicle_id);
    logic.handle_get_vehicle_data(api, workbench_peer_id, asked);
    ASSERT_EQ(remote->outgoing_single.messages.size(), 1u);
    const auto& data = static_cast<const c_network_message_server_to_client_set_vehicle_data&>(
        *remote->outgoing_single.messages.get(0));
    EXPECT_EQ(data.vehicle_id, vehicle_id);
    ASSERT_GT(data.state.size, 0u);
    // Compared byte by byte after the call: the baseline has to hold exactly the state that was
    // sent, since later differences are only right if both sides start from the same bytes.
    EXPECT_EQ(std::vector<uint8_t>(baseline->state.data, baseline->state.data + baseline->state.size),
              std::vector<uint8_t>(data.state.data, data.state.data + data.state.size));
    mm_byte_buffer definition;
    EXPECT_EQ(buffer_decompress(data.definition, definition), 0);
    // The text is built with its size because the buffer need not end in a zero byte. Finding the
    // tag shows that the unpacked definition is the vehicle's XML.
    EXPECT_NE(std::string(reinterpret_cast<const char*>(definition.data), definition.size).find("<vehicle"),
              std::string::npos);
    remote->outgoing_single.messages.clear();
    remote->sent_vehicle_states.clear();

    // The start island's workbench has its arrival zone, named as its area. Without it the
    // player would lose the vehicle: it stays in the world.
    c_scene_tile_definition& tile = session->journey->start_island()->tile->definition;
    c_scene_object_tile_zone* zone = workbench_arrival_zone(tile, grid->id);
    ASSERT_NE(zone, nullptr);
    // The zone is looked up by the grid's id, so another name hides it. It belongs to the shared
    // tile definition; until the name is put back there are only EXPECTs, which do not leave the
    // test early.
    zone->id = mm_string("elsewhere");
    c_client_to_server_request_edit_vehicle edit;
    edit.vehicle_id = vehicle_id;
    open_updates();
    logic.handle_edit_vehicle(api, workbench_peer_id, edit, logic_to_game, session->journey->resources);
    EXPECT_FALSE(spawned->despawn_pending);
    EXPECT_TRUE(remote->outgoing_single.messages.empty());
    close_updates();

    // With it, the vehicle goes to the editor and its player to the zone, on every peer.
    zone->id = grid->id;
    // The expected place is one metre outside the zone on its local x axis: with a size of 4 the
    // local point is 4 * 0.5 + 1 = 3, which the zone's transform turns into world coordinates.
    // Only x and z are compared below; the height is left open.
    const mm_vec3_f64 arrival =
        math_mat4_f64_transform_point(zone->transform, {double(zone->size.x) * 0.5 + 1.0, 0.0, 0.0});
    open_updates();
    logic.handle_edit_vehicle(api, workbench_peer_id, edit, logic_to_game, session->journey->resources);
    EXPECT_TRUE(spawned->despawn_pending);
    ASSERT_EQ(remote->outgoing_single.messages.size(), 1u);
    // Both peers must hear of the move, the moved player included, and peer_id names who is moved,
    // not who receives the event.
    for (c_network_peer* peer : {&host_player(), remote})
    {
        const auto moved = events_of<c_server_to_client_event_teleport_player>(*peer);
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_EQ(moved[0]->peer_id, workbench_peer_id);
        EXPECT_NEAR(moved[0]->position.x, arrival.x, 1e-3);
        EXPECT_NEAR(moved[0]->position.z, arrival.z, 1e-3);
    }
    close_updates();
    remote->outgoing_single.messages.clear();
    session->journey->tick();
}

TEST_F(vehicle_workbench, a_recall_with_the_despawn_flag_removes_the_vehicle_and_moves_nobody)
{
    logic.scene = &world();
    game_settings_get_game_mode_settings().infinite_money = true;
    mm_network_api& api = *session->journey->session;
    c_network_message_client_to_server_request_spawn_vehicle spawned_message;
    spawn_message(spawned_message);
    c_vehicle_spawn_record* spawned = spawn(spawned_message);
    ASSERT_NE(spawned, nullptr);
    close_updates();
    const uint32_t vehicle_id = spawned->id;
    // Written by hand so that there is a state file to delete; otherwise the check for its absence
    // would pass without the recall doing anything.
    ASSERT_TRUE(
        user_file_write(session->platform.file_system, vehicle_state_file_path(vehicle_id), mm_string("state")));

    c_client_to_server_request_teleport_vehicle recall;
    recall.vehicle_id = vehicle_id;
    recall.despawn_after = true;
    // Drops the calls the spawn made, so that what is read below comes from the recall.
    scripts.calls.clear();
    open_updates();
    logic.handle_teleport_vehicle(api, workbench_peer_id, recall, session->journey->resources,
                                  session->platform.file_system);
    EXPECT_TRUE(spawned->despawn_pending);
    EXPECT_FALSE(user_file_exists(session->platform.file_system, vehicle_state_file_path(vehicle_id)));
    const auto despawned = scripts.named("onVehicleDespawn");
    ASSERT_EQ(despawned.size(), 1u);
    // The despawn is announced with 0xFFFF in the place of a peer id, although the request came
    // from the remote player.
    EXPECT_EQ(despawned[0].values[1], double(0xFFFF)) << "no player despawned it";
    for (c_network_peer* peer : {&host_player(), remote})
    {
        EXPECT_TRUE(events_of<c_server_to_client_event_teleport_player>(*peer).empty());
        EXPECT_TRUE(events_of<c_server_to_client_event_fast_travel>(*peer).empty());
    }
    close_updates();
    session->journey->tick();
}

TEST_F(vehicle_workbench, two_vehicles_on_the_workbench_keep_it_shut_and_infinite_money_refunds_nothing)
{
    logic.scene = &world();
    game_settings_get_game_mode_settings().infinite_money = true;
    std::vector<uint32_t> ids;
    // The two vehicles stand four metres apart across the same grid, at -2 and 2 from its middle,
    // so that both lie on one workbench.
    for (double along : {-2.0, 2.0})
    {
        c_network_message_client_to_server_request_spawn_vehicle message;
        spawn_message(message);
        math_mat4_f64_translation(message.transform).z += along;
        c_vehicle_spawn_record* spawned = spawn(message);
        ASSERT_NE(spawned, nullptr);
        ids.push_back(spawned->id);
        close_updates();
    }
    const auto loaded = [&](uint32_t id) {
        c_vehicle_local_container_entry* entry = world().vehicles.find_entry(id);
        return entry != nullptr && entry->is_spawned();
    };
    // Both have to be loaded before the workbench is used. With just one there, the host would
    // have a clear choice and the refusal would not be tested.
    ASSERT_TRUE(session->journey->tick_until([&] { return loaded(ids[0]) && loaded(ids[1]); }, 600));

    c_client_to_server_request_use_workbench use;
    use.workbench_id = grid->numeric_id;
    remote->outgoing_single.messages.clear();
    open_updates();
    logic.handle_use_workbench(*session->journey->session, workbench_peer_id, use, session->journey->resources);
    EXPECT_TRUE(remote->outgoing_single.messages.empty()) << "two vehicles: which one?";
    EXPECT_FALSE(world().vehicle_spawns.find(ids[0])->despawn_pending);
    EXPECT_FALSE(world().vehicle_spawns.find(ids[1])->despawn_pending);
    close_updates();

    // With one left it is taken, for nothing back.
    world().vehicle_spawns.find(ids[1])->mark_despawn();
    // A mark alone leaves the vehicle in the world for the moment. The test waits until its entry
    // is gone, so that the workbench holds a single vehicle when it is used again.
    ASSERT_TRUE(session->journey->tick_until([&] { return world().vehicles.find_entry(ids[1]) == nullptr; }, 600));
    const int32_t currency = world().career.currency;
    open_updates();
    logic.handle_use_workbench(*session->journey->session, workbench_peer_id, use, session->journey->resources);
    EXPECT_TRUE(world().vehicle_spawns.find(ids[0])->despawn_pending);
    EXPECT_EQ(world().career.currency, currency);
    // The list was cleared before the first attempt and that attempt added nothing, so this one
    // message is the answer to the second.
    EXPECT_EQ(remote->outgoing_single.messages.size(), 1u);
    close_updates();
    remote->outgoing_single.messages.clear();
    session->journey->tick();
}

TEST_F(vehicle_workbench, an_occupied_vehicle_stays_and_the_player_gets_an_empty_editor)
{
    logic.scene = &world();
    // With infinite money a refund would be nothing anyway; turned off, the unchanged currency
    // below shows that no block was paid back.
    game_settings_get_game_mode_settings().infinite_money = false;
    c_vehicle_spawn_record* spawned = spawn_loaded();
    ASSERT_NE(spawned, nullptr);
    const uint32_t vehicle_id = spawned->id;
    c_scene_vehicle_group& vehicle = *world().vehicles.find_entry(vehicle_id)->group;
    c_scene_vehicle_component_seat* seat = nullptr;
    for (c_scene_vehicle_body* body : vehicle.bodies)
        for (c_scene_vehicle_component_base* component : body->components)
            if (component->as_seat() != nullptr)
                seat = component->as_seat();
    ASSERT_NE(seat, nullptr) << "the boat has a seat";

    // A survivor sits in it.
    dynamic_object_data* sitter = world().dynamic_objects.add_character(vehicle.transform, 1, 0, 0, 0.0f, 0.0f);
    // add_character makes only a record. make_live gives it the instance with the character that
    // can sit, and the queued physics events are applied before that character is used.
    world().dynamic_objects.make_live(sitter, world().object_instantiation_context(&session->platform.file_system,
                                                                                  &session->journey->resources,
                                                                                  &world().tick_players));
    world().physics.apply_queued_events();
    ASSERT_NE(sitter->instance, nullptr);
    c_scene_object_character& character = *sitter->instance->character;
    ASSERT_TRUE(logic.session_sit_in_seat(nullptr, character, *seat, nullptr));
    // The condition under test, checked on the vehicle itself: if the sitter did not count as an
    // occupant, the checks below would examine an empty boat.
    ASSERT_TRUE(vehicle.has_occupants());

    const int32_t currency = world().career.currency;
    scripts.calls.clear();
    c_client_to_server_request_use_workbench use;
    use.workbench_id = grid->numeric_id;
    remote->outgoing_single.messages.clear();
    open_updates();
    logic.handle_use_workbench(*session->journey->session, workbench_peer_id, use, session->journey->resources);
    EXPECT_FALSE(world().vehicle_spawns.find(vehicle_id)->despawn_pending) << "the passenger keeps his boat";
    EXPECT_EQ(world().career.currency, currency);
    EXPECT_TRUE(scripts.named("onVehicleDespawn").empty());
    EXPECT_EQ(seat->seated_character, &character);
    ASSERT_EQ(remote->outgoing_single.messages.size(), 1u) << "the editor still opens";
    const auto& answer =
        static_cast<const c_network_message_server_to_client_use_workbench&>(*remote->outgoing_single.messages.get(0));
    EXPECT_EQ(answer.workbench_id, grid->numeric_id);
    mm_byte_buffer opened;
    // The answer holds a valid compressed block that unpacks to zero bytes. The editor therefore
    // opens empty, in contrast to the case of two vehicles, where no message is sent at all.
    ASSERT_EQ(buffer_decompress(answer.vehicle, opened), 0);
    EXPECT_EQ(opened.size, 0u) << "with nothing in it";
    close_updates();
    remote->outgoing_single.messages.clear();

    // The character leaves the seat before it is destroyed and before the vehicle despawns, so
    // that neither is left referring to the other in the shared world.
    logic.session_leave_seat(nullptr, character, nullptr);
    sitter->mark_destroy();
    sitter->mark_discard();
    world().vehicle_spawns.find(vehicle_id)->mark_despawn();
    session->journey->tick();
}

TEST_F(vehicle_workbench, an_edit_too_far_from_its_grid_or_as_wide_as_it_leaves_the_vehicle)
{
    logic.scene = &world();
    game_settings_get_game_mode_settings().infinite_money = true;
    mm_network_api& api = *session->journey->session;
    c_vehicle_spawn_record* spawned = spawn_loaded();
    ASSERT_NE(spawned, nullptr);
    c_scene_vehicle_group& vehicle = *world().vehicles.find_entry(spawned->id)->group;
    mm_aabb_f64 voxels{};
    vehicle.get_voxel_bounds(voxels);
    // The bounds are in voxels and the grid's size in metres, with 0.25 metres to a voxel: a span
    // of 12 voxels is 3 metres wide.
    const double width = (voxels.max.x - voxels.min.x) * 0.25;
    // The boat has to fit at first, or the last edit of the test could not succeed and the second
    // refusal would not come from the shrunken grid.
    ASSERT_LT(width, double(grid->size.x));

    // The workbench has its arrival zone, so that only the tested condition refuses.
    ASSERT_NE(workbench_arrival_zone(session->journey->start_island()->tile->definition, grid->id), nullptr);

    c_client_to_server_request_edit_vehicle edit;
    edit.vehicle_id = spawned->id;
    // The cases write to the shared grid and to the spawn record, so both are copied here and put
    // back after a case, whichever of them it changed.
    const mm_vec3 grid_size = grid->size;
    const mm_mat4_f64 kept_transform = spawned->transform;
    struct refusal
    {
        const char* what;
        std::function<void()> change;
    };
    // The first case moves only the spawn record, and no tick runs before the request. The second
    // tests the border itself: a vehicle exactly as wide as the grid does not fit.
    const refusal refused[] = {
        {"250 m from the grid", [&] { math_mat4_f64_translation(spawned->transform).x += 250.0; }},
        {"exactly as wide as the grid", [&] { grid->size.x = float(width); }},
    };
    for (const refusal& r : refused)
    {
        SCOPED_TRACE(r.what);
        r.change();
        remote->outgoing_single.messages.clear();
        open_updates();
        logic.handle_edit_vehicle(api, workbench_peer_id, edit, logic_to_game, session->journey->resources);
        EXPECT_FALSE(spawned->despawn_pending);
        EXPECT_TRUE(remote->outgoing_single.messages.empty());
        EXPECT_TRUE(events_of<c_server_to_client_event_teleport_player>(*remote).empty());
        close_updates();
        grid->size = grid_size;
        spawned->transform = kept_transform;
    }
    // Put back, the same edit goes through.
    open_updates();
    // The counterpart to the refusals: the request is unchanged and grid and position are back, so
    // its success shows that the two changes alone had stopped it.
    logic.handle_edit_vehicle(api, workbench_peer_id, edit, logic_to_game, session->journey->resources);
    EXPECT_TRUE(spawned->despawn_pending);
    close_updates();
    remote->outgoing_single.messages.clear();
    session->journey->tick();
}

TEST_F(vehicle_workbench, a_recall_puts_the_vehicle_back_where_it_began_and_takes_its_drill_rods)
{
    logic.scene = &world();
    game_settings_get_game_mode_settings().infinite_money = true;
    mm_network_api& api = *session->journey->session;
    ASSERT_FALSE(session->journey->start_island()->workbenches.empty()) << "the island records no workbench";
    c_vehicle_spawn_record* spawned = spawn_loaded();
    ASSERT_NE(spawned, nullptr);
    const uint32_t vehicle_id = spawned->id;
    c_vehicle_local_container_entry* entry = world().vehicles.find_entry(vehicle_id);

    // A rod held by one of its rigs, and one held by another vehicle.
    const auto add_rod = [&](uint32_t holder) {
        dynamic_object_data* rod =
            world().dynamic_objects.add_object_without_notify(grid->transform, dynamic_object_type_drill_rod);
        // A rod is a world object plus a data entry in world().sources, tied together by the id.
        // Its holders list names the vehicles it hangs on, and that list is what tells the two
        // rods apart here, as both lie at the same place.
        rod->drill_rod_data = world().sources.add_drill_rod();
        rod->drill_rod_data->string_id = rod->id;
        vehicle_drill_rod_holder held;
        held.vehicle_id = holder;
        rod->drill_rod_data->holders.push_back(held);
        return rod;
    };
    dynamic_object_data* linked = add_rod(vehicle_id);
    // Held under an id other than the recalled vehicle's, so it must survive the recall.
    dynamic_object_data* unlinked = add_rod(vehicle_id + 1000);

    // It has driven off.
    math_mat4_f64_translation(spawned->transform).x += 40.0;
    c_client_to_server_request_teleport_vehicle recall;
    recall.vehicle_id = vehicle_id;
    scripts.calls.clear();
    open_updates();
    logic.handle_teleport_vehicle(api, workbench_peer_id, recall, session->journey->resources,
                                  session->platform.file_system);
    // This recall does not set despawn_after, so the vehicle keeps its record and is moved instead
    // of removed.
    EXPECT_FALSE(spawned->despawn_pending);
    const mm_vec3_f64& home = math_mat4_f64_translation(spawned->initial_transform);
    // The record must hold exactly its starting x again, 40 metres back from where the test had
    // put it; the loaded group is allowed a tiny difference.
    EXPECT_EQ(math_mat4_f64_translation(spawned->transform).x, home.x);
    EXPECT_NEAR(math_mat4_f64_translation(entry->group->transform).x, home.x, 1e-6);
    // The loaded vehicle is asked to unload as well, while its record stays.
    EXPECT_TRUE(entry->unload_request);
    EXPECT_TRUE(linked->destroy_pending);
    EXPECT_FALSE(unlinked->destroy_pending);
    EXPECT_EQ(scripts.named("onVehicleTeleport").size(), 1u);
    // The sender travels to the workbench, the others see him go there.
    const auto travelled = events_of<c_server_to_client_event_fast_travel>(*remote);
    ASSERT_EQ(travelled.size(), 1u);
    // The sender gets the fast travel event in place of the teleport, not both; the host's player
    // gets the teleport with the same destination.
    EXPECT_TRUE(events_of<c_server_to_client_event_teleport_player>(*remote).empty());
    const auto seen = events_of<c_server_to_client_event_teleport_player>(host_player());
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0]->peer_id, workbench_peer_id);
    EXPECT_EQ(seen[0]->position.x, travelled[0]->destination.x);
    close_updates();

    for (dynamic_object_data* rod : {linked, unlinked})
    {
        // The data entries were added by this test, so it removes them from the sources itself and
        // then marks the objects, including the rod the recall had already marked.
        world().sources.drill_rods.remove_value(rod->drill_rod_data);
        rod->mark_destroy();
        rod->mark_discard();
    }
    spawned->mark_despawn();
    session->journey->tick();
}

TEST_F(vehicle_workbench, the_map_counts_the_other_vehicles_a_grid_takes_and_a_static_grid_wants_only_static_ones)
{
    logic.scene = &world();
    game_settings_get_game_mode_settings().infinite_money = true;
    c_vehicle_spawn_record* first = spawn_loaded(-2.0);
    ASSERT_NE(first, nullptr);
    c_vehicle_spawn_record* second = spawn_loaded(2.0);
    ASSERT_NE(second, nullptr);
    c_scene_vehicle_group& other = *world().vehicles.find_entry(second->id)->group;
    // The pressed vehicle is not counted, so two vehicles on the grid give 1.
    EXPECT_EQ(map_count(first->id), 1);
    // Only the loaded group is switched, and it is switched back after the count, since the
    // vehicle is still needed as a movable one.
    other.is_static = true;
    EXPECT_EQ(map_count(first->id), 0) << "a static vehicle on a grid that is not";
    other.is_static = false;

    // With one vehicle left, a static grid does not take a vehicle that can move.
    const uint32_t second_id = second->id;
    // The id was copied first, because the wait below asks for it after the record may have gone.
    second->mark_despawn();
    ASSERT_TRUE(session->journey->tick_until([&] { return world().vehicles.find_entry(second_id) == nullptr; }, 600));
    c_client_to_server_request_use_workbench use;
    use.workbench_id = grid->numeric_id;
    grid->is_static = true;
    remote->outgoing_single.messages.clear();
    open_updates();
    logic.handle_use_workbench(*session->journey->session, workbench_peer_id, use, session->journey->resources);
    // Restored straight after the call and before the checks, because the grid belongs to the
    // shared tile definition.
    grid->is_static = false;
    EXPECT_FALSE(first->despawn_pending);
    // Here the editor does not open at all: a vehicle that the grid does not take is treated
    // differently from an occupied one, for which an empty editor is sent.
    EXPECT_TRUE(remote->outgoing_single.messages.empty());
    close_updates();
    first->mark_despawn();
    session->journey->tick();
}

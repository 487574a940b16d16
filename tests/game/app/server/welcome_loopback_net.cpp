/*
 * Takes real client network layers through joining a host over a loopback transport, and checks
 * what each side ends up with. The fixture loads a single-player world, opens it to others and
 * lets the host's own player join; connect() then adds clients that send a join request. A client
 * goes from request to accepted, and becomes joined once it has said that it is loaded. Both sides
 * advance only when polled, so tests alternate host updates and client reads through
 * until_received() and settle(). Most checks read the messages piled up in a client's inbox.
 */
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/net/events/server_to_client_events_session.h"
#include "engine/net/events/server_to_client_events_world.h"
#include "engine/net/transport/c_network_peer.h"
#include "engine/net/transport/mm_network_api.h"
#include "engine/net/transport/network_messages.h"
#include "engine/platform/mm_platform.h"
#include "engine/platform/mm_steam_api.h"
#include "engine/platform/mm_steam_auth.h"
#include "game/app/game/c_application_state_game.h"
#include "game/services/game_rules/game_settings.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/world/scene/c_scene.h"
#include "game/world/tiles/c_world_tile_layout.h"
#include "game/world/tiles/cells/c_pseudo_data_tile.h"

#include "support/host_flag.h"
#include "support/net_session.h"
#include "support/scoped_env.h"
#include "support/single_player_host.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace
{
// Accounts of this program's host and clients (test peer id 141).
constexpr uint64_t welcome_host_account = 0x0110000100014100ull;
// The accounts have to differ, because host_record_of() finds a peer on the host by its account
// alone.
constexpr uint64_t admin_account = welcome_host_account + 1;
constexpr uint64_t guest_account = welcome_host_account + 2;
constexpr uint64_t refused_account = welcome_host_account + 3;
constexpr uint64_t waiting_account = welcome_host_account + 4;

uint32_t welcome_loopback_now = 0;
uint32_t welcome_loopback_clock()
{
    return welcome_loopback_now;
}

// The events of every update a client holds, in order.
std::vector<const c_server_to_client_event*> events_in(mm_network_api& client)
{
    // The pointers lead into messages the client still holds, so they are good for as long as its
    // inbox is left alone. The local peer must exist, which connect() waits for.
    std::vector<const c_server_to_client_event*> events;
    for (const c_network_message* message : client.local_peer->incoming.messages)
        if (message->kind == c_network_message_server_to_client_update::message_kind)
            for (const c_server_to_client_event* event :
                 static_cast<const c_network_message_server_to_client_update*>(message)->events.events)
                events.push_back(event);
    return events;
}

uint32_t count_kind(mm_network_api& client, uint32_t message_kind)
{
    // Counts what the inbox holds now, old messages included, so a test that looks for new ones
    // has to compare with an earlier count.
    uint32_t count = 0;
    for (const c_network_message* message : client.local_peer->incoming.messages)
        count += message->kind == message_kind ? 1 : 0;
    return count;
}

// The "[Server]" lines a client was sent.
std::vector<std::string> server_lines(mm_network_api& client)
{
    std::vector<std::string> lines;
    for (const c_server_to_client_event* event : events_in(client))
        if (event->kind == c_server_to_client_event_chat_message::event_kind)
        {
            const auto* chat = static_cast<const c_server_to_client_event_chat_message*>(event);
            // Going through std::string compares the text; comparing the two character pointers
            // would compare addresses.
            if (std::string(chat->sender.c_str()) == "[Server]")
                lines.emplace_back(chat->text.c_str());
        }
    return lines;
}

// The texts of the HUD notices a peer was sent.
std::vector<std::string> notice_texts(mm_network_api& peer)
{
    std::vector<std::string> texts;
    for (const c_server_to_client_event* event : events_in(peer))
        if (event->kind == c_server_to_client_event_add_hud_notification::event_kind)
            texts.emplace_back(static_cast<const c_server_to_client_event_add_hud_notification*>(event)->text.c_str());
    return texts;
}

// A host of the generated world open to other players, its own player joined by loopback,
// and the test's clients, each a network layer of its own over the loopback transport.
class welcome_loopback : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The notices read the game's English texts.
        localisation_register_builtin_texts(platform.file_system);
        ASSERT_TRUE(steam_api_init());
        // This thread runs the callbacks: a client's ticket is made without a wait.
        steam_api_run_callbacks();
        // A fixed seed gives each test the same generated world.
        data.custom_game.world_seed = 1214;
        host_api.set_p2p(&users.add(welcome_host_account));
        host_api.start_network();
        host_api.start_server();
        host_api.start_local();
        ASSERT_TRUE(load_into_simulation(state, platform, data, welcome_loopback_clock));
        // The time is set after loading, so the updates start from a known value whatever an
        // earlier test left in the clock.
        welcome_loopback_now = 30000;
        for (uint32_t tick = 0; tick < 3; ++tick)
            update();
        // The host's own player needs these updates to join. Later player counts rely on it being
        // the one joined peer at the start.
        ASSERT_EQ(host_api.joined_peers.size(), 1u);
    }
    void TearDown() override
    {
        // Clients leave first, while the host and the user list they talk through still exist. The
        // game state is unloaded before the host's network goes, and the Steam layer is shut down
        // last.
        for (auto& client : clients)
        {
            client->disconnect();
            client->shutdown();
        }
        state.unload(platform, data);
        state.after_unload();
        host_api.disconnect();
        host_api.shutdown();
        steam_api_shutdown();
    }

    void update()
    {
        welcome_loopback_now += 16;
        state.server_network_update(platform, data, host_api);
    }

    // A client of the account, connected, its join request sent (changed by `edit` first).
    template <class Edit>
    mm_network_api& connect(uint64_t account, Edit edit)
    {
        // Each client is held by pointer, so the returned reference stays valid when a later
        // connect() makes the vector grow.
        clients.push_back(std::make_unique<mm_network_api>(&users.add(account)));
        mm_network_api& client = *clients.back();
        client.start_network();
        client.connect_to_server(welcome_host_account);
        // An EXPECT rather than an ASSERT, since a fatal check cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(test_wait_for(users, [&] {
            client.update_client();
            return client.local_peer != nullptr;
        }));
        // Once the local peer exists, its join request is still waiting in the outgoing batch.
        // This is the moment to change it, before the flush below sends it.
        for (c_network_message* message : client.local_peer->outgoing_batched.messages)
            if (message->kind == c_network_message_client_to_server_handshake::message_kind)
                edit(*static_cast<c_network_message_client_to_server_handshake*>(message));
        client.flush_local_peer();
        return client;
    }
    mm_network_api& connect(uint64_t account)
    {
        return connect(account, [](c_network_message_client_to_server_handshake&) {});
    }

    // Server updates until the client holds at least `count` messages of the kind.
    bool until_received(mm_network_api& client, uint32_t message_kind, uint32_t count = 1)
    {
        // Each poll runs one host update and one client read, so the game clock moves by 16 ms per
        // poll. The count covers the whole inbox: asking for one message succeeds at once if an
        // old one of that kind is still there.
        return test_wait_for(users, [&] {
            update();
            client.update_client();
            return count_kind(client, message_kind) >= count;
        });
    }

    // A few server updates with every client reading what came.
    void settle(uint32_t updates = 20)
    {
        // The default of 20 updates moves the game clock by 20 * 16 = 320 ms. Tests use it before
        // checking that something did not happen, to give a wrong answer time to arrive.
        for (uint32_t i = 0; i < updates; ++i)
        {
            update();
            // The pause lets the transport deliver in real time; the callbacks then run before the
            // clients read, so they see what this update sent.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            users.run_callbacks();
            for (auto& client : clients)
                client->update_client();
        }
    }

    c_network_peer* host_record_of(uint64_t account)
    {
        for (c_network_peer* peer : host_api.peers)
            if (peer->steam_id == account)
                return peer;
        // Null means the host has no peer of that account, which is also how a test sees that a
        // player was dropped.
        return nullptr;
    }

    // Members are built in this order and destroyed in reverse: both flags are set before any game
    // object exists, and the users outlive the network layers that were given references to them.
    host_flag host{true};
    session_open_flag open{true};
    test_temp_folder user_folder;
    test_scoped_env user_dir{"TIDEHOLLOW_USER_DIR", user_folder.path()};
    test_p2p_users users;
    mm_platform platform;
    c_application_data data;
    mm_network_api& host_api = data.network;
    c_application_state_game state;
    std::vector<std::unique_ptr<mm_network_api>> clients;
};
} // namespace

TEST_F(welcome_loopback, joining_clients_get_the_hosts_rules_clock_and_tiles_and_only_admins_the_hint)
{
    game_settings& rules = game_settings_get();
    // Host and clients share this process's one settings object, so the whole of it is copied here
    // and put back at the end.
    const game_settings kept = rules;
    rules.game_mode_settings.day_night_length = 45;
    // Has to be in place before the account joins, so that it counts as an admin when the guest
    // arrives.
    host_api.permissions.admins.push_back(admin_account);

    // The admin joins first: its client takes the host's rules and clock before its first tick.
    mm_network_api& admin = connect(admin_account);
    ASSERT_TRUE(until_received(admin, c_network_message_server_to_client_handshake::message_kind));
    // The handshake answer leaves the peer accepted; this message is what lets the host make it
    // joined.
    admin.local_peer->outgoing_batched.push_client_to_server_set_loaded();
    admin.flush_local_peer();
    // The host's clock round the update that welcomes the admin.
    state.scene->clock.total_ticks = 500000;
    // Both values are taken anew round each update, and polling ends with the one that made the
    // admin joined. The clock sent in that welcome must lie between them, whatever number of
    // updates came before.
    uint32_t clock_before = 0;
    uint32_t clock_after = 0;
    ASSERT_TRUE(test_wait_for(users, [&] {
        clock_before = state.scene->clock.total_ticks;
        update();
        clock_after = state.scene->clock.total_ticks;
        return host_record_of(admin_account)->state == network_peer_state_joined;
    }));
    // These further updates move the host's clock on, which is why the upper bound was taken above
    // and not here.
    ASSERT_TRUE(until_received(admin, c_network_message_server_to_client_set_network_tick::message_kind));
    {
        // The client's own game state, which has not ticked yet, reads what came.
        host_flag client_side(false);
        // The client writes to the same settings object the host reads, so it is first set to
        // another value. The 45 checked below can then come just from the host's message.
        rules.game_mode_settings.day_night_length = 99;
        c_application_state_game client_state;
        client_state.clock = welcome_loopback_clock;
        client_state.process_network_messages(platform, admin);
        EXPECT_EQ(rules.game_mode_settings.day_night_length, 45u);
        EXPECT_GE(client_state.scene->clock.total_ticks, clock_before);
        EXPECT_LE(client_state.scene->clock.total_ticks, clock_after);
        EXPECT_EQ(admin.local_peer->state, network_peer_state_joined);
        // Its first update waits for its first tick.
        EXPECT_FALSE(client_state.pending_updates.empty());
    }
    // Put back by hand so that the guest's part starts from the host's value even if the check
    // above failed.
    rules.game_mode_settings.day_night_length = 45;

    // A guest joins: told every tile once, and not told how to authorise itself.
    mm_network_api& guest = connect(guest_account);
    ASSERT_TRUE(until_received(guest, c_network_message_server_to_client_handshake::message_kind));
    guest.local_peer->outgoing_batched.push_client_to_server_set_loaded();
    guest.flush_local_peer();
    ASSERT_TRUE(until_received(guest, c_network_message_server_to_client_update::message_kind));
    // The tiles may be spread over several updates, so time is given for the rest, and for any
    // repeats, to arrive.
    settle();
    std::map<std::pair<int32_t, int32_t>, uint32_t> told;
    uint32_t init_tiles = 0;
    for (const c_server_to_client_event* event : events_in(guest))
        if (event->kind == c_server_to_client_event_init_tile::event_kind)
        {
            const auto* tile = static_cast<const c_server_to_client_event_init_tile*>(event);
            // A cell not seen before starts at zero in the map, so this counts how often each one
            // was told.
            ++told[{tile->cell_x, tile->cell_z}];
            ++init_tiles;
        }
    const c_world_tile_layout& layout = state.scene->tile_layout;
    // With no cells at all, both tile checks below would pass without proving anything.
    ASSERT_FALSE(layout.all_cells.empty());
    EXPECT_EQ(init_tiles, layout.all_cells.size());
    uint32_t not_once = 0;
    // The total alone is not enough: one cell told twice and another left out would still add up,
    // but would give 2 here. A cell never told reads as zero and counts as well.
    for (const c_pseudo_data_tile* cell : layout.all_cells)
        not_once += told[{cell->x, cell->z}] == 1 ? 0 : 1;
    EXPECT_EQ(not_once, 0u);

    c_network_peer* guest_record = host_record_of(guest_account);
    ASSERT_NE(guest_record, nullptr);
    ASSERT_EQ(guest_record->state, network_peer_state_joined);
    // The hint names the guest by the id the host gave it, so it is built from the host's record;
    // for peer id 2 it would read "?add_auth 2".
    const std::string guest_hint = "?add_auth " + std::to_string(guest_record->peer_id);
    const std::vector<std::string> to_admin = server_lines(admin);
    bool admin_told = false;
    for (const std::string& line : to_admin)
        admin_told = admin_told || line.find(guest_hint) != std::string::npos;
    EXPECT_TRUE(admin_told);
    // Stricter than missing the hint: the guest must have got no "[Server]" line of any kind.
    EXPECT_TRUE(server_lines(guest).empty());
    rules = kept;
}

TEST_F(welcome_loopback, messages_out_of_turn_change_nothing_and_a_refused_ticket_drops_once)
{
    mm_network_api& joined = connect(admin_account);
    ASSERT_TRUE(until_received(joined, c_network_message_server_to_client_handshake::message_kind));
    joined.local_peer->outgoing_batched.push_client_to_server_set_loaded();
    joined.flush_local_peer();
    ASSERT_TRUE(until_received(joined, c_network_message_server_to_client_update::message_kind));
    // The changed version makes the host refuse this request, which gives the test a peer that is
    // connected but not accepted.
    mm_network_api& refused = connect(refused_account, [](c_network_message_client_to_server_handshake& request) {
        request.version = mm_string("v1.8.4");
    });
    ASSERT_TRUE(until_received(refused, c_network_message_server_to_client_fail_handshake::message_kind));
    // This client does not say that it is loaded, so the host keeps it at accepted.
    mm_network_api& waiting = connect(waiting_account);
    ASSERT_TRUE(until_received(waiting, c_network_message_server_to_client_handshake::message_kind));
    settle();
    // Taken after settling, so that late effects of the three connections are not mistaken for
    // effects of the messages sent next.
    const uint32_t joined_count = host_api.joined_peers.size();
    const uint32_t vehicles = state.scene->vehicle_spawns.records.size();
    const uint32_t joined_answers = count_kind(joined, c_network_message_server_to_client_handshake::message_kind);

    // "Loaded" from the refused peer, a second join request from the joined one and a spawn
    // message from the one accepted but not yet joined.
    refused.local_peer->outgoing_batched.push_client_to_server_set_loaded();
    refused.flush_local_peer();
    joined.local_peer->outgoing_batched.push_client_to_server_handshake(mm_string("again"), mm_string(), nullptr,
                                                                       welcome_loopback_clock);
    joined.flush_local_peer();
    // The request carries the peer's own id as the host knows it, so the id is no reason to turn
    // it down; what is wrong is that the peer has not joined.
    waiting.local_peer->outgoing_batched.push_client_to_server_request_spawn_vehicle(
        mm_mat4_f64{}, mm_string(), {}, mm_byte_buffer(), mm_queue<component_count_entry>(),
        host_record_of(waiting_account)->peer_id, mm_string("boat"));
    waiting.flush_local_peer();
    settle();
    EXPECT_EQ(host_api.joined_peers.size(), joined_count);
    // The refused peer still has a record on the host, and its "loaded" must not have moved it out
    // of joining.
    EXPECT_EQ(host_record_of(refused_account)->state, network_peer_state_joining);
    EXPECT_EQ(host_record_of(admin_account)->state, network_peer_state_joined);
    EXPECT_EQ(host_record_of(waiting_account)->state, network_peer_state_accepted);
    // The tick message comes with being welcomed, so none here shows that the refused peer was not
    // let in halfway.
    EXPECT_EQ(count_kind(refused, c_network_message_server_to_client_set_network_tick::message_kind), 0u);
    // The second join request must not bring a second answer; the count is compared because the
    // first answer is still in the inbox.
    EXPECT_EQ(count_kind(joined, c_network_message_server_to_client_handshake::message_kind), joined_answers);
    EXPECT_EQ(state.scene->vehicle_spawns.records.size(), vehicles);

    // The waiting peer joins; then the service refuses its ticket: it is dropped once, with
    // reason 4, and the other player is told.
    waiting.local_peer->outgoing_batched.push_client_to_server_set_loaded();
    waiting.flush_local_peer();
    ASSERT_TRUE(until_received(waiting, c_network_message_server_to_client_update::message_kind));
    ASSERT_EQ(host_record_of(waiting_account)->state, network_peer_state_joined);
    // Read now, because the record is gone once the peer has been dropped.
    const uint16_t waiting_id = host_record_of(waiting_account)->peer_id;
    // The test posts the ticket service's answer itself. It reaches the host when the callbacks
    // run on the next line, and the updates in settle() then carry out the drop.
    steam_post_validate_auth_ticket_response(waiting_account, 5, waiting_account);
    steam_api_run_callbacks();
    settle();
    EXPECT_EQ(host_record_of(waiting_account), nullptr);
    uint32_t told = 0;
    for (const c_network_message* message : joined.local_peer->incoming.messages)
        if (message->kind == c_network_message_server_to_client_player_disconnected::message_kind)
        {
            const auto* left = static_cast<const c_network_message_server_to_client_player_disconnected*>(message);
            // Checked for each such message, so a notice about another player or with another
            // reason fails as well.
            EXPECT_EQ(left->peer_id, waiting_id);
            EXPECT_EQ(left->reason, uint32_t(network_disconnect_reason_authorisation_failed));
            ++told;
        }
    // The host ran 20 updates after the refusal, so a drop repeated on a later update would show
    // up as a second notice.
    EXPECT_EQ(told, 1u);
    // The dropped client learns of it on its own side, and has to be polled until its connection
    // state changes.
    EXPECT_TRUE(test_wait_for(users, [&] {
        waiting.update_client();
        return waiting.connection_state == network_connection_failed;
    }));
    EXPECT_EQ(host_record_of(admin_account)->state, network_peer_state_joined);
}

TEST_F(welcome_loopback, the_join_notice_counts_the_players_and_one_player_reads_in_the_singular)
{
    // The host's own player, welcomed first, is alone.
    EXPECT_EQ(notice_texts(host_api), std::vector<std::string>{"There is 1 player connected"});

    mm_network_api& guest = connect(guest_account);
    ASSERT_TRUE(until_received(guest, c_network_message_server_to_client_handshake::message_kind));
    guest.local_peer->outgoing_batched.push_client_to_server_set_loaded();
    guest.flush_local_peer();
    ASSERT_TRUE(until_received(guest, c_network_message_server_to_client_update::message_kind));
    settle();
    // The guest counts itself along with the host's own player. Comparing the whole list also
    // shows that it got the notice once.
    EXPECT_EQ(notice_texts(guest), std::vector<std::string>{"There are 2 players connected"});
}

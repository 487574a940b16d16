/*
 * Drives client requests through the application state's server dispatch against one real world
 * and checks what they leave behind: events in each peer's open update, calls the script recorder
 * took down, and records in the world and session. The fixture joins two clients beside the host,
 * and its `send` closes the previous update, moves the tick on and opens a new one before
 * dispatching, so a test reads its events before it sends again. The world, the session and the
 * host peer outlive a single test, so tests count against a baseline taken first and clear away
 * what they made. Charges, rods and vehicles are told apart from older ones by their place after
 * that baseline.
 */
#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/files/mm_user_file.h"
#include "engine/net/events/server_to_client_events_character.h"
#include "engine/net/events/server_to_client_events_environment.h"
#include "engine/net/events/server_to_client_events_inventory.h"
#include "engine/net/events/server_to_client_events_map.h"
#include "engine/net/events/server_to_client_events_motion_state.h"
#include "engine/net/events/server_to_client_events_session.h"
#include "engine/net/events/server_to_client_events_vehicle.h"
#include "engine/net/events/server_to_client_events_world.h"
#include "engine/net/requests/client_to_server_request_catalogue.h"
#include "engine/net/requests/client_to_server_requests_character.h"
#include "engine/net/requests/client_to_server_requests_inventory.h"
#include "engine/net/requests/client_to_server_requests_session.h"
#include "engine/net/requests/client_to_server_requests_vehicle.h"
#include "engine/net/requests/client_to_server_requests_world.h"
#include "engine/platform/mm_platform.h"
#include "game/app/game/c_application_state_game.h"
#include "game/services/game_rules/game_settings.h"
#include "game/services/items/c_item_data.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_save_scene.h"
#include "game/session/host/host_request_numbers.h"
#include "game/session/states/c_game_state_simulation.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/components/oil_rig/c_scene_vehicle_component_oil_rig.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/vehicle/group/coupling/vehicle_drill_rod_string.h"
#include "game/world/dynamic/dynamic_object_instance.h"
#include "game/world/replication/scene_replication_context.h"

#include "support/host_flag.h"
#include "support/joined_host_player.h"
#include "support/open_peer_updates.h"
#include "support/recording_script_dispatch.h"
#include "support/session_world.h"
#include "support/vehicle_lifecycle_fixtures.h"
#include "support/wire_layout_table.h"
#include "tests/engine/net/transport/message_wire_layout_rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
// These ids also stand as text in the chat tables: "?kick 3" means the plain client and "?add_auth
// 1" the admin. Changing a value here without the strings would make those commands name somebody
// else. The host's own requests are sent with session value 0.
constexpr uint16_t dispatch_admin_id = 1;
constexpr uint16_t dispatch_plain_id = 3;
constexpr uint64_t dispatch_admin_steam = 0x0110000100006301ull;
constexpr uint64_t dispatch_plain_steam = 0x0110000100006303ull;

// The host of the session's shared world with its own player, an admin client (peer 1,
// "Ada") and a plain client (peer 3, "Pip") joined, the scripts recorded, and the
// application state's dispatch acting on that world. Each `send` is one server update's
// handling of one message: the joined peers' updates are open while it runs.
class request_dispatch_host : public ::testing::Test
{
protected:
    // Keeps the script dispatch and the game mode settings before anything changes them, so that
    // TearDown can put the shared world back as it was. The simulation is built over the state's
    // own resource members and then handed to the state as a plain pointer; the fixture stays the
    // owner.
    void SetUp() override
    {
        ASSERT_TRUE(shared.awake);
        simulation = std::make_unique<c_game_state_simulation>(state.resource_events_b, state.resource_manager, world);
        simulation->logic.scene = &world;
        state.simulation = simulation.get();
        kept_scripts = world.scripts;
        world.scripts = &scripts;
        kept_mode = game_settings_get_game_mode_settings();
        host = shared.journey->player_peer;
        admin = join(dispatch_admin_id, dispatch_admin_steam, "Ada", true);
        plain = join(dispatch_plain_id, dispatch_plain_steam, "Pip", false);
    }

    // Undoes SetUp in an order that matters: the open updates go first because they refer to the
    // joined peers, and the peers are removed after that. Bans and pending drops are emptied too,
    // as the session carries on into the next test.
    void TearDown() override
    {
        updates.reset();
        session.remove_peer(dispatch_admin_id);
        session.remove_peer(dispatch_plain_id);
        session.peers_to_drop.clear();
        session.permissions.banned.clear();
        world.scripts = kept_scripts;
        game_settings_get_game_mode_settings() = kept_mode;
        // The simulation is declared after the state and so is destroyed before it. Clearing the
        // pointer keeps the state's own destruction from meeting an object that is already gone.
        state.simulation = nullptr;
        // Whoever pops an event owns it, so what a test left in the queue is deleted here.
        while (c_event_game_to_logic* event = take_game_to_logic())
            delete event;
    }

    // Adds a peer in the joined state and lists it among the joined peers, skipping the handshake.
    // TearDown removes just the two fixture clients; a test that joins others removes them itself,
    // as the voice test does with peers 5 and 7.
    c_network_peer* join(uint16_t id, uint64_t steam, const char* name, bool is_admin)
    {
        c_network_peer* peer = session.add_peer(id, steam);
        peer->name = mm_string(name);
        peer->is_admin = is_admin;
        peer->state = network_peer_state_joined;
        session.joined_peers.push_back(peer);
        return peer;
    }

    // The requests as one message of the peer with that session value, handled inside a
    // fresh server update; the updates stay open for the test to read.
    void send(uint16_t session_value, std::vector<c_client_to_server_request*> requests)
    {
        // The old updates have to be closed before the new ones open. Assigning straight to the
        // pointer would build the new object first and destroy the old one after it, closing
        // updates that had just been opened.
        updates.reset();
        // Each send is one tick later than the last. Tests that compute ticks count on this: a
        // client that reports having applied tick N - 3, read before the send, is 4 ticks behind
        // when the message is handled.
        ++session.network_tick;
        updates = std::make_unique<open_peer_updates>(session, session.network_tick);
        c_network_message_client_to_server_request message;
        message.sender_peer_id = session_value;
        // The message takes the raw pointers; the tests never delete a request they have sent, and
        // they don't read it afterwards. An empty list is allowed and serves to run an update with
        // nothing asked.
        for (c_client_to_server_request* request : requests)
            message.requests.push(request);
        state.server_process_client_requests(platform, session, message, data);
    }

    // Sends one chat line as a message of its own, so the events read afterwards belong to that
    // line alone.
    void chat(uint16_t from, const char* text)
    {
        auto* line = new c_client_to_server_request_send_chat_message;
        line->text = mm_string(text);
        send(from, {line});
    }

    // Takes the oldest event off the state's queue, or gives null when the queue is empty. The
    // caller has to delete what it gets.
    c_event_game_to_logic* take_game_to_logic()
    {
        c_event_game_to_logic* event = nullptr;
        return state.game_to_logic.try_pop(event) ? event : nullptr;
    }

    // The three players of the fixture, in a fixed order. Peers a test joins for itself are not in
    // it, so such a test has to list its listeners on its own.
    std::vector<c_network_peer*> everybody() const { return {host, admin, plain}; }

    // The events of one type in the peer's currently open update. The pointers lead into that
    // update, so they are read before the next `send` resets it.
    template <class event_t>
    static std::vector<const event_t*> sent(const c_network_peer* peer)
    {
        return open_peer_updates::sent<event_t>(*peer);
    }

    // The references come first because later members are initialised from them in declaration
    // order: `session` needs `shared`, and `host_listed` needs `session`. Destruction runs the
    // other way, so the updates close before the simulation and the state go.
    test_session_world& shared = test_session_world::shared();
    c_scene& world = shared.world();
    mm_network_api& session = *shared.journey->session;
    joined_host_player host_listed{session, *shared.journey->player_peer};
    mm_platform platform;
    c_application_data data;
    c_application_state_game state;
    std::unique_ptr<c_game_state_simulation> simulation;
    std::unique_ptr<open_peer_updates> updates;
    test_recording_script_dispatch scripts;
    // What SetUp found in the shared world. The scripts are kept as a pointer and never owned
    // here; the mode is a copy, since tests write to the live settings.
    c_script_operators_base* kept_scripts = nullptr;
    game_settings::game_mode kept_mode;
    c_network_peer* host = nullptr;
    c_network_peer* admin = nullptr;
    c_network_peer* plain = nullptr;
};

// An mm_string can give a null pointer for its bytes, and building a std::string from null is
// undefined, so null is turned into the empty string before it is compared.
std::string dispatch_text(const mm_string& text)
{
    const char* bytes = text.c_str();
    return bytes != nullptr ? bytes : "";
}

// Counts the parts as one more than the spaces, so an empty part between two spaces counts as
// well: "?kick 3" has 2 parts and "?kick  3", with two spaces, has 3. An empty line still counts
// as 1.
size_t dispatch_part_count(const std::string& line)
{
    size_t parts = 1;
    for (char c : line)
        parts += c == ' ' ? 1 : 0;
    return parts;
}
} // namespace

TEST_F(request_dispatch_host, a_message_of_no_joined_peer_and_a_weather_request_touch_nothing)
{
    // Peer 77 was never joined, so the clear that would go out to everybody for an entitled sender
    // is dropped with its whole message.
    auto* clear = new c_client_to_server_request_clear_fow;
    send(77, {clear});
    for (const c_network_peer* peer : everybody())
        EXPECT_EQ(open_peer_updates::event_count(*peer), 0u);

    // Sent as the host, whom no missing right can stop: the silence shows that this kind does
    // nothing in the dispatch, not that the sender was turned away.
    auto* weather = new c_client_to_server_request_set_weather;
    weather->weather = 3;
    send(0, {weather});
    for (const c_network_peer* peer : everybody())
        EXPECT_EQ(open_peer_updates::event_count(*peer), 0u);
}

// Runs each line through the dispatch and checks three outcomes together: who is dropped, what the
// players are shown, and whether the line is passed to the scripts. A line taken as the built-in
// kick does not reach the scripts even when it names nobody who can be dropped.
TEST_F(request_dispatch_host, chat_lines_and_admin_commands)
{
    // The kick needs an admin, exact lower case and exactly two parts. "?kick" has one part and
    // "?kick  3" three, so both fall through to the scripts, while "?kick " has an empty second
    // part and is taken as a kick of nobody. The number is read from its leading digits: "3abc"
    // drops peer 3 and "abc" drops no one. "?kick 1" names the admin who sends it and drops no one
    // either.
    const struct
    {
        uint16_t from;
        const char* line;
        // Whom it drops at the end of the update, 0 for nobody.
        uint16_t kicked;
        // Whether the line is handed to the scripts as onCustomCommand.
        bool custom;
    } cases[] = {
        {dispatch_admin_id, "?kick 3", dispatch_plain_id, false},
        {dispatch_plain_id, "?kick 3", 0, true},
        {dispatch_admin_id, "?kick  3", 0, true},
        {dispatch_admin_id, "?kick", 0, true},
        {dispatch_admin_id, "?kick ", 0, false},
        {dispatch_admin_id, "?kick abc", 0, false},
        {dispatch_admin_id, "?kick 3abc", dispatch_plain_id, false},
        {dispatch_admin_id, "?KICK 3", 0, true},
        {dispatch_admin_id, "?kick 1", 0, false},
        {dispatch_plain_id, "?reload_scripts", 0, true},
    };
    for (const auto& c : cases)
    {
        // The recorder and the drop list both grow from one case to the next, and the checks below
        // expect exact counts, so both start empty each time.
        scripts.calls.clear();
        session.peers_to_drop.clear();
        chat(c.from, c.line);
        if (c.kicked != 0)
        {
            ASSERT_EQ(session.peers_to_drop.size(), 1u) << c.line;
            EXPECT_EQ(session.peers_to_drop.get(0), c.kicked) << c.line;
            // The kicked player gets the notice as well. The command just enters its id in the
            // drop list, so its update is still open when the line is sent to all.
            for (const c_network_peer* peer : everybody())
            {
                const auto lines = sent<c_server_to_client_event_chat_message>(peer);
                ASSERT_EQ(lines.size(), 1u) << c.line;
                EXPECT_EQ(dispatch_text(lines[0]->text), "Kicked Pip");
                EXPECT_EQ(dispatch_text(lines[0]->sender), "[Server]");
            }
        }
        else
        {
            EXPECT_TRUE(session.peers_to_drop.empty()) << c.line;
            // A line beginning with "?" is never shown as chat.
            for (const c_network_peer* peer : everybody())
                EXPECT_TRUE(sent<c_server_to_client_event_chat_message>(peer).empty()) << c.line;
        }
        const auto custom = scripts.named("onCustomCommand");
        ASSERT_EQ(custom.size(), c.custom ? 1u : 0u) << c.line;
        // The scripts get the line as it was typed, the sender's id as the first number and 1 or 0
        // for admin as the second. That lets a script tell the admin's "?kick  3" from a plain
        // client's line.
        if (c.custom)
        {
            EXPECT_EQ(custom[0].text, c.line);
            EXPECT_EQ(custom[0].values[0], double(c.from));
            EXPECT_EQ(custom[0].values[1], c.from == dispatch_admin_id ? 1.0 : 0.0);
        }
    }
    // The non-admin's "?kick 3" reached the scripts as a line of two parts.
    EXPECT_EQ(dispatch_part_count("?kick 3"), 2u);
    // The doubled space makes an empty middle part, which is why the admin's line in the table was
    // not taken as a kick.
    EXPECT_EQ(dispatch_part_count("?kick  3"), 3u);
}

// The scripts hear the line joined to the name, "Pip: hi", while the players get text and sender
// apart. The name comes from the host's peer record, since the request itself carries nothing but
// the text.
TEST_F(request_dispatch_host, a_plain_line_reaches_the_scripts_then_every_player_with_the_host_record_of_the_name)
{
    chat(dispatch_plain_id, "hi");
    const auto heard = scripts.named("onChatMessage");
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].text, "Pip: hi");
    for (const c_network_peer* peer : everybody())
    {
        const auto lines = sent<c_server_to_client_event_chat_message>(peer);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(dispatch_text(lines[0]->text), "hi");
        EXPECT_EQ(dispatch_text(lines[0]->sender), "Pip");
    }

    scripts.calls.clear();
    // 0xC3 opens a two-byte UTF-8 character and 0x28 cannot continue it, so the line is not valid
    // text and is dropped before scripts or players see it. The space after \x28 has to stay:
    // without it the "b" of "byte" would be read as a further hex digit of the escape.
    chat(dispatch_plain_id, "bad \xC3\x28 byte");
    EXPECT_TRUE(scripts.calls.empty());
    for (const c_network_peer* peer : everybody())
        EXPECT_TRUE(sent<c_server_to_client_event_chat_message>(peer).empty());
}

TEST_F(request_dispatch_host, reload_scripts_from_an_admin_queues_one_save_and_add_auth_on_an_admin_adds_no_entry)
{
    chat(dispatch_admin_id, "?reload_scripts");
    // The request flag lives in the shared world and is set back to 0 at once, so that no later
    // update in the program acts on it.
    EXPECT_EQ(world.script_reload_requested, 1);
    world.script_reload_requested = 0;
    // One save is expected and no second event: the first pop must give a save event and the next
    // must find the queue empty. The popped event is the test's to delete.
    c_event_game_to_logic* save = take_game_to_logic();
    ASSERT_NE(save, nullptr);
    EXPECT_NE(dynamic_cast<c_event_game_to_logic_save_scene*>(save), nullptr);
    delete save;
    EXPECT_EQ(take_game_to_logic(), nullptr);

    // The admin flag on the peer and the admin list in the permissions are separate, and `join`
    // sets the flag alone. The account is entered in the list here so that the authorisation meets
    // an account already listed. The size is read after that entry, so the comparison covers the
    // command alone.
    session.permissions.add_admin(dispatch_admin_steam);
    const uint32_t authorised = session.permissions.authorised.size();
    chat(dispatch_admin_id, "?add_auth 1");
    // The peer itself becomes authorised and the notice goes out as usual; the list of authorised
    // accounts is what stays the same length.
    EXPECT_TRUE(admin->is_authorised);
    EXPECT_EQ(session.permissions.authorised.size(), authorised);
    const auto lines = sent<c_server_to_client_event_chat_message>(host);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(dispatch_text(lines[0]->text), "Authed Ada");
    session.permissions.remove_admin(dispatch_admin_steam);
}

// Sends both requests as every sender under every settings row. The two rights are independent:
// the settings can open the creative one to a plain client, while the developer one stays with the
// host and the admin in all three rows.
TEST_F(request_dispatch_host, the_creative_rights_and_the_developer_rights_by_sender_and_settings)
{
    // One request per right, each sending every peer one event when it is let through.
    auto creative = [] { return new c_client_to_server_request_clear_fow; };
    auto developer = [] {
        auto* time = new c_client_to_server_request_set_time_of_day;
        time->hour = 9;
        return time;
    };
    // The three rows are menu closed, menu open but locked, and menu open and unlocked. The
    // settings are written straight into the live game mode, which TearDown restores from its
    // copy.
    const struct
    {
        bool menu;
        bool lock;
    } settings[] = {{false, false}, {true, true}, {true, false}};
    for (const auto& s : settings)
    {
        game_settings_get_game_mode_settings().creative_menu = s.menu;
        game_settings_get_game_mode_settings().host_lock = s.lock;
        for (c_network_peer* sender : everybody())
        {
            // The host and the admin pass whatever the settings say. For the plain client the rows
            // give false, false and true: menu and lock both on still refuses it, and the third
            // row alone lets it through.
            const bool may_create = sender != plain || (s.menu && !s.lock);
            send(sender->peer_id, {creative(), developer()});
            for (const c_network_peer* peer : everybody())
            {
                EXPECT_EQ(sent<c_server_to_client_event_clear_fow>(peer).size(), may_create ? 1u : 0u)
                    << sender->peer_id << s.menu << s.lock;
                EXPECT_EQ(sent<c_server_to_client_event_set_time_of_day>(peer).size(), sender != plain ? 1u : 0u)
                    << sender->peer_id << s.menu << s.lock;
            }
        }
    }
}

// Covers both answers to a plain client's settings. While the host's lock is on, the request
// changes nothing, yet every peer is sent the settings that stand, which also puts the sender's
// menu back in step. With the lock off, its values are taken and sent round.
TEST_F(request_dispatch_host, creative_settings_from_a_plain_client_follow_the_host_lock)
{
    auto settings_request = [](bool lock, bool damage) {
        auto* request = new c_client_to_server_request_sync_creative_menu_settings;
        request->settings.host_lock = lock;
        request->settings.vehicle_damage = damage;
        return request;
    };
    game_settings_get_game_mode_settings().creative_menu = true;
    game_settings_get_game_mode_settings().host_lock = true;
    const bool host_damage = game_settings_get_difficulty_settings().vehicle_damage;
    // The request asks for the opposite of the current damage setting. With the same value, a
    // refused change and an accepted one would look alike in the answer.
    send(dispatch_plain_id, {settings_request(true, !host_damage)});
    for (const c_network_peer* peer : everybody())
    {
        const auto synced = sent<c_server_to_client_event_sync_creative_menu_settings>(peer);
        ASSERT_EQ(synced.size(), 1u);
        EXPECT_EQ(synced[0]->settings.vehicle_damage, host_damage);
        EXPECT_TRUE(synced[0]->settings.host_lock);
    }

    // A player the menu is open to changes the settings; its lock box is disabled, so it
    // sends the host's lock (a forged one is refused before it reaches the dispatch).
    game_settings_get_game_mode_settings().host_lock = false;
    send(dispatch_plain_id, {settings_request(false, !host_damage)});
    for (const c_network_peer* peer : everybody())
    {
        const auto synced = sent<c_server_to_client_event_sync_creative_menu_settings>(peer);
        ASSERT_EQ(synced.size(), 1u);
        EXPECT_EQ(synced[0]->settings.vehicle_damage, !host_damage);
        EXPECT_FALSE(synced[0]->settings.host_lock);
    }
}

// Sends two bans in one message, the host's own account first. One drop must come out of it, the
// plain client's, so refusing the first ban must not stop the handling of the second.
TEST_F(request_dispatch_host, a_ban_naming_the_host_account_never_drops_the_host_player)
{
    auto ban = [](uint64_t steam) {
        auto* request = new c_client_to_server_request_ban_steam_id;
        request->steam_id = steam;
        request->add_to_ban_list = true;
        return request;
    };
    // The host player's record is given the server's account, so that a ban looking players up by
    // account would find it. Without this the host could be spared merely because nothing matched.
    host->steam_id = session.server_steam_id;
    send(0, {ban(session.server_steam_id), ban(dispatch_plain_steam)});
    ASSERT_EQ(session.peers_to_drop.size(), 1u);
    EXPECT_EQ(session.peers_to_drop.get(0), dispatch_plain_id);
    EXPECT_TRUE(session.permissions.is_banned(dispatch_plain_steam));
}

// Follows the change of one shared fact, that all three are in bed. The first two sleepers change
// nothing for the group and send no event; the third completes it and is told. Saying so again is
// silent, and the first to get up breaks it and sends one more event.
TEST_F(request_dispatch_host, sleep_is_told_only_when_everybody_in_bed_changes)
{
    auto sleep = [](bool wants) {
        auto* request = new c_client_to_server_request_set_sleep;
        request->wants_sleep = wants;
        return request;
    };
    send(0, {sleep(true)});
    send(dispatch_admin_id, {sleep(true)});
    EXPECT_TRUE(sent<c_server_to_client_event_set_sleep>(host).empty());
    send(dispatch_plain_id, {sleep(true)});
    ASSERT_EQ(sent<c_server_to_client_event_set_sleep>(plain).size(), 1u);
    send(dispatch_plain_id, {sleep(true)});
    EXPECT_TRUE(sent<c_server_to_client_event_set_sleep>(plain).empty());
    send(0, {sleep(false)});
    ASSERT_EQ(sent<c_server_to_client_event_set_sleep>(admin).size(), 1u);
    // The host peer outlives this test, so its sleeping mark is cleared together with the others,
    // and the state's flag is put down to match.
    for (c_network_peer* peer : everybody())
        peer->is_sleeping = false;
    state.session_flags[c_application_state_game::session_flag_all_asleep] = 0;
}

// Sends a request of each kind just as it is created, with no field filled in, and checks that the
// world's object count and the career's money stay as they were. A kind that is added later is
// covered without touching this test.
TEST_F(request_dispatch_host, every_kind_with_missing_targets_or_non_finite_numbers_from_a_plain_client_changes_nothing)
{
    // Far from every default position, so that what a request throws is out of reach.
    plain->position = {20000.0, 0.0, 20000.0};
    const uint32_t objects = world.dynamic_objects.records.size();
    const int32_t money = world.career.currency;
    // The loop goes on past the last numbered kind on purpose. Where the factory knows no such
    // kind it gives null, and there is nothing to send.
    for (uint32_t kind = 0; kind <= client_to_server_request_kind_count + 1; ++kind)
    {
        c_client_to_server_request* request = client_to_server_request_create(kind);
        if (request == nullptr)
            continue;
        send(dispatch_plain_id, {request});
    }
    // A forged count past the message's limit, and NaN where numbers go.
    std::vector<c_client_to_server_request*> flood;
    // All 1100 flares travel in a single message, so both its count and its numbers are out of
    // bounds. The object count below must not move by even one.
    for (uint32_t i = 0; i < 1100; ++i)
    {
        auto* flare = new c_client_to_server_request_launch_flare;
        flare->position = {std::numeric_limits<double>::quiet_NaN(), 0.0, 0.0};
        flood.push_back(flare);
    }
    send(dispatch_plain_id, flood);
    EXPECT_EQ(world.dynamic_objects.records.size(), objects);
    EXPECT_EQ(world.career.currency, money);
}

// Places five players so that each can hear the speaker by one route only, then checks that each
// gets exactly one voice event with the values of that route. "Ada" stands 10 from the speaker and
// "Pip" 20; "Bo" is 2000 away and owns a radio relay, with "Di" 10 beyond it.
TEST_F(request_dispatch_host, voice_reaches_each_listener_once_by_proximity_or_by_radio)
{
    const mm_vec3_f64 origin{100.0, 5.0, 100.0};
    c_network_peer* s = host;
    c_network_peer* a = admin;
    c_network_peer* c = plain;
    c_network_peer* b = join(5, 0x0110000100006305ull, "Bo", false);
    c_network_peer* d = join(7, 0x0110000100006307ull, "Di", false);
    // Where the server update placed each player from its reports; the player record's own
    // position is left far away, so routing by it would fail the table.
    const mm_vec3_f64 kept_place = s->world_position;
    const mm_vec3_f64 kept_position = s->position;
    s->world_position = origin;
    a->world_position = {origin.x + 10.0, origin.y, origin.z};
    c->world_position = {origin.x, origin.y, origin.z + 20.0};
    b->world_position = {origin.x + 2000.0, origin.y, origin.z};
    d->world_position = {origin.x + 2010.0, origin.y, origin.z};
    for (c_network_peer* peer : {s, a, b, c, d})
        peer->position = {-30000.0, 0.0, -30000.0};
    void* kept_character = s->character;
    // The routing asks whether the speaker has a character, so an empty record on the stack stands
    // in for one. The peer must be given its own pointer back before this function returns, or it
    // would point at a dead object.
    dynamic_object_data speaker_record;
    s->character = &speaker_record;

    // The relay sits where "Bo" stands and lists the host as heard. The shared handle takes over
    // the raw pointer, and the copy in the world's list keeps it alive after the local handle
    // goes, until that list is cleared at the end.
    auto* relay = new world_voice_relay;
    relay->speakers.push_back(s->peer_id);
    relay->range = 1000.0f;
    relay->noise = 0.2f;
    relay->position = b->world_position;
    relay->owner_peer_id = b->peer_id;
    relay->has_speakers = true;
    mm_shared_data<world_voice_relay> handle;
    handle.reset(relay);
    world.sources.voice_relays.push_back(handle);

    auto voice = [] {
        auto* request = new c_client_to_server_request_send_voice_message;
        request->voice_data.resize(3);
        request->sample_rate = 24000;
        return request;
    };
    send(s->peer_id, {voice()});
    // The offset is the place the sound comes from, less the listener's place: for "Ada" 100 - 110
    // = -10. "Di" hears the relay's sound at 2000 - 2010 = -10 as ordinary speech of range 15,
    // while the owner gets it as radio with the relay's own range and a signal of 1 - 0.2 = 0.8.
    // "Pip" at 20 is still sent a range of 15, so the range is passed on with the event and is not
    // the limit for sending it.
    const struct
    {
        const c_network_peer* listener;
        float range;
        mm_vec3 offset;
        float quality;
        bool radio;
    } expected[] = {
        {s, 15.0f, {0.0f, 0.0f, 0.0f}, 0.0f, false},
        {a, 15.0f, {-10.0f, 0.0f, 0.0f}, 0.0f, false},
        {c, 15.0f, {0.0f, 0.0f, -20.0f}, 0.0f, false},
        {b, 1000.0f, {0.0f, 0.0f, 0.0f}, 0.8f, true},
        {d, 15.0f, {-10.0f, 0.0f, 0.0f}, 0.0f, false},
    };
    // The exact count of one matters as much as the values: a listener reached by two routes would
    // otherwise hear the voice twice.
    for (const auto& e : expected)
    {
        const auto heard = sent<c_server_to_client_event_voice_message>(e.listener);
        ASSERT_EQ(heard.size(), 1u) << e.listener->peer_id;
        EXPECT_EQ(heard[0]->speaker, s->peer_id);
        EXPECT_FLOAT_EQ(heard[0]->range, e.range) << e.listener->peer_id;
        EXPECT_NEAR(heard[0]->position.x, e.offset.x, 1e-3) << e.listener->peer_id;
        EXPECT_NEAR(heard[0]->position.z, e.offset.z, 1e-3) << e.listener->peer_id;
        EXPECT_NEAR(heard[0]->signal, e.quality, 1e-6) << e.listener->peer_id;
        EXPECT_EQ(heard[0]->is_radio, e.radio) << e.listener->peer_id;
    }

    // Nobody hears a player without a character.
    s->character = nullptr;
    send(s->peer_id, {voice()});
    for (const c_network_peer* peer : {s, a, b, c, d})
        EXPECT_TRUE(sent<c_server_to_client_event_voice_message>(peer).empty());

    // Everything borrowed goes back. The updates are closed before peers 5 and 7 are removed,
    // since they are open on those peers too, and TearDown doesn't know of either.
    s->character = kept_character;
    s->world_position = kept_place;
    s->position = kept_position;
    world.sources.voice_relays.clear();
    updates.reset();
    session.remove_peer(5);
    session.remove_peer(7);
}

// Sends 40 flares and one glowstick in one message. The flares are cut down to the 32 allowed,
// while the glowstick is counted apart and neither takes a flare's place nor is removed for one.
TEST_F(request_dispatch_host, forty_flares_leave_thirty_two_and_glowsticks_count_apart)
{
    // Counts the live objects whose instance has the given part, passed as a pointer to member so
    // that one lambda serves both flares and glowsticks. Destroyed records stay in the list for a
    // time and are skipped, as are those with no instance yet.
    auto burning = [&](auto part) {
        uint32_t count = 0;
        for (dynamic_object_data* record : world.dynamic_objects.records)
            if (!record->is_destroyed() && record->instance != nullptr && record->instance->*part != nullptr)
                ++count;
        return count;
    };
    const mm_vec3_f64 at = math_mat4_f64_translation(world.focus_object->transform);
    std::vector<c_client_to_server_request*> launches;
    for (uint32_t i = 0; i < 40; ++i)
    {
        auto* flare = new c_client_to_server_request_launch_flare;
        flare->position = {at.x, at.y + 20.0, at.z};
        flare->velocity = {0.0f, 5.0f, 0.0f};
        launches.push_back(flare);
    }
    auto* glowstick = new c_client_to_server_request_launch_glowstick;
    glowstick->position = {at.x, at.y + 1.0, at.z};
    launches.push_back(glowstick);
    // The shared world may already hold something that glows, so the glowstick is checked as one
    // more than this count. For flares the total itself is checked.
    const uint32_t glowing = burning(&dynamic_object_instance::glow);
    send(0, launches);
    EXPECT_EQ(burning(&dynamic_object_instance::flare), 32u);
    EXPECT_EQ(burning(&dynamic_object_instance::glow), glowing + 1);
    // The remote peers are told of every new object; the host's own player shares the world.
    EXPECT_EQ(sent<c_server_to_client_event_add_object>(plain).size(), 41u);
    EXPECT_TRUE(sent<c_server_to_client_event_add_object>(host).empty());
    for (dynamic_object_data* record : world.dynamic_objects.records)
        if (record->type == dynamic_object_type_flare || record->type == dynamic_object_type_glowstick)
            record->mark_destroy();
}

// One request becomes six events for each peer: the main meteor, which alone raises a tsunami, and
// five fragments. The places must agree between the players, while the fragment sizes are drawn
// for each peer separately.
TEST_F(request_dispatch_host, a_meteor_gives_every_peer_the_same_start_points_and_its_own_fragment_sizes)
{
    auto* meteor = new c_client_to_server_request_spawn_meteor;
    meteor->target_position = {500.0, 0.0, 500.0};
    meteor->magnitude = 0.55f;
    send(0, {meteor});
    const auto host_meteors = sent<c_server_to_client_event_spawn_meteor>(host);
    ASSERT_EQ(host_meteors.size(), 6u);
    EXPECT_TRUE(host_meteors[0]->raises_tsunami);
    // The main meteor's size follows from the magnitude: 20 x 0.55 = 11.
    EXPECT_FLOAT_EQ(host_meteors[0]->size, 11.0f);
    bool any_size_differs = false;
    for (const c_network_peer* peer : {admin, plain})
    {
        const auto meteors = sent<c_server_to_client_event_spawn_meteor>(peer);
        ASSERT_EQ(meteors.size(), 6u);
        EXPECT_EQ(std::count_if(meteors.begin(), meteors.end(), [](auto* m) { return m->raises_tsunami; }), 1);
        for (size_t i = 0; i < meteors.size(); ++i)
        {
            EXPECT_EQ(meteors[i]->position.x, host_meteors[i]->position.x);
            EXPECT_EQ(meteors[i]->position.z, host_meteors[i]->position.z);
            // Differences are gathered over all peers and fragments instead of being demanded of
            // each pair, because two separate draws may happen to give the same size.
            any_size_differs = any_size_differs || meteors[i]->size != host_meteors[i]->size;
            if (i > 0)
            {
                EXPECT_GE(meteors[i]->size, 1.0f);
                // A fragment is at most 0.4 of the main size, here 20 x 0.55 x 0.4 = 4.4, and at
                // least 1. The small addition allows for float rounding.
                EXPECT_LE(meteors[i]->size, 20.0f * 0.55f * 0.4f + 1e-4f);
            }
        }
    }
    EXPECT_TRUE(any_size_differs);
    // The scripts hear of the strike once, not once for each fragment or peer.
    ASSERT_EQ(scripts.named("onMeteor").size(), 1u);
}

// The first wave, of 0.6, finds the sea free and is taken. The second, of 0.3, comes while that
// one still runs and is weaker, so no event goes out and the target stays at 0.6.
TEST_F(request_dispatch_host, a_wave_is_taken_when_none_runs_and_a_smaller_one_is_refused)
{
    c_scene_ocean& ocean = world.ocean;
    auto wave = [](float magnitude) {
        auto* request = new c_client_to_server_request_spawn_rogue_wave;
        request->position = {1000.0, 0.0, 2000.0};
        request->magnitude = magnitude;
        return request;
    };
    send(0, {wave(0.6f)});
    ASSERT_EQ(sent<c_server_to_client_event_spawn_rogue_wave>(plain).size(), 1u);
    EXPECT_FLOAT_EQ(ocean.rogue_wave_target_magnitude, 0.6f);
    EXPECT_EQ(ocean.rogue_wave_lifetime_left, 18000u);
    send(0, {wave(0.3f)});
    EXPECT_TRUE(sent<c_server_to_client_event_spawn_rogue_wave>(plain).empty());
    EXPECT_FLOAT_EQ(ocean.rogue_wave_target_magnitude, 0.6f);

    // Put out again for the other tests.
    ocean.set_rogue_wave(0.0f, 0.0f, 0, rogue_wave_state_falling, 0.0f, 0.0f, 0, rogue_wave_type_tsunami);
}

// The sender is among the three and also gets its event from the host, once like the others.
TEST_F(request_dispatch_host, a_wardrobe_visit_reaches_each_peer_once)
{
    send(dispatch_plain_id, {new c_client_to_server_request_use_wardrobe});
    for (const c_network_peer* peer : everybody())
        EXPECT_EQ(sent<c_server_to_client_event_use_wardrobe>(peer).size(), 1u);
}

// A client's reports are stored on its peer record and nothing more: the test reads them there and
// then checks that no event went out. Transform, animation and statistics come in one message to
// show that they don't disturb each other.
TEST_F(request_dispatch_host, a_players_reports_are_kept_for_the_server_update)
{
    dynamic_object_data own_record;
    auto transform = [] {
        auto* request = new c_client_to_server_request_set_authoritative_transform;
        request->local_position = {1.0, 2.0, 3.0};
        request->world_position = {4.0, 5.0, 6.0};
        request->vehicle_id = 9;
        request->body_index = 2;
        return request;
    };
    // Without a character the place is not taken: there is nobody to place.
    send(dispatch_plain_id, {transform()});
    EXPECT_FALSE(plain->transform_valid);

    plain->character = &own_record;
    auto* animation = new c_client_to_server_request_set_animation_state;
    animation->animation_a = 7;
    animation->animation_b = 8;
    animation->flag_a = true;
    // The first and third flags are set and the others left alone, so the expected {1, 0, 1, 0}
    // would show two flags swapped or shifted.
    animation->flag_c = true;
    auto* stats = new c_client_to_server_request_set_net_stats;
    stats->applied_tick.first = session.network_tick - 3;
    stats->update_rate = 30;
    stats->pending_updates = 4;
    send(dispatch_plain_id, {transform(), animation, stats});
    EXPECT_TRUE(plain->transform_valid);
    EXPECT_EQ(plain->reported_relative_position.z, 3.0);
    EXPECT_EQ(plain->reported_world_position.x, 4.0);
    EXPECT_EQ(plain->reported_parent_vehicle_id, 9u);
    EXPECT_EQ(plain->reported_parent_body_id, 2u);
    EXPECT_EQ(plain->animation, (network_animation_values{7, 8, {1, 0, 1, 0}}));
    EXPECT_EQ(plain->reported_tick_rate, 30u);
    EXPECT_EQ(plain->reported_backlog, 4u);
    // The message's own update is one tick on from the one the test read.
    EXPECT_EQ(plain->latency_ticks, 4u);
    // Nothing of it goes out before the server update passes it on.
    for (const c_network_peer* peer : everybody())
        EXPECT_EQ(open_peer_updates::event_count(*peer), 0u);
    // The character is a local record, so the peer lets go of it before the function ends.
    plain->character = nullptr;
}

// Places two charges as the host and then detonates as the admin and as the host. Each charge
// remembers its placer's peer id, and a detonation picks charges by that id.
TEST_F(request_dispatch_host, charges_are_placed_and_only_the_placers_go_off_one_after_another)
{
    const mm_vec3_f64 at = math_mat4_f64_translation(world.focus_object->transform);
    auto place = [&](double dx) {
        auto* request = new c_client_to_server_request_place_bomb;
        request->vehicle_id = 0xffffffffu;
        request->body_id = 0xffffffffu;
        request->transform = math_mat4_f64_make_identity();
        math_mat4_f64_translation(request->transform) = {at.x + dx, at.y + 1.0, at.z};
        return request;
    };
    // A charge on an object that is gone is not placed.
    auto* on_nothing = place(0.0);
    on_nothing->object_id = 0x7ffffff0u;
    // New records are appended, so the two charges are those from this index on, in the order of
    // their requests. The third request names a missing object and adds none.
    const uint32_t before = world.dynamic_objects.records.size();
    send(0, {place(1.0), place(2.0), on_nothing});
    ASSERT_EQ(world.dynamic_objects.records.size(), before + 2);
    std::vector<dynamic_object_data*> charges;
    for (uint32_t i = before; i < world.dynamic_objects.records.size(); ++i)
        charges.push_back(world.dynamic_objects.records.get(i));
    for (const dynamic_object_data* charge : charges)
    {
        EXPECT_EQ(charge->type, dynamic_object_type_c4);
        EXPECT_EQ(charge->bomb_peer_id, host->peer_id);
        EXPECT_EQ(charge->item_data.item, uint32_t(c_item_data::item_equipment_c4));
        EXPECT_EQ(charge->item_data.uses, 1);
        EXPECT_TRUE(charge->is_discard);
    }
    EXPECT_EQ(sent<c_server_to_client_event_add_object>(plain).size(), 2u);
    EXPECT_TRUE(sent<c_server_to_client_event_add_object>(host).empty());

    // Another player's detonator sets none of them off; the placer's sets off each once.
    world.bomb_fuses.clear();
    send(dispatch_admin_id, {new c_client_to_server_request_detonate_bomb});
    EXPECT_TRUE(world.bomb_fuses.empty());
    // Two detonations in one message still leave two fuses, not four: a charge whose fuse already
    // burns is not lit again. The fuses are 0 for the first charge and 10 for the second, which
    // makes them go off in turn.
    send(0, {new c_client_to_server_request_detonate_bomb, new c_client_to_server_request_detonate_bomb});
    ASSERT_EQ(world.bomb_fuses.size(), 2u);
    for (uint32_t i = 0; i < 2; ++i)
    {
        EXPECT_EQ(world.bomb_fuses.get(i).object_id, charges[i]->id);
        EXPECT_EQ(world.bomb_fuses.get(i).fuse, int32_t(10 * i));
        EXPECT_EQ(world.bomb_fuses.get(i).tag, host->peer_id);
    }
    // The fuses and charges are in the shared world, where a later update could set them off, so
    // both are cleared away.
    world.bomb_fuses.clear();
    for (dynamic_object_data* charge : charges)
        charge->mark_destroy();
}

// Spawns a character twice with opposite values, so that a field the dispatch left at its default
// would fail in one of the rounds. The look is checked on the record, the item in the outfit slot.
TEST_F(request_dispatch_host, a_developer_character_takes_the_requested_look_and_item)
{
    const uint32_t before = world.dynamic_objects.records.size();
    for (const bool flag : {true, false})
    {
        auto* request = new c_client_to_server_request_debug_spawn_character;
        request->transform = math_mat4_f64_make_identity();
        math_mat4_f64_translation(request->transform) = {100.0, 5.0, 100.0};
        request->outfit = 2;
        request->color_seed = 77;
        request->visual_flag = flag;
        request->item_type = flag ? uint32_t(c_item_data::item_equipment_c4) : 0;
        send(0, {request});
        // The first character is only marked for destruction and keeps its place in the list, so
        // the second round finds two records more than before and the new one is again the last.
        ASSERT_EQ(world.dynamic_objects.records.size(), before + (flag ? 1 : 2));
        dynamic_object_data* record = world.dynamic_objects.records.get(world.dynamic_objects.records.size() - 1);
        EXPECT_EQ(record->type, dynamic_object_type_character);
        EXPECT_EQ(record->visual_data.is_male, flag);
        EXPECT_EQ(record->char_outfit, 2);
        EXPECT_EQ(record->char_color_seed, 77u);
        const c_inventory_item& worn = record->inventory_data.slots[c_character_inventory::outfit_slot];
        EXPECT_EQ(worn.item, flag ? uint32_t(c_item_data::item_equipment_c4) : 0u);
        // Without an item the slot is empty and its colour means nothing, so the opaque alpha is
        // checked in the first round alone.
        if (flag)
        {
            EXPECT_EQ(worn.color.a, 255);
        }
        record->mark_destroy();
    }
}

// The same request has two outcomes depending on the character's condition. Standing, the player
// keeps the item in slot 2 and no inventory event is sent; incapacitated, the respawn clears slots
// and sends events for it.
TEST_F(request_dispatch_host, a_respawn_while_standing_keeps_the_inventory)
{
    // The peer's own pointer is kept because a local record takes its place for the test; it goes
    // back in the last line.
    dynamic_object_data* own = static_cast<dynamic_object_data*>(plain->character);
    dynamic_object_data record;
    record.type = dynamic_object_type_character;
    record.inventory_data.slots[2] = c_inventory_item(c_item_data::item_equipment_c4);
    plain->character = &record;
    send(dispatch_plain_id, {new c_client_to_server_request_respawn_player});
    EXPECT_EQ(record.inventory_data.slots[2].item, uint32_t(c_item_data::item_equipment_c4));
    EXPECT_TRUE(sent<c_server_to_client_event_set_inventory_item>(plain).empty());

    // Down, it leaves its things behind: every peer empties its outfit slot.
    const uint32_t before = world.dynamic_objects.records.size();
    record.pseudo_incapacitated_ticks = 100;
    send(dispatch_plain_id, {new c_client_to_server_request_respawn_player});
    EXPECT_FALSE(sent<c_server_to_client_event_set_inventory_item>(plain).empty());
    // Whatever the respawn put into the world is found by its place after the earlier count and
    // marked for removal. How many objects that is doesn't matter here.
    for (uint32_t i = before; i < world.dynamic_objects.records.size(); ++i)
        world.dynamic_objects.records.get(i)->mark_destroy();
    plain->character = own;
}

// Follows a client through its first requests for a vehicle. Without a sent record there is
// nothing to take a difference against, so it gets the physics sync and no state. Once the record
// holds a first state, an answer can be a delta, but a request made right after waits for its
// turn.
TEST_F(request_dispatch_host, a_vehicle_state_goes_as_a_delta_only_with_a_sent_record_and_a_second_ask_waits)
{
    const uint32_t boat = shared.journey->boat_id;
    ASSERT_NE(world.vehicles.find_entry(boat), nullptr);
    auto ask = [&] {
        auto* request = new c_client_to_server_request_get_vehicle_state;
        request->vehicle_id = boat;
        return request;
    };
    // Any record left from earlier would let the first answer be a delta, so it is removed before
    // the test begins.
    plain->remove_sent_vehicle_state(boat);
    send(dispatch_plain_id, {ask()});
    EXPECT_TRUE(sent<c_server_to_client_event_set_initial_vehicle_state>(plain).empty());
    EXPECT_EQ(sent<c_server_to_client_event_sync_vehicle_physics>(plain).size(), 1u);

    // The vehicle's data gives the peer its first state; asked again at once, the state
    // waits and is given when due, as a delta against that first state.
    network_sent_vehicle_state* record = plain->add_sent_vehicle_state(boat);
    auto* data_request = new c_client_to_server_request_get_vehicle_data;
    data_request->vehicle_id = boat;
    // The order in the message matters: the data request fills the record with its first state,
    // and the state request behind it then finds the vehicle answered just now and is put off.
    send(dispatch_plain_id, {data_request, ask()});
    EXPECT_GT(record->state.size, 0u);
    EXPECT_TRUE(sent<c_server_to_client_event_sync_vehicle_physics>(plain).empty());
    // Moves the clock on by the waiting time. The empty message of the admin then runs the next
    // update, which gives the plain client its waiting answer: what is due does not depend on the
    // asker sending again.
    session.network_tick += c_host_request_checks::vehicle_answer_ticks;
    send(dispatch_admin_id, {});
    EXPECT_EQ(sent<c_server_to_client_event_set_initial_vehicle_state>(plain).size(), 1u);
    EXPECT_EQ(sent<c_server_to_client_event_sync_vehicle_physics>(plain).size(), 1u);
    // The delta has moved the record on by one, and the state kept in it is the one the next delta
    // would be taken against.
    EXPECT_EQ(record->word, 1u);
    EXPECT_GT(record->state.size, 0u);
    plain->remove_sent_vehicle_state(boat);
}

TEST_F(request_dispatch_host, a_vehicle_state_answer_sends_the_asker_the_boats_motion_at_once)
{
    // What the replication sent while the peer was building its copy never reached it:
    // once the peer holds the vehicle, its next pass gives that peer the whole vehicle,
    // without waiting out the interval, and leaves the other peers' schedules alone.
    host_flag as_host(true);
    const uint32_t boat = shared.journey->boat_id;
    c_vehicle_local_container_entry* entry = world.vehicles.find_entry(boat);
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->is_spawned());
    c_scene_vehicle_group& vehicle = *entry->group;
    // The replication may send other vehicles in the same pass, so the events are searched for
    // this boat's id.
    auto boat_sent = [&](const c_network_peer* peer) {
        for (const auto* event : sent<c_server_to_client_event_set_vehicle_body_motion_state>(peer))
            if (event->vehicle_id == boat)
                return true;
        return false;
    };
    // Calls the replication directly, as the dispatch does not run it. The motion events land in
    // the updates that the last `send` opened, so each call follows a `send`.
    auto replicate = [&] { simulation->logic.replicate_vehicle_body_motion_states(session); };
    // True if any body of the boat keeps a record for the peer. False therefore means that all of
    // its bodies have forgotten it, which is what makes the next pass send the whole vehicle.
    auto holds_record = [&](uint16_t peer_id) {
        for (const c_scene_vehicle_body* body : vehicle.bodies)
            for (const c_vehicle_body_peer_state& record : body->motion_replication.peer_states)
                if (record.peer_id == peer_id)
                    return true;
        return false;
    };

    // Both peers start with no record, as two clients that just joined.
    auto forget_all = [&] {
        for (c_scene_vehicle_body* body : vehicle.bodies)
            body->motion_replication.peer_states.clear();
    };
    forget_all();
    // The first pass sends the boat to both, as neither has a record. One tick later the same call
    // sends to neither, which gives the quiet state that the request below must break.
    send(dispatch_admin_id, {});
    replicate();
    ASSERT_TRUE(boat_sent(plain));
    ASSERT_TRUE(boat_sent(admin));
    // Sent a tick ago: not due again for either.
    send(dispatch_admin_id, {});
    replicate();
    ASSERT_FALSE(boat_sent(plain));
    ASSERT_FALSE(boat_sent(admin));

    auto* ask = new c_client_to_server_request_get_vehicle_state;
    ask->vehicle_id = boat;
    send(dispatch_plain_id, {ask});
    ASSERT_EQ(sent<c_server_to_client_event_sync_vehicle_physics>(plain).size(), 1u);
    // The answer drops the asker's records and nobody else's. The pass after it then treats the
    // plain client as new and sends all bodies, while the admin, whose record stands, keeps
    // waiting for its interval.
    EXPECT_FALSE(holds_record(dispatch_plain_id));
    EXPECT_TRUE(holds_record(dispatch_admin_id));
    replicate();
    ASSERT_TRUE(boat_sent(plain));
    EXPECT_EQ(sent<c_server_to_client_event_set_vehicle_body_motion_state>(plain).back()->bodies.size(),
              vehicle.bodies.size());
    EXPECT_FALSE(boat_sent(admin));
    forget_all();
}

TEST_F(request_dispatch_host, drill_rod_rows_naming_no_rod_or_rig_change_nothing_even_from_the_host)
{
    // The host's own requests pass no checks: the rows find their rods and rigs themselves.
    const uint32_t before = world.dynamic_objects.records.size();
    auto* weld = new c_client_to_server_request_weld_drill_rods;
    weld->first_rod_id = 0x7ffffff1u;
    weld->second_rod_id = 0x7ffffff2u;
    weld->first_segment_count = 1;
    weld->second_segment_count = 1;
    auto* unweld = new c_client_to_server_request_unweld_drill_rods;
    unweld->rod_id = 0x7ffffff1u;
    unweld->kept_segment_count = 1;
    unweld->split_segment_count = 1;
    // This one names a real vehicle with a body it doesn't have, so finding the vehicle is not
    // enough and the body has to be looked up as well.
    auto* storage = new c_client_to_server_request_spawn_drill_rod_storage;
    storage->vehicle_id = shared.journey->boat_id;
    storage->body_index = 0x7ffffff3u;
    send(0, {weld, unweld, storage});
    EXPECT_EQ(world.dynamic_objects.records.size(), before);
    for (const c_network_peer* peer : everybody())
        EXPECT_EQ(open_peer_updates::event_count(*peer), 0u);
}

// Welds two single rods and cuts the result again, checking centres along z. A segment is 10 long:
// rods centred at 0 and 10 become one of two segments centred at 5, and the cut gives pieces
// centred at 10 and 0.
TEST_F(request_dispatch_host, rods_weld_into_one_and_split_in_two_along_their_axis)
{
    const mm_vec3_f64 at = math_mat4_f64_translation(world.focus_object->transform);
    // Adds a rod without telling the peers and then makes it live, since it is the live object
    // that carries the rod data the weld works on. The place is well off the player, with `dz`
    // setting the rods in line along z.
    auto make_rod = [&](double dz) {
        mm_mat4_f64 transform = math_mat4_f64_make_identity();
        math_mat4_f64_translation(transform) = {at.x + 40.0, at.y + 50.0, at.z + dz};
        dynamic_object_data* rod = world.dynamic_objects.add_object_without_notify(transform, dynamic_object_type_drill_rod);
        world.dynamic_objects.make_live(rod, world.object_instantiation_context(nullptr, &state.resource_events_a, nullptr));
        return rod;
    };
    dynamic_object_data* a = make_rod(0.0);
    dynamic_object_data* b = make_rod(10.0);
    ASSERT_NE(a->drill_rod_data, nullptr);
    ASSERT_NE(b->drill_rod_data, nullptr);

    auto* weld = new c_client_to_server_request_weld_drill_rods;
    weld->first_rod_id = a->id;
    weld->second_rod_id = b->id;
    weld->first_segment_count = 1;
    weld->second_segment_count = 1;
    send(0, {weld});
    // The first rod survives and grows; the second is marked for destruction but stays in the
    // records for now.
    EXPECT_TRUE(b->destroy_pending);
    EXPECT_EQ(a->drill_segments, 2u);
    // Grown by half the second rod towards it.
    EXPECT_NEAR(math_mat4_f64_translation(a->transform).z, at.z + 5.0, 1e-9);
    EXPECT_EQ(sent<c_server_to_client_event_update_object>(plain).size(), 1u);
    EXPECT_EQ(sent<c_server_to_client_event_update_drill_rod_constraints>(plain).size(), 1u);
    EXPECT_EQ(open_peer_updates::event_count(*host), 0u);

    // Counted with the welded-in rod still in the list, so the piece split off is the record at
    // exactly this index.
    const uint32_t before = world.dynamic_objects.records.size();
    auto* unweld = new c_client_to_server_request_unweld_drill_rods;
    unweld->rod_id = a->id;
    // The kept rod takes the side towards positive z, so it moves from 5 to 10, and the new rod is
    // made for the other piece at 0.
    unweld->keeps_positive_side = true;
    unweld->kept_segment_count = 1;
    unweld->split_segment_count = 1;
    send(0, {unweld});
    ASSERT_EQ(world.dynamic_objects.records.size(), before + 1);
    dynamic_object_data* split = world.dynamic_objects.records.get(before);
    EXPECT_EQ(split->type, dynamic_object_type_drill_rod);
    EXPECT_EQ(a->drill_segments, 1u);
    EXPECT_EQ(split->drill_segments, 1u);
    EXPECT_NEAR(math_mat4_f64_translation(a->transform).z, at.z + 10.0, 1e-9);
    EXPECT_NEAR(math_mat4_f64_translation(split->transform).z, at.z, 1e-9);
    // In order: the kept rod, the new one, then the kept rod's joints.
    const auto& events = plain->current_update->events.events;
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events.get(0)->kind, c_server_to_client_event_update_object::event_kind);
    EXPECT_EQ(events.get(1)->kind, c_server_to_client_event_add_object::event_kind);
    EXPECT_EQ(events.get(2)->kind, c_server_to_client_event_update_drill_rod_constraints::event_kind);
    for (dynamic_object_data* rod : {a, split})
        rod->mark_destroy();
}

// Sends four rays in one message and expects two contacts, in the order of the requests. Each hit
// is stored in the frame of the body it met, so the test brings it back to the world before
// comparing.
TEST_F(request_dispatch_host, a_damage_ray_queues_damage_where_it_first_meets_a_vehicle)
{
    c_scene_vehicle_body* body = shared.journey->boat_body();
    ASSERT_NE(body, nullptr);
    ASSERT_NE(body->physics_object, nullptr);
    const mm_vec3_f64 centre = math_mat4_f64_translation(body->physics_object->get_transform());
    world.contact_damage_records.clear();
    auto ray = [&](mm_vec3_f64 start, mm_vec3_f64 end, float damage) {
        auto* request = new c_client_to_server_request_damage_raycast;
        request->ray_start = start;
        request->ray_end = end;
        request->damage = damage;
        return request;
    };
    // Straight down through the body's centre, once with a small amount and once with one
    // past the largest radius; a ray through empty air and a NaN one queue nothing.
    const mm_vec3_f64 above{centre.x, centre.y + 20.0, centre.z};
    const mm_vec3_f64 below{centre.x, centre.y - 20.0, centre.z};
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The shooter stands where the ray starts.
    const mm_vec3_f64 kept_position = plain->position;
    plain->position = above;
    send(dispatch_plain_id, {ray(above, below, 3000.0f), ray(above, below, 20000.0f),
                             ray({centre.x, centre.y + 500.0, centre.z}, {centre.x + 10.0, centre.y + 500.0, centre.z}, 3000.0f),
                             ray({nan, centre.y, centre.z}, below, 3000.0f)});
    ASSERT_EQ(world.contact_damage_records.size(), 2u);
    for (uint32_t i = 0; i < 2; ++i)
    {
        const vehicle_contact_record& contact = world.contact_damage_records.get(i);
        EXPECT_EQ(contact.vehicle_id, shared.journey->boat_id);
        // The ray aims at the centre from above, so the first thing it meets is the upper side: x
        // and z match the centre and the height lies above it.
        EXPECT_EQ(contact.body_index, 0u);
        // Kept in the body's frame: back in the world it lies on the ray, above the centre.
        const mm_vec3_f64 local{contact.position.x, contact.position.y, contact.position.z};
        const mm_vec3_f64 hit = math_mat4_f64_transform_point(body->physics_object->get_transform(), local);
        EXPECT_NEAR(hit.x, centre.x, 0.05);
        EXPECT_NEAR(hit.z, centre.z, 0.05);
        EXPECT_GT(hit.y, centre.y);
    }
    // 3000 becomes a damage of 1.5, while 20000 stops at 4.0 and not at the 10 the same ratio
    // would give. The raw value is kept beside it unscaled.
    EXPECT_FLOAT_EQ(world.contact_damage_records.get(0).damage, 1.5f);
    EXPECT_FLOAT_EQ(world.contact_damage_records.get(0).raw_value, 3000.0f);
    EXPECT_FLOAT_EQ(world.contact_damage_records.get(1).damage, 4.0f);
    world.contact_damage_records.clear();
    plain->position = kept_position;
}

// Tries four paths that lead out of the user folder and one that stays inside it. The same boat
// really lies at the outside place, so a refusal is due to the path and not to a missing file.
TEST_F(request_dispatch_host, a_developer_vehicle_is_read_only_from_inside_the_user_folder)
{
    // The same boat inside the user folder and just outside it.
    mm_string boat;
    ASSERT_FALSE(platform.file_system.read_text(mm_file_path(mm_file_root_absolute, mm_string(journey_boat_path().c_str())), boat));
    const std::filesystem::path user = shared.journey->user_folder();
    // The writer stores "boat.xml" compressed under the name "boat.xml.bin", which is why the copy
    // uses the longer name while the requests use the short one.
    ASSERT_TRUE(user_file_write_compressed(platform.file_system, mm_string("developer/boat.xml"), boat));
    std::filesystem::copy_file(user / "developer" / "boat.xml.bin", user.parent_path() / "boat.xml.bin",
                               std::filesystem::copy_options::overwrite_existing);

    auto spawn = [&](const char* name) {
        auto* request = new c_client_to_server_request_debug_spawn_vehicle;
        math_mat4_f64_translation(request->transform) = {0.0, -500.0, 0.0};
        request->file_name = mm_string(name);
        return request;
    };
    const uint32_t before = world.vehicle_spawns.records.size();
    // The four ways out are a leading "..", one hidden behind a real folder, the same with
    // backslashes, and an absolute path. The sender is the admin, so no missing right can explain
    // a refusal.
    send(dispatch_admin_id, {spawn("../boat.xml"), spawn("developer/../../boat.xml"), spawn("developer\\..\\..\\boat.xml"),
                             spawn((user.parent_path() / "boat.xml").c_str())});
    EXPECT_EQ(world.vehicle_spawns.records.size(), before);

    send(dispatch_admin_id, {spawn("developer/boat.xml")});
    ASSERT_EQ(world.vehicle_spawns.records.size(), before + 1);
    c_vehicle_spawn_record* record = world.vehicle_spawns.records.get(before);
    EXPECT_FALSE(record->despawn_pending);
    // The record is withdrawn before any replication pass runs in this test, and the files on both
    // sides of the folder's edge are removed with it.
    record->mark_despawn();
    std::filesystem::remove(user.parent_path() / "boat.xml.bin");
    std::filesystem::remove_all(user / "developer");
}

// Builds the bytes of each request kind, checks that the clean form is accepted, and then spoils
// one number at a time. Because the positions come from the wire layout, a float that the number
// check forgets shows up as a failure at its byte.
TEST_F(request_dispatch_host, a_nan_in_any_one_number_of_any_kind_stops_it_before_its_row)
{
    // Each kind as its wire lays it out, with every float and double 0 and every whole
    // number 1 (in range for every kind); then NaN in one float or double at a time.
    const uint32_t objects = world.dynamic_objects.records.size();
    const uint32_t vehicles = world.vehicle_spawns.records.size();
    for (const wire_layout_row<c_client_to_server_request>& row : request_wire_layout_rows())
    {
        SCOPED_TRACE(testing::Message() << "kind " << row.kind << " (" << client_to_server_request_logger_name(row.kind) << ")");
        std::unique_ptr<c_client_to_server_request> filled(client_to_server_request_create(row.kind));
        // Filling the request also notes in the layout where each number starts and how wide it
        // is; those notes guide the overwriting below.
        wire_layout layout(row.kind);
        ASSERT_TRUE(row.fill(*filled, layout));
        std::vector<uint8_t> plain_bytes = layout.bytes;
        // Whole numbers are cleared over their full width and then given 1 in the first byte,
        // which is the value 1 in little-endian order whatever the width.
        for (const auto& [start, width] : layout.whole_numbers)
        {
            std::fill_n(plain_bytes.begin() + std::ptrdiff_t(start), width, uint8_t(0));
            plain_bytes[start] = 1;
        }
        for (std::size_t start : layout.float_starts)
            std::fill_n(plain_bytes.begin() + std::ptrdiff_t(start), 4, uint8_t(0));
        for (std::size_t start : layout.double_starts)
            std::fill_n(plain_bytes.begin() + std::ptrdiff_t(start), 8, uint8_t(0));
        // Reads the bytes into a new request of the same kind, the way a received one is made, and
        // makes sure the stream did not run out or fail.
        auto read = [&](const std::vector<uint8_t>& bytes) {
            std::unique_ptr<c_client_to_server_request> request(client_to_server_request_create(row.kind));
            stream_reading in(bytes);
            request->serialise(in.stream);
            EXPECT_FALSE(in.stream.failed);
            return request;
        };
        // The untouched bytes must pass first. Otherwise a refusal further down could come from
        // something other than the NaN.
        EXPECT_EQ(host_request_check_numbers(*read(plain_bytes)), host_request_rule_none);

        auto refused_with_nan = [&](std::size_t start, auto nan) {
            SCOPED_TRACE(testing::Message() << "byte " << start);
            std::vector<uint8_t> bytes = plain_bytes;
            // Copied byte by byte because a number on the wire can start at any offset. The size
            // comes from the argument's type, so a float overwrites 4 bytes and a double 8.
            std::memcpy(bytes.data() + start, &nan, sizeof nan);
            std::unique_ptr<c_client_to_server_request> request = read(bytes);
            EXPECT_EQ(host_request_check_numbers(*request), host_request_rule_number);
            // Through the dispatch from the admin, whom no right stops: nothing goes out.
            send(dispatch_admin_id, {request.release()});
            for (const c_network_peer* peer : everybody())
                EXPECT_EQ(open_peer_updates::event_count(*peer), 0u);
        };
        for (std::size_t start : layout.float_starts)
            refused_with_nan(start, std::numeric_limits<float>::quiet_NaN());
        for (std::size_t start : layout.double_starts)
            refused_with_nan(start, std::numeric_limits<double>::quiet_NaN());
    }
    EXPECT_EQ(world.dynamic_objects.records.size(), objects);
    EXPECT_EQ(world.vehicle_spawns.records.size(), vehicles);
}

// Follows a grabber's hold through a weld and a cut. It starts on rod B, passes to A when A takes
// B in, and passes to the new piece when the cut leaves A on the other side. The test checks the
// hold from both ends, on the grabber and in the rod's list of holders.
TEST_F(request_dispatch_host, a_rig_holding_a_rod_holds_the_welded_rod_and_after_a_split_the_piece_it_stands_on)
{
    // A static rig of one drill grabber, spawned from the player's folder as a developer
    // spawns a vehicle and woken by the world's replication beside the player.
    constexpr mm_vec3_s32 grabber_at{0, 0, 0};
    {
        c_scene_vehicle_group source;
        ASSERT_NE(test_place_block(world.components, *source.add_body(1), "oil_rig_drill_grabber", grabber_at),
                  nullptr);
        ASSERT_TRUE(user_file_write_compressed(platform.file_system, mm_string("developer/rig.xml"),
                                               test_vehicle_file_text(world.components, source)));
    }
    const mm_vec3_f64 player = math_mat4_f64_translation(world.focus_object->transform);
    auto* spawn = new c_client_to_server_request_debug_spawn_vehicle;
    math_mat4_f64_translation(spawn->transform) = {player.x, player.y + 40.0, player.z + 30.0};
    spawn->file_name = mm_string("developer/rig.xml");
    const uint32_t spawned_before = world.vehicle_spawns.records.size();
    send(0, {spawn});
    ASSERT_EQ(world.vehicle_spawns.records.size(), spawned_before + 1);
    c_vehicle_spawn_record* record = world.vehicle_spawns.records.get(spawned_before);
    // Set before the first replication pass wakes the vehicle, so that the rig is static from the
    // start and does not fall away from the rods.
    record->is_static = true;
    const uint32_t rig_id = record->id;
    // One replication pass with the countdown set to 0, so that the waking and sleeping of
    // vehicles is looked at in this call. Queued physics changes are applied right after it, so
    // the caller sees their result.
    auto replicate = [&] {
        scene_replication_context context;
        context.files = &platform.file_system;
        context.peers = &session.peers;
        context.host_tick = session.network_tick;
        context.resources = &shared.journey->resources;
        world.sleep_counters.sleep_pass_countdown = 0;
        world.update_replication(context);
        world.physics.apply_queued_events();
    };
    c_vehicle_local_container_entry* entry = nullptr;
    // The vehicle loads outside this loop, so the test polls, with a pause of a millisecond
    // between passes and a limit of 3000 passes. An entry that exists but is not spawned yet is
    // treated as not found, since its group can't be used so far.
    for (int i = 0; i < 3000 && entry == nullptr; ++i)
    {
        replicate();
        entry = world.vehicles.find_entry(rig_id);
        if (entry != nullptr && !entry->is_spawned())
            entry = nullptr;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_NE(entry, nullptr) << "the rig never came alive";
    c_scene_vehicle_body* body = entry->group->bodies.get(0);
    c_scene_vehicle_component_base* block = body->find_component_at_voxel(grabber_at);
    c_scene_vehicle_component_oil_rig* grabber = block != nullptr ? block->as_oil_rig() : nullptr;
    ASSERT_NE(grabber, nullptr);
    const mm_vec3_f64 hold = grabber->get_hold_point(body->physics_object, body->center_of_mass);
    const mm_vec3_f64 axis = grabber->get_hold_axis(body->physics_object);
    auto along = [&](double metres) {
        return mm_vec3_f64{hold.x + axis.x * metres, hold.y + axis.y * metres, hold.z + axis.z * metres};
    };
    // How far the hold point lies from the rod's centre, measured along the hold axis. A rod made
    // at -10 gives 10, and one centred on the grabber gives 0.
    auto offset_of = [&](const dynamic_object_data& rod) {
        const mm_vec3_f64& centre = math_mat4_f64_translation(rod.transform);
        return axis.x * (hold.x - centre.x) + axis.y * (hold.y - centre.y) + axis.z * (hold.z - centre.z);
    };

    // Rod B in the grabber, rod A end to end with it on the same line.
    auto make_rod = [&](double metres) {
        mm_mat4_f64 transform = math_mat4_f64_make_identity();
        math_mat4_f64_set_rotation_from_z_to_dir(transform, {float(axis.x), float(axis.y), float(axis.z)});
        math_mat4_f64_translation(transform) = along(metres);
        dynamic_object_data* rod = world.dynamic_objects.add_object_without_notify(transform, dynamic_object_type_drill_rod);
        world.dynamic_objects.make_live(rod, world.object_instantiation_context(nullptr, &state.resource_events_a, nullptr));
        return rod;
    };
    dynamic_object_data* a = make_rod(-10.0);
    dynamic_object_data* b = make_rod(0.0);
    ASSERT_NE(a->drill_rod_data, nullptr);
    ASSERT_NE(b->drill_rod_data, nullptr);
    // Kind 1 takes hold and kind 2, used at the end, lets go. The physics part is queued, so the
    // queue is applied before the hold is checked.
    simulation->logic.apply_component_drill_rod_constraint(1, b->id, rig_id, body->unique_id, grabber_at, false);
    world.physics.apply_queued_events();
    ASSERT_EQ(grabber->held_string, b->drill_rod_data);

    auto* weld = new c_client_to_server_request_weld_drill_rods;
    weld->first_rod_id = a->id;
    weld->second_rod_id = b->id;
    weld->first_segment_count = 1;
    weld->second_segment_count = 1;
    send(0, {weld});
    EXPECT_TRUE(b->destroy_pending);
    EXPECT_EQ(a->drill_segments, 2u);
    // The welded rod reaches over both old places, centred between -10 and 0 at -5, so the hold
    // point is 5 from its centre.
    EXPECT_NEAR(offset_of(*a), 5.0, 1e-6) << "grown by half a segment towards the rod it took in";
    // The grabber now holds the welded rod, from the side its hold axis faces along it.
    EXPECT_EQ(grabber->held_string, a->drill_rod_data);
    EXPECT_NE(grabber->slider_joint, nullptr);
    ASSERT_EQ(a->drill_rod_data->holders.size(), 1u);
    EXPECT_EQ(a->drill_rod_data->holders.get(0).rig, grabber);
    EXPECT_FALSE(a->drill_rod_data->holders.get(0).reversed);
    // The others let go of B first, then learn the welded rod, then take hold of it.
    const auto& welded = plain->current_update->events.events;
    // The exact order matters to the other players: B must be released before it goes, and A must
    // have its new length before the grabber can take hold of it.
    ASSERT_EQ(welded.size(), 4u);
    const auto* let_go = dynamic_cast<const c_server_to_client_event_component_drill_rod_constraint*>(welded.get(0));
    ASSERT_NE(let_go, nullptr);
    EXPECT_EQ(let_go->value_a, 2u);
    EXPECT_EQ(let_go->value_b, b->id);
    EXPECT_EQ(welded.get(1)->kind, c_server_to_client_event_update_object::event_kind);
    EXPECT_EQ(welded.get(2)->kind, c_server_to_client_event_update_drill_rod_constraints::event_kind);
    const auto* take = dynamic_cast<const c_server_to_client_event_component_drill_rod_constraint*>(welded.get(3));
    ASSERT_NE(take, nullptr);
    EXPECT_EQ(take->value_a, 1u);
    EXPECT_EQ(take->value_b, a->id);
    EXPECT_EQ(take->value_c, rig_id);
    EXPECT_EQ(take->value_d, body->unique_id);
    EXPECT_FALSE(take->flag);
    EXPECT_EQ(open_peer_updates::event_count(*host), 0u);

    // Two steps: the joint made in the weld reports where along it the grabber stands after
    // its first solve. Cut so that the grabber is on the far piece: the hold passes to the new rod.
    for (int step = 0; step < 2; ++step)
    {
        world.start_physics_step(180.0f, nullptr);
        world.wait_physics_step();
    }
    ASSERT_NEAR(grabber->get_hold_offset(), 5.0f, 0.01f);
    const uint32_t objects_before = world.dynamic_objects.records.size();
    auto* unweld = new c_client_to_server_request_unweld_drill_rods;
    unweld->rod_id = a->id;
    // A keeps the negative side, centred at -10, so the piece round the grabber at 0 becomes the
    // new rod and the hold has to change over.
    unweld->keeps_positive_side = false;
    unweld->kept_segment_count = 1;
    unweld->split_segment_count = 1;
    send(0, {unweld});
    ASSERT_EQ(world.dynamic_objects.records.size(), objects_before + 1);
    dynamic_object_data* split = world.dynamic_objects.records.get(objects_before);
    ASSERT_NE(split->drill_rod_data, nullptr);
    EXPECT_NEAR(offset_of(*split), 0.0, 0.1) << "the new piece is the one round the grabber";
    EXPECT_EQ(grabber->held_string, split->drill_rod_data);
    // The old holder entry must be gone as well as the new one made, or two rods would claim the
    // same grabber.
    EXPECT_TRUE(a->drill_rod_data->holders.empty());
    ASSERT_EQ(split->drill_rod_data->holders.size(), 1u);
    EXPECT_EQ(split->drill_rod_data->holders.get(0).rig, grabber);

    // The grabber lets go before the rods and the rig are removed, so that no joint is left
    // between objects on their way out. The pass after that carries out the despawn, and the rig's
    // entry must then be gone.
    simulation->logic.apply_component_drill_rod_constraint(2, split->id, rig_id, body->unique_id, grabber_at, false);
    for (dynamic_object_data* rod : {a, split})
        rod->mark_destroy();
    record->mark_despawn();
    replicate();
    world.physics.apply_queued_events();
    EXPECT_EQ(world.vehicles.find_entry(rig_id), nullptr);
    std::filesystem::remove_all(std::filesystem::path(shared.journey->user_folder()) / "developer");
}

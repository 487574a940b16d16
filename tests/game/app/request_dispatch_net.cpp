/*
 * Exercises the host's handling of client requests by handing one message at a time to
 * server_process_client_requests and reading what came out. The fixture joins an admin and a plain
 * client to a world and session that all its tests share, and swaps in a script recorder. A test
 * builds requests, passes them to send or chat, then checks the events queued for each peer, the
 * recorded script calls and the changed world or session state. Each send throws away the previous
 * send's updates, so results have to be read in between. Whatever a test alters in the shared
 * world or session is put back by TearDown or by the test's last lines.
 */
#include "engine/net/client_to_server_request_catalogue.h"
#include "engine/net/client_to_server_requests_character.h"
#include "engine/net/client_to_server_requests_inventory.h"
#include "engine/net/client_to_server_requests_session.h"
#include "engine/net/client_to_server_requests_world.h"
#include "engine/net/server_to_client_events_character.h"
#include "engine/net/server_to_client_events_environment.h"
#include "engine/net/server_to_client_events_map.h"
#include "engine/net/server_to_client_events_session.h"
#include "engine/net/server_to_client_events_world.h"
#include "engine/platform/mm_platform.h"
#include "game/app/c_application_state_game.h"
#include "game/app/services/game_settings.h"
#include "game/session/c_event_game_to_logic_save_scene.h"
#include "game/session/c_game_state_simulation.h"
#include "game/world/dynamic/dynamic_object_instance.h"

#include "support/joined_host_player.h"
#include "support/open_peer_updates.h"
#include "support/recording_script_dispatch.h"
#include "support/session_world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The chat tests spell these ids out inside their command strings, such as "?kick 3" and
// "?add_auth 1", so changing a number here means changing those strings as well.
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
    // The simulation wraps the shared world and is handed to the application state by raw pointer.
    // The world's script dispatch and the game mode settings are saved before anything replaces
    // them, because both outlive this fixture.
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

    // The updates close first, while the peers they were opened for still exist. The script
    // pointer must go back because the recorder is a fixture member and dies with the test, while
    // the world lives on. Clearing the drop and ban lists keeps one test's kicks and bans from
    // reaching the next.
    void TearDown() override
    {
        updates.reset();
        session.remove_peer(dispatch_admin_id);
        session.remove_peer(dispatch_plain_id);
        session.peers_to_drop.clear();
        session.permissions.banned.clear();
        world.scripts = kept_scripts;
        game_settings_get_game_mode_settings() = kept_mode;
        // Members are destroyed in reverse order of declaration, so the simulation goes before the
        // state; clearing the pointer keeps the state from holding a dead one.
        state.simulation = nullptr;
        // The queue holds plain pointers, and whoever takes an event has to delete it, so those a
        // test left behind are freed here.
        while (c_event_game_to_logic* event = take_game_to_logic())
            delete event;
    }

    // Builds a peer that is already in the joined state, without any handshake. The admin mark is
    // set on the peer alone; the session's permission lists stay untouched, which the "?add_auth"
    // test has to make up for itself.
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
        // The old updates are closed before new ones open, and the tick moves on, so an event
        // count after a send covers that send alone.
        updates.reset();
        ++session.network_tick;
        updates = std::make_unique<open_peer_updates>(session, session.network_tick);
        c_network_message_client_to_server_request message;
        // The sender is given by number and not by peer pointer, which lets a test send as
        // somebody who never joined.
        message.sender_peer_id = session_value;
        for (c_client_to_server_request* request : requests)
            message.requests.push(request);
        state.server_process_client_requests(platform, session, message, data);
    }

    // Wraps the text in a single chat request, so commands and ordinary lines take the same way in
    // as every other request.
    void chat(uint16_t from, const char* text)
    {
        auto* line = new c_client_to_server_request_send_chat_message;
        line->text = mm_string(text);
        send(from, {line});
    }

    // Gives null once the queue is empty, which lets tests prove that exactly one event was
    // queued: the first take succeeds and the second gives null.
    c_event_game_to_logic* take_game_to_logic()
    {
        c_event_game_to_logic* event = nullptr;
        return state.game_to_logic.try_pop(event) ? event : nullptr;
    }

    // Covers the three standing peers only. Peers that a test joins itself, as the voice test
    // does, are not included and must be checked by name.
    std::vector<c_network_peer*> everybody() const { return {host, admin, plain}; }

    // Picks the events of one type out of the peer's open update. Call it before the next send,
    // which closes that update.
    template <class event_t>
    static std::vector<const event_t*> sent(const c_network_peer* peer)
    {
        return open_peer_updates::sent<event_t>(*peer);
    }

    // References into state that every test of this fixture shares, unlike the members further
    // down, which are built anew for each test. The order matters: the session and the listed host
    // are initialised from this one.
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
    c_script_operators_base* kept_scripts = nullptr;
    game_settings::game_mode kept_mode;
    c_network_peer* host = nullptr;
    c_network_peer* admin = nullptr;
    c_network_peer* plain = nullptr;
};

// Building a std::string from a null pointer is undefined, so a text without bytes is turned into
// an empty string first.
std::string dispatch_text(const mm_string& text)
{
    const char* bytes = text.c_str();
    return bytes != nullptr ? bytes : "";
}

// Counts single spaces and adds one, so a doubled space yields an empty part in the middle: "?kick
// 3" has 2 parts and "?kick  3" has 3.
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
    auto* clear = new c_client_to_server_request_clear_fow;
    // No peer was joined with the value 77, so even a request that needs no target must leave all
    // three updates empty.
    send(77, {clear});
    for (const c_network_peer* peer : everybody())
        EXPECT_EQ(open_peer_updates::event_count(*peer), 0u);

    auto* weather = new c_client_to_server_request_set_weather;
    weather->weather = 3;
    // Here the sender is the host itself, so the silence comes from the kind of request and not
    // from a lack of rights.
    send(0, {weather});
    for (const c_network_peer* peer : everybody())
        EXPECT_EQ(open_peer_updates::event_count(*peer), 0u);
}

// A command ends in one of three ways: it drops a peer and announces it, it is swallowed without
// effect, or it goes to the scripts as a custom command. The table shows where the borders lie.
// "?kick abc" and an admin's "?kick 1" on itself are swallowed, "?kick 3abc" still reads as 3, and
// a doubled space, a missing argument, capitals or a sender without admin rights turn the line
// into a custom command.
TEST_F(request_dispatch_host, chat_lines_and_admin_commands)
{
    const struct
    {
        uint16_t from;
        const char* line;
        // Whom it drops at the end of the update, 0 for nobody.
        uint16_t kicked;
        // Whether the scripts should get the line through onCustomCommand. It is false for a
        // swallowed command too, so it cannot be worked out from kicked.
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
        scripts.calls.clear();
        // A kick only puts the id on the drop list and nothing here carries the drop out, so Pip
        // stays joined and can be the sender of later cases. Without the clearing, one kick would
        // be counted again in the next case.
        session.peers_to_drop.clear();
        chat(c.from, c.line);
        if (c.kicked != 0)
        {
            ASSERT_EQ(session.peers_to_drop.size(), 1u) << c.line;
            EXPECT_EQ(session.peers_to_drop.get(0), c.kicked) << c.line;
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
        if (c.custom)
        {
            // The scripts get the line whole, with its question mark, along with the sender's id
            // and 1 or 0 for admin rights.
            EXPECT_EQ(custom[0].text, c.line);
            EXPECT_EQ(custom[0].values[0], double(c.from));
            EXPECT_EQ(custom[0].values[1], c.from == dispatch_admin_id ? 1.0 : 0.0);
        }
    }
    // The non-admin's "?kick 3" reached the scripts as a line of two parts.
    EXPECT_EQ(dispatch_part_count("?kick 3"), 2u);
    EXPECT_EQ(dispatch_part_count("?kick  3"), 3u);
}

TEST_F(request_dispatch_host, a_plain_line_reaches_the_scripts_then_every_player_with_the_host_record_of_the_name)
{
    chat(dispatch_plain_id, "hi");
    const auto heard = scripts.named("onChatMessage");
    ASSERT_EQ(heard.size(), 1u);
    // The scripts hear name and text joined in one string, while the players' event carries the
    // two in separate fields.
    EXPECT_EQ(heard[0].text, "Pip: hi");
    for (const c_network_peer* peer : everybody())
    {
        const auto lines = sent<c_server_to_client_event_chat_message>(peer);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(dispatch_text(lines[0]->text), "hi");
        EXPECT_EQ(dispatch_text(lines[0]->sender), "Pip");
    }

    scripts.calls.clear();
    // The byte C3 opens a two-byte UTF-8 sequence, but 28 is an opening bracket and cannot
    // continue it, so the line is malformed and must reach neither scripts nor players. The space
    // after \x28 is needed: a following "b" would be read as another hex digit.
    chat(dispatch_plain_id, "bad \xC3\x28 byte");
    EXPECT_TRUE(scripts.calls.empty());
    for (const c_network_peer* peer : everybody())
        EXPECT_TRUE(sent<c_server_to_client_event_chat_message>(peer).empty());
}

TEST_F(request_dispatch_host, reload_scripts_from_an_admin_queues_one_save_and_add_auth_on_an_admin_adds_no_entry)
{
    chat(dispatch_admin_id, "?reload_scripts");
    EXPECT_EQ(world.script_reload_requested, 1);
    // The request mark lives in the shared world, so it is reset at once and does not leak into
    // later tests.
    world.script_reload_requested = 0;
    c_event_game_to_logic* save = take_game_to_logic();
    ASSERT_NE(save, nullptr);
    EXPECT_NE(dynamic_cast<c_event_game_to_logic_save_scene*>(save), nullptr);
    delete save;
    EXPECT_EQ(take_game_to_logic(), nullptr);

    // Ada's admin mark was set on the peer only, so her account is entered in the permissions
    // here. The size is read after that, so an entry made by add_admin itself does not count as
    // one made by "?add_auth".
    session.permissions.add_admin(dispatch_admin_steam);
    const uint32_t authorised = session.permissions.authorised.size();
    chat(dispatch_admin_id, "?add_auth 1");
    // The peer is still marked as authorised and the success line is still sent; only the list
    // stays as long as it was.
    EXPECT_TRUE(admin->is_authorised);
    EXPECT_EQ(session.permissions.authorised.size(), authorised);
    const auto lines = sent<c_server_to_client_event_chat_message>(host);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(dispatch_text(lines[0]->text), "Authed Ada");
    session.permissions.remove_admin(dispatch_admin_steam);
}

TEST_F(request_dispatch_host, the_creative_rights_and_the_developer_rights_by_sender_and_settings)
{
    // One request per right, each sending every peer one event when it is let through.
    auto creative = [] { return new c_client_to_server_request_clear_fow; };
    auto developer = [] {
        auto* time = new c_client_to_server_request_set_time_of_day;
        time->hour = 9;
        return time;
    };
    // The pairs cover the menu closed, open but locked, and open without a lock. Only the last
    // should let the plain client create.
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
            // Host and admin may create under any of the settings. For Pip, menu and lock both
            // true gives false, and menu true with lock false gives true. The developer right
            // checked below ignores both settings and depends on the sender alone.
            const bool may_create = sender != plain || (s.menu && !s.lock);
            // Both requests travel in one message, so with the menu open and unlocked Pip's first
            // is let through while the second is refused, which shows that rights are judged per
            // request.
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
    // The request asks for the opposite of the host's present value, so the outcome can be told
    // apart whatever the default is.
    const bool host_damage = game_settings_get_difficulty_settings().vehicle_damage;
    send(dispatch_plain_id, {settings_request(true, !host_damage)});
    for (const c_network_peer* peer : everybody())
    {
        const auto synced = sent<c_server_to_client_event_sync_creative_menu_settings>(peer);
        ASSERT_EQ(synced.size(), 1u);
        // While locked, a refused change is still answered: every peer, the sender included, gets
        // the host's unchanged settings.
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

TEST_F(request_dispatch_host, a_ban_naming_the_host_account_never_drops_the_host_player)
{
    auto ban = [](uint64_t steam) {
        auto* request = new c_client_to_server_request_ban_steam_id;
        request->steam_id = steam;
        request->add_to_ban_list = true;
        return request;
    };
    // The host player is given the server's own account, so that the first ban really names a
    // joined peer and would have somebody to drop.
    host->steam_id = session.server_steam_id;
    send(0, {ban(session.server_steam_id), ban(dispatch_plain_steam)});
    // Two bans went in and one drop came out, and it is Pip's. The ban on the host's account also
    // does not stop the next request in the message.
    ASSERT_EQ(session.peers_to_drop.size(), 1u);
    EXPECT_EQ(session.peers_to_drop.get(0), dispatch_plain_id);
    EXPECT_TRUE(session.permissions.is_banned(dispatch_plain_steam));
}

// The event marks a change of "all asleep", not a change of one player. Two of three in bed is
// silent, the third triggers it, a repeated wish is silent again, and the first one to get up
// triggers it once more.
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
    // The host peer belongs to the shared session, so its sleeping mark would otherwise carry over
    // to the next test.
    for (c_network_peer* peer : everybody())
        peer->is_sleeping = false;
    state.session_flags[c_application_state_game::session_flag_all_asleep] = 0;
}

TEST_F(request_dispatch_host, every_kind_with_missing_targets_or_non_finite_numbers_from_a_plain_client_changes_nothing)
{
    // Far from every default position, so that what a request throws is out of reach.
    plain->position = {20000.0, 0.0, 20000.0};
    // Both values are read before the sweep and compared after the flood, so one pair of checks
    // covers every request sent in between.
    const uint32_t objects = world.dynamic_objects.records.size();
    const int32_t money = world.career.currency;
    // The loop runs on purpose past the last kind, to count + 1. Numbers for which the factory
    // gives null are skipped; the rest are sent as they come from the factory, with no target
    // filled in.
    for (uint32_t kind = 0; kind <= client_to_server_request_kind_count + 1; ++kind)
    {
        c_client_to_server_request* request = client_to_server_request_create(kind);
        if (request == nullptr)
            continue;
        send(dispatch_plain_id, {request});
    }
    // A forged count past the message's limit, and NaN where numbers go.
    std::vector<c_client_to_server_request*> flood;
    // Every flare carries a NaN coordinate, so none may become an object, whether or not it falls
    // within the limit.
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

// The host speaks at x 100, with Ada 10 away and Pip 20 away. Bo stands 2000 off, exactly at a
// radio relay he owns, and Di 10 beyond it. Each must get one event, by voice from the speaker, by
// radio, or by hearing the relay from nearby.
TEST_F(request_dispatch_host, voice_reaches_each_listener_once_by_proximity_or_by_radio)
{
    const mm_vec3_f64 origin{100.0, 5.0, 100.0};
    c_network_peer* s = host;
    c_network_peer* a = admin;
    c_network_peer* c = plain;
    c_network_peer* b = join(5, 0x0110000100006305ull, "Bo", false);
    c_network_peer* d = join(7, 0x0110000100006307ull, "Di", false);
    s->position = origin;
    a->position = {origin.x + 10.0, origin.y, origin.z};
    c->position = {origin.x, origin.y, origin.z + 20.0};
    b->position = {origin.x + 2000.0, origin.y, origin.z};
    d->position = {origin.x + 2010.0, origin.y, origin.z};
    // The speaker is the shared session's own peer, and its character is about to point at a local
    // variable, so the old pointer is kept and put back before the test ends.
    void* kept_character = s->character;
    dynamic_object_data speaker_record;
    s->character = &speaker_record;

    auto* relay = new world_voice_relay;
    relay->speakers.push_back(s->peer_id);
    relay->range = 1000.0f;
    relay->noise = 0.2f;
    relay->position = b->position;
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
    // The offset is the sound's place minus the listener's: 100 - 110 = -10 for Ada, and 2100 -
    // 2110 = -10 for Di, who hears the relay and not the speaker. Bo's signal is 1 - 0.2 noise =
    // 0.8. Pip gets the event although 20 is past its range of 15.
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

    s->character = kept_character;
    world.sources.voice_relays.clear();
    // TearDown removes only peers 1 and 3, so the two extra ones are removed here, after the
    // updates that were opened for them have closed.
    updates.reset();
    session.remove_peer(5);
    session.remove_peer(7);
}

TEST_F(request_dispatch_host, forty_flares_leave_thirty_two_and_glowsticks_count_apart)
{
    // Counts the live objects that have the given part, passed as a pointer to member so that
    // flares and glowsticks share the code. Records that are destroyed or have no instance are
    // skipped.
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
    // The shared world may already hold something that glows, so glowsticks are compared with this
    // starting count, while the flares are checked against their fixed cap.
    const uint32_t glowing = burning(&dynamic_object_instance::glow);
    send(0, launches);
    EXPECT_EQ(burning(&dynamic_object_instance::flare), 32u);
    EXPECT_EQ(burning(&dynamic_object_instance::glow), glowing + 1);
    // The remote peers are told of every new object; the host's own player shares the world.
    EXPECT_EQ(sent<c_server_to_client_event_add_object>(plain).size(), 41u);
    EXPECT_TRUE(sent<c_server_to_client_event_add_object>(host).empty());
    // Marks the flares and glowsticks for removal, so they do not use up the cap or the counts of
    // later tests in the same world.
    for (dynamic_object_data* record : world.dynamic_objects.records)
        if (record->type == dynamic_object_type_flare || record->type == dynamic_object_type_glowstick)
            record->mark_destroy();
}

TEST_F(request_dispatch_host, a_meteor_gives_every_peer_the_same_start_points_and_its_own_fragment_sizes)
{
    auto* meteor = new c_client_to_server_request_spawn_meteor;
    meteor->target_position = {500.0, 0.0, 500.0};
    meteor->magnitude = 0.55f;
    send(0, {meteor});
    const auto host_meteors = sent<c_server_to_client_event_spawn_meteor>(host);
    ASSERT_EQ(host_meteors.size(), 6u);
    EXPECT_TRUE(host_meteors[0]->raises_tsunami);
    // The first entry is the main body, with size 20 * 0.55 = 11. The five after it are fragments,
    // bounded below by 1 and above by 20 * 0.55 * 0.4 = 4.4.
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
            // One differing size among all the compared pairs is enough, since a single pair may
            // happen to be equal. The positions, in contrast, must match exactly for every entry.
            any_size_differs = any_size_differs || meteors[i]->size != host_meteors[i]->size;
            if (i > 0)
            {
                EXPECT_GE(meteors[i]->size, 1.0f);
                EXPECT_LE(meteors[i]->size, 20.0f * 0.55f * 0.4f + 1e-4f);
            }
        }
    }
    EXPECT_TRUE(any_size_differs);
    // The scripts are told once per request, not once for each of the six bodies.
    ASSERT_EQ(scripts.named("onMeteor").size(), 1u);
}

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
    // Handling the message does not advance the world, so the lifetime can be compared with its
    // full starting value.
    EXPECT_EQ(ocean.rogue_wave_lifetime_left, 18000u);
    send(0, {wave(0.3f)});
    // The refusal is silent: no event goes out, and the running wave keeps its 0.6.
    EXPECT_TRUE(sent<c_server_to_client_event_spawn_rogue_wave>(plain).empty());
    EXPECT_FLOAT_EQ(ocean.rogue_wave_target_magnitude, 0.6f);

    // Put out again for the other tests.
    ocean.set_rogue_wave(0.0f, 0.0f, 0, rogue_wave_state_falling, 0.0f, 0.0f, 0, rogue_wave_type_tsunami);
}

TEST_F(request_dispatch_host, a_wardrobe_visit_reaches_each_peer_once)
{
    // Pip, who made the visit, gets the event like the others, and no peer gets it twice.
    send(dispatch_plain_id, {new c_client_to_server_request_use_wardrobe});
    for (const c_network_peer* peer : everybody())
        EXPECT_EQ(sent<c_server_to_client_event_use_wardrobe>(peer).size(), 1u);
}

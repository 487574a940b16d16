/*
 * Checks the Lua calls that look up, move, promote and remove players, along with saving, the
 * clock, the developer flag and the seasonal event. SetUp gives peer 31 a name, a position and a
 * character and leaves peer 33 nameless. One script lives through a whole test, so results stay in
 * its globals, where the C++ side reads them as text. Effects on the session are checked in the
 * peers' updates and in the network's lists.
 */
#include "support/script_session_players.h"
#include "support/vec_expect.h"

#include "engine/foundation/session/mm_privileged_accounts.h"
#include "engine/net/events/server_to_client_events_character.h"
#include "engine/net/events/server_to_client_events_session.h"
#include "engine/net/requests/client_to_server_requests_session.h"
#include "engine/platform/mm_steam_api.h"
#include "game/script/script_look_direction.h"
#include "game/services/game_rules/game_settings.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/dynamic/dynamic_object_instance.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <string>
#include <thread>

namespace
{

class script_players : public testing::Test
{
protected:
    test_script_session_players<> session;
    dynamic_object_data character{500, mm_mat4_f64{}, dynamic_object_type_character};

    std::unique_ptr<c_playlist_lua_script> script;

    void SetUp() override
    {
        c_network_peer* first = session.application.network.find_peer(31);
        first->character = &character;
        first->name.assign_c_string("Ada");
        first->position = {12.0, 3.5, -40.0};
        session.application.network.find_peer(33)->name = mm_string();
        script = session.start("");
    }
    // Members are destroyed in reverse order, so the character goes before the session. Clearing
    // the pointer keeps peer 31 from referring to a destroyed object while the session shuts down.
    void TearDown() override { session.application.network.find_peer(31)->character = nullptr; }

    // Runs `source` in the test's script; its last error, "" for none.
    std::string run(const std::string& source)
    {
        // The script is reused, so an error left from an earlier run would otherwise be returned
        // for this one.
        script->error_log.clear();
        script->run(mm_string(source.c_str()));
        return test_addon_last_error(*script);
    }
    std::string global(const char* name) { return test_addon_global(*script, name); }

    std::vector<std::string> chat_of(uint16_t peer_id)
    {
        std::vector<std::string> lines;
        for (auto* chat : test_events_of_kind<c_server_to_client_event_chat_message>(session.events_of(peer_id)))
            lines.push_back(chat->text.c_str());
        return lines;
    }
};

} // namespace

TEST_F(script_players, the_player_list_in_peer_order)
{
    // tostring is needed for the fields that can be nil, since joining nil to a string raises an
    // error in Lua. Peer 0 has no character and therefore no object_id; peer 33 has an empty name,
    // which reads as nil.
    EXPECT_EQ(run("list = server.getPlayers()\n"
                  "n = #list\n"
                  "first = list[1].id .. ' ' .. tostring(list[1].object_id)\n"
                  "second = list[2].id .. ' ' .. list[2].name .. ' ' .. list[2].object_id .. ' ' ..\n"
                  "  tostring(list[2].admin) .. ' ' .. tostring(list[2].auth) .. ' ' .. math.type(list[2].steam_id)\n"
                  "third = list[3].id .. ' ' .. tostring(list[3].name)\n"
                  "steam = list[3].steam_id"),
              "");
    EXPECT_EQ(global("n"), "3");
    EXPECT_EQ(global("first"), "0 nil");
    EXPECT_EQ(global("second"), "31 Ada 500 false false integer");
    EXPECT_EQ(global("third"), "33 nil");
    // Lua integers are signed 64-bit, hence the cast before the comparison as text.
    EXPECT_EQ(global("steam"), std::to_string(int64_t(session.host_steam_id + 2)));

    auto bare = test_addon_script("");
    bare->run(mm_string("server.getPlayers()"));
    EXPECT_EQ(test_addon_last_error(*bare), " 1: appdata uninitialized");
}

TEST_F(script_players, lookups_of_known_and_unknown_players)
{
    // Each lookup returns its value and then whether it was found. A miss still gives a usable
    // value: an empty name, the id -1, an identity matrix or a zero direction. Peer 33 is known
    // but has no character, so its id and look lookups miss as well.
    EXPECT_EQ(run("name, found = server.getPlayerName(31)\n"
                  "nobody, nobody_found = server.getPlayerName(7)\n"
                  "id, has = server.getPlayerCharacterID(31)\n"
                  "none, has_none = server.getPlayerCharacterID(33)\n"
                  "m, at = server.getPlayerPos(31)\n"
                  "pos = m[13] .. ' ' .. m[14] .. ' ' .. m[15] .. ' ' .. m[1]\n"
                  "um, unknown_at = server.getPlayerPos(65535)\n"
                  "upos = um[13] .. ' ' .. um[1]\n"
                  "x, y, z, looks = server.getPlayerLookDirection(33)\n"
                  "look = x .. ' ' .. y .. ' ' .. z"),
              "");
    EXPECT_EQ(global("name") + " " + global("found"), "Ada true");
    EXPECT_EQ(global("nobody") + "|" + global("nobody_found"), "|false");
    EXPECT_EQ(global("id") + " " + global("has"), "500 true");
    EXPECT_EQ(global("none") + " " + global("has_none"), "-1 false");
    EXPECT_EQ(global("pos") + " " + global("at"), "12.0 3.5 -40.0 1.0 true");
    EXPECT_EQ(global("upos") + " " + global("unknown_at"), "0.0 1.0 false");
    EXPECT_EQ(global("look") + " " + global("looks"), "0.0 0.0 0.0 false");
    EXPECT_EQ(run("server.getPlayerName()"), " 1: Wrong number of args");
}

TEST_F(script_players, look_directions_of_yaw_and_pitch)
{
    const float half_pi = 1.5707964f;
    // Yaw 0 looks along +z and a quarter turn along +x. Positive pitch looks down.
    expect_near(script_look_direction(0.0f, 0.0f), {0.0f, 0.0f, 1.0f});
    expect_near(script_look_direction(0.0f, half_pi), {0.0f, -1.0f, 0.0f}, 1e-6f);
    expect_near(script_look_direction(half_pi, 0.0f), {1.0f, 0.0f, 0.0f}, 1e-6f);
    // atan(1) is 45 degrees, and the minus sign raises the view: x and y both become 0.7071.
    expect_near(script_look_direction(half_pi, -std::atan(1.0f)), {0.70710677f, 0.70710677f, 0.0f}, 1e-6f);
}

TEST_F(script_players, the_look_direction_comes_from_the_players_live_character)
{
    character.instance = new dynamic_object_instance();
    character.instance->character = new c_scene_object_character();
    c_scene_object_character& live = *character.instance->character;
    struct facing
    {
        mm_vec3 vector;
        const char* seen;
    };
    // Level, turned both ways, raised, straight down; a facing of any length reads as its
    // direction.
    for (const facing& each : {facing{{0.0f, 0.0f, 1.0f}, "0.000 0.000 1.000"},
                               facing{{0.6f, 0.0f, 0.8f}, "0.600 0.000 0.800"},
                               facing{{-0.8f, 0.0f, -0.6f}, "-0.800 0.000 -0.600"},
                               facing{{0.0f, 1.2f, 1.6f}, "0.000 0.600 0.800"},
                               facing{{0.0f, -1.0f, 0.0f}, "0.000 -1.000 0.000"}})
    {
        // The fourth facing has length 2, so 1.2 and 1.6 read as 0.6 and 0.8.
        live.facing_vector = each.vector;
        // Three places, a vanishing part read as 0.
        EXPECT_EQ(run("local function r(v) return math.abs(v) < 5e-4 and 0 or v end\n"
                      "x, y, z, found = server.getPlayerLookDirection(31)\n"
                      "look = string.format('%.3f %.3f %.3f', r(x), r(y), r(z))"),
                  "");
        EXPECT_EQ(global("look") + " " + global("found"), std::string(each.seen) + " true");
    }
}

TEST_F(script_players, a_teleport_goes_to_every_player_and_says_whether_the_addressed_one_is_there)
{
    // Here 65535 does not stand for everyone as a target that is present: the call returns false,
    // yet its event is still sent.
    EXPECT_EQ(run("hit = server.setPlayerPos(31, matrix.translation(1, 2, 3))\n"
                  "miss = server.setPlayerPos(65535, matrix.translation(4, 5, 6))"),
              "");
    EXPECT_EQ(global("hit") + " " + global("miss"), "true false");
    // Every player gets both events, and the peer_id inside tells whom each one moves.
    for (c_network_peer* peer : session.players)
    {
        auto teleports = test_events_of_kind<c_server_to_client_event_teleport_player>(
            peer->current_update->events.events);
        ASSERT_EQ(teleports.size(), 2u);
        EXPECT_EQ(teleports[0]->peer_id, 31);
        expect_near(teleports[0]->position, {1.0, 2.0, 3.0});
        EXPECT_EQ(teleports[1]->peer_id, 65535);
    }
}

TEST_F(script_players, rights_and_removals_go_through_the_session_and_spare_the_host_and_admins)
{
    mm_network_api& network = session.application.network;
    // Peer 0 is the host. Peer 31 becomes an admin before the kick and the ban, so all four
    // removals leave the lists empty.
    EXPECT_EQ(run("server.kickPlayer(0)\nserver.banPlayer(0)\n"
                  "server.addAdmin(31)\nserver.kickPlayer(31)\nserver.banPlayer(31)"),
              "");
    EXPECT_TRUE(network.peers_to_drop.empty());
    EXPECT_TRUE(network.permissions.banned.empty());
    EXPECT_TRUE(network.find_peer(31)->is_admin);

    // Being authorised does not protect peer 33 from the ban. Peer 31 can be kicked only because
    // its admin right is taken away first.
    EXPECT_EQ(run("server.addAuth(33)\nserver.banPlayer(33)\nserver.removeAdmin(31)\nserver.kickPlayer(31)"), "");
    EXPECT_TRUE(network.find_peer(33)->is_authorised);
    EXPECT_FALSE(network.find_peer(31)->is_admin);
    // A ban also drops the player, so 33 from the ban comes before 31 from the kick. Only the ban
    // records a Steam id.
    ASSERT_EQ(network.peers_to_drop.size(), 2u);
    EXPECT_EQ(network.peers_to_drop.get(0), 33);
    EXPECT_EQ(network.peers_to_drop.get(1), 31);
    ASSERT_EQ(network.permissions.banned.size(), 1u);
    EXPECT_EQ(network.permissions.banned.get(0), session.host_steam_id + 2);
    EXPECT_FALSE(chat_of(0).empty());

    // Without the operators nothing happens.
    network.peers_to_drop.clear();
    script->api_context.operators = nullptr;
    EXPECT_EQ(run("server.kickPlayer(33)\nserver.save()"), "");
    EXPECT_TRUE(network.peers_to_drop.empty());
    EXPECT_TRUE(network.outgoing_requests.requests.empty());
}

TEST_F(script_players, save_only_says_this_is_no_dedicated_server)
{
    EXPECT_EQ(run("server.save()\nserver.save('evening')"), "");
    // The answer to a save leaves as an outgoing chat request, one for each call, with or without
    // a name.
    mm_queue_owned<c_client_to_server_request>& requests = session.application.network.outgoing_requests.requests;
    ASSERT_EQ(requests.size(), 2u);
    for (c_client_to_server_request* request : requests)
    {
        auto* chat = dynamic_cast<c_client_to_server_request_send_chat_message*>(request);
        ASSERT_NE(chat, nullptr);
        EXPECT_STREQ(chat->text.c_str(), "Attempted to ?save but this was not a dedicated server.");
    }
    EXPECT_EQ(run("server.save('a', 'b')"), " 1: Wrong number of args");
}

TEST_F(script_players, clock_developer_flag_and_seasonal_event)
{
    EXPECT_EQ(run("t = math.type(server.getTimeMillisec())\ndev = server.isDev(1, 2)"), "");
    EXPECT_EQ(global("t"), "integer");
    // Milliseconds of the process's clock, counted from its first use.
    EXPECT_EQ(run("before = server.getTimeMillisec()"), "");
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(run("after = server.getTimeMillisec()"), "");
    const int64_t before = std::stoll(global("before"));
    const int64_t after = std::stoll(global("after"));
    EXPECT_GE(before, 0);
    // The sleep lies between the two readings, so at least 20 ms must pass. The upper bound leaves
    // room for a slow machine but rejects a finer unit: 20 ms in microseconds would be 20000.
    EXPECT_GE(after - before, 20);
    EXPECT_LT(after - before, 10000);
    EXPECT_EQ(global("dev"), "false");
    const uint64_t local_id = steam_get_local_id();
    set_privileged_accounts({&local_id, 1});
    EXPECT_EQ(run("dev = server.isDev()"), "");
    // The list was given as a pointer to local_id, so it is emptied before that variable ends;
    // later tests also start without the right. The script has already stored its answer in dev.
    set_privileged_accounts({});
    EXPECT_EQ(global("dev"), "true");

    // The settings are shared by the whole process, so a copy is kept and put back at the end.
    const game_settings kept = game_settings_get();
    struct day
    {
        int month, day_of_month;
        const char* event;
    };
    // Months count from 0, so the cases are 1 and 2 November, 8 December and 1 July.
    for (const day& each : {day{10, 1, "1"}, day{10, 2, "0"}, day{11, 8, "2"}, day{6, 1, "0"}})
    {
        // Static, so the clock handed to reset can read it without a capture.
        static int64_t seconds = 0;
        std::tm date{};
        date.tm_year = 2026 - 1900;
        date.tm_mon = each.month;
        date.tm_mday = each.day_of_month;
        // Noon UTC falls on the same calendar day in time zones from -12 to +11 hours, so a
        // conversion to local time there does not shift the date.
        date.tm_hour = 12;
        seconds = int64_t(timegm(&date));
        game_settings_get().reset(true, [] { return seconds; });
        EXPECT_EQ(run("event = server.getSeasonalEvent()"), "");
        EXPECT_EQ(global("event"), each.event) << each.month + 1 << "/" << each.day_of_month;
    }
    game_settings_get() = kept;
}

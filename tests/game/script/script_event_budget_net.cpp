#include "support/kept_log.h"
#include "support/script_session_players.h"

#include "engine/net/events/server_to_client_events_map.h"
#include "engine/net/events/server_to_client_events_session.h"
#include "engine/platform/mm_platform_base.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using budget_bounds = c_playlist_script_event_budget;

uint32_t budget_now_ms = 5000;

// The events of a player's update that the flooding script sent: chat lines from "Flood"
// and removals of the map ids it uses, from 100000 on.
uint32_t budget_flood_events(mm_queue_owned<c_server_to_client_event>& events)
{
    uint32_t count = 0;
    for (auto* chat : test_events_of_kind<c_server_to_client_event_chat_message>(events))
        count += std::string(chat->sender.c_str()) == "Flood";
    const auto count_removals = [&](auto found) {
        for (auto* removal : found)
            count += removal->ui_id >= 100000;
    };
    count_removals(test_events_of_kind<c_server_to_client_event_remove_map_object>(events));
    count_removals(test_events_of_kind<c_server_to_client_event_remove_map_label>(events));
    count_removals(test_events_of_kind<c_server_to_client_event_remove_popup>(events));
    count_removals(test_events_of_kind<c_server_to_client_event_remove_map_line>(events));
    return count;
}

// The bytes of the packet a remote player's update of this tick would go out in.
uint32_t budget_packet_bytes(c_network_peer& peer)
{
    mm_byte_buffer packet;
    EXPECT_TRUE(peer.outgoing_batched.write_packet(packet)) << "peer " << peer.peer_id;
    return packet.size;
}

// What the built-in rescue mission sends every player when a rescue starts and ends.
const char* const budget_honest_source = "local id = server.getMapID()\n"
                                         "server.addMapObject(-1, id, 2, 1, 10, 20, 0, 0, 0, 7, 'Survivor adrift', "
                                         "250, 'Bring the survivor to the hospital on the pier')\n"
                                         "server.notify(-1, 'Rescue at sea', 'A survivor is adrift.', 0)\n"
                                         "server.notify(-1, 'Rescue complete', 'You earned $2000.', 4)\n"
                                         "server.removeMapID(-1, id)\n";

} // namespace

// Rows: what a looping script sends, and how many of its events each player's update keeps
// (host, first client, second client). A call's events for a player go whole or not at all.
TEST(script_event_budget, a_looping_script_fills_each_players_update_only_to_its_budget_and_other_addons_are_untouched)
{
    // A chat entry: its kind, then the text and the sender, each after a 16-bit length.
    constexpr uint32_t chat_entry_bytes = 4 + 2 + 1000 + 2 + 5;
    constexpr uint32_t chats_kept = budget_bounds::max_bytes_per_tick / chat_entry_bytes;
    constexpr uint32_t removals_kept = budget_bounds::max_events_per_tick;
    struct row
    {
        const char* loop;
        uint32_t kept[3];
        uint32_t dropped;
    } rows[] = {
        {"local text = string.rep('x', 1000) for i = 1, 20000 do server.announce('Flood', text) end",
         {chats_kept, chats_kept, chats_kept},
         3 * (20000 - chats_kept)},
        // Past the bound of one player the script still reaches the others.
        {"for i = 1, 5000 do server.removeMapObject(31, 100000 + i) end server.announce('Flood', 'to 33', 33)",
         {0, removals_kept, 1},
         5000 - removals_kept},
        // Four removals a call: 256 calls fill the bound exactly.
        {"for i = 1, 3000 do server.removeMapID(-1, 100000 + i) end",
         {removals_kept, removals_kept, removals_kept},
         3 * 4 * (3000 - removals_kept / 4)},
    };
    for (const row& r : rows)
    {
        test_script_session_players<> session;
        test_kept_log log;
        auto honest_before = session.start(budget_honest_source);
        auto flood = session.start("");
        flood->api_context.path.assign_c_string("data/missions/flood");
        flood->api_context.event_budget.dropped_log.clock = [] { return budget_now_ms; };
        flood->run(mm_string(r.loop));
        auto honest_after = session.start(budget_honest_source);
        ASSERT_EQ(flood->state, playlist_script_running) << r.loop;

        for (uint32_t i = 0; i < 3; ++i)
        {
            c_network_peer& player = *session.players[i];
            mm_queue_owned<c_server_to_client_event>& events = player.current_update->events.events;
            EXPECT_EQ(budget_flood_events(events), r.kept[i]) << r.loop << ", player " << player.peer_id;
            // Both honest addons' events, the one before the flood and the one after: a marker,
            // two notifications and four removals each.
            EXPECT_EQ(events.size(), r.kept[i] + 2 * 7) << r.loop << ", player " << player.peer_id;
            EXPECT_EQ(test_events_of_kind<c_server_to_client_event_add_map_object>(events).size(), 2u) << r.loop;
            EXPECT_EQ(test_events_of_kind<c_server_to_client_event_add_hud_notification>(events).size(), 4u)
                << r.loop;
            if (!player.is_local)
            {
                EXPECT_LE(budget_packet_bytes(player), budget_bounds::max_bytes_per_tick + 1024u) << r.loop;
            }
        }
        // At the next tick one line for the whole flood, naming the addon and counting what
        // it lost.
        EXPECT_TRUE(log.lines.empty()) << r.loop;
        flood->api_context.event_budget.renew(flood->api_context.path);
        ASSERT_EQ(log.lines.size(), 1u) << r.loop;
        EXPECT_EQ(log.lines[0], "addon data/missions/flood: " + std::to_string(r.dropped) +
                                    " events for the players dropped, past 1024 events or 256 KiB a player in a tick")
            << r.loop;
    }
}

// The budget is whole again at each tick of the script manager, and the line about what
// went comes once a second; closing the script tells the rest.
TEST(script_event_budget, each_tick_renews_the_budget_and_the_dropped_events_are_told_once_a_second)
{
    script_api_register_tables();
    test_script_session_players<> session;
    test_kept_log log;
    auto* addon = new c_playlist;
    addon->folder_path.assign_c_string("data/missions/flood");
    addon->file_store = 4;
    addon->script.script_text.assign_c_string(
        "function onTick() for i = 1, 2000 do server.removeMapObject(-1, 100000 + i) end end");
    session.scene->addon_library.playlists.push_back_owned(addon);
    c_playlist_script_manager& manager = session.scene->playlist_scripts;
    auto* instance = new c_playlist_script_instance;
    instance->path = addon->folder_path;
    manager.instances.push_back_owned(instance);
    mm_platform_base platform;
    session.operators.create_instance(&session.application, &platform, *instance, true, 0, mm_string());
    instance->host.api_context.event_budget.dropped_log.clock = [] { return budget_now_ms; };

    const auto tick = [&](uint32_t at_ms) {
        budget_now_ms = at_ms;
        session.open_updates();
        manager.tick(platform, session.application.network, session.operators);
        for (c_network_peer* player : session.players)
            EXPECT_EQ(budget_flood_events(player->current_update->events.events), budget_bounds::max_events_per_tick)
                << "player " << player->peer_id << " at " << at_ms;
    };
    const auto line = [](uint32_t dropped) {
        return "addon data/missions/flood: " + std::to_string(dropped) +
               " events for the players dropped, past 1024 events or 256 KiB a player in a tick";
    };
    const uint32_t a_tick = 3 * (2000 - budget_bounds::max_events_per_tick);
    tick(8000);
    EXPECT_TRUE(log.lines.empty());
    tick(8500);
    tick(9000);
    EXPECT_EQ(log.lines, std::vector<std::string>{line(a_tick)});
    tick(9500);
    EXPECT_EQ(log.lines, (std::vector<std::string>{line(a_tick), line(2 * a_tick)}));
    instance->host.close();
    EXPECT_EQ(log.lines, (std::vector<std::string>{line(a_tick), line(2 * a_tick), line(a_tick)}));
}

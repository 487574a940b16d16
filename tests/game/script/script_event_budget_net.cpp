#include "support/kept_log.h"
#include "support/script_session_players.h"

#include "engine/net/events/server_to_client_events_character.h"
#include "engine/net/events/server_to_client_events_environment.h"
#include "engine/net/events/server_to_client_events_inventory.h"
#include "engine/net/events/server_to_client_events_map.h"
#include "engine/net/events/server_to_client_events_session.h"
#include "engine/net/events/server_to_client_events_vehicle_component.h"
#include "engine/net/events/server_to_client_events_world.h"
#include "engine/platform/mm_platform_base.h"
#include "game/world/tiles/cells/c_pseudo_data_tile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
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

namespace
{

// A player's update as text: the events that carry world state and what they carry.
std::vector<std::string> budget_world_events(mm_queue_owned<c_server_to_client_event>& events)
{
    std::vector<std::string> text;
    for (c_server_to_client_event* event : events)
    {
        char line[160] = "";
        if (auto* e = dynamic_cast<c_server_to_client_event_set_currency*>(event))
            std::snprintf(line, sizeof line, "currency %d %d", e->money, e->research_points);
        else if (auto* e = dynamic_cast<c_server_to_client_event_update_workbench_inventory*>(event))
            std::snprintf(line, sizeof line, "store %d,%d %u %u %g %g", e->tile_cell.x, e->tile_cell.y, e->coal,
                          e->uranium, double(e->diesel), double(e->jet_fuel));
        else if (auto* e = dynamic_cast<c_server_to_client_event_kill_character*>(event))
            std::snprintf(line, sizeof line, "kill %u", e->character_id);
        else if (auto* e = dynamic_cast<c_server_to_client_event_recover_character*>(event))
            std::snprintf(line, sizeof line, "recover %u", e->character_id);
        else if (auto* e = dynamic_cast<c_server_to_client_event_set_character_data*>(event))
            std::snprintf(line, sizeof line, "data %u %g", e->character_id, double(e->hit_points));
        else if (dynamic_cast<c_server_to_client_event_clear_radiation*>(event) != nullptr)
            std::snprintf(line, sizeof line, "clear radiation");
        else if (auto* e = dynamic_cast<c_server_to_client_event_spawn_rogue_wave*>(event))
            std::snprintf(line, sizeof line, "wave %g %g", double(e->epicentre_x), double(e->magnitude));
        else if (dynamic_cast<c_server_to_client_event_spawn_meteor*>(event) != nullptr)
            std::snprintf(line, sizeof line, "meteor");
        else if (dynamic_cast<c_server_to_client_event_spawn_tornado*>(event) != nullptr)
            std::snprintf(line, sizeof line, "tornado");
        else if (auto* e = dynamic_cast<c_server_to_client_event_set_inventory_item*>(event))
            std::snprintf(line, sizeof line, "item %u %u %d %d", e->character_id, e->slot_index, e->item.uses,
                          int(e->item.is_active));
        else if (auto* e = dynamic_cast<c_server_to_client_event_set_vehicle_data*>(event))
            std::snprintf(line, sizeof line, "flag %u %u %d", e->vehicle_id, e->data_type, int(e->value));
        else if (auto* e = dynamic_cast<c_server_to_client_event_set_vehicle_tooltip*>(event))
            std::snprintf(line, sizeof line, "tooltip %u %s", e->vehicle_id, e->tooltip.c_str());
        else if (auto* e = dynamic_cast<c_server_to_client_event_set_fire_lit*>(event))
            std::snprintf(line, sizeof line, "fire %u %d", e->object_id, int(e->is_lit));
        else if (auto* e = dynamic_cast<c_server_to_client_event_spawn_volcanic_eruption*>(event))
            std::snprintf(line, sizeof line, "eruption %d %d", int32_t(e->volcano[0]), int32_t(e->volcano[1]));
        else
            continue;
        text.push_back(line);
    }
    return text;
}

std::vector<std::string> budget_repeated(const std::string& line, uint32_t count)
{
    return std::vector<std::string>(count, line);
}

// What the host's own world holds after the flood, as the events tell it.
std::string budget_host_store(const c_scene& scene, int32_t x)
{
    for (const tile_inventory& store : scene.tile_layout.workbench_inventories.records)
        if (store.cell.x == x && store.cell.y == 0)
        {
            char line[160];
            std::snprintf(line, sizeof line, "store %d,0 %u %u %g %g", x, store.coal, store.uranium,
                          double(store.diesel), double(store.jet_fuel));
            return line;
        }
    return "no store";
}

// The id of the object the flood spawned last.
std::string budget_newest_object(const c_scene& scene)
{
    const auto& records = scene.dynamic_objects.records;
    return records.size() == 0 ? "none" : std::to_string(records.get(records.size() - 1)->id);
}

} // namespace

// Rows: a loop over an addon call that changes the world, and what every player's update holds
// of it after one tick (the host's own player first, then the two clients). Calls that carry
// a state keep the addon's last of each key, at the place of the last, so a player ends where
// the host is; calls that make something new go under the budget, to every player alike.
TEST(script_event_budget, a_looping_world_call_leaves_each_player_one_event_a_key_or_what_the_budget_holds)
{
    using players_t = test_script_session_players<>;
    constexpr uint32_t bound = budget_bounds::max_events_per_tick;
    constexpr uint32_t room = budget_bounds::max_merged_per_tick;
    struct row
    {
        const char* loop;
        // Per player: what its update holds of the flood, given the host's world after it.
        std::function<std::vector<std::string>(players_t&, bool is_host)> holds;
        // What the script counts of its calls that succeeded, when it counts them.
        int64_t succeeded;
    } rows[] = {
        {"for i = 1, 100000 do server.setCurrency(i, 2 * i) end",
         [](players_t& s, bool is_host) {
             if (is_host)
                 return std::vector<std::string>{};
             EXPECT_EQ(s.scene->career.currency, 100000);
             EXPECT_EQ(s.scene->career.research_points, 200000);
             return std::vector<std::string>{"currency 100000 200000"};
         },
         -1},
        {"for i = 1, 60000 do server.setTileInventory(matrix.translation((i % 3) * 1000, 0, 0), i, i + 1, i, i) end",
         [](players_t& s, bool is_host) {
             if (is_host)
                 return std::vector<std::string>{};
             return std::vector<std::string>{budget_host_store(*s.scene, 1), budget_host_store(*s.scene, 2),
                                             budget_host_store(*s.scene, 0)};
         },
         -1},
        {"for i = 1, 100000 do server.killCharacter(i % 5) end",
         [](players_t&, bool) { return std::vector<std::string>{"kill 1", "kill 2", "kill 3", "kill 4", "kill 0"}; },
         -1},
        // A kill and a revival of one character keep their order: the last of each.
        {"for i = 1, 100000 do server.killCharacter(7) server.reviveCharacter(7) end server.killCharacter(7)",
         [](players_t&, bool) { return std::vector<std::string>{"recover 7", "kill 7"}; }, -1},
        {"for i = 1, 100000 do server.setCharacterData(8 + i % 2, i, true, false) end",
         [](players_t&, bool) { return std::vector<std::string>{"data 9 99999", "data 8 100000"}; }, -1},
        {"for i = 1, 100000 do server.clearRadiation() end",
         [](players_t&, bool) { return std::vector<std::string>{"clear radiation"}; }, -1},
        {"for i = 1, 30000 do server.spawnTsunami(matrix.translation(i, 0, 0), i / 30000) end",
         [](players_t& s, bool) {
             EXPECT_EQ(s.scene->ocean.rogue_wave_origin_x, 30000.0f);
             return std::vector<std::string>{"wave 30000 1"};
         },
         -1},
        // Distinct keys past the table's room go under the budget.
        {"for i = 1, 5000 do server.killCharacter(1000 + i) end",
         [](players_t&, bool) {
             std::vector<std::string> kills;
             for (uint32_t i = 1; i <= room + bound; ++i)
                 kills.push_back("kill " + std::to_string(1000 + i));
             return kills;
         },
         -1},
        {"for i = 1, 100000 do if server.spawnMeteor(matrix.translation(0, 0, 0), 0.5, false) then ok = ok + 1 end end",
         [](players_t&, bool) { return budget_repeated("meteor", bound); }, bound},
        // A shower is a main meteor and ten followers, all or none.
        {"for i = 1, 1000 do if server.spawnMeteorShower(matrix.translation(0, 0, 0), 1, false) then ok = ok + 1 end "
         "end",
         [](players_t&, bool) { return budget_repeated("meteor", bound / 11 * 11); }, bound / 11},
        {"for i = 1, 100000 do if server.spawnTornado(matrix.translation(0, 0, 0)) then ok = ok + 1 end end",
         [](players_t&, bool) { return budget_repeated("tornado", bound); }, bound},
        // Two slots of one character, alternating: the last of each, in the order of the last.
        {"local c = server.spawnCharacter(matrix.identity())\n"
         "for i = 1, 5000 do server.setCharacterItem(c, 2 + i % 2, 0, i % 4 == 3, i) end",
         [](players_t& s, bool) {
             const std::string c = budget_newest_object(*s.scene);
             return std::vector<std::string>{"item " + c + " 3 4999 1", "item " + c + " 2 5000 0"};
         },
         -1},
        {"for i = 1, 5000 do server.setVehicleEditable(5, i % 2 == 0) server.setVehicleInvulnerable(5, i % 3 == 0) "
         "server.setVehicleShowOnMap(6, true) end",
         [](players_t&, bool) { return std::vector<std::string>{"flag 5 0 1", "flag 5 2 0", "flag 6 1 1"}; }, -1},
        {"for i = 1, 5000 do server.setVehicleTooltip(5 + i % 2, 'tip ' .. i) end",
         [](players_t&, bool) { return std::vector<std::string>{"tooltip 6 tip 4999", "tooltip 5 tip 5000"}; },
         -1},
        {"local f = server.spawnFire(matrix.identity(), 1, 0.7, false, false, 0, 5)\n"
         "for i = 1, 5000 do server.setFireData(f, i % 2 == 0, false) end",
         [](players_t& s, bool) {
             return std::vector<std::string>{
                 "fire " + budget_newest_object(*s.scene) + " 1"};
         },
         -1},
        // Only the remote players are told: the host's own shares the host's volcanoes.
        {"for i = 1, 5000 do if server.spawnVolcano(matrix.translation(3000, 0, -1000)) then ok = ok + 1 end end",
         [](players_t&, bool is_host) {
             return is_host ? std::vector<std::string>{} : std::vector<std::string>{"eruption 3 -2"};
         },
         5000},
    };
    for (const row& r : rows)
    {
        SCOPED_TRACE(r.loop);
        players_t session;
        test_kept_log log;
        // A volcano on a live tile for the rows that make it erupt.
        volcano_state& volcano = *session.scene->volcanoes.states.emplace_back();
        volcano.tile_pos = {3, -2};
        volcano.position = {3500.0, 120.0, -1500.0};
        session.scene->tile_layout.create_cell(3, -2)->state = tile_live;
        auto flood = session.start("ok = 0");
        flood->run(mm_string(r.loop));
        ASSERT_EQ(flood->state, playlist_script_running);
        for (c_network_peer* player : session.players)
        {
            mm_queue_owned<c_server_to_client_event>& events = player->current_update->events.events;
            EXPECT_EQ(budget_world_events(events), r.holds(session, player->is_local)) << "player " << player->peer_id;
            EXPECT_LE(events.size(), room + bound) << "player " << player->peer_id;
        }
        if (r.succeeded >= 0)
        {
            EXPECT_EQ(test_addon_global(*flood, "ok"), std::to_string(r.succeeded));
        }
    }
}

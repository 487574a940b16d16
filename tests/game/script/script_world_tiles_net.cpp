/*
 * Calls the server functions for tiles, money, paths and HTTP from Lua in a session with a host
 * and remote players. A call is checked in up to three places: the globals it leaves in the
 * script, the state of the scene, and the events queued for each peer. Path searches and HTTP
 * requests end in an operators class that records them, so no network or path graph is involved.
 */
#include "support/script_session_players.h"

#include "engine/net/events/server_to_client_events_inventory.h"
#include "engine/net/events/server_to_client_events_map.h"
#include "game/services/game_rules/game_settings.h"
#include "game/world/tiles/cells/c_pseudo_data_tile.h"
#include "game/world/tiles/cells/tile_registration_records.h"
#include "game/world/tiles/paths/world_pathfind_ocean.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Operators whose HTTP requests and path searches are written down as the script manager
// and the path graph would receive them.
class request_recording_operators : public c_script_operators
{
public:
    std::vector<std::pair<uint32_t, std::string>> requests;
    // Both lists grow by one entry per search, so the same index in each belongs to the same call.
    std::vector<std::vector<std::string>> required, avoided;

    void http_get(uint32_t port, const mm_string& request) override { requests.emplace_back(port, request.c_str()); }
    void pathfind(float start_x, float start_z, float end_x, float end_z, mm_queue<world_path_waypoint>& waypoints,
                  const mm_queue<mm_string>& required_tags, const mm_queue<mm_string>& avoided_tags) override
    {
        required.push_back(texts(required_tags));
        avoided.push_back(texts(avoided_tags));
        // The answer is just the start and the end, which gives the script a route of exactly two
        // points to read back.
        waypoints.push_back({start_x, start_z});
        waypoints.push_back({end_x, end_z});
    }

    static std::vector<std::string> texts(const mm_queue<mm_string>& list)
    {
        std::vector<std::string> out;
        for (const mm_string& each : list)
            out.push_back(each.c_str());
        return out;
    }
};

class script_world_tiles : public testing::Test
{
protected:
    test_script_session_players<request_recording_operators> session;
    // Declared after the session that starts it, so it is also destroyed before the session.
    std::unique_ptr<c_playlist_lua_script> script = session.start("");

    // Clears the log first, so the returned text is the error of this chunk alone, or empty. The
    // Lua state stays the same between calls, so globals set by an earlier chunk remain.
    std::string run(const std::string& source)
    {
        script->error_log.clear();
        script->run(mm_string(source.c_str()));
        return test_addon_last_error(*script);
    }
    std::string global(const char* name) { return test_addon_global(*script, name); }
};

} // namespace

TEST_F(script_world_tiles, tile_stores_by_the_nearest_cell_with_fuel_in_tens)
{
    // Cells are 1000 wide and centred on multiples of 1000. The position (1499, -500) falls in
    // cell (1, 0), the same one as (1000, 0), while x = 1500 already belongs to cell 2.
    EXPECT_EQ(run("server.setTileInventory(matrix.translation(1499, 0, -500), 7, 3, 100, 55)\n"
                  "c, u, d, j = server.getTileInventory(matrix.translation(1000, 0, 0))\n"
                  "near = c .. ' ' .. u .. ' ' .. d .. ' ' .. j .. ' ' .. math.type(c)\n"
                  "c2, u2, d2, j2 = server.getTileInventory(matrix.translation(1500, 0, 0))\n"
                  "far = c2 .. ' ' .. u2 .. ' ' .. d2 .. ' ' .. j2"),
              "");
    EXPECT_EQ(global("near"), "7 3 100.0 55.0 integer");
    // Cell (2, 0) is new: the starting stock.
    EXPECT_EQ(global("far"), "100 0 5000.0 2000.0");
    // The store keeps the two fuels in tens: the script's 100 is held as 10.0 and its 55 as 5.5,
    // and reading multiplies them back. Had the script written to another cell, get_or_create
    // would return a fresh stock here and the checks would fail.
    const tile_inventory& stored = session.scene->tile_layout.workbench_inventories.get_or_create(1, 0);
    EXPECT_EQ(stored.diesel, 10.0f);
    EXPECT_FLOAT_EQ(stored.jet_fuel, 5.5f);

    // The remote players hear of it; the host's own player shares the host's store.
    EXPECT_TRUE(test_events_of_kind<c_server_to_client_event_update_workbench_inventory>(session.events_of(0)).empty());
    for (uint16_t peer_id : {uint16_t(31), uint16_t(33)})
    {
        auto updates =
            test_events_of_kind<c_server_to_client_event_update_workbench_inventory>(session.events_of(peer_id));
        // One event for the one write: neither of the reads sends anything, not even the one that
        // met a new cell.
        ASSERT_EQ(updates.size(), 1u);
        EXPECT_EQ(updates[0]->tile_cell.x, 1);
        EXPECT_EQ(updates[0]->tile_cell.y, 0);
        EXPECT_EQ(updates[0]->coal, 7u);
        EXPECT_EQ(updates[0]->diesel, 10.0f);
    }
}

TEST_F(script_world_tiles, money_and_research_points_reach_the_remote_players)
{
    session.scene->career.currency = 10;
    session.scene->career.research_points = 77;
    // Without a second argument the research points stay at 77, yet the event still carries both
    // numbers.
    EXPECT_EQ(run("server.setCurrency(2500)\nmoney = server.getCurrency()\npoints = server.getResearchPoints()"), "");
    EXPECT_EQ(global("money") + " " + global("points"), "2500 77");
    EXPECT_TRUE(test_events_of_kind<c_server_to_client_event_set_currency>(session.events_of(0)).empty());
    auto sent = test_events_of_kind<c_server_to_client_event_set_currency>(session.events_of(31));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->money, 2500);
    EXPECT_EQ(sent[0]->research_points, 77);

    // An amount with a fraction is not cut to 100 but stored as 0. The second argument replaces
    // the research points.
    EXPECT_EQ(run("server.setCurrency(100.5, 12)"), "");
    EXPECT_EQ(session.scene->career.currency, 0);
    EXPECT_EQ(session.scene->career.research_points, 12);
    EXPECT_EQ(run("server.setCurrency()"), " 1: Wrong number of args");

    // Without application data nothing changes.
    script->api_context.application_data = nullptr;
    EXPECT_EQ(run("server.setCurrency(5, 5)"), "");
    EXPECT_EQ(session.scene->career.currency, 0);
}

TEST_F(script_world_tiles, tile_lookups_with_and_without_the_start_island)
{
    // With no tile in the world the lookup still returns a table, an empty one, and says false in
    // its second result. The start tile falls back to the position (0, 8, 0).
    EXPECT_EQ(run("t, found = server.getTile(matrix.translation(5000, 0, 5000))\n"
                  "empty = next(t) == nil\n"
                  "s = server.getStartTile()\n"
                  "start = s.name .. ' ' .. s.x .. ' ' .. s.y .. ' ' .. s.z\n"
                  "m, has = server.getTileTransform(matrix.translation(0, 0, 0), 'data/tiles/island12.xml')"),
              "");
    EXPECT_EQ(global("found") + " " + global("empty"), "false true");
    EXPECT_EQ(global("start"), "data/tiles/island12.xml 0.0 8.0 0.0");
    EXPECT_EQ(global("has"), "false");

    // The settings are shared by the whole process. The copy is put back as soon as the script has
    // run, and nothing between the two asserts, so later tests see the old values.
    const game_settings kept = game_settings_get();
    game_settings_get_game_mode_settings().base_island.assign_c_string("data/tiles/harbour_3.xml");
    // Cell (-2, 3) is centred on x -2000, z 3000. The query at (-2400, 2600) is off centre but
    // still nearest to it.
    c_pseudo_data_tile* tile = session.scene->tile_layout.create_cell(-2, 3);
    tile->tile_file_name.assign_c_string("data/tiles/harbour_3.xml");
    tile->purchase_cost = 40000;
    tile->purchased = true;
    tile->sea_floor_height = -30.0f;
    // A marker of another kind comes first, so the start position has to be found by kind and not
    // by place in the list.
    tile_map_marker& other = *tile->map_markers.emplace_back();
    other.kind = 2;
    tile_map_marker& start = *tile->map_markers.emplace_back();
    start.kind = 6;
    math_mat4_f64_translation(start.transform) = {-2010.0, 4.0, 3020.0};

    // m[13] and m[15] are the x and z of the translation, counted from 1. The tile is about 3606
    // away from the origin, so the search without a range finds it and the one limited to 1000
    // does not.
    EXPECT_EQ(run("t, found = server.getTile(matrix.translation(-2400, 0, 2600))\n"
                  "tile = t.name .. ' ' .. t.sea_floor .. ' ' .. t.cost .. ' ' .. tostring(t.purchased)\n"
                  "s = server.getStartIsland()\n"
                  "start = s.name .. ' ' .. s.x .. ' ' .. s.y .. ' ' .. s.z\n"
                  "m, has = server.getTileTransform(matrix.translation(0, 0, 0), 'data/tiles/harbour_3.xml')\n"
                  "at = m[13] .. ' ' .. m[15]\n"
                  "m2, near = server.getTileTransform(matrix.translation(0, 0, 0), 'data/tiles/harbour_3.xml', 1000)"),
              "");
    game_settings_get() = kept;
    EXPECT_EQ(global("found"), "true");
    EXPECT_EQ(global("tile"), "data/tiles/harbour_3.xml -30.0 40000.0 true");
    EXPECT_EQ(global("start"), "data/tiles/harbour_3.xml -2010.0 4.0 3020.0");
    EXPECT_EQ(global("has") + " " + global("at"), "true -2000.0 3000.0");
    EXPECT_EQ(global("near"), "false");

    // Without operators the call ends in a script error and does not reach the scene.
    script->api_context.operators = nullptr;
    EXPECT_EQ(run("server.getStartTile()"), " 1: Scene was not initialized");
}

TEST_F(script_world_tiles, an_empty_cell_of_the_ocean_lies_within_the_range)
{
    // Which cell is chosen is left open, so only the distance in the x-z plane is checked against
    // the two limits.
    EXPECT_EQ(run("m, found = server.getOceanTransform(matrix.translation(0, 0, 0), 2000, 5000)\n"
                  "d = math.sqrt(m[13] ^ 2 + m[15] ^ 2)"),
              "");
    EXPECT_EQ(global("found"), "true");
    const double distance = std::stod(global("d"));
    EXPECT_GE(distance, 2000.0);
    EXPECT_LE(distance, 5000.0);
}

TEST_F(script_world_tiles, path_searches_split_their_tags_at_every_comma)
{
    // Empty parts are kept: 'a,,b' gives three tags with an empty one in the middle, and '' gives
    // one empty tag, not an empty list. The ocean search asks for "ocean_path" and passes no
    // avoided tags at all.
    EXPECT_EQ(run("route = server.pathfind(matrix.translation(1, 0, 2), matrix.translation(3, 0, 4), 'a,,b', '')\n"
                  "ocean = server.pathfindOcean(matrix.translation(0, 0, 0), matrix.translation(9, 0, 9))\n"
                  "last = #route .. ' ' .. route[2].x .. ' ' .. route[2].z"),
              "");
    ASSERT_EQ(session.operators.required.size(), 2u);
    EXPECT_EQ(session.operators.required[0], (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(session.operators.avoided[0], (std::vector<std::string>{""}));
    EXPECT_EQ(session.operators.required[1], (std::vector<std::string>{"ocean_path"}));
    EXPECT_TRUE(session.operators.avoided[1].empty());
    EXPECT_EQ(global("last"), "2 3.0 4.0");
}

TEST_F(script_world_tiles, http_requests_are_handed_on_in_call_order_with_bad_ports_as_zero)
{
    const std::string long_path = "/" + std::string(9 * 1024, 'a');
    // A port with a fraction is cut, 8081.7 to 8081. One above 65535 or below zero is handed on as
    // 0 and the request is not dropped. The last path has 9217 characters and must arrive whole.
    EXPECT_EQ(run("server.httpGet(8080, '/first')\n"
                  "server.httpGet(8081.7, '/second?x=1')\n"
                  "server.httpGet(70000, '/port')\n"
                  "server.httpGet(-3, '/negative')\n"
                  "server.httpGet(80, '" + long_path + "')\n"
                  "done = true"),
              "");
    EXPECT_EQ(global("done"), "true");
    const std::vector<std::pair<uint32_t, std::string>> expected = {
        {8080, "/first"}, {8081, "/second?x=1"}, {0, "/port"}, {0, "/negative"}, {80, long_path}};
    EXPECT_EQ(session.operators.requests, expected);
    EXPECT_EQ(run("server.httpGet(80)"), " 1: Wrong number of args");
}

/*
 * Answers script calls about tiles, sea routes, team money and local web requests. Places come in
 * as matrices, of which only the translation is used, and go out as a matrix with a found flag.
 * The functions fall into two groups when there is no world: those going through
 * required_operators raise a Lua error, while the others answer with zeros, an empty route or
 * nothing. Both route functions share one helper that runs the search and builds the Lua table.
 * Setting money also sends the new values to the players.
 */
#include "engine/foundation/lua/mm_lua_api.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/net/transport/mm_network_api.h"
#include "game/script/script_api_addressing.h"
#include "game/script/script_api_frame.h"
#include "game/script/script_api_tables.h"
#include "game/world/addons/c_playlist_lua_script.h"
#include "game/world/addons/c_script_operators_base.h"
#include "game/world/tiles/cells/c_pseudo_data_tile.h"
#include "game/world/tiles/paths/world_pathfind_ocean.h"

#include <cstdint>

// The "server" functions about places in the tiled world, the tiles' stores, paths over the
// sea, money and research points, and requests to programs on this machine.

namespace
{

// Used when a script leaves out the third argument of getTileTransform.
constexpr float default_tile_search_radius = 50000.0f;
constexpr uint32_t highest_port = 65535;

// May return null, so callers either test the result or go through required_operators.
c_script_operators_base* operators_of(lua_State* state)
{
    c_playlist_script_api_context* context = script_api_context(state);
    return context != nullptr ? context->operators : nullptr;
}

// The operators for the functions that cannot answer without a world.
c_script_operators_base* required_operators(lua_State* state)
{
    c_script_operators_base* operators = operators_of(state);
    // Callers use the result without a test, which relies on this raise not returning.
    if (operators == nullptr)
        lua_api_raise_error(state, "Scene was not initialized");
    return operators;
}

// Rotation and scale in the script's matrix have no effect; only its translation is kept.
mm_vec3_f64 read_position(lua_State* state, int index)
{
    mm_mat4_f64 transform;
    lua_api_read_matrix(transform, state, index);
    return math_mat4_f64_translation(transform);
}

// Pushes the matrix and then the flag. If nothing was found the matrix keeps its default value and
// the position in at is ignored.
int push_found(lua_State* state, bool found, const mm_vec3_f64& at)
{
    mm_mat4_f64 result;
    if (found)
        math_mat4_f64_translation(result) = at;
    lua_api_push_matrix(state, result);
    lua_pushboolean(state, found);
    return 2;
}

int get_ocean_transform(lua_State* state)
{
    script_api_require_count(state, 3);
    const mm_vec3_f64 position = read_position(state, 1);
    c_script_operators_base* operators = required_operators(state);
    // Arguments 2 and 3 are the nearest and farthest distance for the search.
    const float min_range = float(script_api_read_number(state, 2));
    const float max_range = float(script_api_read_number(state, 3));
    mm_vec3_f64 found;
    const bool ok = operators->get_ocean_transform(position, min_range, max_range, found);
    return push_found(state, ok, found);
}

int get_tile_transform(lua_State* state)
{
    const int count = lua_gettop(state);
    if (count != 2 && count != 3)
        script_api_wrong_count(state);
    const mm_vec3_f64 position = read_position(state, 1);
    c_script_operators_base* operators = required_operators(state);
    // The name is argument 2 and the radius 3, so leaving the radius out does not shift the name.
    const float radius = count == 3 ? float(script_api_read_number(state, 3)) : default_tile_search_radius;
    mm_vec3_f64 found;
    bool ok = false;
    {
        // The inner block destroys the name before the results are pushed.
        const mm_string name = script_api_read_string(state, 2);
        ok = operators->get_tile_transform(position, name, found, radius);
    }
    return push_found(state, ok, found);
}

int get_tile(lua_State* state)
{
    script_api_require_count(state, 1);
    const mm_vec3_f64 position = read_position(state, 1);
    const c_pseudo_data_tile* tile = required_operators(state)->get_tile(position);
    // Created even without a tile, so scripts always get a table first; it is then empty and the
    // second result is false.
    lua_newtable(state);
    if (tile != nullptr)
    {
        lua_pushstring(state, tile->tile_file_name.c_str());
        // The value just pushed is on top and the table lies below it at -2. lua_setfield pops the
        // value, which leaves the table on top for the next field.
        lua_setfield(state, -2, "name");
        lua_pushnumber(state, lua_Number(tile->sea_floor_height));
        lua_setfield(state, -2, "sea_floor");
        lua_pushnumber(state, lua_Number(tile->purchase_cost));
        lua_setfield(state, -2, "cost");
        lua_pushboolean(state, tile->purchased);
        lua_setfield(state, -2, "purchased");
    }
    lua_pushboolean(state, tile != nullptr);
    return 2;
}

int get_start_tile(lua_State* state)
{
    script_api_require_count(state, 0);
    mm_vec3_f64 position;
    // The operators get the Lua state and must push the one value returned below. The position
    // they fill in is not used here.
    required_operators(state)->get_start_tile(position, state);
    return 1;
}

int get_tile_inventory(lua_State* state)
{
    script_api_require_count(state, 1);
    const mm_vec3_f64 position = read_position(state, 1);
    // These zeros are what the script gets when there is no world.
    uint32_t coal = 0, uranium = 0;
    float diesel = 0.0f, jet_fuel = 0.0f;
    if (c_script_operators_base* operators = operators_of(state))
        operators->get_tile_inventory(position, coal, uranium, diesel, jet_fuel);
    // The two solid stores go out as integers and the two fuels as floating-point numbers, in the
    // same order set_tile_inventory takes them.
    lua_pushinteger(state, lua_Integer(coal));
    lua_pushinteger(state, lua_Integer(uranium));
    lua_pushnumber(state, lua_Number(diesel));
    lua_pushnumber(state, lua_Number(jet_fuel));
    return 4;
}

int set_tile_inventory(lua_State* state)
{
    script_api_require_count(state, 5);
    const mm_vec3_f64 position = read_position(state, 1);
    // Going through uint64_t keeps the low 32 bits, so -1 is stored as 4294967295 and not as zero.
    const uint32_t coal = uint32_t(uint64_t(script_api_read_integer(state, 2)));
    const uint32_t uranium = uint32_t(uint64_t(script_api_read_integer(state, 3)));
    const float diesel = float(script_api_read_number(state, 4));
    const float jet_fuel = float(script_api_read_number(state, 5));
    if (c_script_operators_base* operators = operators_of(state))
        operators->set_tile_inventory(position, coal, uranium, diesel, jet_fuel, state);
    return 0;
}

// The route as the scripts read it: {x = , z = } entries from 1 on.
void find_path(lua_State* state, const mm_queue<mm_string>& required, const mm_queue<mm_string>& avoided,
               const mm_vec3_f64& from, const mm_vec3_f64& to)
{
    // Stays empty without a world, and the script then gets an empty table instead of nil.
    mm_queue<world_path_waypoint> waypoints;
    // The search runs in the horizontal plane: x and z are narrowed to float and the height of
    // both ends is dropped.
    if (c_script_operators_base* operators = operators_of(state))
        operators->pathfind(float(from.x), float(from.z), float(to.x), float(to.z), waypoints, required, avoided);
    // The size is only a hint that saves regrowing the table.
    lua_createtable(state, int(waypoints.size()), 0);
    lua_Integer index = 0;
    for (const world_path_waypoint& point : waypoints)
    {
        lua_createtable(state, 0, 2);
        lua_pushnumber(state, lua_Number(point.x));
        lua_setfield(state, -2, "x");
        lua_pushnumber(state, lua_Number(point.z));
        lua_setfield(state, -2, "z");
        // Raised before use, so the first waypoint lands at 1, where Lua sequences begin.
        // lua_rawseti pops the entry and leaves the route table on top, ready to be the result.
        lua_rawseti(state, -2, ++index);
    }
}

// A fixed form of pathfind: the tag "ocean_path" is required and no tag is avoided.
int pathfind_ocean(lua_State* state)
{
    script_api_require_count(state, 2);
    const mm_vec3_f64 from = read_position(state, 1);
    const mm_vec3_f64 to = read_position(state, 2);
    {
        mm_queue<mm_string> required;
        required.emplace_back()->assign_c_string("ocean_path");
        const mm_queue<mm_string> avoided;
        find_path(state, required, avoided, from, to);
    }
    return 1;
}

int pathfind(lua_State* state)
{
    script_api_require_count(state, 4);
    const mm_vec3_f64 from = read_position(state, 1);
    const mm_vec3_f64 to = read_position(state, 2);
    {
        mm_queue<mm_string> required, avoided;
        // Argument 3 lists the tags a route needs and argument 4 those it must keep away from,
        // each as one comma-separated text.
        script_api_read_string(state, 3).split(",", required);
        script_api_read_string(state, 4).split(",", avoided);
        find_path(state, required, avoided, from, to);
    }
    return 1;
}

// Takes the money and, if given, the research points; with one argument the points stay as they
// are.
int set_currency(lua_State* state)
{
    const int count = lua_gettop(state);
    if (count != 1 && count != 2)
        script_api_wrong_count(state);
    c_script_operators_base* operators = operators_of(state);
    mm_network_api* session = script_api_session(state);
    // Checked before anything is set, so the values never change without a session to tell the
    // players through.
    if (operators == nullptr || session == nullptr)
        return 0;
    operators->set_currency(int32_t(script_api_read_integer(state, 1)));
    if (count == 2)
        operators->set_research_points(int32_t(script_api_read_integer(state, 2)));
    // Both values are read back because the event carries them together. With one argument the
    // current research points must still be sent, and the players get what the operators now hold
    // instead of the raw arguments.
    const int32_t money = operators->get_currency();
    const int32_t research_points = operators->get_research_points();
    // The host's own player reads the host's values; the others keep the last.
    script_api_deliver_merged(state, true, 0, [&](c_server_to_client_event_list& events) {
        events.push_set_currency(money, research_points);
    });
    return 0;
}

int get_currency(lua_State* state)
{
    script_api_require_count(state, 0);
    c_script_operators_base* operators = operators_of(state);
    // Without a world the answer is 0, which a script cannot tell from an empty account.
    lua_pushinteger(state, lua_Integer(operators != nullptr ? operators->get_currency() : 0));
    return 1;
}

int get_research_points(lua_State* state)
{
    script_api_require_count(state, 0);
    c_script_operators_base* operators = operators_of(state);
    lua_pushinteger(state, lua_Integer(operators != nullptr ? operators->get_research_points() : 0));
    return 1;
}

// Returns nothing; the call only passes port and request text on to the operators.
int http_get(lua_State* state)
{
    script_api_require_count(state, 2);
    c_script_operators_base* operators = operators_of(state);
    if (operators == nullptr)
        return 0;
    // A port out of range reaches the request as 0, which it refuses without connecting.
    uint32_t port = script_api_number_to_count(script_api_read_number(state, 1));
    // 65535 passes unchanged, while 70000 becomes 0. The limit is tested at full 32-bit width,
    // before a narrower type could wrap it into a valid port.
    if (port > highest_port)
        port = 0;
    operators->http_get(port, script_api_read_string(state, 2));
    return 0;
}

} // namespace

// getStartIsland and getStartTile share one function. The null pair ends the table and must stay
// last.
const luaL_Reg script_api_server_world_tiles_functions[] = {
    {"getOceanTransform", get_ocean_transform},
    {"getTileTransform", get_tile_transform},
    {"getTile", get_tile},
    {"getStartIsland", get_start_tile},
    {"getStartTile", get_start_tile},
    {"getTileInventory", get_tile_inventory},
    {"setTileInventory", set_tile_inventory},
    {"pathfindOcean", pathfind_ocean},
    {"pathfind", pathfind},
    {"setCurrency", set_currency},
    {"getCurrency", get_currency},
    {"getResearchPoints", get_research_points},
    {"httpGet", http_get},
    {nullptr, nullptr},
};

/*
 * Answers script questions about zones: which exist, and whether a position lies in a zone or in a
 * box given by the script. Each function fetches the operators and tests them for null, so without
 * a world the scripts get nil or false instead of an error.
 */
#include "game/script/script_api_tables.h"

#include "engine/foundation/lua/mm_lua_api.h"
#include "game/script/script_api_frame.h"
#include "game/world/addons/c_script_operators_base.h"

namespace
{

// Nothing: every zone; a text (or number): the zones carrying each of its comma-separated
// tags; a function: the zones it answers true for. Nil for any other argument.
int server_get_zones(lua_State* state)
{
    const int count = lua_gettop(state);
    if (count > 1)
        script_api_wrong_count(state);
    c_script_operators_base* operators = script_api_operators(state);
    // An explicit nil counts as one argument of type LUA_TNIL, so getZones(nil) ends in the last
    // branch and gives nil, while getZones() lists every zone. The operators must push exactly one
    // value in each branch; the filtering one is passed no index and has to find the function at
    // stack position 1.
    const int type = count == 0 ? LUA_TNONE : lua_type(state, 1);
    if (operators == nullptr)
        lua_pushnil(state);
    else if (type == LUA_TNONE)
        operators->get_zones(state);
    else if (type == LUA_TSTRING || type == LUA_TNUMBER)
        operators->get_zones_with_tags(state, script_api_read_string(state, 1));
    else if (type == LUA_TFUNCTION)
        operators->get_zones_filtered(state);
    else
        lua_pushnil(state);
    return 1;
}

// The arguments are the position, the area's matrix and its three sizes along x, y and z.
int server_is_in_transform_area(lua_State* state)
{
    script_api_require_count(state, 5);
    mm_mat4_f64 position;
    mm_mat4_f64 area;
    lua_api_read_matrix(position, state, 1);
    lua_api_read_matrix(area, state, 2);
    const float size_x = float(script_api_read_number(state, 3));
    const float size_y = float(script_api_read_number(state, 4));
    const float size_z = float(script_api_read_number(state, 5));
    c_script_operators_base* operators = script_api_operators(state);
    const bool inside =
        operators != nullptr && operators->is_in_transform_area(position, area, size_x, size_y, size_z);
    lua_pushboolean(state, inside ? 1 : 0);
    return 1;
}

int server_is_in_zone(lua_State* state)
{
    script_api_require_count(state, 2);
    mm_mat4_f64 position;
    lua_api_read_matrix(position, state, 1);
    bool inside = false;
    bool found = false;
    // The return value says whether the zone exists and inside whether the position is in it, so
    // scripts can tell an unknown zone (false, false) from a miss (false, true).
    if (c_script_operators_base* operators = script_api_operators(state))
        found = operators->is_in_zone(script_api_read_string(state, 2), math_mat4_f64_translation(position), inside);
    lua_pushboolean(state, inside ? 1 : 0);
    lua_pushboolean(state, found ? 1 : 0);
    return 2;
}

} // namespace

const luaL_Reg script_api_server_zones_functions[] = {
    {"getZones", server_get_zones},
    {"isInTransformArea", server_is_in_transform_area},
    {"isInZone", server_is_in_zone},
    {nullptr, nullptr},
};

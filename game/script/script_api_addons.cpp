/*
 * Binds the Lua functions for addons, their locations and components, and the ocean floor and tile
 * queries to the scene's operators. Each binding checks its argument count, fetches the operators
 * through the calling state's context, forwards the arguments and returns how many values on top
 * of the stack are its results. Some operators push their result themselves while others return a
 * value that is pushed here, so the returned count has to match both sides. Without operators most
 * bindings return nothing, while a few raise an error or answer as for a failure.
 */
#include "game/script/script_api_tables.h"

#include "engine/foundation/lua/mm_lua_api.h"
#include "game/script/script_api_frame.h"
#include "game/world/addons/c_playlist_lua_script.h"
#include "game/world/addons/c_script_operators_base.h"

namespace
{

// Reads a number and leaves the narrowing to script_api_number_to_u32, whereas
// server_spawn_addon_component reads integers and casts them.
uint32_t read_index(lua_State* state, int index)
{
    return script_api_number_to_u32(script_api_read_number(state, index));
}

// Matrix, addon index, location index: the location's world transform and true, or the
// identity and false.
int server_spawn_addon_location(lua_State* state)
{
    script_api_require_count(state, 3);
    mm_mat4_f64 transform;
    lua_api_read_matrix(transform, state, 1);
    const uint32_t addon_index = read_index(state, 2);
    const uint32_t location_index = read_index(state, 3);
    mm_mat4_f64 placed;
    bool spawned = false;
    // Without operators the flag stays false, so the script gets the same answer as for a failed
    // spawn.
    if (c_script_operators_base* operators = script_api_operators(state))
        spawned = operators->spawn_addon_location(addon_index, location_index, transform, placed);
    // The matrix goes first because results reach the script in push order. What the operators
    // left in placed is used only on success.
    lua_api_push_matrix(state, spawned ? placed : math_mat4_f64_make_identity());
    lua_pushboolean(state, spawned ? 1 : 0);
    return 2;
}

// A location of the calling script's own addon by name, with an optional matrix.
int server_spawn_named_addon_location(lua_State* state)
{
    const int count = lua_gettop(state);
    if (count != 1 && count != 2)
        script_api_wrong_count(state);
    mm_mat4_f64 transform;
    // With one argument the default-constructed matrix is passed on unchanged.
    if (count == 2)
        lua_api_read_matrix(transform, state, 2);
    c_playlist_script_api_context* context = script_api_context(state);
    // The whole context is needed, not only the operators: its path and store tell them which
    // script is calling.
    if (context == nullptr || context->operators == nullptr)
        return 0;
    const bool spawned = context->operators->spawn_named_addon_location(context->path, context->store,
                                                                        script_api_read_string(state, 1), transform);
    lua_pushboolean(state, spawned ? 1 : 0);
    return 1;
}

// Matrix, addon, location and component index, optional parent vehicle id: the component's
// table and true, or nil and false.
int server_spawn_addon_component(lua_State* state)
{
    const int count = lua_gettop(state);
    if (count != 4 && count != 5)
        script_api_wrong_count(state);
    mm_mat4_f64 transform;
    lua_api_read_matrix(transform, state, 1);
    // The cast wraps modulo 2^32, so -1 becomes 4294967295 and goes to the operators as such.
    const uint32_t addon_index = uint32_t(script_api_read_integer(state, 2));
    const uint32_t location_index = uint32_t(script_api_read_integer(state, 3));
    const uint32_t component_index = uint32_t(script_api_read_integer(state, 4));
    // Leaving the parent out is the same as passing 0.
    const uint32_t parent_vehicle_id = count == 5 ? uint32_t(script_api_read_integer(state, 5)) : 0;
    c_script_operators_base* operators = script_api_operators(state);
    // operators is used unchecked below, so this raise must not return.
    if (operators == nullptr)
        lua_api_raise_error(state, "cannot spawn mission");
    // On success the operators must have pushed the component's table onto this state: only the
    // flag is added here, yet two results are returned.
    if (operators->spawn_addon_component(addon_index, location_index, component_index, transform, parent_vehicle_id,
                                         state))
    {
        lua_pushboolean(state, 1);
        return 2;
    }
    // nil takes the table's place, so the flag is the second result either way.
    lua_pushnil(state);
    lua_pushboolean(state, 0);
    return 2;
}

int server_get_addon_count(lua_State* state)
{
    script_api_require_count(state, 0);
    c_script_operators_base* operators = script_api_operators(state);
    if (operators == nullptr)
        return 0;
    // The operators push the count themselves; returning 1 relies on exactly one value being left
    // on top.
    operators->get_addon_count(state);
    return 1;
}

int server_get_addon_data(lua_State* state)
{
    script_api_require_count(state, 1);
    c_script_operators_base* operators = script_api_operators(state);
    if (operators == nullptr)
        return 0;
    operators->get_addon_data(state, read_index(state, 1));
    return 1;
}

int server_get_location_data(lua_State* state)
{
    script_api_require_count(state, 2);
    c_script_operators_base* operators = script_api_operators(state);
    if (operators == nullptr)
        return 0;
    // The location's value is pushed by the operators, and one is needed even when nothing is
    // found: only the flag is added here, and two results are returned regardless.
    const bool found = operators->get_location_data(state, read_index(state, 1), read_index(state, 2));
    lua_pushboolean(state, found ? 1 : 0);
    return 2;
}

int server_get_location_component_data(lua_State* state)
{
    script_api_require_count(state, 3);
    c_script_operators_base* operators = script_api_operators(state);
    if (operators == nullptr)
        return 0;
    // Same arrangement as for locations: the operators push the data first, then the flag goes on
    // top of it.
    const bool found = operators->get_location_component_data(state, read_index(state, 1), read_index(state, 2),
                                                              read_index(state, 3));
    lua_pushboolean(state, found ? 1 : 0);
    return 2;
}

// The index and whether there is one.
int push_index(lua_State* state, int32_t index)
{
    // A negative index means none: -1 gives -1 and false, while 0 is a valid first index and gives
    // 0 and true.
    lua_pushinteger(state, lua_Integer(index));
    lua_pushboolean(state, index >= 0 ? 1 : 0);
    return 2;
}

// The caller's own addon, or with a name the first addon of that name. -1 and false for
// none.
int server_get_addon_index(lua_State* state)
{
    const int count = lua_gettop(state);
    if (count > 1)
        script_api_wrong_count(state);
    c_playlist_script_api_context* context = script_api_context(state);
    if (context == nullptr || context->operators == nullptr)
        return 0;
    if (count == 1)
        return push_index(state, context->operators->get_addon_index_by_name(script_api_read_string(state, 1)));
    // This variant pushes the index itself, so the flag is worked out by reading it back from the
    // top of the stack before anything else is pushed.
    context->operators->get_addon_index_current(state, context->path, context->store);
    lua_pushboolean(state, lua_tointeger(state, -1) >= 0 ? 1 : 0);
    return 2;
}

int server_get_playlist_index_by_name(lua_State* state)
{
    script_api_require_count(state, 1);
    c_script_operators_base* operators = script_api_operators(state);
    if (operators == nullptr)
        return 0;
    return push_index(state, operators->get_addon_index_by_name(script_api_read_string(state, 1)));
}

int server_get_playlist_index_current(lua_State* state)
{
    script_api_require_count(state, 0);
    c_playlist_script_api_context* context = script_api_context(state);
    if (context == nullptr || context->operators == nullptr)
        return 0;
    // Returns the index alone, without the flag that server_get_addon_index adds, so a script has
    // to test the number itself.
    context->operators->get_addon_index_current(state, context->path, context->store);
    return 1;
}

int server_get_location_index(lua_State* state)
{
    script_api_require_count(state, 2);
    c_script_operators_base* operators = script_api_operators(state);
    if (operators == nullptr)
        return 0;
    // The location is looked up by name within the addon given by index; push_index turns a
    // negative answer into false.
    return push_index(state, operators->get_location_index(read_index(state, 1), script_api_read_string(state, 2)));
}

// A running script's folder by its last name and whether it is the game's own.
int server_get_addon_path(lua_State* state)
{
    script_api_require_count(state, 2);
    c_script_operators_base* operators = script_api_operators(state);
    if (operators == nullptr)
        lua_api_raise_error(state, "Scene uninitialized");
    const mm_string path = operators->get_addon_path(script_api_read_string(state, 1), script_api_read_boolean(state, 2));
    // Pushed by length rather than up to a terminator. Lua makes its own copy, so the local string
    // may end with this function.
    lua_pushlstring(state, path.c_str(), path.length);
    // The text "none" marks a failed lookup. It is still handed to the script as the first result,
    // with false beside it.
    lua_pushboolean(state, path.equals_c_string("none") ? 0 : 1);
    return 2;
}

int server_get_ocean_floor(lua_State* state)
{
    script_api_require_count(state, 1);
    mm_mat4_f64 transform;
    lua_api_read_matrix(transform, state, 1);
    c_script_operators_base* operators = script_api_operators(state);
    if (operators == nullptr)
        return 0;
    // Only the matrix's translation matters; its rotation is ignored.
    lua_pushnumber(state, lua_Number(operators->get_ocean_floor(math_mat4_f64_translation(transform))));
    return 1;
}

int server_get_tile_purchased(lua_State* state)
{
    script_api_require_count(state, 1);
    mm_mat4_f64 transform;
    lua_api_read_matrix(transform, state, 1);
    c_script_operators_base* operators = script_api_operators(state);
    if (operators == nullptr)
        return 0;
    lua_pushboolean(state, operators->get_tile_purchased(math_mat4_f64_translation(transform)) ? 1 : 0);
    return 1;
}

} // namespace

// Several names share one function, so a change to that function reaches every name listed with
// it. The null pair ends the list for Lua's registration and must stay last.
const luaL_Reg script_api_server_addons_functions[] = {
    {"spawnAddonLocation", server_spawn_addon_location},
    {"spawnMissionLocation", server_spawn_addon_location},
    {"spawnThisAddonLocation", server_spawn_named_addon_location},
    {"spawnNamedAddonLocation", server_spawn_named_addon_location},
    {"spawnThisPlaylistMissionLocation", server_spawn_named_addon_location},
    {"spawnAddonComponent", server_spawn_addon_component},
    {"spawnMissionComponent", server_spawn_addon_component},
    {"getAddonCount", server_get_addon_count},
    {"getPlaylistCount", server_get_addon_count},
    {"getAddonData", server_get_addon_data},
    {"getPlaylistData", server_get_addon_data},
    {"getLocationData", server_get_location_data},
    {"getLocationComponentData", server_get_location_component_data},
    {"getAddonIndex", server_get_addon_index},
    {"getPlaylistIndexByName", server_get_playlist_index_by_name},
    {"getPlaylistIndexCurrent", server_get_playlist_index_current},
    {"getLocationIndex", server_get_location_index},
    {"getAddonPath", server_get_addon_path},
    {"getPlaylistPath", server_get_addon_path},
    {"getOceanFloor", server_get_ocean_floor},
    {"getTilePurchased", server_get_tile_purchased},
    {nullptr, nullptr},
};

#include "game/script/script_api_tables.h"

#include "engine/foundation/mm_lua_api.h"
#include "game/script/script_api_frame.h"
#include "game/world/addons/c_playlist_lua_script.h"
#include "game/world/addons/c_script_operators_base.h"

namespace
{

c_script_operators_base* operators_of(lua_State* state)
{
    const c_playlist_script_api_context* context = script_api_context(state);
    return context != nullptr ? context->operators : nullptr;
}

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
    if (c_script_operators_base* operators = operators_of(state))
        spawned = operators->spawn_addon_location(addon_index, location_index, transform, placed);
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
    if (count == 2)
        lua_api_read_matrix(transform, state, 2);
    c_playlist_script_api_context* context = script_api_context(state);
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
    const uint32_t addon_index = uint32_t(script_api_read_integer(state, 2));
    const uint32_t location_index = uint32_t(script_api_read_integer(state, 3));
    const uint32_t component_index = uint32_t(script_api_read_integer(state, 4));
    const uint32_t parent_vehicle_id = count == 5 ? uint32_t(script_api_read_integer(state, 5)) : 0;
    c_script_operators_base* operators = operators_of(state);
    if (operators == nullptr)
        lua_api_raise_error(state, "cannot spawn mission");
    if (operators->spawn_addon_component(addon_index, location_index, component_index, transform, parent_vehicle_id,
                                         state))
    {
        lua_pushboolean(state, 1);
        return 2;
    }
    lua_pushnil(state);
    lua_pushboolean(state, 0);
    return 2;
}

} // namespace

const luaL_Reg script_api_server_addons_functions[] = {
    {"spawnAddonLocation", server_spawn_addon_location},
    {"spawnMissionLocation", server_spawn_addon_location},
    {"spawnThisAddonLocation", server_spawn_named_addon_location},
    {"spawnNamedAddonLocation", server_spawn_named_addon_location},
    {"spawnThisPlaylistMissionLocation", server_spawn_named_addon_location},
    {"spawnAddonComponent", server_spawn_addon_component},
    {"spawnMissionComponent", server_spawn_addon_component},
    {nullptr, nullptr},
};

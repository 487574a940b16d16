#pragma once

#include "engine/foundation/lua/c_lua_script.h"
#include "engine/foundation/system/mm_clock.h"
#include "engine/net/transport/mm_network_api.h"
#include "game/script/script_api_tables.h"
#include "game/world/addons/c_playlist_lua_script.h"

#include <memory>
#include <string>

// An addon script as the script manager starts one: the game's tables handed to the host,
// a fresh state for the addon's folder, and the chunk run. `clock_ms` is a test's way to
// read the millisecond clock from a script, for loops that must last a given time.
inline std::unique_ptr<c_playlist_lua_script> test_addon_script(const std::string& source,
                                                                const char* path = "data/missions/test_addon")
{
    script_api_register_tables();
    auto script = std::make_unique<c_playlist_lua_script>();
    script->api_context.path.assign_c_string(path);
    script->api_context.store = 4;
    if (!script->open_state())
        return script;
    script->register_function(mm_string("clock_ms"), [](lua_State* state) {
        lua_pushinteger(state, lua_Integer(get_time_ms()));
        return 1;
    }, nullptr);
    script->run(mm_string(source.c_str()));
    return script;
}

// A global of the script as Lua's tostring writes it ("nil" for none).
inline std::string test_addon_global(c_playlist_lua_script& script, const char* name)
{
    lua_State* lua = script.lua_state();
    lua_getglobal(lua, name);
    std::string text;
    if (lua_isboolean(lua, -1))
        text = lua_toboolean(lua, -1) ? "true" : "false";
    else if (lua_isnil(lua, -1))
        text = "nil";
    else
        text = lua_tostring(lua, -1) != nullptr ? lua_tostring(lua, -1) : "?";
    lua_pop(lua, 1);
    return text;
}

// The last line of the script's error log, or "".
inline std::string test_addon_last_error(const c_playlist_lua_script& script)
{
    if (script.error_log.empty())
        return {};
    const char* text = script.error_log.back().c_str();
    return text != nullptr ? text : "";
}

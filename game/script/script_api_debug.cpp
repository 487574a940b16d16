#include "game/script/script_api_tables.h"

#include "game/script/script_api_frame.h"
#include "game/world/addons/c_playlist_lua_script.h"

namespace
{

// A string or a number goes to the debugger output as a line, escaped, cut and within the
// script's budget of lines; anything else writes nothing.
int debug_log(lua_State* state)
{
    script_api_require_count(state, 1);
    const int type = lua_type(state, 1);
    if (type != LUA_TSTRING && type != LUA_TNUMBER)
        return 0;
    std::size_t length = 0;
    const char* text = lua_tolstring(state, 1, &length);
    c_playlist_lua_script::of_state(state)->debug_log.write(text, length);
    return 0;
}

} // namespace

const luaL_Reg script_api_debug_functions[] = {
    {"log", debug_log},
    {nullptr, nullptr},
};

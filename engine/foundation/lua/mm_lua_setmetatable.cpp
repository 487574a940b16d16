/*
 * Makes every check before the table is touched, so a refused call leaves its metatable as it was.
 */
#include "engine/foundation/lua/mm_lua_setmetatable.h"

int lua_base_setmetatable(lua_State* state)
{
    // A missing second argument is LUA_TNONE and is refused; an explicit nil passes and takes the
    // metatable away.
    int metatable_type = lua_type(state, 2);
    luaL_checktype(state, 1, LUA_TTABLE);
    luaL_argcheck(state, metatable_type == LUA_TNIL || metatable_type == LUA_TTABLE, 2, "nil or table expected");
    if (luaL_getmetafield(state, 1, "__metatable") != LUA_TNIL)
        return luaL_error(state, "cannot change a protected metatable");
    if (metatable_type == LUA_TTABLE)
    {
        // Looked up raw, as Lua does when it decides whether the table needs finalizing.
        lua_pushliteral(state, "__gc");
        if (lua_rawget(state, 2) != LUA_TNIL)
            return luaL_error(state, "finalizers (__gc) are not offered to scripts");
    }
    // Drops the looked-up value and further arguments, leaving the metatable on top.
    lua_settop(state, 2);
    lua_setmetatable(state, 1);
    return 1;
}

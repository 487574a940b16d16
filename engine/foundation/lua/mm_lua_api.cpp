#include "engine/foundation/lua/mm_lua_api.h"

#include "engine/foundation/text/mm_c_locale.h"

#include <cstdint>
#include <cstring>

namespace
{

// Raises the message on top of the stack with the caller's line in front, twice: once as
// the standard location prefix and once as plain text.
[[noreturn]] void raise_top(lua_State* state)
{
    lua_Debug record;
    int line = -1;
    if (lua_getstack(state, 1, &record) != 0 && lua_getinfo(state, "Sl", &record) != 0)
        line = record.currentline;
    char number[24];
    mm_c_snprintf(number, sizeof(number), "%u: ", unsigned(line));
    luaL_where(state, 1);
    lua_pushstring(state, number);
    lua_rotate(state, -3, 2); // message, prefix, line -> prefix, line, message
    lua_concat(state, 3);
    lua_error(state);
    __builtin_unreachable();
}

// The element index (0 to 15) a table key names, or -1. The key is not converted in place,
// which would upset the table traversal.
int element_of_key(lua_State* state, int key)
{
    if (lua_type(state, key) == LUA_TNUMBER)
    {
        if (lua_isinteger(state, key) == 0)
            return -1;
        lua_Integer k = lua_tointeger(state, key);
        return (k >= 1 && k <= 16) ? int(k - 1) : -1;
    }
    if (lua_type(state, key) == LUA_TSTRING)
    {
        size_t length = 0;
        const char* text = lua_tolstring(state, key, &length);
        if (length == 0 || length > 8)
            return -1;
        uint32_t k = 0;
        for (size_t i = 0; i < length; ++i)
        {
            if (text[i] < '0' || text[i] > '9')
                return -1;
            k = k * 10 + uint32_t(text[i] - '0');
        }
        return (k >= 1 && k <= 16) ? int(k - 1) : -1;
    }
    return -1;
}

} // namespace

void lua_api_raise_error(lua_State* state, const char* message)
{
    lua_pushstring(state, message);
    raise_top(state);
}

uint32_t lua_api_current_line(lua_State* state)
{
    lua_Debug record;
    for (int level : {1, 0})
    {
        if (lua_getstack(state, level, &record) != 0 && lua_getinfo(state, "Sl", &record) != 0 &&
            record.currentline > 0)
            return uint32_t(record.currentline);
    }
    return 0;
}

void lua_api_read_matrix(mm_mat4_f64& out, lua_State* state, int index)
{
    index = lua_absindex(state, index);
    // An index past the top is a missing argument, whose copy reads as nil.
    bool present = index <= lua_gettop(state);
    int type = present ? lua_type(state, index) : LUA_TNONE;
    if (type == LUA_TNIL)
        lua_api_raise_error(state, "matrix was nil");
    if (type != LUA_TTABLE)
    {
        lua_pushfstring(state, "bad matrix input type: %d", type == LUA_TNONE ? LUA_TNIL : type);
        raise_top(state);
    }

    double elements[16] = {};
    lua_pushvalue(state, index);
    int table = lua_gettop(state);
    lua_pushnil(state);
    while (lua_next(state, table) != 0)
    {
        int element = element_of_key(state, -2);
        if (element >= 0)
        {
            if (lua_isnumber(state, -1) == 0)
            {
                lua_pushliteral(state, "bad value in matrix: ");
                if (lua_type(state, -2) == LUA_TSTRING)
                    lua_pushvalue(state, -2);
                else
                    lua_pushliteral(state, "");
                lua_concat(state, 2);
                raise_top(state);
            }
            elements[element] = lua_tonumber(state, -1);
        }
        lua_pop(state, 1);
    }
    lua_pop(state, 1);
    std::memcpy(out.m, elements, sizeof(elements));
}

void lua_api_push_matrix(lua_State* state, const mm_mat4_f64& m)
{
    lua_createtable(state, 16, 0);
    for (int k = 1; k <= 16; ++k)
    {
        lua_pushnumber(state, m.m[k - 1]);
        lua_rawseti(state, -2, k);
    }
}

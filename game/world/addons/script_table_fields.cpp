/*
 * Builds the tables handed to Lua scripts through the Lua stack. A setter pushes its value, which
 * moves the target table from index -1 to -2, and lua_setfield then pops that value, so the table
 * is on top again and setters can follow one another.
 */
#include "game/world/addons/script_table_fields.h"

#include "engine/foundation/lua/mm_lua_api.h"

#include <lua.hpp>

void script_table_set_number(lua_State* state, const char* key, double value)
{
    lua_pushnumber(state, lua_Number(value));
    lua_setfield(state, -2, key);
}

void script_table_set_integer(lua_State* state, const char* key, int64_t value)
{
    lua_pushinteger(state, lua_Integer(value));
    lua_setfield(state, -2, key);
}

void script_table_set_boolean(lua_State* state, const char* key, bool value)
{
    lua_pushboolean(state, value ? 1 : 0);
    lua_setfield(state, -2, key);
}

void script_table_set_text(lua_State* state, const char* key, const mm_string& value)
{
    // The explicit length keeps zero bytes inside the text, which a plain C string push would cut
    // off.
    lua_pushlstring(state, value.c_str(), value.length);
    lua_setfield(state, -2, key);
}

void script_table_set_matrix(lua_State* state, const char* key, const mm_mat4_f64& value)
{
    lua_api_push_matrix(state, value);
    lua_setfield(state, -2, key);
}

void script_table_push_texts(lua_State* state, const mm_queue<mm_string>& texts)
{
    lua_createtable(state, int(texts.size()), 0);
    for (uint32_t i = 0; i < texts.size(); ++i)
    {
        const mm_string& text = texts.get(i);
        lua_pushlstring(state, text.c_str(), text.length);
        lua_rawseti(state, -2, lua_Integer(i) + 1);
    }
}

void script_table_push_tags(lua_State* state, const mm_string& tags)
{
    // Split in place: nothing here owns memory when a push leaves by a script error.
    lua_newtable(state);
    const char* text = tags.c_str();
    lua_Integer index = 0;
    uint32_t start = 0;
    // The loop runs one step past the last character so that the end closes the final piece:
    // "a,,b" gives "a", "" and "b", and an empty text gives one empty piece. The length test must
    // come first in the condition below.
    for (uint32_t i = 0; i <= tags.length; ++i)
    {
        if (i < tags.length && text[i] != ',')
            continue;
        lua_pushlstring(state, text + start, i - start);
        lua_rawseti(state, -2, ++index);
        start = i + 1;
    }
}

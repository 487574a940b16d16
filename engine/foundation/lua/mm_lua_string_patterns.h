#pragma once

#include <lua.hpp>

// string.find, string.match, string.gmatch and string.gsub as scripts know them, over our
// own pattern matcher, which stops at the running call's deadline (the count hook never
// runs inside one C function, so the stock forms could backtrack for ever).
int lua_string_find(lua_State* state);
int lua_string_match(lua_State* state);
int lua_string_gmatch(lua_State* state);
int lua_string_gsub(lua_State* state);

#pragma once

#include <lua.hpp>

// setmetatable as scripts know it, except that a metatable with a "__gc" field is refused:
// Lua runs finalizers with hooks off, so no time limit could stop a finalizer that loops,
// during a call or while the state closes.
int lua_base_setmetatable(lua_State* state);

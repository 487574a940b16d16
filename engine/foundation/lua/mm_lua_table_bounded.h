#pragma once

#include <lua.hpp>

// table.move, table.concat, table.insert and table.remove as scripts know them, with their
// loops counted against the running call's deadline: the count hook never runs inside one
// C function, and a range such as table.move({1}, 1, 1 << 40, 2, {}) copies nils for ever
// without allocating. What they build stays within the memory cap through the allocator.
int lua_table_move(lua_State* state);
int lua_table_concat(lua_State* state);
int lua_table_insert(lua_State* state);
int lua_table_remove(lua_State* state);

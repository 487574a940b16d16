#pragma once

#include "engine/foundation/math/mm_mat4_f64.h"

#include <lua.hpp>

#include <cstdint>

// Helpers shared by the host functions that scripts call.
//
// Raising a script error leaves the host function by a long jump, past any C++ destructor:
// a host function must hold no object that owns memory when it raises (or calls a helper
// here that may raise).

// Raises a script error reading "<chunk>:<line>: <line>: <message>", where the line is the
// calling script's current line; the message is taken as plain text.
[[noreturn]] void lua_api_raise_error(lua_State* state, const char* message);

// The line a running script is at, for reports about it: that of the caller of the running
// function when that is a script function, else the running function's own; 0 when neither
// has one.
uint32_t lua_api_current_line(lua_State* state);

// Fills `out` from a matrix table at `index`: integer keys 1 to 16 (or their decimal text)
// hold the elements in memory order; entries under any other key are ignored and missing
// elements read 0. Raises "bad value in matrix: " + the value's text for an element that is
// not a number, "matrix was nil" for nil and "bad matrix input type: " + the Lua type
// number for anything else (0 for a missing argument).
void lua_api_read_matrix(mm_mat4_f64& out, lua_State* state, int index);

// Pushes a new table with the 16 elements under the keys 1 to 16.
void lua_api_push_matrix(lua_State* state, const mm_mat4_f64& m);

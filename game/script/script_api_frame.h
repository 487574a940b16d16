#pragma once

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/text/mm_string.h"

#include <lua.hpp>

#include <cstdint>

class c_script_operators_base;
struct c_playlist_script_api_context;

// The frame every C function of the addon scripts' tables follows: its script's context
// from upvalue 1, a check of the argument count, and arguments read without type checks,
// a value of the wrong type reading as the neutral value.
//
// The raising helpers leave the function by a long jump: call them before anything that
// owns memory is made.

c_playlist_script_api_context* script_api_context(lua_State* state);
// The operators the script acts through; null when its context has none.
c_script_operators_base* script_api_operators(lua_State* state);

// Raises "Wrong number of args" unless the function got `count` arguments.
void script_api_require_count(lua_State* state, int count);
[[noreturn]] void script_api_wrong_count(lua_State* state);

// An integer as Lua converts one (integers, whole floats and numeric strings); else 0.
int64_t script_api_read_integer(lua_State* state, int index);
// A number (numbers and numeric strings); else 0.
double script_api_read_number(lua_State* state, int index);
// Lua truth: only nil and false are false.
bool script_api_read_boolean(lua_State* state, int index);
// A string (up to a zero byte), a number as its text; any other type reads as the empty
// text.
mm_string script_api_read_string(lua_State* state, int index);

// A number taken as a 32-bit index, kind, type or id: truncated toward zero as a 64-bit
// integer and cut to its low 32 bits (-1 reads 4294967295); NaN and values beyond 2^63
// either way read 4294967295.
uint32_t script_api_number_to_u32(double value);
// A number taken as a count or an amount: truncated toward zero within 0 to 4294967295,
// NaN reading 0.
uint32_t script_api_number_to_count(double value);

// A matrix argument as lua_api_read_matrix reads one (it raises for a value that is no matrix).
mm_mat4_f64 script_api_read_matrix(lua_State* state, int index);
// An integer id (object, vehicle) or voxel coordinate: its low 32 bits.
uint32_t script_api_read_id(lua_State* state, int index);

#pragma once

#include <lua.hpp>

#include <cstdint>

// The host tables of microcontroller scripts. Each function's one upvalue is its
// c_microprocessor_lua_script. A call with another argument count than
// the function takes does nothing and returns nothing; phase errors are the only errors.
extern const luaL_Reg microprocessor_lua_screen_functions[];
extern const luaL_Reg microprocessor_lua_map_functions[];
extern const luaL_Reg microprocessor_lua_input_functions[];
extern const luaL_Reg microprocessor_lua_output_functions[];
extern const luaL_Reg microprocessor_lua_property_functions[];
extern const luaL_Reg microprocessor_lua_async_functions[];
extern const luaL_Reg microprocessor_lua_debug_functions[];

// Script numbers as integers, never through an undefined conversion: truncated toward
// zero, with NaN and infinities as 0.
// Modulo 2^32 (indices and ports: -1 is 4294967295).
uint32_t script_number_to_u32(double value);
// Modulo 256 (colour components: 300 is 44, -1 is 255).
uint8_t script_number_to_u8(double value);
// -1, 0 or 1 by the sign of the truncated number.
int32_t script_number_sign(double value);
// trunc(|radius| / 2) held to 8 to 16, before any conversion.
uint32_t script_circle_segments(double radius);

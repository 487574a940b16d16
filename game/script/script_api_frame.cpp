/*
 * Turns what Lua hands to a C function into plain C++ values and finds the script's context in the
 * closure. The readers use Lua's converting calls, so a wrong type gives a neutral value instead
 * of an error; the count check and the matrix reader are the steps that can raise. A double meant
 * as an id or a count then goes through one of the two number conversions.
 */
#include "game/script/script_api_frame.h"

#include "engine/foundation/lua/mm_lua_api.h"
#include "engine/foundation/math/mm_float_to_int.h"
#include "game/world/addons/c_playlist_lua_script.h"

#include <cmath>

c_playlist_script_api_context* script_api_context(lua_State* state)
{
    return static_cast<c_playlist_script_api_context*>(lua_touserdata(state, lua_upvalueindex(1)));
}

c_script_operators_base* script_api_operators(lua_State* state)
{
    const c_playlist_script_api_context* context = script_api_context(state);
    return context != nullptr ? context->operators : nullptr;
}

void script_api_wrong_count(lua_State* state)
{
    lua_api_raise_error(state, "Wrong number of args");
}

void script_api_require_count(lua_State* state, int count)
{
    if (lua_gettop(state) != count)
        script_api_wrong_count(state);
}

int64_t script_api_read_integer(lua_State* state, int index)
{
    return int64_t(lua_tointegerx(state, index, nullptr));
}

double script_api_read_number(lua_State* state, int index)
{
    return double(lua_tonumberx(state, index, nullptr));
}

bool script_api_read_boolean(lua_State* state, int index)
{
    return lua_toboolean(state, index) != 0;
}

mm_string script_api_read_string(lua_State* state, int index)
{
    // Tested first because lua_tolstring gives null for other types. For a number it also turns
    // the stack slot itself into a string.
    const int type = lua_type(state, index);
    if (type != LUA_TSTRING && type != LUA_TNUMBER)
        return mm_string();
    // Up to a zero byte: the game's texts end there.
    return mm_string(lua_tolstring(state, index, nullptr));
}

uint32_t script_api_number_to_u32(double value)
{
    // 2^63: the first value a 64-bit integer cannot hold.
    constexpr double limit = 9223372036854775808.0;
    // Written as a negation so that NaN, for which both comparisons are false, is caught too.
    if (!(value > -limit && value < limit))
        return 0xFFFFFFFFu;
    return uint32_t(uint64_t(int64_t(value)));
}

uint32_t script_api_number_to_count(double value)
{
    return math_trunc_to_u32_count(value);
}

mm_mat4_f64 script_api_read_matrix(lua_State* state, int index)
{
    mm_mat4_f64 m;
    lua_api_read_matrix(m, state, index);
    return m;
}

uint32_t script_api_read_id(lua_State* state, int index)
{
    return uint32_t(uint64_t(script_api_read_integer(state, index)));
}

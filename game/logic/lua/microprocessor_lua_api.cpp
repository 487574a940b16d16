/*
 * Gives scripts the host functions for map conversion, logic input and output, property lookup,
 * HTTP requests and logging. Each call checks its argument count first, so a wrong count returns
 * nothing even in the wrong phase; the input and output functions then need in_tick, tested in
 * ticking, while the others have no phase check. Apart from httpGet, which goes through of_state,
 * functions that need the script object take it from the closure's first upvalue. Channels are
 * checked in channel_at and property labels in lookup_for, and callers turn a refusal into false,
 * 0, an empty text or no write.
 */
#include "game/logic/lua/microprocessor_lua_api.h"

#include "engine/foundation/serialise/mm_stream.h"
#include "game/logic/lua/c_lua_script_property_interface.h"
#include "game/logic/lua/c_microprocessor_lua_script.h"
#include "game/vehicle/framework/logic/c_vehicle_logic_data_composite.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// The map, input, output, property, async and debug tables. As with the screen table, every
// argument is read before anything that owns memory is made (Lua raises by a long jump).

namespace
{

// Needs the closure to carry the script object as upvalue 1, since the pointer is cast and
// dereferenced with no test.
c_microprocessor_lua_script& host_of(lua_State* state)
{
    return *static_cast<c_microprocessor_lua_script*>(lua_touserdata(state, lua_upvalueindex(1)));
}

bool takes(lua_State* state, int count)
{
    return lua_gettop(state) == count;
}

// The composite value of an input or output call during onTick, or null.
c_vehicle_logic_data_composite* ticking(lua_State* state, bool output)
{
    c_microprocessor_lua_script& host = host_of(state);
    if (host.in_tick == 0)
        luaL_error(state, output ? "attempting to use output function outside onTick"
                                 : "attempting to use input function outside onTick");
    // Reached in a tick only, because luaL_error does not return. The pointer may still be null,
    // which each of the four callers tests before use.
    return output ? host.output : host.input;
}

// 0-based channel of a 1-based script index, or -1 outside 1 to 32.
int32_t channel_at(lua_State* state, int index)
{
    // Truncation comes first: 1.9 gives channel 0 and 32.5 gives 31, while 0, NaN, a non-numeric
    // argument (read as 0) and -1 (wrapped to 4294967295) give -1.
    const uint32_t i = script_number_to_u32(lua_tonumber(state, index));
    return i >= 1 && i <= c_vehicle_logic_data_composite::channel_count ? int32_t(i - 1) : -1;
}

// The map view: width and height in metres of a view at `zoom` on a screen.
struct map_view
{
    float w;
    float h;
    float screen_w;
    float screen_h;
};

map_view view_of(float zoom, float screen_w, float screen_h)
{
    // NaN is replaced before clamping because comparisons with it are false and would let it
    // through. Holding the sides to at least 1 keeps a zero or negative size from becoming a
    // divisor here or in the callers.
    zoom = std::isnan(zoom) ? 0.1f : std::clamp(zoom, 0.1f, 50.0f);
    screen_w = std::isnan(screen_w) ? 1.0f : std::max(screen_w, 1.0f);
    screen_h = std::isnan(screen_h) ? 1.0f : std::max(screen_h, 1.0f);
    const float w = zoom * 1000.0f;
    // Height follows from the aspect ratio: zoom 2 on a 64 by 32 screen gives w = 2000 and h =
    // 2000 / 2 = 1000.
    return {w, w / (screen_w / screen_h), screen_w, screen_h};
}

float float_at(lua_State* state, int index)
{
    return float(lua_tonumber(state, index));
}

// Screen y grows downward and map y upward, hence screen_h - py. With the map centre at (0, 0),
// zoom 1 and a 100 by 50 screen, the view is 1000 by 500 and pixel (100, 0) gives (500, 250).
int screen_to_map(lua_State* state)
{
    if (!takes(state, 7))
        return 0;
    const float map_x = float_at(state, 1), map_y = float_at(state, 2);
    const map_view v = view_of(float_at(state, 3), float_at(state, 4), float_at(state, 5));
    const float px = float_at(state, 6), py = float_at(state, 7);
    lua_pushnumber(state, map_x - v.w / 2.0f + px / v.screen_w * v.w);
    lua_pushnumber(state, map_y - v.h / 2.0f + (v.screen_h - py) / v.screen_h * v.h);
    return 2;
}

// Inverse of screen_to_map with the same argument order, so both must change together: in that
// function's example, (500, 250) comes back as pixel (100, 0).
int map_to_screen(lua_State* state)
{
    if (!takes(state, 7))
        return 0;
    const float map_x = float_at(state, 1), map_y = float_at(state, 2);
    const map_view v = view_of(float_at(state, 3), float_at(state, 4), float_at(state, 5));
    const float world_x = float_at(state, 6), world_y = float_at(state, 7);
    lua_pushnumber(state, (world_x - map_x + v.w / 2.0f) / v.w * v.screen_w);
    lua_pushnumber(state, v.screen_h - (world_y - map_y + v.h / 2.0f) / v.h * v.screen_h);
    return 2;
}

int input_get_bool(lua_State* state)
{
    if (!takes(state, 1))
        return 0;
    const c_vehicle_logic_data_composite* input = ticking(state, false);
    const int32_t channel = channel_at(state, 1);
    // The shift binds tighter than &, so this picks a single bit; channel_at's upper result of 31
    // keeps the shift count below 32.
    lua_pushboolean(state, input != nullptr && channel >= 0 && (input->bools >> channel & 1u) != 0);
    return 1;
}

int input_get_number(lua_State* state)
{
    if (!takes(state, 1))
        return 0;
    const c_vehicle_logic_data_composite* input = ticking(state, false);
    const int32_t channel = channel_at(state, 1);
    lua_pushnumber(state, input != nullptr && channel >= 0 ? input->values[channel] : 0.0f);
    return 1;
}

int output_set_bool(lua_State* state)
{
    if (!takes(state, 2))
        return 0;
    c_vehicle_logic_data_composite* output = ticking(state, true);
    const int32_t channel = channel_at(state, 1);
    if (output == nullptr || channel < 0)
        return 0;
    // Lua truth applies: nil and false clear the bit, and everything else, the number 0 included,
    // sets it. The other channels' bits are kept.
    if (lua_toboolean(state, 2) != 0)
        output->bools |= 1u << channel;
    else
        output->bools &= ~(1u << channel);
    return 0;
}

int output_set_number(lua_State* state)
{
    if (!takes(state, 2))
        return 0;
    c_vehicle_logic_data_composite* output = ticking(state, true);
    const int32_t channel = channel_at(state, 1);
    // A second argument that is neither a number nor a numeric string reads as 0, so it overwrites
    // the channel with 0 instead of leaving it alone.
    if (output != nullptr && channel >= 0)
        output->values[channel] = float(lua_tonumber(state, 2));
    return 0;
}

// The label argument, or null when there is no lookup or the label matches no property:
// an empty one, or one longer than any string a design file holds (so that a huge label is
// not copied for nothing at every call).
c_lua_script_property_interface* lookup_for(lua_State* state, const char*& label, size_t& length)
{
    c_lua_script_property_interface* properties = host_of(state).properties;
    length = 0;
    label = "";
    // lua_tolstring rewrites a number argument as a string in its stack slot and may raise for
    // lack of memory. The pointer holds while that argument stays on the stack.
    if (lua_type(state, 1) == LUA_TSTRING || lua_type(state, 1) == LUA_TNUMBER)
        label = lua_tolstring(state, 1, &length);
    return length > 0 && length <= mm_stream::max_string_bytes ? properties : nullptr;
}

// Copies by length, so zero bytes inside a Lua string survive. The cast narrows the length to 32
// bits, so callers copy only after lookup_for has accepted it.
mm_string text_of(const char* bytes, size_t length)
{
    mm_string text;
    text.resize(uint32_t(length));
    if (length > 0)
        std::memcpy(text.data, bytes, length);
    return text;
}

int property_get_number(lua_State* state)
{
    if (!takes(state, 1))
        return 0;
    const char* label = nullptr;
    size_t length = 0;
    c_lua_script_property_interface* properties = lookup_for(state, label, length);
    // The temporary label copy is destroyed at the end of this statement, so no owned memory is
    // live when control goes back to Lua.
    const float value = properties != nullptr ? properties->get_property_number(text_of(label, length)) : 0.0f;
    lua_pushnumber(state, value);
    return 1;
}

int property_get_bool(lua_State* state)
{
    if (!takes(state, 1))
        return 0;
    const char* label = nullptr;
    size_t length = 0;
    c_lua_script_property_interface* properties = lookup_for(state, label, length);
    const bool value = properties != nullptr && properties->get_property_bool(text_of(label, length));
    lua_pushboolean(state, value ? 1 : 0);
    return 1;
}

int property_get_text(lua_State* state)
{
    if (!takes(state, 1))
        return 0;
    const char* label = nullptr;
    size_t length = 0;
    c_lua_script_property_interface* properties = lookup_for(state, label, length);
    c_microprocessor_lua_script& host = host_of(state);
    // Kept by the host, so that nothing is lost if pushing it runs out of memory.
    host.property_text = properties != nullptr ? properties->get_property_text(text_of(label, length)) : mm_string();
    lua_pushlstring(state, host.property_text.length > 0 ? host.property_text.c_str() : "",
                    host.property_text.length);
    return 1;
}

int async_http_get(lua_State* state)
{
    if (!takes(state, 2))
        return 0;
    // The port reaches queue_request as a 32-bit value: 80.9 passes 80 and -1 passes 4294967295. A
    // URL that is neither string nor number is queued with length 0.
    const uint32_t port = script_number_to_u32(lua_tonumber(state, 1));
    size_t length = 0;
    const char* url = "";
    if (lua_type(state, 2) == LUA_TSTRING || lua_type(state, 2) == LUA_TNUMBER)
        url = lua_tolstring(state, 2, &length);
    c_microprocessor_lua_script::of_state(state)->queue_request(port, url, length);
    return 0;
}

int debug_log(lua_State* state)
{
    // Tables, nil and booleans are dropped without a log entry, while a number is logged in its
    // string form.
    if (!takes(state, 1) || (lua_type(state, 1) != LUA_TSTRING && lua_type(state, 1) != LUA_TNUMBER))
        return 0;
    size_t length = 0;
    const char* text = lua_tolstring(state, 1, &length);
    host_of(state).log.write(text, length);
    return 0;
}

} // namespace

// The null pair marks the end for Lua's registration loop. The strings are the names scripts call,
// so renaming one breaks the scripts that use it.
const luaL_Reg microprocessor_lua_map_functions[] = {
    {"screenToMap", screen_to_map},
    {"mapToScreen", map_to_screen},
    {nullptr, nullptr},
};

const luaL_Reg microprocessor_lua_input_functions[] = {
    {"getBool", input_get_bool},
    {"getNumber", input_get_number},
    {nullptr, nullptr},
};

const luaL_Reg microprocessor_lua_output_functions[] = {
    {"setBool", output_set_bool},
    {"setNumber", output_set_number},
    {nullptr, nullptr},
};

// getNumber and getBool also appear among the input functions, so the two arrays cannot share one
// Lua table.
const luaL_Reg microprocessor_lua_property_functions[] = {
    {"getNumber", property_get_number},
    {"getBool", property_get_bool},
    {"getText", property_get_text},
    {nullptr, nullptr},
};

const luaL_Reg microprocessor_lua_async_functions[] = {
    {"httpGet", async_http_get},
    {nullptr, nullptr},
};

const luaL_Reg microprocessor_lua_debug_functions[] = {
    {"log", debug_log},
    {nullptr, nullptr},
};

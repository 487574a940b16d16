/*
 * Computes the exact size of the result first, then fills one buffer of that size by copying ever
 * larger blocks.
 */
#include "engine/foundation/lua/mm_lua_string_rep.h"

#include <climits>
#include <cstring>

namespace
{

// Results are limited to what an int can count, as scripts know it.
constexpr std::size_t max_result = INT_MAX;

} // namespace

int lua_string_rep(lua_State* state)
{
    std::size_t length = 0;
    std::size_t separator_length = 0;
    const char* text = luaL_checklstring(state, 1, &length);
    lua_Integer count = luaL_checkinteger(state, 2);
    const char* separator = luaL_optlstring(state, 3, "", &separator_length);
    if (count <= 0)
    {
        lua_pushliteral(state, "");
        return 1;
    }
    std::size_t unit = length + separator_length;
    // Dividing keeps repeats * unit from overflowing below. For a count above max_result the
    // quotient is 0, which still lets an empty unit through to the empty result.
    if (unit < length || unit > max_result / static_cast<lua_Unsigned>(count))
        return luaL_error(state, "resulting string too large");
    auto repeats = static_cast<std::size_t>(count);
    std::size_t total = repeats * unit - separator_length;
    if (total == 0)
    {
        lua_pushliteral(state, "");
        return 1;
    }

    luaL_Buffer buffer;
    char* out = luaL_buffinitsize(state, &buffer, total);
    // (text, separator) repeats - 1 times, doubling what is written, then the last text.
    std::size_t body = total - length;
    if (body > 0)
    {
        std::memcpy(out, text, length);
        std::memcpy(out + length, separator, separator_length);
        // For "ab", "," and 3, unit is 3, total 8 and body 6: "ab," is doubled to "ab,ab," and the
        // last "ab" goes in at offset 6. No copy is longer than what is filled, so source and
        // target do not overlap.
        for (std::size_t filled = unit; filled < body;)
        {
            std::size_t copy = filled < body - filled ? filled : body - filled;
            std::memcpy(out + filled, out, copy);
            filled += copy;
        }
    }
    std::memcpy(out + body, text, length);
    luaL_pushresultsize(&buffer, total);
    return 1;
}

/*
 * Drives the pattern matcher over a subject to search, iterate and replace. find and match share
 * one loop over the start positions, gmatch keeps its place in a closure between calls, and gsub
 * builds its result in a buffer. The matcher tries a single position per call, so moving the
 * start, handling a leading '^' and passing over a repeated empty match are done here. Inside,
 * offsets count from 0 and ends are exclusive; scripts get positions from 1 with inclusive ends.
 * The strings stay on the Lua stack or in upvalues while pointers into them are in use.
 */
#include "engine/foundation/lua/mm_lua_string_patterns.h"

#include "engine/foundation/lua/mm_lua_pattern.h"

#include <cstring>

namespace
{

// A 1-based string position, negative ones counting from the end; 0 when before the start.
lua_Integer absolute_position(lua_Integer position, std::size_t length)
{
    if (position >= 0)
        return position;
    // Negated as unsigned, so the smallest integer does not overflow. With length 5, -3 gives 5 -
    // 3 + 1 = 3, while -6 lies before the start and gives 0.
    if (0u - static_cast<std::size_t>(position) > length)
        return 0;
    return lua_Integer(length) + position + 1;
}

bool has_pattern_characters(const char* pattern, std::size_t length)
{
    // Listed as single characters, not as a string literal, whose closing '\0' would make a zero
    // byte in the pattern count as special.
    static constexpr char special[] = {'^', '$', '*', '+', '?', '.', '(', '[', '%', '-'};
    for (std::size_t i = 0; i < length; ++i)
        if (std::memchr(special, pattern[i], sizeof(special)) != nullptr)
            return true;
    return false;
}

// A plain search, in linear time.
const char* find_plain(const char* subject, std::size_t subject_length, const char* text, std::size_t length)
{
    if (length == 0)
        return subject;
    if (length > subject_length)
        return nullptr;
    return static_cast<const char*>(memmem(subject, subject_length, text, length));
}

int find_or_match(lua_State* state, bool find)
{
    std::size_t subject_length = 0;
    std::size_t pattern_length = 0;
    const char* subject = luaL_checklstring(state, 1, &subject_length);
    const char* pattern = luaL_checklstring(state, 2, &pattern_length);
    lua_Integer init = absolute_position(luaL_optinteger(state, 3, 1), subject_length);
    if (init < 1)
        init = 1;
    // One past the last character is still a valid start, since an empty match fits there:
    // find("abc", "", 4) gives 4 and 3. Anything later is answered with nil before the pattern is
    // looked at.
    if (init > lua_Integer(subject_length) + 1)
    {
        lua_pushnil(state);
        return 1;
    }
    const char* start = subject + init - 1;
    if (find && (lua_toboolean(state, 4) != 0 || !has_pattern_characters(pattern, pattern_length)))
    {
        const char* found = find_plain(start, subject_length - std::size_t(init - 1), pattern, pattern_length);
        if (found != nullptr)
        {
            lua_pushinteger(state, found - subject + 1);
            lua_pushinteger(state, lua_Integer(found - subject) + lua_Integer(pattern_length));
            return 2;
        }
        lua_pushnil(state);
        return 1;
    }

    // The matcher has no notion of an anchor and would take '^' for an ordinary character, so it
    // is stripped here and the loop below stops after one try.
    bool anchored = pattern_length > 0 && pattern[0] == '^';
    if (anchored)
    {
        ++pattern;
        --pattern_length;
    }
    mm_lua_pattern_matcher matcher(state, subject, subject_length, pattern, pattern_length);
    const char* subject_end = subject + subject_length;
    for (;;)
    {
        const char* end = matcher.match_at(start, pattern);
        if (end != nullptr)
        {
            if (!find)
                return matcher.push_captures(start, end);
            // An exclusive end counted from 0 equals an inclusive one counted from 1: a match of
            // "l+" in "hello" covers offsets 2 to 4 and is reported as 3, 4. The null start below
            // keeps push_captures from adding the whole match when there are no captures.
            lua_pushinteger(state, start - subject + 1);
            lua_pushinteger(state, end - subject);
            return matcher.push_captures(nullptr, nullptr) + 2;
        }
        // The end of the subject is tried too before giving up, as a pattern such as "$" matches
        // there.
        if (anchored || start == subject_end)
            break;
        ++start;
    }
    lua_pushnil(state);
    return 1;
}

// What a gmatch iterator keeps between calls, as offsets into its subject.
struct gmatch_position
{
    lua_Integer next;       // where the next search starts
    lua_Integer last_match; // end of the last match, or -1; an empty match there is skipped
};

int gmatch_next(lua_State* state)
{
    std::size_t subject_length = 0;
    std::size_t pattern_length = 0;
    const char* subject = lua_tolstring(state, lua_upvalueindex(1), &subject_length);
    const char* pattern = lua_tolstring(state, lua_upvalueindex(2), &pattern_length);
    auto* position = static_cast<gmatch_position*>(lua_touserdata(state, lua_upvalueindex(3)));
    // The pattern goes in whole, so in gmatch a leading '^' matches that character itself.
    mm_lua_pattern_matcher matcher(state, subject, subject_length, pattern, pattern_length);
    for (lua_Integer at = position->next; at <= lua_Integer(subject_length); ++at)
    {
        const char* end = matcher.match_at(subject + at, pattern);
        if (end != nullptr && end - subject != position->last_match)
        {
            // For "%a*" on "abc" the first call matches up to 3 and stores 3 in both fields. The
            // next call finds an empty match at 3, passes over it as it ends at last_match, and
            // returns no values, which ends a for loop.
            position->next = position->last_match = end - subject;
            return matcher.push_captures(subject + at, end);
        }
    }
    return 0;
}

// Appends the replacement text for the match [start, end): "%0" to "%9" name captures and
// "%%" is a "%".
void add_text_replacement(lua_State* state, luaL_Buffer* buffer, mm_lua_pattern_matcher& matcher,
                          const char* start, const char* end)
{
    std::size_t length = 0;
    const char* text = lua_tolstring(state, 3, &length);
    for (std::size_t i = 0; i < length; ++i)
    {
        // Captures can be empty, so the output does not bound this work; it is counted.
        matcher.add_work();
        if (text[i] != '%')
        {
            luaL_addchar(buffer, text[i]);
            continue;
        }
        ++i;
        // A '%' that ends the text gets '\0' here and so falls through to the error.
        char next = i < length ? text[i] : '\0';
        if (next == '%')
            luaL_addchar(buffer, '%');
        else if (next == '0')
            luaL_addlstring(buffer, start, std::size_t(end - start));
        else if (next >= '1' && next <= '9')
        {
            // A position capture arrives as an integer. luaL_tolstring puts its string form on top
            // and lua_remove takes out the original, so one value is left for luaL_addvalue to
            // pop. With no captures in the pattern, "%1" is the whole match.
            matcher.push_capture(next - '1', start, end);
            luaL_tolstring(state, -1, nullptr);
            lua_remove(state, -2);
            luaL_addvalue(buffer);
        }
        else
            luaL_error(state, "invalid use of '%c' in replacement string", '%');
    }
}

// Appends what a table or function gives for the match; false or nil keeps the match.
void add_looked_up_replacement(lua_State* state, luaL_Buffer* buffer, mm_lua_pattern_matcher& matcher,
                               const char* start, const char* end, int kind)
{
    // A function gets every capture as an argument, while a table is indexed by the first; without
    // captures both get the whole match. Either way one result ends up on top of the stack.
    if (kind == LUA_TFUNCTION)
    {
        lua_pushvalue(state, 3);
        int count = matcher.push_captures(start, end);
        lua_call(state, count, 1);
    }
    else
    {
        matcher.push_capture(0, start, end);
        lua_gettable(state, 3);
    }
    // luaL_addvalue needs a string or number on top, so false or nil is swapped for the matched
    // text. lua_isstring accepts numbers as well.
    if (lua_toboolean(state, -1) == 0)
    {
        lua_pop(state, 1);
        lua_pushlstring(state, start, std::size_t(end - start));
    }
    else if (lua_isstring(state, -1) == 0)
        luaL_error(state, "invalid replacement value (a %s)", luaL_typename(state, -1));
    luaL_addvalue(buffer);
}

} // namespace

int lua_string_find(lua_State* state)
{
    return find_or_match(state, true);
}

int lua_string_match(lua_State* state)
{
    return find_or_match(state, false);
}

int lua_string_gmatch(lua_State* state)
{
    // luaL_checkstring turns a number into a string in place, so the upvalues taken below are
    // strings already.
    luaL_checkstring(state, 1);
    luaL_checkstring(state, 2);
    lua_settop(state, 2);
    auto* position = static_cast<gmatch_position*>(lua_newuserdata(state, sizeof(gmatch_position)));
    position->next = 0;
    position->last_match = -1;
    // The closure takes the subject, pattern and position off the stack as upvalues 1 to 3, the
    // order gmatch_next reads them in, and keeps them from being collected while the iterator
    // lives.
    lua_pushcclosure(state, gmatch_next, 3);
    return 1;
}

int lua_string_gsub(lua_State* state)
{
    std::size_t subject_length = 0;
    std::size_t pattern_length = 0;
    const char* subject = luaL_checklstring(state, 1, &subject_length);
    const char* pattern = luaL_checklstring(state, 2, &pattern_length);
    int kind = lua_type(state, 3);
    // Each counted match ends at a different offset from 0 to the length, so length + 1 is no
    // limit in practice.
    lua_Integer max_replacements = luaL_optinteger(state, 4, lua_Integer(subject_length) + 1);
    luaL_argcheck(state,
                  kind == LUA_TNUMBER || kind == LUA_TSTRING || kind == LUA_TFUNCTION || kind == LUA_TTABLE, 3,
                  "string/function/table expected");
    bool anchored = pattern_length > 0 && pattern[0] == '^';
    if (anchored)
    {
        ++pattern;
        --pattern_length;
    }

    luaL_Buffer buffer;
    luaL_buffinit(state, &buffer);
    mm_lua_pattern_matcher matcher(state, subject, subject_length, pattern, pattern_length);
    const char* s = subject;
    const char* subject_end = subject + subject_length;
    const char* last_match = nullptr;
    lua_Integer count = 0;
    // gsub("abc", "", "-") replaces the empty match at 0, finds it again there, copies 'a' and
    // moves on, ending with "-a-b-c-" and a count of 4. With a limit of zero or less the loop is
    // not entered and the subject comes back unchanged.
    while (count < max_replacements)
    {
        const char* end = matcher.match_at(s, pattern);
        // An empty match right where the last one ended is no new match.
        if (end != nullptr && end != last_match)
        {
            ++count;
            if (kind == LUA_TFUNCTION || kind == LUA_TTABLE)
                add_looked_up_replacement(state, &buffer, matcher, s, end, kind);
            else
                add_text_replacement(state, &buffer, matcher, s, end);
            s = last_match = end;
        }
        else if (s < subject_end)
            luaL_addchar(&buffer, *s++);
        else
            break;
        // An anchored pattern gets one try at the start of the subject, whether it matched or not.
        if (anchored)
            break;
    }
    // Adds what was not searched, after the limit or an anchored try.
    luaL_addlstring(&buffer, s, std::size_t(subject_end - s));
    luaL_pushresult(&buffer);
    lua_pushinteger(state, count);
    return 2;
}

/*
 * Runs Lua expressions in two states, the engine's script state and a reference with the stock
 * libraries, and demands the same text from both. A prelude loaded into each state renders results
 * with their types, and pcall turns errors into text, so the number of results, integer against
 * float and the wording of errors are all compared. Fixed rows cover chosen edge cases, and a
 * seeded random test mixes pattern pieces. The first test makes sure that scripts reach the
 * bounded functions, since comparing stock functions with themselves would prove nothing.
 */
#include "engine/foundation/lua/c_lua_script.h"
#include "engine/foundation/lua/mm_lua_string_patterns.h"
#include "engine/foundation/lua/mm_lua_string_rep.h"
#include "engine/foundation/lua/mm_lua_table_bounded.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace
{

// Helpers defined in both states. Every value is shown with its type, so that an integer
// position and a float of the same value differ, and errors show their message.
const char* const prelude = R"lua(
function show(...)
  local out = {}
  for i = 1, select('#', ...) do
    local v = select(i, ...)
    local t = type(v)
    if t == 'string' then out[#out + 1] = string.format('%q', v)
    elseif t == 'number' then out[#out + 1] = math.type(v) .. ' ' .. tostring(v)
    elseif t == 'table' or t == 'function' then out[#out + 1] = t
    else out[#out + 1] = tostring(v) end
  end
  return table.concat(out, ', ')
end
function collect(...)
  local out = {}
  for i = 1, 1000 do
    local r = table.pack((...)())
    if r[1] == nil then break end
    out[#out + 1] = '{' .. show(table.unpack(r, 1, r.n)) .. '}'
  end
  return table.concat(out, ' ')
end
function list(t, n)
  local out = {}
  for i = 1, n or #t do out[i] = tostring(rawget(t, i)) end
  return table.concat(out, ',')
end
local bytes = {}
for i = 0, 255 do bytes[#bytes + 1] = string.char(i) end
all_bytes = table.concat(bytes)
)lua";

// What a row gives: its results shown, or its error, through pcall.
std::string evaluate(lua_State* state, const std::string& expression)
{
    // The expression gets a function of its own, so that an error raised while it runs is caught
    // by the inner pcall and shown as false and the message, with the chunk itself succeeding. The
    // expression string.rep('ab', 3), for one, comes out as true, "ababab".
    std::string chunk = "return show(pcall(function() return " + expression + " end))";
    // Fails for an expression that does not compile, or if show itself raises an error. Both
    // states load the chunk under the same name, so a position inside a message reads alike.
    if (luaL_loadbufferx(state, chunk.data(), chunk.size(), "=row", "t") != LUA_OK ||
        lua_pcall(state, 0, 1, 0) != LUA_OK)
    {
        // Copied before the pop, because the characters belong to a Lua string that may be
        // collected once it is off the stack. The same holds for the result below.
        std::string failure = std::string("<failed: ") + lua_tostring(state, -1) + ">";
        lua_pop(state, 1);
        return failure;
    }
    std::string shown = lua_tostring(state, -1);
    lua_pop(state, 1);
    return shown;
}

// The base functions used here: select, type, tostring and rawget by the prelude, pcall by
// evaluate, and setmetatable by the rows that fake a table's length.
const char* const base_functions[] = {"select", "type", "tostring", "pcall", "setmetatable", "rawget"};

// A plain state with the stock libraries, opened the way the script state opens them.
lua_State* open_reference()
{
    lua_State* state = luaL_newstate();
    // The 1 also stores the module as a global, which is how the rows find it. Each call leaves
    // the module on the stack as well, and the settop at the end clears them.
    luaL_requiref(state, "_G", luaopen_base, 1);
    luaL_requiref(state, LUA_MATHLIBNAME, luaopen_math, 1);
    luaL_requiref(state, LUA_TABLIBNAME, luaopen_table, 1);
    luaL_requiref(state, LUA_STRLIBNAME, luaopen_string, 1);
    lua_settop(state, 0);
    return state;
}

// Holds the two states side by side. Both are opened and given the prelude anew for each test, so
// globals set by one test can't reach another.
class pattern_agreement : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(script.open(lua_library_math | lua_library_table | lua_library_string, base_functions, 8u << 20));
        ASSERT_TRUE(script.run(mm_string(prelude))) << script.error_log.back().c_str();
        reference = open_reference();
        // A failed prelude leaves its message on top of the stack, where the failure text picks it
        // up.
        ASSERT_EQ(luaL_dostring(reference, prelude), LUA_OK) << lua_tostring(reference, -1);
    }

    void TearDown() override
    {
        // Still null if SetUp stopped at one of its assertions before opening the reference, since
        // TearDown runs in that case too.
        if (reference != nullptr)
            lua_close(reference);
    }

    // Takes the stock state's answer as the expected text, so a row needs no written result, and a
    // row that raises an error passes when both states raise the same one.
    void expect_agreement(const char* const* rows, std::size_t count)
    {
        for (std::size_t i = 0; i < count; ++i)
        {
            std::string expected = evaluate(reference, rows[i]);
            EXPECT_EQ(evaluate(script.state, rows[i]), expected) << rows[i];
            // A misspelt row fails to compile in both states with the same message and would count
            // as agreement. This check catches it, while errors caught by the inner pcall don't
            // carry the marker.
            EXPECT_EQ(expected.find("<failed"), std::string::npos) << rows[i] << ": " << expected;
        }
    }

    c_lua_script script;
    lua_State* reference = nullptr;
};

} // namespace

// Compares C function pointers, because equal results alone could not tell a bounded function from
// the stock one. It covers only the names listed, so a newly replaced function needs a row here as
// well as rows for its behaviour.
TEST_F(pattern_agreement, scripts_reach_the_bounded_functions)
{
    // The two entries that start with an empty string go through the metatable of strings, the
    // route taken by calls such as ('x'):rep(2). It has to lead to the same functions as the
    // string table.
    const struct
    {
        const char* name;
        lua_CFunction function;
    } expected[] = {
        {"string.find", lua_string_find},   {"string.match", lua_string_match}, {"string.gmatch", lua_string_gmatch},
        {"string.gsub", lua_string_gsub},   {"string.rep", lua_string_rep},     {"table.move", lua_table_move},
        {"table.concat", lua_table_concat}, {"table.insert", lua_table_insert}, {"table.remove", lua_table_remove},
        {"('').find", lua_string_find},     {"('').rep", lua_string_rep},
    };
    for (const auto& e : expected)
    {
        std::string chunk = std::string("return ") + e.name;
        ASSERT_EQ(luaL_loadstring(script.state, chunk.c_str()), LUA_OK);
        ASSERT_EQ(lua_pcall(script.state, 0, 1, 0), LUA_OK);
        // Gives null for anything that is not a C function, so a wrapper written in Lua would fail
        // here too.
        EXPECT_EQ(lua_tocfunction(script.state, -1), e.function) << e.name;
        lua_pop(script.state, 1);
    }
}

// Covers the search itself: start positions, classes, sets, quantifiers, captures, balances,
// frontiers and malformed patterns. Start positions show the kind of edge that matters: an empty
// pattern in 'hello' is found at 6, one past the end, as 6, 5, but not at 10; a start of -2 means
// position 4; and -100 is moved up to 1.
TEST_F(pattern_agreement, find_and_match_agree_with_the_stock_functions)
{
    // Backslashes are doubled so that Lua reads the escape, not C++: a real zero byte would end
    // the row, which is a C string. Several rows come in pairs around a limit. 32 captures are
    // allowed and 33 are an error. Each a? that matches nests the stock matcher one level deeper,
    // so 199 of them fit its limit of 200 and 200 do not. A malformed tail matters only when the
    // match gets there: on 'abc', 'a[' is an error but 'x[' gives nil.
    const char* const rows[] = {
        // anchors and init
        "string.find('hello', '^h')",
        "string.find('hello', '^e')",
        "string.find('hello', 'o$')",
        "string.find('hello', 'l$')",
        "string.find('a$b', '$b')",
        "string.find('^hello', '^^h')",
        "string.match('hello', '^(h)(.-)$')",
        "string.find('hello', '', 10)",
        "string.find('hello', '', 6)",
        "string.find('hello', 'l', -2)",
        "string.find('hello', 'l', -100)",
        "string.find('hello', 'l', 0)",
        "string.match('hello', '.', 6)",
        "string.match('  x', '^%s*()')",
        "string.find('', '')",
        "string.find('', '^$')",
        "string.match('', '.*')",
        // plain search
        "string.find('a.b', '.', 1, true)",
        "string.find('a+b', '+', 1, true)",
        "string.find('abcabc', 'c', -1, true)",
        "string.find('abc', '', 4, true)",
        "string.find('abc', 'bcd', 1, true)",
        "string.find('a\\0b\\0c', '\\0c')",
        "string.find('a\\0b', 'b', 1, true)",
        "string.find(12345, 34)",
        // classes over every byte, and escapes
        "string.gsub(all_bytes, '%a+', '.')",
        "string.gsub(all_bytes, '%A+', '.')",
        "string.gsub(all_bytes, '%c+', '.')",
        "string.gsub(all_bytes, '%C+', '.')",
        "string.gsub(all_bytes, '%d+', '.')",
        "string.gsub(all_bytes, '%D+', '.')",
        "string.gsub(all_bytes, '%g+', '.')",
        "string.gsub(all_bytes, '%G+', '.')",
        "string.gsub(all_bytes, '%l+', '.')",
        "string.gsub(all_bytes, '%L+', '.')",
        "string.gsub(all_bytes, '%p+', '.')",
        "string.gsub(all_bytes, '%P+', '.')",
        "string.gsub(all_bytes, '%s+', '.')",
        "string.gsub(all_bytes, '%S+', '.')",
        "string.gsub(all_bytes, '%u+', '.')",
        "string.gsub(all_bytes, '%U+', '.')",
        "string.gsub(all_bytes, '%w+', '.')",
        "string.gsub(all_bytes, '%W+', '.')",
        "string.gsub(all_bytes, '%x+', '.')",
        "string.gsub(all_bytes, '%X+', '.')",
        "string.gsub(all_bytes, '%z+', '.')",
        "string.gsub(all_bytes, '%Z+', '.')",
        "string.gsub(all_bytes, '[%z%d]+', '.')",
        "string.gsub(all_bytes, '.', '')",
        "string.find('a.b', '%.')",
        "string.find('a+b', 'a%+b')",
        "string.find('aqb', '%q')",
        "string.find('a]b', ']')",
        "string.find('a(b', '%(')",
        // sets
        "string.gsub(all_bytes, '[%a_]+', '.')",
        "string.gsub(all_bytes, '[^%w%s]+', '.')",
        "string.gsub(all_bytes, '[\\128-\\255]+', '.')",
        "string.gsub(all_bytes, '[a-f%d]+', '.')",
        "string.match('hello-world', '[a-z-]+')",
        "string.match('hello-world', '[%w-]+')",
        "string.match('x]y', '[]]')",
        "string.match('x]y', '[^]]+')",
        "string.match('a-z', '[a-]+')",
        "string.match('-a', '[-a]+')",
        "string.match('a]%', '[%]%%]+')",
        "string.match('a-z', '[a%-z]+')",
        "string.match('b-', '[%a-z]+')",
        "string.find('abc', '[b-a]')",
        "string.match('x^y', '[x^]+')",
        "string.match('hello world', '[^%s]+')",
        // quantifiers
        "string.match('aaab', 'a*')",
        "string.match('aaab', 'a+')",
        "string.match('aaab', 'a-b')",
        "string.match('aaab', 'a?b')",
        "string.match('aaab', 'a?a?a?a?b')",
        "string.match('aaab', '.-b')",
        "string.match('aaab', '(a*)(a*)')",
        "string.match('aaab', '(a-)(a*)')",
        "string.match('aaa', 'a*$')",
        "string.find('', 'a*')",
        "string.match('ab', 'b*')",
        "string.match('b', 'a+')",
        "string.match('int x = 10;', '(%a+)%s+(%a+)%s*=%s*(%d+);')",
        "string.match('[[x]]', '%[(.-)%]')",
        "string.match('$a', '$*a')",
        // captures
        "string.match('key = value', '(%w+)%s*=%s*(%w+)')",
        "string.find('hello world', '(o)(r)')",
        "string.find('hello world', '(o)()(r)')",
        "string.match('hello', '()ll()')",
        "string.match('hello', '(h)(e)(l)(l)(o)')",
        "string.match('hello', '((l)(l))')",
        "string.match('abcabc', '(abc)%1')",
        "string.match('xyzyxyzy', '(x(y)z%2)%1')",
        "string.match('aa', '(a)%1%1')",
        "string.match('aaa', '()a%1')",
        "string.match('hello', '%0')",
        "string.match('a', '(a)%2')",
        "string.match('a', '(a%1)')",
        "string.match(string.rep('a', 40), string.rep('(a)', 32))",
        "string.match(string.rep('a', 40), string.rep('(a)', 33))",
        "string.match('x', '((x)')",
        "string.match('x', '(x')",
        "string.match('x', 'x)')",
        "string.match('x', ')')",
        // balance and frontier
        "string.match('f(a(b)c)d', '%b()')",
        "string.match('((', '%b()')",
        "string.match('\"a\"b\"', '%b\"\"')",
        "string.match('x', '%bxx')",
        "string.find('abc', '%b')",
        "string.find('abc', '%ba')",
        "string.find('abc', 'x%ba')",
        "string.find('hello', '%f[%l]')",
        "string.find('HELLO', '%f[%l]')",
        "string.find('ab\\0cd', '%f[%z]')",
        "string.find('abc', '%fx')",
        "string.find('abc', '%f')",
        // malformed patterns (reached or not)
        "string.find('abc', 'a[')",
        "string.find('abc', 'x[')",
        "string.find('abc', '[')",
        "string.find('abc', '[^')",
        "string.find('abc', '[a%')",
        "string.find('abc', '%')",
        "string.find('abc', 'a%')",
        "string.find('abc', '[%')",
        // depth
        "string.match(string.rep('a', 199), string.rep('a?', 199))",
        "string.match(string.rep('a', 200), string.rep('a?', 200))",
        "string.match(string.rep('a', 300), string.rep('a*', 300))",
        // arguments
        "string.find()",
        "string.find('a')",
        "string.find({}, 'a')",
        "string.match('a', 'a', 'x')",
        "string.find('abc', 'b', 2.5)",
        "('hello'):find('l+')",
        "('hello'):match('(h)(.)')",
    };
    expect_agreement(rows, std::size(rows));
}

// Covers repeated matching, where the handling of empty matches and of a leading ^ decides how
// often something is found. An empty pattern in 'hello' matches six times, so gsub gives
// '-h-e-l-l-o-' and 6. In gsub the ^ anchors, and 'abc abc' with '^%a+' becomes 'x abc' with a
// count of 1; gmatch takes it as a plain character and finds '^a' in '^abc'.
TEST_F(pattern_agreement, gmatch_and_gsub_agree_with_the_stock_functions)
{
    // collect calls the iterator until its first result is nil, at most 1000 times, so an iterator
    // that never ends shows up as a difference and not as a hang. For the replacements, %1 without
    // captures means the whole match and %2 is an error. A table or function that gives false or
    // nil keeps the matched text, yet the match is still counted, while true is an error. A
    // position capture stays an integer, so '()o' finds the table key 5 in 'hello world'.
    const char* const rows[] = {
        "collect(string.gmatch('one two  three', '%a+'))",
        "collect(string.gmatch('k1=v1, k2=v2', '(%w+)=(%w+)'))",
        "collect(string.gmatch('abc', ''))",
        "collect(string.gmatch('abc', '%w*'))",
        "collect(string.gmatch('a1b22c333', '%d*'))",
        "collect(string.gmatch('^abc', '^a'))",
        "collect(string.gmatch('abc', '()'))",
        "collect(string.gmatch(123, '%d'))",
        "collect(string.gmatch('', '.'))",
        "collect(string.gmatch('f(a) g(b(c))', '%b()'))",
        "collect(string.gmatch('THE (quick) fox', '%f[%a]%a+'))",
        "collect(string.gmatch('x', '(x'))",
        "string.gmatch('a')",
        "string.gsub('hello world', 'o', '0')",
        "string.gsub('hello world', 'o', '0', 1)",
        "string.gsub('hello world', 'o', '0', 0)",
        "string.gsub('hello world', 'o', '0', -1)",
        "string.gsub('hello world', '(o)', '[%1%1]')",
        "string.gsub('hello world', 'o', '%0%0')",
        "string.gsub('hello world', 'o', '%%')",
        "string.gsub('hello world', 'o', '%1')",
        "string.gsub('hello world', 'o', '%2')",
        "string.gsub('hello world', '(o)', '%2')",
        "string.gsub('hello world', 'o', '%')",
        "string.gsub('hello world', 'o', '%x')",
        "string.gsub('hello world', '()o', '%1')",
        "string.gsub('hello', '', '-')",
        "string.gsub('abc', '%w*', '-')",
        "string.gsub('abc', 'b*', '-')",
        "string.gsub('hello', 'l', 5)",
        "string.gsub('hello', 'l', 2.5)",
        "string.gsub('abc', '^a', 'x')",
        "string.gsub('abc', '^', 'x')",
        "string.gsub('abc', '$', 'x')",
        "string.gsub('abc', '^b', 'x')",
        "string.gsub('abc abc', '^%a+', 'x')",
        "string.gsub('hello world', '%w+', {hello = 'HI', world = false})",
        "string.gsub('hello world', '%w+', {hello = 1})",
        "string.gsub('hello world', '%w+', {hello = {}})",
        "string.gsub('hello world', '(%w+)(o)', {hell = 'H'})",
        "string.gsub('hello world', '()o', {[5] = '#'})",
        "string.gsub('abc', '.', {a = true})",
        "string.gsub('hello world', '(%w+) (%w+)', function(a, b) return b .. ' ' .. a end)",
        "string.gsub('hello world', '%w+', function(w) return w:upper() end)",
        "string.gsub('hello world', '%w+', function(w) if w == 'hello' then return nil end return 1.5 end)",
        "string.gsub('hello world', '%w+', function() return {} end)",
        "string.gsub('hello world', '()(o)()', function(a, b, c) return a .. b .. c end)",
        "string.gsub('abc', '', function() return '.' end)",
        "string.gsub('x = 1, y = 2', '(%w+) = (%w+)', '%2 = %1')",
        "string.gsub('f(a(b)c)d', '%b()', '[]')",
        "string.gsub('THE (quick) fox', '%f[%a]%a+', '%0!')",
        "string.gsub(all_bytes, '%c', '')",
        "string.gsub('abc', 'b')",
        "string.gsub('abc', 'b', nil, 'x')",
        "string.gsub('abc', 'b', 'x', 'x')",
        "string.gsub('abc', '[', 'x')",
        "string.gsub('abc', 'x[', 'x')",
        "('hello'):gsub('l', 'L')",
    };
    expect_agreement(rows, std::size(rows));
}

// Covers building strings and shifting table elements, up to sizes and lengths that can't be
// served. 'ab' repeated 1 << 31 times would take 4 GiB, and the two states have to answer such a
// row with the same text too.
TEST_F(pattern_agreement, rep_and_table_functions_agree_with_the_stock_functions)
{
    // Separators go only between the copies, so 'abc' 5000 times with 'de' has 3 * 5000 + 2 * 4999
    // = 24998 bytes. Moving elements 1 to 3 of {1, 2, 3, 4, 5} to 3 overlaps its source and must
    // copy from the end: the result is 1,2,1,2,3, where copying forwards would give 1,2,1,2,1.
    // Tables with a __len of -5, math.maxinteger or a string test the position checks. list is
    // given a count wherever nil may be left behind, as the length of a table with holes is not
    // fixed.
    const char* const rows[] = {
        "string.rep('ab', 3)",
        "string.rep('ab', 3, ',')",
        "string.rep('ab', 1, ',')",
        "string.rep('', 5)",
        "string.rep('', 5, '-')",
        "string.rep('x', 0)",
        "string.rep('x', -1, ',')",
        "string.rep('a', 2, '')",
        "string.rep(5, 2)",
        "string.rep('x', 2.5)",
        "string.rep('x')",
        "string.rep('ab', 1 << 31)",
        "string.rep('', 1 << 31, 'x')",
        "string.rep('a', math.maxinteger, 'b')",
        "#string.rep('abc', 5000, 'de')",
        "('ab'):rep(2)",
        "table.concat({1, 2, 3}, ', ')",
        "table.concat({})",
        "table.concat({1, 'a', 2.5})",
        "table.concat({1, 2, 3}, '-', 2, 3)",
        "table.concat({1, 2, 3}, '-', 3, 2)",
        "table.concat({1, 2, 3}, '-', 3)",
        "table.concat({1, {}, 3})",
        "table.concat({1, 2}, '', 1, 3)",
        "table.concat('abc')",
        "table.concat(setmetatable({}, {__len = function() return 3 end, __index = function(_, i) return i * 2 end}))",
        "list(table.move({1, 2, 3, 4, 5}, 2, 4, 1))",
        "list(table.move({1, 2, 3, 4, 5}, 1, 3, 3))",
        "list(table.move({1, 2, 3}, 1, 3, 2, {}), 4)",
        "list(table.move({1, 2, 3}, 3, 1, 1, {}), 3)",
        "list(table.move({1, 2, 3}, 1, 0, 1))",
        "list(table.move('abc', 1, 3, 1, {}), 3)",
        "table.move({1}, -1, math.maxinteger, 2, {})",
        "table.move({1}, 1, math.maxinteger, 2, {})",
        "table.move({1}, 1, 2, 1, 5)",
        "table.move(5, 1, 2, 1)",
        "table.move({1}, 1, 'x', 1)",
        "(function() local t = {1, 2, 3} table.insert(t, 'x') return list(t) end)()",
        "(function() local t = {1, 2, 3} table.insert(t, 1, 'x') return list(t) end)()",
        "(function() local t = {1, 2, 3} table.insert(t, 4, 'x') return list(t) end)()",
        "table.insert({1, 2}, 5, 'x')",
        "table.insert({1, 2}, 0, 'x')",
        "table.insert({1, 2}, 1, 'x', 'y')",
        "table.insert({1, 2})",
        "table.insert('abc', 'x')",
        "table.insert(setmetatable({}, {__len = function() return -5 end}), 3, 'x')",
        "table.insert(setmetatable({}, {__len = function() return math.maxinteger end}), 3, 'x')",
        "table.insert(setmetatable({}, {__len = function() return 'x' end}), 'x')",
        "(function() local t = {1, 2, 3} return table.remove(t), list(t, 3) end)()",
        "(function() local t = {1, 2, 3} return table.remove(t, 1), list(t, 3) end)()",
        "(function() local t = {1, 2, 3} return table.remove(t, 4), list(t, 4) end)()",
        "(function() local t = {} return table.remove(t), table.remove(t, 0), table.remove(t, 1) end)()",
        "table.remove({1, 2}, 5)",
        "table.remove({1, 2}, -1)",
        "table.remove(setmetatable({}, {__len = function() return -5 end}), 3)",
        "table.remove(setmetatable({}, {__len = function() return -5 end}))",
    };
    expect_agreement(rows, std::size(rows));
}

namespace
{

// A Lua string literal of any bytes.
std::string lua_literal(const std::string& text)
{
    std::string out = "'";
    // Every byte becomes a decimal escape, so quotes and backslashes need no special case: a1
    // turns into '\97\49'. Lua reads up to three digits, but what follows a byte is another
    // backslash or the closing quote, so a short escape can't swallow the next character. The
    // unsigned type keeps bytes above 127 from turning negative.
    for (unsigned char c : text)
        out += "\\" + std::to_string(c);
    return out + "'";
}

} // namespace

// Compares find, match, gsub and gmatch on 3000 random pairs of pattern and subject. Many of the
// patterns are malformed, which is wanted: the two states then have to agree on the error, or on
// not reaching it.
TEST_F(pattern_agreement, random_patterns_agree_with_the_stock_functions)
{
    // Pieces that meet in every combination: classes, sets, quantifiers, anchors,
    // captures, back references, balances, frontiers, and stray magic characters.
    const char* const pieces[] = {"a",  "b",     "c",      ".",  "%a", "%d", "%s", "%W", "[ab]", "[^a]", "[a-c]",
                                  "(",  ")",     "()",     "%1", "%2", "*",  "+",  "-",  "?",    "^",    "$",
                                  "%b()", "%f[%w]", "%f[%W]", "%",  "[",  "]",  "%%", "%(",  "[%a(]", " "};
    // The letters a and b and the opening bracket are listed twice and so are drawn twice as
    // often.
    const char subject_letters[] = "aabbc(() 12";
    // A fixed seed gives the same cases on each run, so a failure can be repeated.
    std::mt19937 random(20240617u);
    // A plain remainder instead of a standard distribution, whose results may differ between
    // libraries even for the same seed.
    auto below = [&random](std::size_t n) { return std::size_t(random() % n); };
    for (int i = 0; i < 3000; ++i)
    {
        std::string pattern;
        // Zero to six pieces, so the empty pattern comes up as well.
        for (std::size_t n = below(7); n > 0; --n)
            pattern += pieces[below(std::size(pieces))];
        std::string subject;
        // Zero to ten letters. The size is reduced by one to leave out the zero that ends the
        // literal.
        for (std::size_t n = below(11); n > 0; --n)
            subject += subject_letters[below(sizeof(subject_letters) - 1)];
        std::string s = lua_literal(subject);
        std::string p = lua_literal(pattern);
        // The start position runs from -3 to 5, so it can lie before, inside or past the subject;
        // the cast to int comes before the subtraction, which would wrap around in an unsigned
        // type. The replacement '<%0>' puts brackets around each match, so its extent and any
        // empty matches can be seen in the result.
        std::string expressions[] = {
            "string.find(" + s + ", " + p + ", " + std::to_string(int(below(9)) - 3) + ")",
            "string.match(" + s + ", " + p + ")",
            "string.gsub(" + s + ", " + p + ", '<%0>')",
            "collect(string.gmatch(" + s + ", " + p + "))",
        };
        for (const std::string& expression : expressions)
        {
            std::string expected = evaluate(reference, expression);
            // Stops at the first difference, because later ones would mostly repeat it, and names
            // the pattern and subject in readable form next to the escaped expression's results.
            ASSERT_EQ(evaluate(script.state, expression), expected)
                << "pattern \"" << pattern << "\" subject \"" << subject << "\"";
        }
    }
}

/*
 * Exercises an embedded Lua host through C++: each test opens a state, runs source text or calls a
 * script function, and checks what came back. Script code reaches C++ through small host functions
 * that get a shared record through their first upvalue, so the record holds what the script passed
 * in. Failures come back as a false result plus an entry in the host's error log, and the tests
 * compare both. Later tests push scripts against the memory cap and the time limit and then reuse
 * the same state, since a failed call must leave it working. The last test covers a separate,
 * process-wide list of account ids.
 */
#include "engine/foundation/lua/c_lua_script.h"
#include "engine/foundation/lua/mm_lua_api.h"
#include "engine/foundation/lua/mm_lua_limits.h"
#include "engine/foundation/session/mm_privileged_accounts.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

namespace
{

// Neither "pcall" nor "error" is in this list, so a script opened with it can't catch a failure
// itself; tests that need such functions pass a list of their own.
const char* const script_base_functions[] = {"ipairs", "next", "pairs", "tonumber", "tostring", "type"};
const uint32_t script_libraries = lua_library_math | lua_library_table | lua_library_string;
// In bytes: 4 << 20 is 4194304, and it covers everything the state allocates, the libraries
// included.
const std::size_t memory_limit = 4u << 20;

// What the host functions below saw.
struct host_record
{
    // Counted by add, note and take, but not by give or fail.
    int calls = 0;
    std::vector<std::string> values;
    // Written by take and read by give, so a give() after a take() hands back the matrix taken
    // last.
    mm_mat4_f64 matrix;
};

// add(a, b) -> a + b, "sum"
int host_add(lua_State* state)
{
    // Upvalue 1 is the pointer given as the third argument of register_function. It is cast
    // without a check, so each function here must be registered with a host_record.
    auto* host = static_cast<host_record*>(lua_touserdata(state, lua_upvalueindex(1)));
    ++host->calls;
    // lua_tonumber turns integers into floating point, so add(1.5, -4) pushes -2.5; a value that
    // is no number counts as 0.
    lua_pushnumber(state, lua_tonumber(state, 1) + lua_tonumber(state, 2));
    lua_pushliteral(state, "sum");
    // The return value is the number of results taken from the top of the stack, in the order
    // pushed: the sum first, then the text.
    return 2;
}

// note(...) keeps every argument as text.
int host_note(lua_State* state)
{
    auto* host = static_cast<host_record*>(lua_touserdata(state, lua_upvalueindex(1)));
    ++host->calls;
    for (int i = 1; i <= lua_gettop(state); ++i)
    {
        // The order of the tests matters little for integers but much for the rest: lua_isstring
        // is also true for numbers, so a float such as -2.5 gets its Lua text in the last branch,
        // while nil and tables become "?".
        if (lua_isboolean(state, i))
            host->values.push_back(lua_toboolean(state, i) ? "true" : "false");
        else if (lua_isinteger(state, i))
            host->values.push_back(std::to_string(lua_tointeger(state, i)));
        else
            host->values.push_back(lua_isstring(state, i) ? lua_tostring(state, i) : "?");
    }
    return 0;
}

// take(m) reads a matrix argument; give() returns the host's matrix.
int host_take(lua_State* state)
{
    auto* host = static_cast<host_record*>(lua_touserdata(state, lua_upvalueindex(1)));
    ++host->calls;
    // Bad input raises a Lua error from inside this call, so the return below is not reached then,
    // although the call has already been counted.
    lua_api_read_matrix(host->matrix, state, 1);
    return 0;
}

int host_give(lua_State* state)
{
    auto* host = static_cast<host_record*>(lua_touserdata(state, lua_upvalueindex(1)));
    lua_api_push_matrix(state, host->matrix);
    return 1;
}

// fail() raises an error text containing a "%".
int host_fail(lua_State* state)
{
    // The raise unwinds to the enclosing protected call, which is why no result count is returned.
    // The "%s" has to arrive unchanged: it shows that the text is not used as a format string.
    lua_api_raise_error(state, "bad 100%s thing");
}

// Host used by the tests here. Opening the state leads to register_api, which makes the five
// functions above known to scripts, all sharing one record.
class script_host : public c_lua_script
{
public:
    // The registered functions keep this member's address, so the host must not be moved or copied
    // while its state is in use. The values pile up over calls and also outlive a reopening of the
    // state.
    host_record record;

    void register_api() override
    {
        register_function(mm_string("add"), host_add, &record);
        register_function(mm_string("note"), host_note, &record);
        register_function(mm_string("take"), host_take, &record);
        register_function(mm_string("give"), host_give, &record);
        register_function(mm_string("fail"), host_fail, &record);
    }

    bool open_default(std::size_t limit = memory_limit)
    {
        return open(script_libraries, script_base_functions, limit);
    }

    // Gives the newest entry as a copy. An entry from an earlier failure stays until the log is
    // cleared, so after a success this can still return old text.
    std::string last_error() const { return error_log.empty() ? "<none>" : error_log.back().c_str(); }

    // Runs a chunk directly and returns its raw error text, before any stripping.
    std::string raw_error(const char* source)
    {
        // Whether loading or running fails, one message is left on top of the stack, so both cases
        // share the same exit. A successful call asks for 0 results and leaves nothing to pop.
        if (luaL_loadstring(state, source) != LUA_OK || lua_pcall(state, 0, 0, 0) != LUA_OK)
        {
            // The text is copied before the pop, since Lua may collect a string that is no longer
            // on the stack. The error value must be a string or number: for others lua_tostring
            // gives null, which std::string can't take.
            std::string text = lua_tostring(state, -1);
            lua_pop(state, 1);
            return text;
        }
        return "<no error>";
    }
};

c_lua_value number_value(double v)
{
    c_lua_value value;
    value.kind = lua_value_number;
    value.number = v;
    return value;
}

} // namespace

TEST(lua_script, script_calls_host_functions_with_arguments_and_results)
{
    script_host host;
    ASSERT_TRUE(host.open_default());
    ASSERT_TRUE(host.run(mm_string("function tick(a, b, name, flag, big, none)\n"
                                   "  local s, t = add(a, b)\n"
                                   "  note(s, t, name, flag, big, none, math.floor(2.5), type(none))\n"
                                   "end")))
        << host.last_error();

    c_lua_value_list arguments(6);
    arguments[0] = number_value(1.5);
    arguments[1].kind = lua_value_integer;
    arguments[1].integer = -4;
    arguments[2].kind = lua_value_string;
    arguments[2].text.assign_c_string("hi");
    arguments[3].kind = lua_value_boolean;
    arguments[3].boolean = true;
    arguments[4].kind = lua_value_unsigned_integer;
    // As a signed number these bits are -2^63 + 1, which is the "-9223372036854775807" expected
    // below.
    arguments[4].unsigned_integer = 0x8000000000000001ull; // arrives as the same 64 bits
    arguments[5].kind = lua_value_string;
    mm_string moved = std::move(arguments[5].text); // no text block: nil

    // Taken before the calls so that the later comparison shows that neither finished nor skipped
    // calls leave values on the stack.
    int top = lua_gettop(host.state);
    ASSERT_TRUE(host.call_function(mm_string("tick"), arguments)) << host.last_error();
    EXPECT_EQ(host.record.calls, 2);
    // In order: 1.5 + -4, the second result of add, the name, the flag, the 64-bit value, the
    // moved-from text as nil (noted as "?"), math.floor(2.5) as an integer, and type(none).
    EXPECT_EQ(host.record.values, (std::vector<std::string>{"-2.5", "sum", "hi", "true", "-9223372036854775807",
                                                            "?", "2", "nil"}));

    // An undefined global or one that is no function calls nothing and succeeds.
    ASSERT_TRUE(host.run(mm_string("not_a_function = 3")));
    EXPECT_TRUE(host.call_function(mm_string("missing"), {}));
    EXPECT_TRUE(host.call_function(mm_string("not_a_function"), {}));
    EXPECT_EQ(lua_gettop(host.state), top);
    EXPECT_TRUE(host.error_log.empty());

    host.close();
    EXPECT_EQ(host.state, nullptr);
    // Without a state there is no function to find, which counts as success just like an undefined
    // global; running source, however, needs a state and fails.
    EXPECT_TRUE(host.call_function(mm_string("tick"), {}));
    EXPECT_FALSE(host.run(mm_string("x = 1")));
}

// A call finds its function as a global look-up would: after the script replaced it, only
// through the global table's metatable, and under more names than the host keeps keys for.
TEST(lua_script, calls_find_their_function_as_a_global_look_up_does)
{
    script_host host;
    ASSERT_TRUE(host.open_default());
    ASSERT_TRUE(host.run(mm_string("function first() note('first') first = function() note('again') end end\n"
                                   "fallback = { late = function() note('late') end }\n"
                                   "for i = 1, 12 do _ENV['f' .. i] = function() note(i) end end")))
        << host.last_error();
    // Scripts here have no setmetatable: the host sends missing globals to `fallback`.
    lua_pushglobaltable(host.state);
    // The metatable is filled above the global table on the stack: setfield takes off `fallback`,
    // setmetatable takes off the new table, and the last pop removes the global table, so the
    // stack ends as it began.
    lua_newtable(host.state);
    lua_getglobal(host.state, "fallback");
    lua_setfield(host.state, -2, "__index");
    lua_setmetatable(host.state, -2);
    lua_pop(host.state, 1);
    const int top = lua_gettop(host.state);

    // The first call notes 'first' and then puts another function under the same name. A host that
    // held on to the function value instead of looking it up would note 'first' twice.
    EXPECT_TRUE(host.call_function(mm_string("first"), {}));
    EXPECT_TRUE(host.call_function(mm_string("first"), {}));
    EXPECT_TRUE(host.call_function(mm_string("late"), {}));
    EXPECT_TRUE(host.call_function(mm_string("missing"), {}));
    // The second round asks for the early names again after all twelve have been used, so a key
    // reused for another name would show up as a wrong number in the record.
    for (int round = 0; round < 2; ++round)
        for (int i = 1; i <= 12; ++i)
            EXPECT_TRUE(host.call_function(mm_string(("f" + std::to_string(i)).c_str()), {}));
    std::vector<std::string> expected = {"first", "again", "late"};
    for (int round = 0; round < 2; ++round)
        for (int i = 1; i <= 12; ++i)
            expected.push_back(std::to_string(i));
    EXPECT_EQ(host.record.values, expected);
    EXPECT_EQ(lua_gettop(host.state), top);
    EXPECT_TRUE(host.error_log.empty()) << host.last_error();

    // A new state starts with no keys of the old one.
    ASSERT_TRUE(host.open_default());
    // Here `late` is a plain global, and the metatable with `fallback` went away with the old
    // state.
    ASSERT_TRUE(host.run(mm_string("function late() note('new') end")));
    EXPECT_TRUE(host.call_function(mm_string("late"), {}));
    EXPECT_EQ(host.record.values.back(), "new");
}

TEST(lua_script, state_has_only_the_named_libraries_and_base_functions)
{
    script_host host;
    // Only the math library is asked for, so `string` and `table` must be missing along with the
    // base functions that were not listed.
    ASSERT_TRUE(host.open(lua_library_math, script_base_functions, memory_limit));
    ASSERT_TRUE(host.run(mm_string("note(print == nil, load == nil, pcall == nil, setmetatable == nil, _G == nil,\n"
                                   "     _VERSION == nil, string == nil, table == nil, io == nil, os == nil,\n"
                                   "     type(pairs), type(tostring), type(math.sqrt))")))
        << host.last_error();
    EXPECT_EQ(host.record.values,
              (std::vector<std::string>{"true", "true", "true", "true", "true", "true", "true", "true", "true",
                                        "true", "function", "function", "function"}));

    // Functions that load code (and so could load binary chunks) are never given.
    const char* const with_load[] = {"pairs", "load"};
    // One refused name fails the whole opening, even though "pairs" beside it is allowed; no
    // half-built state remains, and the logged error names the culprit.
    EXPECT_FALSE(host.open(0, with_load, memory_limit));
    EXPECT_EQ(host.state, nullptr);
    EXPECT_NE(host.last_error().find("load"), std::string::npos);
}

TEST(lua_script, errors_are_logged_without_their_chunk_prefix)
{
    script_host host;
    const char* const with_error[] = {"error"};
    // No library is opened; scripts get `error` and the host functions alone.
    ASSERT_TRUE(host.open(0, with_error, memory_limit));
    ASSERT_TRUE(host.run(mm_string("function call_nil()\n"
                                   "  local f = nil\n"
                                   "  f()\n"
                                   "end\n"
                                   "function plain() error('boom', 0) end\n"
                                   "function number() error(42) end\n"
                                   "function table_value() error({}) end\n"
                                   "function host_error()\n"
                                   "  fail()\n"
                                   "end")));
    int top = lua_gettop(host.state);

    struct row
    {
        const char* function;
        const char* logged;
    };
    // The chunk text before the line number is dropped. "<chunk>:3: attempt..." keeps "3:
    // attempt...", whereas the host error has one more colon and keeps only its second line
    // number, with the space before it. A number raised by error() gets no position, and a table
    // has no text, so an empty entry is logged; without that entry the check would still see "42".
    const row rows[] = {
        {"call_nil", "3: attempt to call a nil value (local 'f')"},
        {"plain", "boom"}, // no ":" at all
        {"number", "42"},
        {"table_value", ""},
        // Raised as "<chunk>:9: 9: bad 100%s thing"; the cut falls after the second ":".
        {"host_error", " 9: bad 100%s thing"},
    };
    for (const row& r : rows)
    {
        EXPECT_FALSE(host.call_function(mm_string(r.function), {})) << r.function;
        EXPECT_EQ(host.last_error(), r.logged) << r.function;
    }
    // Failed calls must take their error value off the stack as well.
    EXPECT_EQ(lua_gettop(host.state), top);
    // The line number stands there twice, once behind the chunk name and once in front of the
    // host's own text.
    EXPECT_EQ(host.raw_error("fail()"), "[string \"fail()\"]:1: 1: bad 100%s thing");

    EXPECT_FALSE(host.run(mm_string("x = = 1")));
    EXPECT_EQ(host.last_error(), "1: unexpected symbol near '='");

    // The log keeps the latest eleven.
    host.error_log.clear();
    // Level 0 keeps error() from adding a position, so the entries are the bare counts: "1" to
    // "12" are logged, and "1" is dropped to keep eleven.
    ASSERT_TRUE(host.run(mm_string("n = 0 function count() n = n + 1 error(n, 0) end")));
    for (int i = 0; i < 12; ++i)
        EXPECT_FALSE(host.call_function(mm_string("count"), {}));
    ASSERT_EQ(host.error_log.size(), 11u);
    EXPECT_STREQ(host.error_log.front().c_str(), "2");
    EXPECT_STREQ(host.error_log.back().c_str(), "12");
}

TEST(lua_script, matrices_pass_both_ways)
{
    script_host host;
    ASSERT_TRUE(host.open_default());
    ASSERT_TRUE(host.run(mm_string("function echo(m) take(m) end\n"
                                   "function double_it() local m = give() for i = 1, 16 do m[i] = m[i] * 2 end"
                                   " take(m) end")));

    c_lua_value matrix;
    matrix.kind = lua_value_matrix;
    // These values need the full precision of a double. The comparison below is exact, so a detour
    // through float or decimal text with too few digits would fail it.
    for (int i = 0; i < 16; ++i)
        matrix.matrix.m[i] = 0.1 * i - 1e-17 * i;
    ASSERT_TRUE(host.call_function(mm_string("echo"), {matrix})) << host.last_error();
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(host.record.matrix.m[i], matrix.matrix.m[i]) << i;

    // Relies on the echo call before it: give() returns the matrix that take() stored there.
    // Doubling a double is exact here, so equality can be tested without a tolerance.
    ASSERT_TRUE(host.call_function(mm_string("double_it"), {})) << host.last_error();
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(host.record.matrix.m[i], 2 * matrix.matrix.m[i]) << i;

    ASSERT_TRUE(host.run(mm_string("take({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1})")));
    // Indices 0, 5, 10 and 15 are the diagonal of a 4 by 4 matrix, hence the test on i % 5.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(host.record.matrix.m[i], i % 5 == 0 ? 1.0 : 0.0) << i;

    // Numeric strings are numbers; keys may be given as decimal text.
    ASSERT_TRUE(host.run(mm_string("take({['3'] = '2.5', [16] = 7})")));
    // Lua keys count from 1 and the array from 0: key '3' fills m[2], and key 16 fills m[15], the
    // last element.
    EXPECT_EQ(host.record.matrix.m[2], 2.5);
    EXPECT_EQ(host.record.matrix.m[15], 7.0);
    EXPECT_EQ(host.record.matrix.m[0], 0.0); // missing elements read 0
}

TEST(lua_script, matrix_reader_refuses_bad_input)
{
    script_host host;
    ASSERT_TRUE(host.open_default());
    struct row
    {
        const char* source;
        const char* raw_error;
    };
    // Lua shortens a chunk name to its first line, which gives the "..." in the first row. Types 3
    // and 4 are Lua's codes for number and string. The boolean has no text form, so nothing
    // follows the colon, and a missing argument is told apart from an explicit nil.
    const row rows[] = {
        {"local m = {1, 2, 3, 4, 5, 6, 'x'}\ntake(m)", "[string \"local m = {1, 2, 3, 4, 5, 6, 'x'}...\"]:2: 2: bad value in matrix: x"},
        {"take({[2] = true})", "[string \"take({[2] = true})\"]:1: 1: bad value in matrix: "},
        {"take(5)", "[string \"take(5)\"]:1: 1: bad matrix input type: 3"},
        {"take('abc')", "[string \"take('abc')\"]:1: 1: bad matrix input type: 4"},
        {"take(nil)", "[string \"take(nil)\"]:1: 1: matrix was nil"},
        {"take()", "[string \"take()\"]:1: 1: bad matrix input type: 0"},
    };
    for (const row& r : rows)
        EXPECT_EQ(host.raw_error(r.source), r.raw_error) << r.source;
}

TEST(lua_script, hostile_matrix_keys_are_ignored)
{
    script_host host;
    ASSERT_TRUE(host.open_default());
    // Keys outside 1 to 16 would address storage outside the matrix; their values are not
    // even looked at.
    ASSERT_TRUE(host.run(mm_string("take({[0] = 9, [-5] = 9, [17] = 9, [100] = 9, [2^40] = 9, [-2^63] = 9,\n"
                                   "      [1.5] = 9, ['-5'] = 9, ['100'] = 9,\n"
                                   "      ['4294967297'] = 9, ['0'] = 9, [' 3'] = 9, abc = 'junk', [true] = 9,\n"
                                   "      [{}] = 9, [take] = 9, [4] = 44})")))
        << host.last_error();
    // Only key 4 counts, and it fills m[3]. The text key '4294967297' is 2^32 + 1, which would
    // turn into key 1 if cut to 32 bits; 1.5 must not be rounded to a valid key, and ' 3' is
    // refused for its space. The value 'junk' raises no error because its key is no element.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(host.record.matrix.m[i], i == 3 ? 44.0 : 0.0) << i;
}

namespace
{

// A genuine precompiled chunk, made by a separate plain state.
std::string compiled_chunk()
{
    lua_State* compiler = luaL_newstate();
    EXPECT_EQ(luaL_loadstring(compiler, "compiled = 1"), LUA_OK);
    std::string bytes;
    // Dumps the function that loading left on top of the stack. Lua hands over the bytes in
    // pieces, so the writer appends, and its result 0 means go on. The last argument, 0, keeps the
    // debug information.
    lua_dump(
        compiler,
        [](lua_State*, const void* data, size_t size, void* out) {
            static_cast<std::string*>(out)->append(static_cast<const char*>(data), size);
            return 0;
        },
        &bytes, 0);
    // The bytes were copied into the std::string, so they outlive the state.
    lua_close(compiler);
    return bytes;
}

// Text that may hold zero bytes.
mm_string bytes_text(const std::string& bytes)
{
    mm_string text;
    // The size has to be set before the copy so that there is room for it, and the copy goes by
    // length because a zero byte would end a C string early.
    text.resize(uint32_t(bytes.size()));
    std::memcpy(text.data, bytes.data(), bytes.size());
    return text;
}

} // namespace

TEST(lua_script, binary_chunks_are_refused)
{
    mm_string chunk = bytes_text(compiled_chunk());
    script_host host;
    ASSERT_TRUE(host.open_default());
    EXPECT_FALSE(host.run(chunk));
    EXPECT_EQ(host.last_error(), "attempt to load a binary chunk (mode is 't')");
    // The chunk would have set the global `compiled`; finding it nil shows that nothing of it ran.
    ASSERT_TRUE(host.run(mm_string("note(compiled == nil)")));
    EXPECT_EQ(host.record.values, (std::vector<std::string>{"true"}));
}

TEST(lua_script, endless_allocation_hits_the_cap_and_fails_cleanly)
{
    script_host host;
    ASSERT_TRUE(host.open_default(256u << 10));
    // `t` is a global, so the table that hog() filled stays reachable after the call fails, and
    // its memory comes back only once drop() clears it. Appending i makes each string different,
    // so each needs memory of its own.
    ASSERT_TRUE(host.run(mm_string("function hog() t = {} local i = 0\n"
                                   "  while true do i = i + 1 t[i] = string.rep('x', 100) .. i end end\n"
                                   "function drop() t = nil end\n"
                                   "function huge() return string.rep('x', 1 << 30) end")));
    EXPECT_FALSE(host.call_function(mm_string("hog"), {}));
    EXPECT_EQ(host.last_error(), "not enough memory");
    // This is a single request for 2^30 bytes, four thousand times the 256 KiB cap, unlike hog(),
    // which creeps up to it.
    EXPECT_FALSE(host.call_function(mm_string("huge"), {}));
    EXPECT_EQ(host.last_error(), "not enough memory");

    // The state stays usable once the script lets go of the memory.
    EXPECT_TRUE(host.call_function(mm_string("drop"), {})) << host.last_error();
    EXPECT_TRUE(host.run(mm_string("note('after')"))) << host.last_error();

    // A cap too small for the libraries leaves no state.
    script_host tiny;
    EXPECT_FALSE(tiny.open_default(8u << 10));
    EXPECT_EQ(tiny.state, nullptr);
    // 64 bytes can't even hold Lua's main state, so this fails before any library is opened.
    EXPECT_FALSE(tiny.open_default(64));
    EXPECT_EQ(tiny.state, nullptr);
}

namespace
{

// Lets an overrunning call go on, counting the hook's reports, and stops it at the third.
class patient_host : public script_host
{
public:
    // Not reset between calls; whoever reuses the host must set it to 0 first.
    int overruns = 0;

    void on_time_limit_exceeded(lua_State* running, lua_Debug*) override
    {
        // Returning lets the script run on until the next report; raising ends it. Only the count
        // of exactly 3 raises, so starting from a leftover 3 would step past it and leave an
        // endless script running.
        if (++overruns == 3)
            lua_api_raise_error(running, "stopped");
    }
};

} // namespace

TEST(lua_script, time_limit_stops_endless_scripts)
{
    script_host host;
    ASSERT_TRUE(host.open_default());
    host.set_time_limit(20, 1000);
    EXPECT_FALSE(host.run(mm_string("local n = 0\nwhile true do n = n + 1 end")));
    EXPECT_EQ(host.last_error(), "2: time limit exceeded");
    // A library function at work reports the line of the script that called it.
    EXPECT_FALSE(host.run(mm_string("local s = string.rep('a', 40000)\nstring.find(s, string.rep('a*', 30) .. 'b')")));
    EXPECT_EQ(host.last_error(), "2: time limit exceeded");
    // Each call has its own time.
    ASSERT_TRUE(host.run(mm_string("function quick() end")));
    // The two runs before this one used up their limits; this call would fail too if time carried
    // over.
    EXPECT_TRUE(host.call_function(mm_string("quick"), {}));

    patient_host patient;
    ASSERT_TRUE(patient.open_default());
    patient.set_time_limit(1, 100);
    ASSERT_TRUE(patient.run(mm_string("function spin() while true do end end")));
    EXPECT_FALSE(patient.call_function(mm_string("spin"), {}));
    EXPECT_EQ(patient.overruns, 3);
    EXPECT_NE(patient.last_error().find("stopped"), std::string::npos);
    // Library functions at work ask the host too.
    patient.overruns = 0;
    EXPECT_FALSE(patient.run(mm_string("string.find(string.rep('a', 40000), string.rep('a*', 30) .. 'b')")));
    EXPECT_EQ(patient.overruns, 3);
    EXPECT_NE(patient.last_error().find("stopped"), std::string::npos);
}

TEST(lua_script, hostile_scripts_stop_within_the_limit_and_leave_the_state_usable)
{
    // A host that also offers the base functions that catch errors and set metatables.
    const char* const base_functions[] = {"ipairs", "next",   "pairs",       "tonumber",
                                          "tostring", "type", "pcall",       "xpcall", "setmetatable"};
    const uint32_t limit_ms = 200;
    // Generous for a heavily loaded machine under the sanitizers (the clock is read every
    // thousand steps or so, whose overrun is milliseconds), and still below the time that
    // the unbounded forms take.
    const uint32_t margin_ms = 3000;
    // Rows that must end on the memory cap or succeed get far more time than they need, so
    // that a loaded machine never turns their expected error into the time-limit one.
    const uint32_t relaxed_limit_ms = 60000;
    // One state serves all the rows, so damage done by one script would show in the rows after it.
    script_host host;
    ASSERT_TRUE(host.open(script_libraries, base_functions, memory_limit));

    // The loop picks the limit by comparing this pointer, not the text. A row expecting a time-out
    // must use this variable; the same words written as a new literal could get the relaxed limit
    // of 60 seconds.
    const char* const time_limit = "time limit exceeded";
    const char* const memory = "not enough memory";
    struct row
    {
        // A std::string because the compiled chunk may hold zero bytes, which would cut a C string
        // short.
        std::string source;
        const char* error; // null: the call succeeds
    };
    // The sizes are chosen against the 4194304-byte cap. Joining 2^21 'x' with 'y' needs 4194303
    // bytes, one less than the cap, but the state already uses part of it. With 'ab' and 'c' the
    // length would be 3221225471, which gets the length error instead. The '%1' row matches an
    // empty capture at 2001 places and replaces it 500000 times at each: about a billion steps
    // that add no bytes.
    const row rows[] = {
        // Backtracking inside one pattern call.
        {"string.find(string.rep('a', 40000), string.rep('a*', 30) .. 'b')", time_limit},
        {"string.find(string.rep('a', 40000), string.rep('a-', 30) .. 'b')", time_limit},
        {"string.match(string.rep('a', 40000), string.rep('.-', 30) .. '$b')", time_limit},
        {"string.gsub(string.rep('a', 20000), '(a*)*b', '')", time_limit},
        {"for m in string.gmatch(string.rep('a', 40000), string.rep('a*', 30) .. 'b') do end", time_limit},
        {"string.find(string.rep('(', 40000), '%b()')", time_limit},
        // Empty captures make replacements that cost work but no memory.
        {"string.gsub(string.rep('a', 2000), '(b*)', string.rep('%1', 500000))", time_limit},
        // Repetitions sized first.
        {"string.rep('', math.maxinteger)", nullptr},
        {"(''):rep(1 << 40)", nullptr},
        {"string.rep('', 1 << 40, '')", nullptr},
        {"string.rep('x', 1 << 30)", memory},
        {"string.rep('x', 1 << 21, 'y')", memory},
        {"string.rep('ab', 1 << 30, 'c')", "resulting string too large"},
        // Formatting builds its result within the cap.
        {"local t = {} for i = 1, 20000 do t[i] = 1e308 end\n"
         "string.format(string.rep('%99.99f', 20000), table.unpack(t))",
         memory},
        {"local s = string.rep('x', 1 << 20) string.format(string.rep('%s', 8), s, s, s, s, s, s, s, s)", memory},
        {"local t = {} for i = 1, 20000 do t[i] = '' end string.format(string.rep('%s', 20000), table.unpack(t))",
         nullptr},
        // Table loops that copy nothing into memory.
        {"table.move({1}, 1, 1 << 40, 2, {})", time_limit},
        {"table.insert(setmetatable({}, {__len = function() return 1 << 40 end, __index = type,"
         " __newindex = type}), 1, 'x')",
         time_limit},
        {"table.remove(setmetatable({}, {__len = function() return 1 << 40 end, __index = type,"
         " __newindex = type}), 1)",
         time_limit},
        {"table.concat(setmetatable({}, {__len = function() return 1 << 40 end, __index = type}))", memory},
        // The time-limit error cannot be caught and run past.
        {"while true do pcall(function() while true do end end) end", time_limit},
        {"while true do xpcall(function() while true do end end, function(m) return m end) end", time_limit},
        {"while true do pcall(string.find, string.rep('a', 40000), string.rep('a*', 30) .. 'b') end", time_limit},
        {"local function f() while true do pcall(f) end end f()", time_limit},
        // Finalizers would run with hooks off.
        {"setmetatable({}, {__gc = function() while true do end end})", "finalizers (__gc) are not offered"},
        // Memory and binary chunks.
        {"local t = {} local i = 0 while true do i = i + 1 t[i] = string.rep('x', 1000) .. i end", memory},
        {compiled_chunk(), "attempt to load a binary chunk"},
    };
    for (const row& r : rows)
    {
        host.error_log.clear();
        const uint32_t row_limit_ms = r.error == time_limit ? limit_ms : relaxed_limit_ms;
        host.set_time_limit(row_limit_ms, 1000);
        auto start = std::chrono::steady_clock::now();
        bool succeeded = host.run(bytes_text(r.source));
        auto elapsed_ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();

        EXPECT_EQ(succeeded, r.error == nullptr) << r.source << ": " << host.last_error();
        if (r.error != nullptr)
        {
            EXPECT_NE(host.last_error().find(r.error), std::string::npos) << r.source << ": " << host.last_error();
        }
        // For a time-out row this allows 200 + 3000 = 3200 ms, and 63000 ms for the others.
        EXPECT_LT(elapsed_ms, row_limit_ms + margin_ms) << r.source;
        EXPECT_LE(lua_limits_of(host.state)->used, memory_limit) << r.source;
        // Runs under the row's own limit and shows that the state still works. It also adds one
        // value to the record, which the count after the loop relies on, so no row may call note
        // itself.
        EXPECT_TRUE(host.run(mm_string("note('after')"))) << r.source << ": " << host.last_error();
    }
    EXPECT_EQ(host.record.values.size(), std::size(rows));
}

TEST(privileged_accounts, empty_unless_set)
{
    EXPECT_FALSE(is_privileged_account(0));
    EXPECT_FALSE(is_privileged_account(123456789ull));
    // The second id has only the top bit set. Together with the check of the same id plus 1, it
    // shows that all 64 bits take part in the comparison.
    const uint64_t ids[] = {5, 0x8000000000000000ull};
    set_privileged_accounts(ids);
    EXPECT_TRUE(is_privileged_account(5));
    EXPECT_TRUE(is_privileged_account(0x8000000000000000ull));
    EXPECT_FALSE(is_privileged_account(0x8000000000000001ull));
    EXPECT_FALSE(is_privileged_account(0));
    // Setting an empty list drops the earlier ids. The list is shared by the whole process, so
    // this also keeps them from reaching tests that run later.
    set_privileged_accounts({});
    EXPECT_FALSE(is_privileged_account(5));
}

/*
 * Runs small Lua chunks in the addon sandbox to pin down which names a script can reach, how an
 * error in its top-level code is logged and what a tick does without an onTick. Each case gets a
 * new script, so globals and g_savedata do not carry over to the next.
 */
#include "support/addon_script_host.h"

#include <gtest/gtest.h>

namespace
{

// The failure test reuses this type, with the last logged error in place of the global.
struct sandbox_case
{
    const char* script;
    const char* expected; // the global "r"
};

} // namespace

TEST(playlist_lua_script, the_sandbox_holds_only_the_named_libraries_and_base_functions)
{
    // String methods still work although setmetatable is hidden, and debug is there only in part:
    // debug.log exists, debug.traceback does not.
    const sandbox_case cases[] = {
        {"r = print == nil", "true"},
        {"r = load == nil", "true"},
        {"r = pcall == nil", "true"},
        {"r = error == nil", "true"},
        {"r = setmetatable == nil", "true"},
        {"r = rawget == nil", "true"},
        {"r = collectgarbage == nil", "true"},
        {"r = _G == nil", "true"},
        {"r = _VERSION == nil", "true"},
        {"r = io == nil", "true"},
        {"r = os == nil", "true"},
        {"r = coroutine == nil", "true"},
        {"r = utf8 == nil", "true"},
        {"r = require == nil", "true"},
        {"r = type(g_savedata) == 'table' and next(g_savedata) == nil", "true"},
        {"g_savedata.x = 1\nr = g_savedata.x", "1"},
        {"r = ('a'):rep(3)", "aaa"},
        {"r = type(ipairs) .. type(pairs) .. type(next) .. type(tonumber) .. type(tostring)", "functionfunctionfunctionfunctionfunction"},
        {"r = type(math.sqrt) .. type(table.insert) .. type(string.format)", "functionfunctionfunction"},
        {"r = type(debug.log) .. type(matrix.identity) .. type(property.slider) .. type(server)", "functionfunctionfunctiontable"},
        {"r = debug.traceback == nil", "true"},
    };
    for (const sandbox_case& c : cases)
    {
        auto script = test_addon_script(c.script);
        EXPECT_EQ(script->state, playlist_script_running) << c.script << ": " << test_addon_last_error(*script);
        EXPECT_EQ(test_addon_global(*script, "r"), c.expected) << c.script;
    }
}

TEST(playlist_lua_script, a_failing_chunk_logs_the_line_and_the_message_and_marks_the_load_failed)
{
    const sandbox_case cases[] = {
        {"local a = 1\nlocal b = 2\nprint(\"x\")", "3: attempt to call a nil value (global 'print')"},
        // An API error carries the line twice: once as Lua's position, once in its text.
        {"\n\n\n\nmatrix.identity(1)", " 5: Wrong number of args"},
        {"matrix.position({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 'x', 14, 15, 16})", " bad value in matrix: x"},
        {"matrix.position(nil)", " 1: matrix was nil"},
    };
    for (const sandbox_case& c : cases)
    {
        auto script = test_addon_script(c.script);
        EXPECT_EQ(script->state, playlist_script_load_failed) << c.script;
        EXPECT_EQ(test_addon_last_error(*script), c.expected) << c.script;
    }
}

TEST(playlist_lua_script, a_script_without_on_tick_records_nothing)
{
    auto script = test_addon_script("x = 1");
    mm_network_api session;
    // A missing onTick is no error: the script stays running and a later tick may call it again.
    script->on_tick(session, mm_string("addon"), 1);
    EXPECT_EQ(script->state, playlist_script_running);
    EXPECT_TRUE(script->error_log.empty());
}

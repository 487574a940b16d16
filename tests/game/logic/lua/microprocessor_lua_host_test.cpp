/*
 * Runs small Lua scripts through the microprocessor script host and checks what they can reach,
 * how they fail and what they leave behind. A test loads its source with start, enters a phase
 * with call_on_tick, draw or update_http, and then reads script globals as text, the host status
 * and error text, the output channels or the recorded draw list. Load, tick, draw and reply errors
 * have separate statuses, and a script that failed to load or tick is called again to show that it
 * stays stopped. Log tests capture stderr around the calls, and time limit tests measure them with
 * a steady clock.
 */
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/render/mm_font.h"
#include "game/logic/lua/c_microprocessor_lua_script.h"
#include "game/logic/lua/microprocessor_lua_api.h"

#include "support/microprocessor_script_host.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <set>
#include <string>

namespace
{

using clock_type = std::chrono::steady_clock;

// Whole milliseconds, with the fraction dropped. The steady clock keeps a change of the system
// time from upsetting the duration checks.
int64_t elapsed_ms(clock_type::time_point since)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(clock_type::now() - since).count();
}

// A font with glyphs for "h", "i", "x" only.
mm_font small_font()
{
    mm_font font;
    for (uint32_t c : {uint32_t('h'), uint32_t('i'), uint32_t('x')})
    {
        // All three glyphs share the same metrics, so the layout of a text depends on which
        // characters have a glyph and not on which of the three it uses.
        mm_glyph g;
        g.code_point = c;
        g.width = 4;
        g.height = 5;
        g.x_advance = 5;
        font.glyphs.push_back(g);
    }
    return font;
}

} // namespace

TEST(microprocessor_lua_host, globals_are_the_three_libraries_six_base_functions_and_seven_tables)
{
    // Assigning nil creates no entry in the globals table, so this chunk loads without adding a
    // name of its own to the set.
    test_microprocessor_script s;
    ASSERT_TRUE(s.start("x = nil")) << s.host.error_text.c_str();
    std::set<std::string> names;
    // Walks the real globals table from the registry instead of probing names, so an unexpected
    // extra global fails the test as well as a missing one.
    lua_rawgeti(s.host.state, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
    lua_pushnil(s.host.state);
    while (lua_next(s.host.state, -2) != 0)
    {
        // lua_next pushes key and value. Popping only the value leaves the key on top, both for
        // the read below and as the starting point of the next step. lua_tostring converts a
        // number key in place, which would confuse lua_next, so this loop relies on the keys being
        // strings.
        lua_pop(s.host.state, 1);
        names.insert(lua_tostring(s.host.state, -1));
    }
    lua_pop(s.host.state, 1);
    const std::set<std::string> expected = {"math",   "table",  "string", "ipairs", "next",   "pairs",
                                            "tonumber", "tostring", "type", "screen", "map",    "input",
                                            "output", "property", "async", "debug"};
    EXPECT_EQ(names, expected);

    // The comparisons are joined with "and", so a single reachable function turns the result to
    // false. debug itself is one of the expected tables, which is why only its getinfo field is
    // tested.
    ASSERT_TRUE(s.start("gone = print == nil and load == nil and require == nil and pcall == nil and "
                        "setmetatable == nil and dofile == nil and io == nil and os == nil and "
                        "coroutine == nil and debug.getinfo == nil and error == nil"));
    EXPECT_EQ(s.global("gone"), "true");
}

TEST(microprocessor_lua_host, chunks_that_do_not_load_or_run_give_status_3_and_never_tick)
{
    // Three ways to fail: a chunk that opens with the binary signature, one that does not parse,
    // and one that parses but raises an error while its top level runs. The last has already set
    // ticks to 0 and defined onTick when it fails, so there is a function that a tick could
    // wrongly call.
    const char* const sources[] = {
        "\x1bLua\x53\x00 binary",
        "function onTick( ticks = ticks + 1 end",
        "ticks = 0 function onTick() ticks = ticks + 1 end local a = nil + 1",
    };
    for (const char* source : sources)
    {
        test_microprocessor_script s;
        EXPECT_FALSE(s.start(source)) << source;
        EXPECT_EQ(s.host.status, uint32_t(lua_script_status_compile_error)) << source;
        EXPECT_FALSE(s.host.error_text.empty()) << source;
        // Must do nothing after a failed start, although the third source has left a callable
        // onTick behind.
        s.host.call_on_tick();
        // The first two sources leave ticks unset and the third leaves it at 0, so the common
        // check is that it did not reach 1.
        EXPECT_NE(s.global("ticks"), "1") << source;
    }
}

TEST(microprocessor_lua_host, calls_that_run_too_long_stop_after_1000_ms_with_status_2_and_the_line)
{
    // The first body loops in script code, while the other two spend their time inside one library
    // call. A Lua count hook fires only between virtual machine instructions, so the limit has to
    // work within those calls too. The move covers 2^53 elements, and the pattern has eight "a*"
    // runs that backtrack over 5000 letters in search of a "b" that is not there.
    struct row
    {
        const char* body;
    } rows[] = {
        {"while true do end"},
        {"table.move({}, 1, 2^53, 1, {})"},
        {"string.find((\"a\"):rep(5000), (\"a*\"):rep(8) .. \"b\")"},
    };
    for (const row& r : rows)
    {
        test_microprocessor_script s;
        const std::string source = std::string("ticks = 0\nfunction onTick()\n  ticks = ticks + 1\n  ") + r.body +
                                   "\nend";
        ASSERT_TRUE(s.start(source.c_str())) << s.host.error_text.c_str();
        testing::internal::CaptureStderr();
        const auto start = clock_type::now();
        s.host.call_on_tick();
        const int64_t took = elapsed_ms(start);
        const std::string logged = testing::internal::GetCapturedStderr();
        // The lower bound shows that the call was stopped by the limit and did not fail early for
        // some other reason.
        EXPECT_GE(took, 1000) << r.body;
        // Far above the limit for a loaded machine, far below the for ever these rows run
        // without it.
        EXPECT_LT(took, 10000) << r.body;
        EXPECT_EQ(s.host.status, uint32_t(lua_script_status_tick_error)) << r.body;
        const std::string text = "max execution time exceeded (1000ms). stopped at line 4";
        EXPECT_NE(std::string(s.host.error_text.c_str()).find(text), std::string::npos)
            << r.body << ": " << s.host.error_text.c_str();
        // The line feed is part of the search, so the logged line has to end right after the line
        // number.
        EXPECT_NE(logged.find(text + "\n"), std::string::npos) << logged;
        // A second tick after the error must not enter the script: ticks was raised once before
        // the body hung and has to stay at 1.
        s.host.call_on_tick();
        EXPECT_EQ(s.global("ticks"), "1") << r.body;
    }
}

TEST(microprocessor_lua_host, library_calls_keep_their_results_and_the_memory_cap_holds)
{
    test_microprocessor_script s;
    // The move writes 1, 2, 3 to positions 2 to 4 of {9}, which gives 9,1,2,3. The find skips the
    // two x and matches "ab" from position 3; its second result, the end position, is discarded by
    // the single assignment.
    ASSERT_TRUE(s.start("function onTick()\n"
                        "  empty = string.rep('', 2^53)\n"
                        "  moved = table.concat(table.move({1, 2, 3}, 1, 3, 2, {9}), ',')\n"
                        "  found = string.find('xxab', 'a*b')\n"
                        "end"));
    // Unbounded, these calls would run into the time limit and fail the tick.
    s.host.call_on_tick();
    EXPECT_EQ(s.host.status, uint32_t(lua_script_status_running)) << s.host.error_text.c_str();
    EXPECT_EQ(s.global("empty"), "");
    EXPECT_EQ(s.global("moved"), "9,1,2,3");
    EXPECT_EQ(s.global("found"), "3");

    // Asks for a string of 2^30 bytes. The error is raised inside string.rep, before the
    // assignment, so the global stays nil.
    test_microprocessor_script big;
    ASSERT_TRUE(big.start("function onTick() big = string.rep('x', 2^30) end"));
    big.host.call_on_tick();
    EXPECT_EQ(big.host.status, uint32_t(lua_script_status_tick_error));
    EXPECT_EQ(big.global("big"), "nil");
}

// One call is one line: line feeds are escaped like every control byte but tab, so a
// script can neither spend its line budget many times over nor write lines that read as
// the game's own.
TEST(microprocessor_lua_host, debug_log_escapes_control_bytes_but_tab)
{
    test_microprocessor_script s;
    // The doubled backslashes reach Lua as its own escapes, where the number is decimal: \27 is
    // byte 0x1B and \127 is 0x7F. A number is logged as its text, while a table or a second
    // argument logs nothing, so those two calls have no line in the expected output.
    ASSERT_TRUE(s.start("function onTick() debug.log('a\\27[2Jb\\tc\\nd\\r\\127') debug.log(12) "
                        "debug.log({}) debug.log('x', 'y') "
                        "debug.log(string.rep('\\n', 500)) debug.log('ok\\nError: fake') end"));
    testing::internal::CaptureStderr();
    s.host.call_on_tick();
    // An escaped line feed takes four bytes, and whole escapes are added while they fit. With a
    // limit of 256 bytes that makes 64 of the 500 feeds, followed by the cut mark.
    const std::string feeds = [] {
        std::string escaped;
        while (escaped.size() + 4 <= c_lua_debug_log::max_line_bytes)
            escaped += "\\x0A";
        return escaped;
    }();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "a\\x1B[2Jb\tc\\x0Ad\\x0D\\x7F\n12\n" + feeds + " [cut]\nok\\x0AError: fake\n");
}

TEST(microprocessor_lua_host, debug_log_cuts_long_lines_and_drops_lines_past_its_budget_per_second)
{
    const std::string longest(c_lua_debug_log::max_line_bytes, 'x');
    // The lengths in the scripts are written for a limit of 256 bytes and must change with
    // max_line_bytes. After 253 letters a four byte escape would end at 257 and is dropped; after
    // 252 it ends at exactly 256 and stays, without a cut mark.
    struct row
    {
        const char* argument;
        std::string logged;
    } rows[] = {
        {"string.rep('x', 256)", longest + "\n"},
        {"string.rep('x', 257)", longest + " [cut]\n"},
        {"string.rep('x', 1 << 20)", longest + " [cut]\n"},
        // An escape that would not fit whole is left out whole.
        {"string.rep('x', 253) .. '\\27'", std::string(253, 'x') + " [cut]\n"},
        {"string.rep('x', 252) .. '\\27'", std::string(252, 'x') + "\\x1B\n"},
    };
    for (const row& r : rows)
    {
        test_microprocessor_script s;
        ASSERT_TRUE(s.start((std::string("function onTick() debug.log(") + r.argument + ") end").c_str()));
        testing::internal::CaptureStderr();
        s.host.call_on_tick();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), r.logged) << r.argument;
    }

    // Static storage lets the clock function below read the time without capturing anything, and
    // the tick helper moves it by hand, so no real waiting is needed.
    static uint32_t now_ms = 0;
    test_microprocessor_script s;
    s.host.log.clock = [] { return now_ms; };
    ASSERT_TRUE(s.start("function onTick() for i = 1, flood do debug.log('line ' .. i) end end"));
    // Sets the time and the line count before the script runs, because onTick reads flood as its
    // loop bound. With 0 lines the loop body does not run, so whatever such a tick prints comes
    // from the log itself.
    auto tick = [&](uint32_t at_ms, int lines) {
        now_ms = at_ms;
        lua_pushinteger(s.host.state, lines);
        lua_setglobal(s.host.state, "flood");
        s.host.call_on_tick();
    };
    const uint32_t budget = c_lua_debug_log::max_lines_per_window;
    std::string expected;
    for (uint32_t i = 1; i <= budget; ++i)
        expected += "line " + std::to_string(i) + "\n";
    testing::internal::CaptureStderr();
    // The flood of 2000 lines has to exceed the budget, or there would be no drops to report. Only
    // the first lines up to the budget get through.
    tick(5000, 2000);
    // The count comes once the second has passed, and not before.
    tick(5999, 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), expected);
    testing::internal::CaptureStderr();
    // At 6000 exactly 1000 ms have passed since the window opened at 5000, so the count is due.
    // The tick at 6001 shows that it is printed once and not repeated.
    tick(6000, 0);
    tick(6001, 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "debug.log: " + std::to_string(2000 - budget) + " lines dropped\n");

    // A new second has its own budget; closing the script reports what it dropped.
    testing::internal::CaptureStderr();
    // Three lines over the budget are dropped, and no later tick comes to report them, so close
    // has to write the count. The capture therefore ends only after close.
    tick(7000, budget + 3);
    s.host.close();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), expected + "debug.log: 3 lines dropped\n");
    EXPECT_EQ(s.host.status, uint32_t(lua_script_status_running));
}

TEST(microprocessor_lua_host, phase_errors_name_the_script_line_and_set_the_phase_status)
{
    struct row
    {
        const char* source;
        bool draw;
        uint32_t status;
        const char* text;
    } rows[] = {
        {"function onTick()\n screen.drawLine(1, 2, 3, 4)\nend", false, lua_script_status_tick_error,
         "2: attempting to use screen function outside onDraw"},
        {"function onTick()\n screen.getWidth()\nend", false, lua_script_status_tick_error,
         "2: attempting to use screen function outside onDraw"},
        {"function onDraw()\n\n input.getBool(1)\nend", true, lua_script_status_draw_error,
         "3: attempting to use input function outside onTick"},
        {"function onDraw()\n output.setNumber(1, 2)\nend", true, lua_script_status_draw_error,
         "2: attempting to use output function outside onTick"},
        // The argument count is tested first: a wrong count outside the phase is no error.
        {"function onTick()\n screen.drawLine(1, 2, 3)\nend", false, lua_script_status_running, ""},
        {"function onDraw()\n input.getBool()\n output.setBool(1)\nend", true, lua_script_status_running, ""},
    };
    for (const row& r : rows)
    {
        test_microprocessor_script s;
        ASSERT_TRUE(s.start(r.source));
        // The row picks the phase to enter; the error concerns a function that belongs to the
        // other one.
        if (r.draw)
            s.draw();
        else
            s.host.call_on_tick();
        EXPECT_EQ(s.host.status, r.status) << r.source;
        EXPECT_EQ(std::string(s.host.error_text.c_str()), r.text) << r.source;
        // The phase flags must be cleared on the error path as well. One left set would let a
        // later call from outside the phase pass the check.
        EXPECT_EQ(s.host.in_tick, 0);
        EXPECT_EQ(s.host.screen.in_draw, 0);
    }
}

TEST(microprocessor_lua_host, tick_functions_read_inputs_write_outputs_and_ignore_indices_outside_1_to_32)
{
    test_microprocessor_script s;
    // Channels count from 1 in scripts and from 0 in storage: bit 4 is channel 5, and values[31]
    // is channel 32.
    s.input.bools = 1u << 4;
    s.input.values[0] = 2.5f;
    s.input.values[31] = -7.0f;
    // The fields are the number, text and bool that the three property getters return for this
    // label.
    s.properties.entries["speed"] = {3.5f, "fast", true};
    // No design file holds a longer label than a stream string: one past it is not looked up.
    s.properties.entries[std::string(8192, 'l')] = {1.0f, "", true};
    s.properties.entries[std::string(8193, 'l')] = {2.0f, "", true};
    ASSERT_TRUE(s.start("function onTick()\n"
                        "  b5, b6, n1, n32, nneg = input.getBool(5), input.getBool(6), input.getNumber(1), "
                        "input.getNumber(32), input.getNumber(-1)\n"
                        "  output.setNumber(33, 1) output.setBool(0, true) output.setNumber(2^32 + 2, 9)\n"
                        "  output.setNumber(3, 1.1) output.setBool(32, 1) output.setBool(4, nil)\n"
                        "  sx, sy = map.mapToScreen(0, 0, 1, 100, 50, 0, 0)\n"
                        "  wx, wy = map.screenToMap(0, 0, 1, 100, 50, 50, 25)\n"
                        "  pn, pb, pt = property.getNumber('speed'), property.getBool('speed'), "
                        "property.getText('speed')\n"
                        "  qn, qb, qt = property.getNumber(''), property.getBool('none'), property.getText('none')\n"
                        "  longest, too_long = property.getNumber(('l'):rep(8192)), property.getNumber(('l'):rep(8193))\n"
                        "end"));
    // Channel 4 starts on, so that output.setBool(4, nil) has something to clear.
    s.output.bools = 1u << 3;
    s.host.call_on_tick();
    ASSERT_EQ(s.host.status, uint32_t(lua_script_status_running)) << s.host.error_text.c_str();
    EXPECT_EQ(s.global("b5"), "true");
    EXPECT_EQ(s.global("b6"), "false");
    EXPECT_EQ(s.global("n1"), "2.5");
    EXPECT_EQ(s.global("n32"), "-7.0");
    EXPECT_EQ(s.global("nneg"), "0.0");
    // Only channel 32 is on: the number 1 counts as true, nil has cleared channel 4, and channel 0
    // was ignored.
    EXPECT_EQ(s.output.bools, 1u << 31);
    EXPECT_EQ(s.output.values[1], 9.0f); // 2^32 + 2 wraps to channel 2
    // The script number is a double and is stored as a float, so the exact comparison needs the
    // float literal.
    EXPECT_EQ(s.output.values[2], 1.1f);
    // A map point equal to the map centre falls in the middle of a 100 by 50 screen, at 50, 25.
    // The reverse call below takes that pixel back to 0, 0.
    EXPECT_EQ(s.global("sx"), "50.0");
    EXPECT_EQ(s.global("sy"), "25.0");
    EXPECT_EQ(s.global("wx"), "0.0");
    EXPECT_EQ(s.global("wy"), "0.0");
    EXPECT_EQ(s.global("pn"), "3.5");
    EXPECT_EQ(s.global("pb"), "true");
    EXPECT_EQ(s.global("pt"), "fast");
    // A label without an entry is no error; the getters return 0, false and an empty text.
    EXPECT_EQ(s.global("qn"), "0.0");
    EXPECT_EQ(s.global("qb"), "false");
    EXPECT_EQ(s.global("qt"), "");
    EXPECT_EQ(s.global("longest"), "1.0");
    EXPECT_EQ(s.global("too_long"), "0.0");
}

TEST(microprocessor_lua_host, screen_functions_draw_with_the_current_colour_and_their_argument_rules)
{
    const mm_font font = small_font();
    test_microprocessor_script s;
    // Colour parts wrap to a byte: 300 becomes 44 and -1 becomes 255, and a missing alpha becomes
    // 255. These are the values that the first expected colour below holds.
    ASSERT_TRUE(s.start("function onDraw()\n"
                        "  w, h = screen.getWidth(), screen.getHeight()\n"
                        "  screen.setColor(300, -1, 0)\n"
                        "  screen.drawCircle(10, 10, 1)\n"
                        "  screen.drawCircle(10, 10, 25)\n"
                        "  screen.drawCircleF(10, 10, -100)\n"
                        "  screen.setColor(1, 2, 3, 4)\n"
                        "  screen.drawTextBox(0, 0, 50, 20, 'hi', 0.9)\n"
                        "  screen.drawMap(1, 2, 3)\n"
                        "  screen.drawMap(4, 5, 6)\n"
                        "  screen.drawClear()\n"
                        "  screen.setColor(7, 8, 9)\n"
                        "  screen.drawClear(1, 2)\n"
                        "end"));
    int map_calls = 0;
    s.host.screen.map_context = &map_calls;
    s.host.screen.map_target = &map_calls;
    // The callback captures nothing and reaches the counter through the context pointer. It
    // expects the arguments of the first drawMap, so it would also fail if the second call in the
    // same onDraw got through. The aspect of 1.5 is the 96 by 64 screen.
    s.host.screen.map_callback = [](float x, float y, float zoom, float aspect, const mm_color8* ocean,
                                    const mm_color8*, const mm_color8*, const mm_color8*, const mm_color8*,
                                    const mm_color8*, const mm_color8*, const mm_color8* gravel, void* context,
                                    void*) {
        ++*static_cast<int*>(context);
        EXPECT_EQ(x, 1.0f);
        EXPECT_EQ(y, 2.0f);
        EXPECT_EQ(zoom, 3.0f);
        EXPECT_EQ(aspect, 1.5f);
        EXPECT_EQ(ocean->r, 5);
        EXPECT_EQ(gravel->r, 139);
    };
    s.draw(&font);
    ASSERT_EQ(s.host.status, uint32_t(lua_script_status_running)) << s.host.error_text.c_str();
    EXPECT_EQ(s.global("w"), "96.0");
    EXPECT_EQ(s.global("h"), "64.0");
    EXPECT_EQ(map_calls, 1);

    // The same shapes built directly: radius 1 takes 8 segments, 25 takes 12, |-100| 16.
    c_screen_draw_list expected;
    const mm_color8 first{44, 255, 0, 255};
    const mm_color8 second{1, 2, 3, 4};
    expected.add_circle({10, 10}, 1, 8, first);
    expected.add_circle({10, 10}, 25, 12, first);
    expected.add_circle_filled({10, 10}, 100, 16, first);
    // 0.9 truncates to 0: centred, at the top.
    expected.add_text_box(50, font, {0, 0}, 20, 1, mm_string("hi"), second);
    // Both circle outlines share one batch, followed by the filled circle, the text, the map and
    // the clear. The first three are compared with the shapes built directly, the last two on
    // their own.
    ASSERT_EQ(s.list.batches.size(), 5u);
    for (uint32_t b = 0; b < 3; ++b)
    {
        const c_screen_draw_batch& got = *s.list.batches.get(b);
        const c_screen_draw_batch& want = *expected.batches.get(b);
        // Kinds and sizes are asserted before the loops, so the indices below are valid in both
        // lists.
        ASSERT_EQ(got.kind, want.kind);
        ASSERT_EQ(got.vertices.size(), want.vertices.size());
        ASSERT_EQ(got.glyph_vertices.size(), want.glyph_vertices.size());
        for (uint32_t i = 0; i < got.vertices.size(); ++i)
        {
            EXPECT_EQ(got.vertices.get(i).x, want.vertices.get(i).x);
            EXPECT_EQ(got.vertices.get(i).y, want.vertices.get(i).y);
            EXPECT_EQ(math_color8_to_u32(got.vertices.get(i).color), math_color8_to_u32(want.vertices.get(i).color));
        }
        for (uint32_t i = 0; i < got.glyph_vertices.size(); ++i)
        {
            EXPECT_EQ(got.glyph_vertices.get(i).x, want.glyph_vertices.get(i).x);
            EXPECT_EQ(got.glyph_vertices.get(i).y, want.glyph_vertices.get(i).y);
        }
    }
    const c_screen_draw_batch& map = *s.list.batches.get(3);
    EXPECT_EQ(map.kind, uint32_t(screen_draw_batch_map));
    EXPECT_EQ(math_color8_to_u32(map.color), math_color8_to_u32(s.host.screen.map_color_ocean));
    const c_screen_draw_batch& clear = *s.list.batches.get(4);
    EXPECT_EQ(clear.kind, uint32_t(screen_draw_batch_clear));
    // Two drawClear calls leave one clear batch. It holds the colour set between them and not the
    // earlier 1, 2, 3, 4, and the arguments 1, 2 do not show up in it.
    EXPECT_EQ(math_color8_to_u32(clear.color), math_color8_to_u32(mm_color8{7, 8, 9, 255}));

    // The colour persists to the next draw; the map may be drawn again in a new onDraw.
    s.draw(&font);
    EXPECT_EQ(map_calls, 2);
    EXPECT_EQ(math_color8_to_u32(s.host.screen.color), math_color8_to_u32(mm_color8{7, 8, 9, 255}));
}

TEST(microprocessor_lua_host, a_huge_draw_text_lays_out_a_bounded_part_and_a_drawing_loop_ends_at_the_limit)
{
    const mm_font font = small_font();
    test_microprocessor_script once;
    // The text is over a million letters long and each has a glyph, so the vertex count shows
    // where the layout stopped: six vertices for each of the first max_text_bytes letters.
    ASSERT_TRUE(once.start("function onDraw() screen.drawText(0, 0, string.rep('x', 1 << 20)) end"));
    once.draw(&font);
    EXPECT_EQ(once.host.status, uint32_t(lua_script_status_running)) << once.host.error_text.c_str();
    EXPECT_EQ(once.list.vertex_count(), 6u * c_screen_draw_list::max_text_bytes);

    // The long text is built once, before the loop, so the time goes into the drawing calls. The
    // second source has spaces and a box width, which makes the layout break lines as well.
    const char* const sources[] = {
        "function onDraw() local t = string.rep('x', 1 << 20) while true do screen.drawText(0, 0, t) end end",
        "function onDraw() local t = string.rep('hi ', 1 << 18) while true do screen.drawTextBox(0, 0, 90, 60, t) "
        "end end",
    };
    for (const char* source : sources)
    {
        test_microprocessor_script s;
        ASSERT_TRUE(s.start(source));
        const auto start = clock_type::now();
        s.draw(&font);
        const int64_t took = elapsed_ms(start);
        EXPECT_EQ(s.host.status, uint32_t(lua_script_status_draw_error)) << source;
        EXPECT_NE(std::string(s.host.error_text.c_str()).find("max execution time exceeded"), std::string::npos)
            << s.host.error_text.c_str();
        // The limit plus a margin for a loaded machine: one call does little enough work.
        EXPECT_LT(took, int64_t(c_microprocessor_lua_script::time_limit_ms) + 1000) << source;
        // The loop keeps drawing until the limit ends it, so the list has to stop growing at its
        // own cap.
        EXPECT_LE(s.list.vertex_count(), c_screen_draw_list::max_vertices) << source;
    }
}

TEST(microprocessor_lua_host, odd_numbers_reach_no_undefined_conversion)
{
    const mm_font font = small_font();
    test_microprocessor_script s;
    // Holds not-a-number, both infinities, values far beyond any integer type, both edges of the
    // signed 64 bit range, one number that wraps into the channel range and a fraction that
    // truncates to zero. ipairs stops only at nil, so all nine are passed on.
    ASSERT_TRUE(s.start("values = {0/0, 1/0, -1/0, 1e300, -1e300, 2^63, -2^63, 4294967296 + 5, -0.5}\n"
                        "function onTick()\n"
                        "  for _, v in ipairs(values) do\n"
                        "    input.getBool(v) input.getNumber(v) output.setBool(v, true) output.setNumber(v, v)\n"
                        "    map.screenToMap(v, v, v, v, v, v, v) map.mapToScreen(v, v, v, v, v, v, v)\n"
                        "    async.httpGet(v, '/x')\n"
                        "  end\n"
                        "end\n"
                        "function onDraw()\n"
                        "  for _, v in ipairs(values) do\n"
                        "    screen.setColor(v, v, v, v) screen.setMapColorRock(v, v, v)\n"
                        "    screen.drawLine(v, v, v, v) screen.drawCircle(v, v, v) screen.drawCircleF(v, v, v)\n"
                        "    screen.drawRect(v, v, v, v) screen.drawRectF(v, v, v, v)\n"
                        "    screen.drawTriangle(v, v, v, v, v, v) screen.drawTriangleF(v, v, v, v, v, v)\n"
                        "    screen.drawText(v, v, 'hix') screen.drawTextBox(v, v, v, v, 'hi x', v, v)\n"
                        "    screen.drawMap(v, v, v)\n"
                        "  end\n"
                        "end"));
    s.host.call_on_tick();
    s.draw(&font);
    // An error in either phase would have changed the status, so this covers all the calls in both
    // functions.
    EXPECT_EQ(s.host.status, uint32_t(lua_script_status_running)) << s.host.error_text.c_str();
    // 2^32 + 5 wraps to channel 5; the others are outside 1 to 32 or 0.
    EXPECT_EQ(s.output.bools, 1u << 4);
    // One request for each value, whatever its port. They are still pending because update_http
    // has not been called.
    EXPECT_EQ(s.host.pending_requests.size(), 9u);

    // Finite values are truncated toward zero and then wrapped. 300.7 gives 300 and, as a byte,
    // 300 - 256 = 44; -1 gives 2^32 - 1 and 255; 1e300 is a multiple of 2^32 and gives 0. The sign
    // is taken after truncation, so -0.9 has sign 0, and it is 0 for the infinities too, although
    // they still take 16 segments.
    struct
    {
        double value;
        uint32_t u32;
        uint8_t u8;
        int32_t sign;
        uint32_t segments;
    } rows[] = {
        {std::nan(""), 0, 0, 0, 8},
        {std::numeric_limits<double>::infinity(), 0, 0, 0, 16},
        {-std::numeric_limits<double>::infinity(), 0, 0, 0, 16},
        {1e300, 0, 0, 1, 16},
        {300.7, 300, 44, 1, 16},
        {-1.0, 4294967295u, 255, -1, 8},
        {-0.9, 0, 0, 0, 8},
        {25.0, 25, 25, 1, 12},
        {33.9, 33, 33, 1, 16},
    };
    for (const auto& r : rows)
    {
        EXPECT_EQ(script_number_to_u32(r.value), r.u32) << r.value;
        EXPECT_EQ(script_number_to_u8(r.value), r.u8) << r.value;
        EXPECT_EQ(script_number_sign(r.value), r.sign) << r.value;
        EXPECT_EQ(script_circle_segments(r.value), r.segments) << r.value;
    }
}

TEST(microprocessor_lua_host, http_replies_run_outside_both_phases_and_fail_with_status_5)
{
    // In multiplayer without the user setting a request fails without a socket, so the
    // reply comes in the same pump.
    network_set_session_is_open(true);
    test_microprocessor_script s;
    ASSERT_TRUE(s.start("function onTick() if not sent then sent = true async.httpGet(80, '/r') end end\n"
                        "function httpReply(port, url, body)\n"
                        "  got = port .. url .. body\n"
                        "  output.setBool(1, true)\n"
                        "end"));
    // The tick only queues the request; update_http then refuses it and runs httpReply, by which
    // time the tick phase is over.
    s.host.call_on_tick();
    s.host.update_http();
    network_set_session_is_open(false);
    EXPECT_EQ(s.global("got"), std::string("80/r") + c_microprocessor_lua_script::text_refused_in_multiplayer);
    EXPECT_EQ(s.host.status, uint32_t(lua_script_status_reply_error));
    EXPECT_EQ(std::string(s.host.error_text.c_str()), "4: attempting to use output function outside onTick");
    EXPECT_EQ(s.output.bools, 0u);
    // The request must be removed even though its reply handler failed, or it would remain in the
    // running list.
    EXPECT_TRUE(s.host.running_requests.empty());
}

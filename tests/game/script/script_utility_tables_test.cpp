/*
 * Runs short Lua chunks through an addon script host and checks the debug.log, property and matrix
 * functions, then calls the number conversions directly. Most results come back as Lua globals
 * read as text, or as the script's last error, where " 1:" is the line of the chunk. Where a
 * script needs a clock or application data, the host is created first and set up before the Lua
 * code that uses it runs.
 */
#include "support/addon_script_host.h"

#include "engine/foundation/lua/mm_lua_api.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "game/script/script_api_frame.h"
#include "game/services/c_application_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>

namespace
{

constexpr double pi = std::numbers::pi;

mm_mat4_f64 utility_rotation_y(double angle)
{
    mm_mat4_f64 m;
    math_mat4_f64_set_rotation_y(m, angle);
    return m;
}

// Only the translation is written. The rest relies on a new matrix being the identity, which the
// matrix.identity() case below checks too.
mm_mat4_f64 utility_translation(double x, double y, double z)
{
    mm_mat4_f64 m;
    math_mat4_f64_translation(m) = {x, y, z};
    return m;
}

// The matrix the script left in the global "r".
mm_mat4_f64 utility_result_matrix(c_playlist_lua_script& script)
{
    lua_State* lua = script.lua_state();
    lua_getglobal(lua, "r");
    mm_mat4_f64 m;
    // If "r" is no table the identity is returned, so a script that failed could pass for one that
    // gave the identity. The table of cases therefore asserts the script state before it reads the
    // matrix.
    if (lua_istable(lua, -1))
        lua_api_read_matrix(m, lua, -1);
    // lua_getglobal pushes one value even for an unset global, so the pop is right on both paths.
    lua_pop(lua, 1);
    return m;
}

void expect_matrix_near(const mm_mat4_f64& got, const mm_mat4_f64& wanted, double tolerance, const char* what)
{
    // Expectations rather than assertions, so one run shows every element that differs. The
    // printed number counts from 1, as the Lua table does.
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(got.m[i], wanted.m[i], tolerance) << what << " element " << i + 1;
}

env_mod_property_value utility_checkbox_value(bool on)
{
    return {on, 0.0f};
}

env_mod_property_value utility_slider_value(float number)
{
    return {false, number};
}

} // namespace

TEST(script_utility_tables, log_writes_strings_and_numbers_and_checks_its_count)
{
    struct log_case
    {
        const char* script;
        std::string output;
        const char* error;
    };
    const std::string longest(c_lua_debug_log::max_line_bytes, 'x');
    // A table or nil is accepted and writes nothing, while a wrong count of arguments is an error.
    // In the control case ESC, CR and LF come out as visible \x1B, \x0D and \x0A, but the tab
    // passes unchanged.
    const log_case cases[] = {
        {"debug.log(5)", "5\n", ""},
        {"debug.log('harbour')", "harbour\n", ""},
        {"debug.log({})", "", ""},
        {"debug.log(nil)", "", ""},
        {"debug.log()", "", " 1: Wrong number of args"},
        {"debug.log('a', 'b')", "", " 1: Wrong number of args"},
        // As a vehicle script's line: no terminal control reaches the console, one call is
        // one line, and a long text is cut.
        {"debug.log('a\\27[2Jb\\r\\nError: c\\td')", "a\\x1B[2Jb\\x0D\\x0AError: c\td\n", ""},
        {"debug.log(string.rep('x', 300))", longest + " [cut]\n", ""},
    };
    for (const log_case& c : cases)
    {
        // The capture has to start before the host is made, because test_addon_script already runs
        // the chunk.
        testing::internal::CaptureStderr();
        auto script = test_addon_script(c.script);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.output) << c.script;
        EXPECT_EQ(test_addon_last_error(*script), c.error) << c.script;
    }
}

TEST(script_utility_tables, log_lines_past_the_budget_of_a_second_are_dropped_and_counted)
{
    // Static, so that the clock lambda below can read it without a capture.
    static uint32_t now_ms = 0;
    auto script = test_addon_script("function flood(n) for i = 1, n do debug.log(i) end end");
    script->debug_log.clock = [] { return now_ms; };
    const auto flood = [&](uint32_t at_ms, int64_t lines) {
        now_ms = at_ms;
        c_lua_value_list arguments(1);
        arguments[0].kind = lua_value_integer;
        arguments[0].integer = lines;
        script->call_callback(mm_string("flood"), arguments);
    };
    const uint32_t budget = c_lua_debug_log::max_lines_per_window;
    std::string expected;
    // The flood logs its loop counter, so the lines that get through must be 1 up to the budget:
    // the first calls are kept, the later ones dropped.
    for (uint32_t i = 1; i <= budget; ++i)
        expected += std::to_string(i) + "\n";

    testing::internal::CaptureStderr();
    flood(1000, 100000);
    // The next call after the second says how many went, even one that logs nothing.
    flood(1999, 0);
    flood(2000, 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              expected + "debug.log: " + std::to_string(100000 - budget) + " lines dropped\n");
    // A new second has its own budget; closing the script reports the rest.
    testing::internal::CaptureStderr();
    // The time is still 2000, whose window has logged nothing yet. The counter starts at 1 again,
    // so the same expected lines appear, and the 5 calls over the budget are reported by close().
    flood(2000, budget + 5);
    script->close();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), expected + "debug.log: 5 lines dropped\n");
}

TEST(script_utility_tables, property_calls_take_the_chosen_values_in_call_order_then_their_defaults)
{
    const char* const path = "data/missions/ferry_routes";
    c_application_data application;
    env_mod_addon_choice* other = application.addon_property_values.emplace_back();
    other->path.assign_c_string("data/missions/other");
    // An entry for another addon, placed first: its 99 must neither reach the script nor be used
    // up.
    other->values.push_back(utility_slider_value(99.0f));
    env_mod_addon_choice* chosen = application.addon_property_values.emplace_back();
    chosen->path.assign_c_string(path);
    chosen->values.push_back(utility_checkbox_value(true));
    chosen->values.push_back(utility_checkbox_value(false));
    chosen->values.push_back(utility_slider_value(7.0f));

    // Started with an empty chunk, so that the application data is in place before the first
    // property call.
    auto script = test_addon_script("", path);
    script->api_context.application_data = &application;
    // Labels play no part in the match. The first call gets the first value, true, although its
    // label says second; the next gets false and the slider 7. The list is then empty, so t and c
    // fall back to their defaults, 2.5 and true.
    ASSERT_TRUE(script->run(mm_string("a = property.checkbox('second label', false)\n"
                                      "b = property.checkbox('first label', true)\n"
                                      "s = property.slider('speed', 0, 10, 1, 2.5)\n"
                                      "t = property.slider('speed', 0, 10, 1, 2.5)\n"
                                      "c = property.checkbox('third', true)\n")))
        << test_addon_last_error(*script);
    EXPECT_EQ(test_addon_global(*script, "a"), "true");
    EXPECT_EQ(test_addon_global(*script, "b"), "false");
    EXPECT_EQ(test_addon_global(*script, "s"), "7.0");
    EXPECT_EQ(test_addon_global(*script, "t"), "2.5");
    EXPECT_EQ(test_addon_global(*script, "c"), "true");
    // Values are removed as they are taken, which is what makes the order of the calls matter.
    EXPECT_TRUE(chosen->values.empty());
    EXPECT_EQ(other->values.size(), 1u);

    // A world not started from the new-game screen has no application data entries.
    auto plain = test_addon_script("s = property.slider('speed', 0, 10, 1, 2.5)\nc = property.checkbox('x', nil)");
    // A nil default for a checkbox is accepted and reads as false.
    EXPECT_EQ(test_addon_global(*plain, "s"), "2.5");
    EXPECT_EQ(test_addon_global(*plain, "c"), "false");
    auto wrong = test_addon_script("property.slider('speed', 0, 10, 2.5)");
    EXPECT_EQ(test_addon_last_error(*wrong), " 1: Wrong number of args");
}

TEST(script_utility_tables, the_matrix_functions_match_the_engine_operations)
{
    struct matrix_case
    {
        const char* script;
        mm_mat4_f64 wanted;
        double tolerance;
    };
    // The facing angle is atan2(x, z): (1, 0) gives pi/2 and (-3, 3) gives -pi/4. For (0, -1) the
    // angles pi and -pi are the same rotation. The direction (0, 0) has no angle of its own and is
    // expected to give pi/2.
    const matrix_case cases[] = {
        {"r = matrix.multiply(matrix.translation(1, 0, 0), matrix.rotationY(math.pi / 2))",
         math_mat4_f64_mul(utility_translation(1, 0, 0), utility_rotation_y(pi / 2)), 1e-12},
        {"r = matrix.rotationToFaceXZ(1, 0)", utility_rotation_y(pi / 2), 1e-6},
        {"r = matrix.rotationToFaceXZ(0, -1)", utility_rotation_y(-pi), 1e-6},
        {"r = matrix.rotationToFaceXZ(0, 0)", utility_rotation_y(pi / 2), 1e-6},
        {"r = matrix.rotationToFaceXZ(-3, 3)", utility_rotation_y(-pi / 4), 1e-6},
        // A rotation's transpose is its inverse.
        {"r = matrix.transpose(matrix.rotationY(0.3))", math_mat4_f64_inverse(utility_rotation_y(0.3)), 1e-12},
        {"r = matrix.invert(matrix.translation(1, 2, 3))", utility_translation(-1, -2, -3), 1e-12},
        {"r = matrix.identity()", mm_mat4_f64{}, 0.0},
    };
    for (const matrix_case& c : cases)
    {
        auto script = test_addon_script(c.script);
        ASSERT_EQ(script->state, playlist_script_running) << c.script << ": " << test_addon_last_error(*script);
        expect_matrix_near(utility_result_matrix(*script), c.wanted, c.tolerance, c.script);
    }

    // Fixes the order of the product: the right operand acts first. The origin is turned, which
    // leaves it in place, and then moved to (1, 0, 0). With the operands swapped the offset itself
    // would be turned away from x.
    auto product = test_addon_script("r = matrix.multiply(matrix.translation(1, 0, 0), matrix.rotationY(math.pi / 2))");
    const mm_vec3_f64 at = math_mat4_f64_translation(utility_result_matrix(*product));
    EXPECT_EQ(at.x, 1.0);
    EXPECT_EQ(at.y, 0.0);
    EXPECT_EQ(at.z, 0.0);

    auto reads = test_addon_script("x, y, z = matrix.position(matrix.translation(1, 2, 3))\n"
                                   "d = matrix.distance(matrix.translation(0, 0, 0), matrix.translation(3, 4, 0))\n"
                                   "a, b, c, w = matrix.multiplyXYZW(matrix.translation(1, 2, 3), 1, 1, 1, 1)\n"
                                   "local z = matrix.invert({0,0,0,0, 0,0,0,0, 0,0,0,0, 0,0,0,0})\n"
                                   "finite = z[1] == z[1] and z[1] ~= math.huge and z[1] ~= -math.huge\n");
    ASSERT_EQ(reads->state, playlist_script_running) << test_addon_last_error(*reads);
    EXPECT_EQ(test_addon_global(*reads, "x") + test_addon_global(*reads, "y") + test_addon_global(*reads, "z"),
              "1.02.03.0");
    EXPECT_EQ(test_addon_global(*reads, "d"), "5.0");
    EXPECT_EQ(test_addon_global(*reads, "a") + test_addon_global(*reads, "c") + test_addon_global(*reads, "w"),
              "2.04.01.0");
    // Inverting an all-zero matrix raises no error, but its first element is NaN or infinite. The
    // z[1] == z[1] part is the NaN test.
    EXPECT_EQ(test_addon_global(*reads, "finite"), "false");

    auto wrong = test_addon_script("r = matrix.identity(1)");
    EXPECT_EQ(test_addon_last_error(*wrong), " 1: Wrong number of args");
}

TEST(script_utility_tables, numbers_read_as_ids_and_counts_have_one_defined_result_each)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct number_case
    {
        double value;
        uint32_t as_u32;
        uint32_t as_count;
    };
    // As an id a number is cut towards zero and wraps at 2^32: -1 becomes 4294967295 and
    // 4294967296.5 becomes 0, while huge values and NaN give 4294967295. As a count it is clamped
    // instead: negatives and NaN give 0, and anything too large gives 4294967295.
    const number_case cases[] = {
        {1.7, 1u, 1u},
        {-1.0, 4294967295u, 0u},
        {-0.5, 0u, 0u},
        {4294967296.5, 0u, 4294967295u},
        {1e300, 4294967295u, 4294967295u},
        {-1e300, 4294967295u, 0u},
        {nan, 4294967295u, 0u},
        {12.0, 12u, 12u},
    };
    for (const number_case& c : cases)
    {
        EXPECT_EQ(script_api_number_to_u32(c.value), c.as_u32) << c.value;
        EXPECT_EQ(script_api_number_to_count(c.value), c.as_count) << c.value;
    }
}

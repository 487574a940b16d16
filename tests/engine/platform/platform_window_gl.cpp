/*
 * Drives a real window on an X11 display and checks its size, OpenGL state, keyboard and mouse
 * input and the clipboard. The fixture opens a 640 by 360 window, waits until xdotool can find it
 * and keeps its X11 id, which the tests use to aim synthetic input. That input arrives only while
 * events are pumped, so a test sends it through a shell command and then calls update_input in a
 * loop until the expected state shows or time runs out. Input tests take the focus first and clear
 * whatever events that caused.
 */
#include "engine/platform/e_key_code.h"
#include "engine/platform/mm_clipboard.h"
#include "engine/platform/mm_platform.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

// GLFW's native-access header pulls in X extension headers the build does not need.
extern "C" unsigned long glfwGetX11Window(GLFWwindow* window);

namespace
{
// Waits for the shell command to finish and returns what it printed, without trailing line ends so
// that it compares directly with plain text. The result is empty both when the pipe cannot be
// opened and when nothing was printed.
std::string run(const std::string& command)
{
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return out;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
        out += buffer;
    pclose(pipe);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
        out.pop_back();
    return out;
}

// Pumps the window's events until `done` holds or the time runs out.
template <typename F>
bool pump_until(mm_platform& platform, F done, double seconds = 5.0)
{
    // A steady clock keeps the limit right even if the system time is changed meanwhile.
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end)
    {
        // Events are pumped before the condition is tested, so `done` sees the state of this
        // round.
        platform.update_input();
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

// Google Test builds a new fixture for each test, so each one starts with its own platform, window
// and empty event queues.
class platform_window : public testing::Test
{
protected:
    void SetUp() override
    {
        // open_window returns false on success.
        ASSERT_FALSE(platform.open_window(0, 640, 360, false));
        platform.check_client_size();
        // Found by its title among the display's windows, which may include those of a test
        // that just ended; the window system may take a moment to list a new one.
        window_id = std::to_string(glfwGetX11Window(platform.window));
        // xdotool prints one id per line. The line ends put around both strings make the id match
        // a whole line, so 123 is not found inside 41234.
        ASSERT_TRUE(pump_until(platform, [&] {
            std::string found = "\n" + run("xdotool search --name '^Tidehollow$' 2>/dev/null") + "\n";
            return found.find("\n" + window_id + "\n") != std::string::npos;
        }));
    }

    // Synthetic input goes to the window that has the focus.
    void focus()
    {
        run("xdotool windowfocus " + window_id + " 2>/dev/null");
        // The focus changes some time after the request, so it has to be awaited before input is
        // sent.
        ASSERT_TRUE(pump_until(platform, [&] { return glfwGetWindowAttrib(platform.window, GLFW_FOCUSED) != 0; }));
        platform.clear_input_events();
    }

    mm_platform platform;
    // Kept as decimal text, the form xdotool prints and accepts.
    std::string window_id;
};
}

TEST_F(platform_window, opens_titled_with_its_size_and_gl_state)
{
    EXPECT_EQ(run("xdotool getwindowname " + window_id), "Tidehollow");
    EXPECT_EQ(platform.get_window_width(), 640);
    EXPECT_EQ(platform.get_window_height(), 360);
    EXPECT_EQ(platform.framebuffer_width, 640u);
    EXPECT_EQ(platform.framebuffer_height, 360u);
    EXPECT_FLOAT_EQ(platform.aspect, 640.0f / 360.0f);
    // A window without a monitor is not fullscreen.
    EXPECT_EQ(glfwGetWindowMonitor(platform.window), nullptr);
    EXPECT_EQ(glfwGetCurrentContext(), platform.window);

    GLint value = 0;
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    glGetIntegerv(GL_CULL_FACE_MODE, &value);
    EXPECT_EQ(value, GL_BACK);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    glGetIntegerv(GL_BLEND_SRC_RGB, &value);
    EXPECT_EQ(value, GL_SRC_ALPHA);
    glGetIntegerv(GL_BLEND_DST_RGB, &value);
    EXPECT_EQ(value, GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    glGetIntegerv(GL_DEPTH_FUNC, &value);
    EXPECT_EQ(value, GL_LESS);
    EXPECT_FALSE(glIsEnabled(GL_MULTISAMPLE));
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &value);
    // Binding 0 means no vertex array object, so the comparison below counts only if the
    // platform's own is not 0.
    EXPECT_NE(platform.vertex_array, 0u);
    EXPECT_EQ(GLuint(value), platform.vertex_array);
}

TEST_F(platform_window, fullscreen_mode_other_than_one_gives_a_window)
{
    // Here success is 0, and the call replaces the fixture's window with one of another size.
    ASSERT_EQ(platform.create_window(320, 200, 2, false), 0);
    EXPECT_EQ(glfwGetWindowMonitor(platform.window), nullptr);
    platform.check_client_size();
    EXPECT_EQ(platform.get_window_width(), 320);
    EXPECT_EQ(platform.get_window_height(), 200);
}

TEST_F(platform_window, held_key_arrives_as_press_repeats_release)
{
    // A failed ASSERT inside focus() only returns from focus(), so this wrapper is needed to end
    // the test too.
    ASSERT_NO_FATAL_FAILURE(focus());
    // Held long enough for the window system's key repeat to start.
    std::thread typist([] { run("xdotool keydown a && sleep 1.2 && xdotool keyup a"); });
    // The shell command blocks for over a second, so it runs on its own thread while this one
    // keeps pumping events. Two entries in keys mean that press and release are both in.
    bool released = pump_until(platform, [&] { return platform.input.keys.size() >= 2; });
    // Joined before the assertion, because a failed one returns at once and destroying a thread
    // that was not joined ends the process.
    typist.join();
    ASSERT_TRUE(released);
    // Losing the focus would also release the key, early.
    EXPECT_NE(glfwGetWindowAttrib(platform.window, GLFW_FOCUSED), 0)
        << "focus is on " << run("xdotool getwindowfocus") << ", not " << window_id;

    ASSERT_EQ(platform.input.keys.size(), 2u);
    EXPECT_EQ(platform.input.keys.get(0).key, uint32_t(key_a));
    EXPECT_EQ(platform.input.keys.get(0).pressed, 1u);
    EXPECT_EQ(platform.input.keys.get(1).key, uint32_t(key_a));
    EXPECT_EQ(platform.input.keys.get(1).pressed, 0u);
    // The number of repeats depends on the system's delay and rate, so only a minimum can be asked
    // for.
    ASSERT_GE(platform.input.key_repeats.size(), 1u);
    for (const mm_platform_key_repeat_event& e : platform.input.key_repeats)
    {
        EXPECT_EQ(e.key, uint32_t(key_a));
        EXPECT_EQ(e.action, 2u);
    }
    ASSERT_GE(platform.input.characters.size(), 1u);
    EXPECT_EQ(platform.input.characters.get(0), uint32_t('a'));

    platform.clear_input_events();
    EXPECT_EQ(platform.input.keys.size(), 0u);
    EXPECT_EQ(platform.input.key_repeats.get_capacity(), 0u);
}

TEST_F(platform_window, mouse_moves_buttons_and_wheel)
{
    ASSERT_NO_FATAL_FAILURE(focus());
    // The pointer may already rest where a move would take it, which gives no event: go
    // somewhere else first.
    run("xdotool mousemove --window " + window_id + " 1 1");
    // A condition that never holds turns the call into a plain 0.2 second pump, and its false
    // result is ignored.
    pump_until(platform, [] { return false; }, 0.2);
    run("xdotool mousemove --window " + window_id + " 480 270");
    // 480 of 640 and 270 of 360 are both three quarters, and 2 * 0.75 - 1 = 0.5. The value is
    // exact in a float, so == works.
    ASSERT_TRUE(pump_until(platform, [&] { return platform.input.cursor.x == 0.5f && platform.input.cursor.y == 0.5f; }));
    // Motion is summed afresh from here, from (0.5, 0.5) to (0, -0.5), which gives the -0.5 and -1
    // checked below.
    platform.clear_input_events();

    // In X11 numbering button 3 is the right one and button 4 is one wheel step up.
    run("xdotool mousemove --window " + window_id + " 320 90 click 3 click 4 click 4");
    // The wheel steps come last in the command, so once both are in, the move and the click have
    // arrived as well.
    ASSERT_TRUE(pump_until(platform, [&] { return platform.input.wheel == 2; }));
    EXPECT_FLOAT_EQ(platform.input.cursor.x, 0.0f);
    EXPECT_FLOAT_EQ(platform.input.cursor.y, -0.5f);
    EXPECT_FLOAT_EQ(platform.input.dx, -0.5f);
    EXPECT_FLOAT_EQ(platform.input.dy, -1.0f);
    ASSERT_EQ(platform.input.mouse_buttons.size(), 2u);
    EXPECT_EQ(platform.input.mouse_buttons.get(0).button, uint32_t(GLFW_MOUSE_BUTTON_RIGHT));
    EXPECT_EQ(platform.input.mouse_buttons.get(0).pressed, 1u);
    EXPECT_EQ(platform.input.mouse_buttons.get(1).pressed, 0u);
    EXPECT_EQ(platform.input.cursor.held[GLFW_MOUSE_BUTTON_RIGHT], 0);
}

TEST_F(platform_window, a_pointer_given_back_is_followed_to_where_it_was_taken)
{
    ASSERT_NO_FATAL_FAILURE(focus());
    // Makes a condition for pump_until. x and y are captured by value because the returned lambda
    // outlives this call, the platform by reference so that each check reads the current cursor.
    const auto at = [&](float x, float y) {
        return [&platform = platform, x, y] { return platform.input.cursor.x == x && platform.input.cursor.y == y; };
    };
    run("xdotool mousemove --window " + window_id + " 1 1");
    pump_until(platform, [] { return false; }, 0.2);
    run("xdotool mousemove --window " + window_id + " 160 90");
    ASSERT_TRUE(pump_until(platform, at(-0.5f, -0.5f)));

    // Captured, the pointer moves by relative motion; given back, it stands where it was taken.
    platform.set_cursor_mode(true);
    run("xdotool mousemove_relative -- 200 0");
    pump_until(platform, [] { return false; }, 0.2);
    platform.set_cursor_mode(false);
    EXPECT_TRUE(pump_until(platform, at(-0.5f, -0.5f)));

    // Moved away and back to that spot, where the window library last put it itself.
    run("xdotool mousemove --window " + window_id + " 480 270");
    // The cursor has to be seen away from the spot first, or the wait after the next move could
    // pass on the old position.
    ASSERT_TRUE(pump_until(platform, at(0.5f, 0.5f)));
    run("xdotool mousemove --window " + window_id + " 160 90");
    EXPECT_TRUE(pump_until(platform, at(-0.5f, -0.5f)))
        << platform.input.cursor.x << " " << platform.input.cursor.y;
}

TEST(platform_window_library, starts_before_a_window_and_measures_the_desktop)
{
    mm_platform platform;
    // Unlike open_window, this returns true on success.
    ASSERT_TRUE(platform.start_window_library());
    EXPECT_EQ(platform.window, nullptr);
    // Width and height are joined by a space to match the form xdotool prints.
    EXPECT_EQ(std::to_string(platform.desktop.width) + " " + std::to_string(platform.desktop.height),
              run("xdotool getdisplaygeometry"));
}

TEST_F(platform_window, clipboard_round_trip)
{
    // The two escaped bytes are one UTF-8 character; it and the line break must come back
    // unchanged.
    mm_string text("copied \xc3\xbc text\nsecond line");
    clipboard_set_text(text);
    // Starts with a different text, so a read that leaves the string alone is noticed.
    mm_string back("unchanged");
    ASSERT_TRUE(clipboard_get_text(back));
    EXPECT_TRUE(back.equals(text)) << back.c_str();
}

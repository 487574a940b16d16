/*
 * Checks how the platform layer reports trouble: messages on stderr and in a log, warnings passed
 * on through a hook, remembered OpenGL debug ids, and the refusal to open a window without a
 * display. Printed text is read by capturing stderr around the call. The log pointer, the hook and
 * the id list outlast a single test, so the first two are set back to null and the third is
 * measured from its current size.
 */
#include "engine/foundation/system/mm_log_output.h"
#include "engine/platform/mm_gl_debug.h"
#include "engine/platform/mm_message_box.h"
#include "engine/platform/mm_platform.h"
#include "engine/platform/mm_steam_api.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace
{
class recording_log : public mm_log_output
{
public:
    // Adds no line end of its own, so a newline in lines shows that the caller sent one.
    void write(int32_t level, const char* text) override
    {
        lines += std::to_string(level) + ":" + std::string(text);
    }
    std::string lines;
};

// Restores an environment variable when it goes.
class scoped_unset
{
public:
    explicit scoped_unset(const char* name) : name(name)
    {
        const char* value = std::getenv(name);
        had = value != nullptr;
        // Copied before unsetenv runs, since that may invalidate the pointer getenv returned.
        if (had)
            saved = value;
        unsetenv(name);
    }
    ~scoped_unset()
    {
        if (had)
            setenv(name, saved.c_str(), 1);
    }

private:
    const char* name;
    // Tells a variable that was set to an empty value from one that was not set, which must stay
    // unset afterwards.
    bool had = false;
    std::string saved;
};
}

TEST(platform_messages, message_goes_to_stderr_and_the_log_without_waiting)
{
    recording_log log;
    platform_set_message_log(&log);
    testing::internal::CaptureStderr();
    platform_message_box("Failed to create GLFW window");
    std::string err = testing::internal::GetCapturedStderr();
    // The log is a local object, so the pointer to it must be withdrawn before the test returns.
    platform_set_message_log(nullptr);
    EXPECT_EQ(err, "Failed to create GLFW window\n");
    EXPECT_EQ(log.lines, "3:Failed to create GLFW window\n");
}

TEST(platform_messages, glfw_errors_are_shown_with_their_heading)
{
    testing::internal::CaptureStderr();
    glfw_error_callback(65544, "X11: something broke");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "GLFW ERROR: \nX11: something broke\n");
}

TEST(platform_messages, online_layer_warnings_reach_the_debug_output_once_hooked)
{
    testing::internal::CaptureStderr();
    mm_steam_api_warning(1, "dropped: no hook yet\n");
    mm_steam_api_set_warning_message_hook(steam_warning_message_hook);
    mm_steam_api_warning(1, "session timed out\n");
    // A null text must print nothing even while the hook is set.
    mm_steam_api_warning(0, nullptr);
    mm_steam_api_set_warning_message_hook(nullptr);
    mm_steam_api_warning(1, "dropped again\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "session timed out\n");
}

TEST(platform_gl_debug, ids_are_kept_once_routine_ones_never_and_the_list_is_capped)
{
    // The list is process-wide: start from whatever an earlier test left.
    uint32_t before = gl_debug_seen_ids().size();
    const GLuint routine[] = {131169, 131185, 131218};
    for (GLuint id : routine)
        gl_debug_message_callback(0, 0, id, 0, 0, "", nullptr);
    // The same id twice may add only one entry, so the size grows by exactly one.
    gl_debug_message_callback(0, 0, 7, 0, 0, "", nullptr);
    gl_debug_message_callback(0, 0, 7, 0, 0, "", nullptr);
    mm_queue<uint32_t> seen = gl_debug_seen_ids();
    ASSERT_EQ(seen.size(), before + 1);
    EXPECT_EQ(*seen.back(), 7u);

    // Twice the cap in distinct ids overflows the list whatever it held before, so its size must
    // end exactly at the cap.
    for (GLuint id = 1000; id < 1000 + 2 * gl_debug_seen_id_cap; ++id)
        gl_debug_message_callback(0, 0, id, 0, 0, "", nullptr);
    EXPECT_EQ(gl_debug_seen_ids().size(), gl_debug_seen_id_cap);
}

TEST(platform_window, without_a_display_open_window_fails_and_says_why)
{
    scoped_unset display("DISPLAY");
    scoped_unset wayland("WAYLAND_DISPLAY");
    testing::internal::CaptureStderr();
    {
        // The inner scope destroys the platform while stderr is still captured. open_window
        // returns true when it fails.
        mm_platform platform;
        EXPECT_TRUE(platform.open_window(0, 640, 360, false));
        EXPECT_EQ(platform.window, nullptr);
    }
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Cannot open the game window: no display is available"), std::string::npos) << err;
}

// The test framework comes before Xlib, whose macros (None, Bool) would break it.
#include <gtest/gtest.h>

#include "game_process.h"
#include "support/temp_folder.h"
#include "x11_window.h"

using namespace std::chrono_literals;

namespace
{
// The colour the main menu clears to.
constexpr long menu_colour = 0x0f1f29;
}

TEST(game_window, opens_runs_frames_and_exits_0_when_asked_to_close)
{
    test_temp_folder folder;
    x11_window x;
    ASSERT_TRUE(x.connected()) << "no display";
    game_process game(folder.path(), {{"TIDEHOLLOW_STEAM_FAIL", std::nullopt},
                                       {"TIDEHOLLOW_USER_DIR", folder.file("user/")}});
    ASSERT_TRUE(x.find("Tidehollow", 60s)) << game.stderr_text();
    // The menu drawing means the switch to it went through and frames are running.
    EXPECT_TRUE(x.wait_for_pixel(100, 100, menu_colour, 2, 60s)) << std::hex << x.pixel(100, 100);

    x.request_close();
    game_process::result r = game.wait(60s);
    ASSERT_TRUE(r.finished) << "still running after the close request";
    EXPECT_TRUE(r.exited) << "signal " << r.signal << "\n" << game.stderr_text();
    EXPECT_EQ(r.code, 0) << game.stderr_text();

    // A clean exit clears the crash marker; "save.xml" was written when the menu came.
    std::string graphics = game_read_file(folder.file("user/graphics_config.xml"));
    EXPECT_NE(graphics.find("<graphics_data"), std::string::npos) << graphics;
    EXPECT_EQ(graphics.find("write_key"), std::string::npos) << graphics;
    EXPECT_NE(game_read_file(folder.file("user/save.xml")).find("<save_data"), std::string::npos);
    EXPECT_TRUE(std::ifstream(folder.file("log.txt")).good());
}

// The test framework comes before Xlib, whose macros (None, Bool) would break it.
#include <gtest/gtest.h>

#include "game_process.h"
#include "support/temp_folder.h"
#include "support/wave_output.h"
#include "x11_window.h"

using namespace std::chrono_literals;

namespace
{
// The main menu is shown once its island is seen through the fade-in: the sky above the
// horizon, bluish and no longer near black. A frame of the software renderer is slow, so the
// fade takes a while.
constexpr auto menu_deadline = 240s;

bool game_window_is_sky(long p)
{
    const long r = (p >> 16) & 255, b = p & 255;
    return p >= 0 && b >= 0x60 && b > r;
}

bool game_window_is_black(long p)
{
    return x11_window::near(p, 0x000000, 16);
}

bool game_window_wait_for_sky(x11_window& x, int px, int py, std::chrono::milliseconds deadline)
{
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (std::chrono::steady_clock::now() < end)
    {
        if (game_window_is_sky(x.pixel(px, py)))
            return true;
        std::this_thread::sleep_for(100ms);
    }
    return false;
}

// The GL driver's teardown when the window library ends leaves a few blocks that the leak
// checker can no longer attribute to any library; leaks of the game's own code are checked
// by the in-process tests of the same classes.
std::map<std::string, std::optional<std::string>> game_window_env(const test_temp_folder& folder)
{
    return {{"TIDEHOLLOW_STEAM_FAIL", std::nullopt},
            {"TIDEHOLLOW_USER_DIR", folder.file("user/")},
            {"ASAN_OPTIONS", "detect_leaks=0"}};
}
}

TEST(game_window, opens_runs_frames_and_exits_0_when_asked_to_close)
{
    test_temp_folder folder;
    x11_window x;
    ASSERT_TRUE(x.connected()) << "no display";
    game_process game(folder.path(), game_window_env(folder));
    ASSERT_TRUE(x.find("Tidehollow", 60s)) << game.stderr_text();
    // The menu drawing means the switch to it went through and frames are running.
    EXPECT_TRUE(game_window_wait_for_sky(x, 100, 100, menu_deadline)) << std::hex << x.pixel(100, 100);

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

TEST(game_window, the_loading_screen_shows_the_logo_and_the_version_on_black_before_the_menu)
{
    test_temp_folder folder;
    x11_window x;
    ASSERT_TRUE(x.connected()) << "no display";
    // Taken before the game starts: a time taken when the logo is seen would come late on
    // a loaded machine and shorten what the bar's steps are measured against.
    const auto started = std::chrono::steady_clock::now();
    game_process game(folder.path(), game_window_env(folder));
    ASSERT_TRUE(x.find("Tidehollow", 60s)) << game.stderr_text();
    int width = 0;
    int height = 0;
    ASSERT_TRUE(x.size(width, height));

    // The UI is 2 units high; the logo is 1.6 units square at the top centre. A point in
    // the middle of its ring's band, above the sun: (0.5, 0.935) of the picture.
    const double unit = height / 2.0;
    const int ring_x = width / 2;
    const int ring_y = int((1.0 - 0.935) * 1.6 * unit);
    const long accent = 0xc07856;
    ASSERT_TRUE(x.wait_for_pixel(ring_x, ring_y, accent, 3, 60s)) << std::hex << x.pixel(ring_x, ring_y);
    // Black beside the logo, and light letters in the bottom-left corner.
    EXPECT_TRUE(x11_window::near(x.pixel(width / 20, height / 2), 0x000000, 2)) << std::hex
                                                                             << x.pixel(width / 20, height / 2);
    const int label_height = int(0.1 * unit);
    EXPECT_TRUE(x.any_pixel_at_least(0, height - label_height, int(0.6 * unit), label_height, 200));
    EXPECT_FALSE(x.any_pixel_at_least(int(0.6 * unit), height - label_height, int(0.6 * unit), label_height, 60));

    // The bar, hidden on the way to the menu, still takes its 200 steps of 16 ms.
    ASSERT_TRUE(game_window_wait_for_sky(x, 100, 100, menu_deadline)) << std::hex << x.pixel(100, 100);
    EXPECT_GE(std::chrono::steady_clock::now() - started, 3s);

    x.request_close();
    game_process::result r = game.wait(60s);
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.code, 0) << game.stderr_text();
    // The circle atlas gave the bar its sprites.
    EXPECT_EQ(game_read_file(folder.file("log.txt")).find("no sprite"), std::string::npos);
}

TEST(game_window, f1_shows_the_developer_overlay_and_a_second_f1_hides_it)
{
    test_temp_folder folder;
    x11_window x;
    ASSERT_TRUE(x.connected()) << "no display";
    game_process game(folder.path(), game_window_env(folder));
    ASSERT_TRUE(x.find("Tidehollow", 60s)) << game.stderr_text();
    ASSERT_TRUE(game_window_wait_for_sky(x, 100, 100, menu_deadline)) << std::hex << x.pixel(100, 100);

    // Inside the performance panel of the left column (black), and beside both columns.
    const int panel_x = 30;
    const int panel_y = 100;
    const std::string f1 = "xdotool windowfocus --sync " + std::to_string(x.window) + " key F1";
    ASSERT_EQ(std::system(f1.c_str()), 0);
    EXPECT_TRUE(x.wait_for_pixel(panel_x, panel_y, 0x000000, 2, 10s)) << std::hex << x.pixel(panel_x, panel_y);
    EXPECT_FALSE(game_window_is_black(x.pixel(1200, 600))) << std::hex << x.pixel(1200, 600);

    ASSERT_EQ(std::system(f1.c_str()), 0);
    EXPECT_TRUE(game_window_wait_for_sky(x, panel_x, panel_y, 30s)) << std::hex << x.pixel(panel_x, panel_y);

    x.request_close();
    game_process::result r = game.wait(60s);
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.code, 0) << game.stderr_text();
}

TEST(game_window, the_main_menu_plays_its_theme)
{
    test_temp_folder folder;
    x11_window x;
    ASSERT_TRUE(x.connected()) << "no display";
    const std::string wave = folder.file("out.wav");
    {
        std::ofstream conf(folder.file("alsoft.conf"));
        conf << test_wave_backend_config(wave);
    }
    auto env = game_window_env(folder);
    env["ALSOFT_DRIVERS"] = "wave";
    env["ALSOFT_CONF"] = folder.file("alsoft.conf");
    game_process game(folder.path(), env);
    ASSERT_TRUE(x.find("Tidehollow", 60s)) << game.stderr_text();
    ASSERT_TRUE(game_window_wait_for_sky(x, 100, 100, menu_deadline)) << std::hex << x.pixel(100, 100);
    std::this_thread::sleep_for(3s);
    x.request_close();
    game_process::result r = game.wait(60s);
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.code, 0) << game.stderr_text();

    // The theme plays without a break from its first sound to the end of the file.
    test_wave_output out = test_wave_output::read(wave);
    ASSERT_EQ(out.channels, 2);
    const std::size_t window = out.rate / 10;
    std::size_t first = out.frames();
    for (std::size_t i = 0; i < out.frames() && first == out.frames(); ++i)
        if (out.loudness(i) > 1000)
            first = i;
    ASSERT_LT(first, out.frames()) << "the output is silent";
    std::size_t sounding = 0, windows = 0;
    for (std::size_t w = first; w + window <= out.frames(); w += window, ++windows)
    {
        int peak = 0;
        for (std::size_t i = w; i < w + window; ++i)
            peak = std::max(peak, out.loudness(i));
        sounding += peak > 1000;
    }
    EXPECT_GE(windows, 20u) << "less than two seconds of music";
    EXPECT_EQ(sounding, windows);
}

#include "tests/game/app/game_process.h"

#include "engine/platform/e_key_code.h"

#include "support/judged_picture.h"
#include "support/wide_display.h"
#include "support/temp_folder.h"
#include "support/test_files.h"

#include <gtest/gtest.h>
#include <lodepng.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace std::chrono_literals;

namespace
{

// The driver's own limit is 1700 s a run; it reports why it stopped.
constexpr auto run_deadline = 1750s;
// Test peer id 151.
constexpr const char* journey_id = "151";

// One run of the driver in the journey's folder, with the journey's user folder, on the
// wide display; its report and its pictures stay in `folder/<run>`.
struct journey_run
{
    journey_run(const test_temp_folder& root, const std::string& run, const std::string& display, const char* role)
        : folder(root.file(run))
    {
        std::filesystem::create_directories(folder);
        process = std::make_unique<game_process>(
            folder,
            std::map<std::string, std::optional<std::string>>{
                {"DISPLAY", display},
                {"TIDEHOLLOW_STEAM_FAIL", std::nullopt},
                {"TIDEHOLLOW_USER_DIR", root.file("user/")},
                {"TIDEHOLLOW_STEAM_ID", journey_id},
                {"TMPDIR", root.path()},
                // The GL driver's teardown leaves blocks no library owns.
                {"ASAN_OPTIONS", "detect_leaks=0"}},
            std::vector<std::string>{role},
            (std::filesystem::path(build_path::game_binary).parent_path() / "session_peer").string());
    }

    void expect_clean_exit()
    {
        const game_process::result r = process->wait(run_deadline);
        ASSERT_TRUE(r.finished) << "still running";
        EXPECT_TRUE(r.exited) << "signal " << r.signal << "\n" << process->stderr_text();
        EXPECT_EQ(r.code, 0) << process->stderr_text();
    }

    // The window sizes the driver read from the X server, in order.
    std::vector<std::pair<int, int>> window_sizes() const
    {
        std::vector<std::pair<int, int>> sizes;
        std::ifstream in(folder + "/report.txt");
        std::string line;
        while (std::getline(in, line))
        {
            int w = 0;
            int h = 0;
            if (std::sscanf(line.c_str(), "window %d %d", &w, &h) == 2)
                sizes.emplace_back(w, h);
        }
        return sizes;
    }

    void expect_picture(const std::string& file, const std::string& reference) const
    {
        std::vector<uint8_t> picture;
        unsigned w = 0;
        unsigned h = 0;
        ASSERT_EQ(lodepng::decode(picture, w, h, folder + "/" + file), 0u) << file;
        expect_judged_picture(picture, w, h, reference, 12, 2);
    }

    std::string folder;
    std::unique_ptr<game_process> process;
};

} // namespace

// A player starts with a windowed 1280 x 720 game on a 1920 x 1080 screen, picks 1920 x 1080
// and a new key for the map in the menu's settings with the pointer, and quits. Started
// again, the window opens at the new size, the controls show the new key, and in a new game
// that key opens the map while the old one no longer does.
TEST(settings_journey_gl, the_window_size_and_the_maps_key_chosen_in_the_settings_hold_after_a_restart)
{
    wide_display display;
    ASSERT_FALSE(display.name.empty()) << "no Xvfb of the test's own";
    test_temp_folder root;
    std::filesystem::create_directories(root.file("user"));
    test_write_file(root.file("user/graphics_config.xml"),
                    "<?xml version=\"1.0\"?>\n"
                    "<graphics_data version=\"10\" window_mode=\"0\" resolution_x=\"1280\" resolution_y=\"720\"/>\n");

    {
        journey_run first(root, "first", display.name, "settings");
        first.expect_clean_exit();
        const auto sizes = first.window_sizes();
        ASSERT_EQ(sizes.size(), 2u) << first.process->stderr_text();
        EXPECT_EQ(sizes[0], std::make_pair(1280, 720)) << "the seeded window";
        EXPECT_EQ(sizes[1], std::make_pair(1920, 1080)) << "after Apply/Save";
    }
    const std::string graphics = test_read_file(root.file("user/graphics_config.xml"));
    EXPECT_NE(graphics.find("resolution_x=\"1920\""), std::string::npos) << graphics;
    EXPECT_NE(graphics.find("resolution_y=\"1080\""), std::string::npos) << graphics;
    EXPECT_NE(graphics.find("window_mode=\"0\""), std::string::npos) << graphics;
    // The driver pressed "n" for the map.
    const std::string map_binding = "<action_map key=\"" + std::to_string(key_a + ('n' - 'a')) + "\"/>";
    EXPECT_NE(test_read_file(root.file("user/save.xml")).find(map_binding), std::string::npos) << map_binding;

    journey_run again(root, "again", display.name, "settings_restarted");
    again.expect_clean_exit();
    const auto sizes = again.window_sizes();
    ASSERT_FALSE(sizes.empty()) << again.process->stderr_text();
    EXPECT_EQ(sizes[0], std::make_pair(1920, 1080)) << "the window opens at the kept size";
    again.expect_picture("controls.png", "settings_journey_controls.png");
    again.expect_picture("map.png", "settings_journey_map.png");
}

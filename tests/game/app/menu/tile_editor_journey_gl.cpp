#include "tests/game/app/game/session_peer_journey.h"

#include "support/judged_picture.h"
#include "support/temp_folder.h"
#include "support/wide_display.h"
#include "support/xml_element_count.h"

#include <gtest/gtest.h>
#include <lodepng.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace
{

// Test peer id 161, listed as privileged so that the title screen offers the editors.
constexpr const char* tile_clicks_id = "161";

// The games started meanwhile open their windows on `display`.
class display_for_games
{
public:
    explicit display_for_games(const std::string& display)
    {
        if (const char* old = std::getenv("DISPLAY"))
            previous = old;
        setenv("DISPLAY", display.c_str(), 1);
    }
    ~display_for_games()
    {
        if (previous.empty())
            unsetenv("DISPLAY");
        else
            setenv("DISPLAY", previous.c_str(), 1);
    }
    display_for_games(const display_for_games&) = delete;
    display_for_games& operator=(const display_for_games&) = delete;

private:
    std::string previous;
};

struct rgb
{
    int r = 0;
    int g = 0;
    int b = 0;
};

} // namespace

// The driver plays with the X display's own pointer and keyboard on its own copy of the
// game's data: the title screen's "Tile Editor"; "island12" typed and loaded; "Add Omni Light";
// "Snap Grid" and the gizmo's x arrow dragged 10 m; Ctrl+Z puts the light back, Ctrl+Y moves
// it again; "Hide Ocean"; Ctrl+S; "Test (creative)" starts a game on the saved island, whose
// running copy holds the light where it was put; the map key opens the map over the island,
// and the game quits through its menu. The driver checks each step in the running game.
TEST(tile_editor_journey_gl, a_light_added_in_the_tile_editor_is_saved_and_tried_in_a_game)
{
    // The editor's left column is about 1000 pixels tall; the driver reaches its "Test
    // (creative)" at the bottom without scrolling the column, in a window of the wide
    // display's full height.
    const wide_display display;
    ASSERT_FALSE(display.name.empty()) << "no Xvfb of the test's own";
    const display_for_games on_display(display.name);
    test_temp_folder root;
    const journey_privileged_accounts privileged(tile_clicks_id);
    journey_window_size(root, "editor", 1920, 1080);
    journey_game game(root, "editor", tile_clicks_id, {"tile_clicks"}, std::string(), "detect_leaks=0", true);
    expect_clean_exit(game, "tile_clicks", menu_clicks_deadline);

    // The saved tile holds one omni light more than the build's, 10 m along x from the
    // editor's focus at the tile's middle: the drag as redone, not as undone.
    const std::string saved = game.folder + "/data/rom/data/tiles/island12.xml";
    ASSERT_TRUE(std::filesystem::exists(saved));
    const std::string built = game_read_file(std::filesystem::path(build_path::game_binary).parent_path().string() +
                                             "/rom/data/tiles/island12.xml");
    const std::string text = game_read_file(saved);
    const size_t lights = xml_element_count(built, "light");
    EXPECT_EQ(xml_element_count(text, "light"), lights + 1);
    const size_t added = text.find("<light id=\"omni" + std::to_string(lights) + "\"");
    ASSERT_NE(added, std::string::npos) << text;
    const size_t transform = text.find("<transform", added);
    ASSERT_NE(transform, std::string::npos) << text.substr(added, 200);
    EXPECT_EQ(text.substr(transform, text.find("/>", transform) + 2 - transform), "<transform 30=\"10\"/>")
        << text.substr(added, 200);

    // The edited tile with its light and gizmo over the hidden ocean, as a person judged it.
    std::vector<uint8_t> picture;
    unsigned width = 0;
    unsigned height = 0;
    ASSERT_EQ(lodepng::decode(picture, width, height, game.folder + "/tile_light.png"), 0u);
    expect_judged_picture(picture, width, height, "editors/tile_editor_journey_light.png");

    // The map of the test game: land at a probe inside the saved tile's fill, sea at one
    // outside it (the driver chose both from the saved map file).
    std::vector<uint8_t> map;
    ASSERT_EQ(lodepng::decode(map, width, height, game.folder + "/tile_map.png"), 0u);
    std::FILE* probes = std::fopen((game.folder + "/tile_map_probes.txt").c_str(), "r");
    ASSERT_NE(probes, nullptr);
    int land_x = -1;
    int land_y = -1;
    int sea_x = -1;
    int sea_y = -1;
    const int read = std::fscanf(probes, "land %d %d sea %d %d", &land_x, &land_y, &sea_x, &sea_y);
    std::fclose(probes);
    ASSERT_EQ(read, 4);
    const auto pixel = [&](int x, int y) {
        EXPECT_TRUE(x >= 0 && y >= 0 && unsigned(x) < width && unsigned(y) < height) << x << " " << y;
        if (x < 0 || y < 0 || unsigned(x) >= width || unsigned(y) >= height)
            return rgb{};
        const uint8_t* p = &map[(size_t(y) * width + size_t(x)) * 4];
        return rgb{p[0], p[1], p[2]};
    };
    const rgb land = pixel(land_x, land_y);
    const rgb sea = pixel(sea_x, sea_y);
    // The land's fill, grass, sand and rock are grey, green or yellow; every depth of the sea
    // and its shallows is clearly blue.
    EXPECT_TRUE(land.b < land.r + 10 && land.g > 100) << "land " << land.r << " " << land.g << " " << land.b;
    EXPECT_TRUE(sea.b > sea.r + 40) << "sea " << sea.r << " " << sea.g << " " << sea.b;
}

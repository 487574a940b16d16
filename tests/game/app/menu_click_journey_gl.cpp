#include "session_peer_journey.h"

#include "game/app/services/game_settings.h"

#include "support/golden_file.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <lodepng.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{

// Test peer id 149.
constexpr const char* menu_clicks_id = "149";

// A screenshot of the driver's folder at half size (each pixel the mean of a 2 x 2 block),
// which is what the judged pictures hold; empty when it cannot be read.
std::vector<uint8_t> half_size_screenshot(const std::string& file, unsigned& width, unsigned& height)
{
    std::vector<uint8_t> full;
    unsigned w = 0;
    unsigned h = 0;
    if (lodepng::decode(full, w, h, file) != 0)
        return {};
    width = w / 2;
    height = h / 2;
    std::vector<uint8_t> half(size_t(width) * height * 4);
    for (unsigned y = 0; y < height; ++y)
        for (unsigned x = 0; x < width; ++x)
            for (unsigned c = 0; c < 4; ++c)
            {
                unsigned sum = 0;
                for (unsigned dy = 0; dy < 2; ++dy)
                    for (unsigned dx = 0; dx < 2; ++dx)
                        sum += full[((size_t(y) * 2 + dy) * w + size_t(x) * 2 + dx) * 4 + c];
                half[(size_t(y) * width + x) * 4 + c] = uint8_t((sum + 2) / 4);
            }
    return half;
}

// Compares the pixels that held still between `shot` and `later` (RGBA rows, top first)
// with the judged picture `name`: at most 2 % of them may differ by more than 8 in a colour
// channel. TIDEHOLLOW_WRITE_FIXTURES=1 writes `shot` as the new picture first.
void expect_still_parts_match(const std::vector<uint8_t>& shot, const std::vector<uint8_t>& later, unsigned width,
                              unsigned height, const std::string& name)
{
    const std::string reference = test_data_path(name);
    if (std::getenv("TIDEHOLLOW_WRITE_FIXTURES") != nullptr)
    {
        ASSERT_EQ(lodepng::encode(reference, shot, width, height), 0u);
    }
    std::vector<uint8_t> judged;
    unsigned w = 0;
    unsigned h = 0;
    ASSERT_EQ(lodepng::decode(judged, w, h, reference), 0u) << reference;
    ASSERT_EQ(w, width);
    ASSERT_EQ(h, height);
    const auto differs = [](const uint8_t* a, const uint8_t* b, int tolerance) {
        for (size_t c = 0; c < 3; ++c)
            if (std::abs(int(a[c]) - int(b[c])) > tolerance)
                return true;
        return false;
    };
    size_t still = 0;
    size_t off = 0;
    for (size_t p = 0; p < shot.size(); p += 4)
    {
        if (differs(&shot[p], &later[p], 2))
            continue;
        ++still;
        if (differs(&shot[p], &judged[p], 8))
            ++off;
    }
    // The panels, or the HUD's icons and texts, hold still; the HUD's see-through panels change
    // with the world behind them.
    EXPECT_GT(still, shot.size() / 4 / 100) << "hardly anything held still";
    EXPECT_LE(off, still * 2 / 100) << "pixels off the judged picture, of " << still << " that held still";
}

} // namespace

// The driver plays with the X display's own pointer and keyboard, clicking each widget where
// the running menu lays it out: from a fresh user folder the title screen, New Game (the
// first starts a game at once), Escape and the pause menu's quit back to the title screen,
// New Game again, "Custom" in the game mode list, Confirm, back again and Quit. It exits 0
// only when every click had its effect; it checks each game's player at its spawn marker.
TEST(menu_click_journey_gl, new_game_clicks_start_career_then_custom_on_their_islands)
{
    test_temp_folder root;
    journey_game game(root, "clicks", menu_clicks_id, {"menu_clicks"});
    expect_clean_exit(game, "menu_clicks");

    // The first game on Career's start location, the second on Custom's.
    const std::vector<journey_frame> entries = simulation_entries(game.report());
    ASSERT_EQ(entries.size(), 2u) << "the Career game and the Custom one";
    EXPECT_EQ(entries[0].base_island, game_settings_get_game_mode_preset(0, false).second_base_island.c_str());
    EXPECT_EQ(entries[1].base_island, "data/tiles/arid_island_26_14.xml");

    // The title screen, the new game view set to Custom and the Career game with its HUD, as
    // a person judged them. The sea, the clouds and the camera move with the game's own clock,
    // which runs on however long the frames take: what holds still between two pictures a
    // second apart (the menu's panels, the HUD's icons and texts, the sky) is held to the
    // judged picture.
    struct picture
    {
        const char* shot;
        const char* reference;
    };
    for (const picture p : {picture{"menu", "ui/menu_journey_title.png"},
                            picture{"new_game", "ui/menu_journey_new_game.png"},
                            picture{"game", "ui/menu_journey_career_game.png"}})
    {
        SCOPED_TRACE(p.shot);
        unsigned width = 0;
        unsigned height = 0;
        const std::vector<uint8_t> shot =
            half_size_screenshot(game.folder + "/" + p.shot + ".png", width, height);
        unsigned later_width = 0;
        unsigned later_height = 0;
        const std::vector<uint8_t> later =
            half_size_screenshot(game.folder + "/" + p.shot + "_later.png", later_width, later_height);
        ASSERT_FALSE(shot.empty());
        ASSERT_EQ(width, 640u);
        ASSERT_EQ(height, 360u);
        ASSERT_EQ(later.size(), shot.size());
        expect_still_parts_match(shot, later, width, height, p.reference);
    }
}

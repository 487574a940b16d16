#include "tests/game/app/game/session_peer_journey.h"

#include "game/services/game_rules/game_settings.h"

#include "support/golden_file.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <lodepng.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace
{

// Test peer id 149.
constexpr const char* menu_clicks_id = "149";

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
    expect_clean_exit(game, "menu_clicks", menu_clicks_deadline);

    // The first game on Career's start location, the second on Custom's.
    const std::vector<journey_frame> frames = game.report();
    const std::vector<journey_frame> entries = simulation_entries(frames);
    ASSERT_EQ(entries.size(), 2u) << "the Career game and the Custom one";
    EXPECT_EQ(entries[0].base_island, game_settings_get_game_mode_preset(0, false).second_base_island.c_str());
    EXPECT_EQ(entries[1].base_island, "data/tiles/arid_island_26_14.xml");

    // The Career start island's harbour holds the rescue mission's boat, a short walk from the
    // player, by the last frame the Career game played.
    const journey_frame* career_end = nullptr;
    for (const journey_frame& f : frames)
    {
        if (career_end != nullptr && !f.in_simulation())
            break;
        if (f.in_simulation())
            career_end = &f;
    }
    ASSERT_NE(career_end, nullptr);
    double nearest_boat = 1e9;
    for (const journey_vehicle& v : career_end->vehicles)
        nearest_boat = std::min(nearest_boat, std::hypot(v.position[0] - career_end->spawn[0],
                                                         v.position[2] - career_end->spawn[2]));
    EXPECT_LT(nearest_boat, 150.0) << career_end->vehicles.size() << " vehicles in the Career game";

    // The title screen, the new game view set to Custom and the Career game once its fade from
    // black is over, as a person judged them, probed in the middle of their opaque widgets:
    // the world behind them differs from run to run (its seed, the swinging camera and the sea
    // follow the clock). Of the game's HUD only the clock's dial and calendar icon are opaque;
    // its other panels let the world through.
    struct picture
    {
        const char* shot;
        const char* reference;
        size_t least_probes;
    };
    for (const picture p : {picture{"menu", "ui/menu_journey_title.png", 11},
                            picture{"new_game", "ui/menu_journey_new_game.png", 5},
                            picture{"game", "ui/menu_journey_career_game.png", 2}})
    {
        SCOPED_TRACE(p.shot);
        unsigned width = 0;
        unsigned height = 0;
        const std::vector<uint8_t> shot = half_size_screenshot(game.folder + "/" + p.shot + ".png", width, height);
        ASSERT_FALSE(shot.empty());
        ASSERT_EQ(width, 640u);
        ASSERT_EQ(height, 360u);
        const std::vector<std::pair<int, int>> probes = read_probes(game.folder + "/" + p.shot + "_probes.txt");
        EXPECT_GE(probes.size(), p.least_probes);
        expect_probes_match(shot, width, height, probes, p.reference);
    }
}

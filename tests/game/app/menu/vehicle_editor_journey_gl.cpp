#include "tests/game/app/game/session_peer_journey.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace
{

// Test peer id 158.
constexpr const char* editor_clicks_id = "158";

} // namespace

// The driver plays the editor with the X display's own pointer and keyboard, on its own copy
// of the game's data: New Game from a fresh user folder, the wardrobe's Complete, the start
// workbench opened with its one block; a click on the block's top face adds a second; SAVE,
// the "new" tile, the typed name and Enter write the file; NEW VEHICLE and its confirm leave
// one block; LOAD and the saved entry bring two back; SPAWN puts the vehicle on the workbench.
// The driver checks each step in the running game and exits 0 only when all had their effect.
TEST(vehicle_editor_journey_gl, a_block_placed_saved_cleared_loaded_and_spawned_with_real_clicks)
{
    test_temp_folder root;
    journey_window_size(root, "editor", 960, 540);
    journey_game game(root, "editor", editor_clicks_id, {"editor_clicks"}, std::string(), "detect_leaks=0", true);
    expect_clean_exit(game, "editor_clicks", menu_clicks_deadline);

    const std::string saved = game.folder + "/user/data/vehicles/journey_buggy.xml";
    ASSERT_TRUE(std::filesystem::exists(saved));
    // Its two components, each a "c" element.
    const std::string text = game_read_file(saved);
    size_t components = 0;
    for (size_t at = text.find("<c"); at != std::string::npos; at = text.find("<c", at + 2))
        components += text.compare(at, 3, "<c>") == 0 || text.compare(at, 3, "<c ") == 0;
    EXPECT_EQ(components, 2u);

    // The editor's report: one block on opening, two after the click, one after NEW VEHICLE,
    // two again after the load, always in the build mode (0); then the world.
    std::vector<int32_t> counts;
    bool world_after_editor = false;
    bool seen_editor = false;
    for (const journey_frame& f : game.report())
    {
        if (f.editor_components >= 0)
        {
            seen_editor = true;
            EXPECT_EQ(f.editor_mode, 0) << "frame " << f.frame;
            if (counts.empty() || counts.back() != f.editor_components)
                counts.push_back(f.editor_components);
        }
        else if (seen_editor && f.in_simulation())
            world_after_editor = true;
    }
    EXPECT_EQ(counts, (std::vector<int32_t>{1, 2, 1, 2}));
    EXPECT_TRUE(world_after_editor);
}

#include "session_peer_journey.h"

#include "support/judged_picture.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <lodepng.h>

#include <vector>

namespace
{

constexpr const char* workbench_id = "157";

} // namespace

// The real game in a 960 × 540 window, started with "-new_game". Once the player stands on the
// start island, the host's use_workbench message for the island's workbench arrives with a
// row of three blocks: the driver sees the vehicle editor current with those blocks on that
// workbench, the in-vehicle-editor flag set and the pause menu's Save and Load off; Escape
// lets go of the editor's held buttons, modifiers and camera keys; asking for game state 0
// shows the world again with its ambient sound running. The editor's frame (its panels over
// the cleared view; the scene is not drawn yet) is the picture a person looked at.
TEST(workbench_game_gl, the_host_message_opens_the_start_workbench_in_the_editor_and_state_0_leaves_it)
{
    test_temp_folder root;
    journey_window_size(root, "game", 960, 540);
    journey_game game(root, "game", workbench_id, {"workbench", "-new_game"});
    expect_clean_exit(game, "workbench");

    // The world, then the editor, then the world again.
    const std::vector<journey_frame> frames = game.report();
    std::vector<int32_t> states;
    for (const journey_frame& f : frames)
        if (f.kind == 2 && f.game_state >= 0 && (states.empty() || states.back() != f.game_state) &&
            (f.game_state == 0 || f.game_state == 1))
            states.push_back(f.game_state);
    const std::vector<int32_t> wanted{0, 1, 0};
    EXPECT_EQ(states, wanted);

    std::vector<uint8_t> picture;
    unsigned width = 0;
    unsigned height = 0;
    ASSERT_EQ(lodepng::decode(picture, width, height, root.file("game/workbench.png")), 0u);
    ASSERT_EQ(width, 960u);
    ASSERT_EQ(height, 540u);
    expect_judged_picture(picture, width, height, "editors/workbench_editor_frame.png");
}

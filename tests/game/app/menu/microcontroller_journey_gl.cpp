#include "tests/game/app/game/session_peer_journey.h"

#include "support/judged_picture.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <lodepng.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace
{

// Test peer id 159.
constexpr const char* microcontroller_clicks_id = "159";

size_t occurrences(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

} // namespace

// The driver plays the editor with the X display's own pointer and keyboard, on its own copy
// of the game's data: New Game, the wardrobe's Complete and the interact key open the start
// workbench; the toolbar's microcontroller button and LOGIC show the logic grid; a Constant
// Number, a Composite Write (number) and a Lua Script come from the node chooser; drags link
// the constant to the write's first channel and the write to the script's data input; the
// constant's drawer takes 7; "Edit Script", the typed script, Check Errors ("no errors
// detected") and Done; SAVE, the "new" tile, "journey" and Enter; the back button returns to
// the vehicle editor and SPAWN to the world. The driver checks each step in the running game
// and exits 0 only when all had their effect.
TEST(microcontroller_journey_gl, a_scripted_design_built_linked_checked_and_saved_with_real_clicks)
{
    test_temp_folder root;
    journey_window_size(root, "editor", 960, 540);
    journey_game game(root, "editor", microcontroller_clicks_id, {"microcontroller_clicks"}, std::string(),
                      "detect_leaks=0", true);
    expect_clean_exit(game, "microcontroller_clicks", menu_clicks_deadline);

    const std::string design = game.folder + "/user/data/microprocessors/journey.xml";
    ASSERT_TRUE(std::filesystem::exists(design));
    const std::string text = game_read_file(design);
    for (const char* type : {"type=\"15\"", "type=\"40\"", "type=\"56\""})
        EXPECT_EQ(occurrences(text, type), 1u) << type;
    EXPECT_NE(text.find("mc-journey"), std::string::npos);
    EXPECT_NE(text.find("math.floor(input.getNumber(1))"), std::string::npos);

    std::vector<uint8_t> thumbnail;
    unsigned width = 0;
    unsigned height = 0;
    ASSERT_EQ(lodepng::decode(thumbnail, width, height, game.folder + "/user/data/microprocessors/journey.png"), 0u);
    EXPECT_EQ(width, 512u);
    EXPECT_EQ(height, 512u);

    // The logic view before saving, as a person judged it.
    std::vector<uint8_t> picture;
    ASSERT_EQ(lodepng::decode(picture, width, height, game.folder + "/logic.png"), 0u);
    expect_judged_picture(picture, width, height, "editors/microcontroller_journey_logic.png");
}

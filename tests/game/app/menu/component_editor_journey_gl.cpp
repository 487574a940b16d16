#include "tests/game/app/game/session_peer_journey.h"

#include "support/judged_picture.h"
#include "support/temp_folder.h"
#include "support/xml_element_count.h"

#include <gtest/gtest.h>
#include <lodepng.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace
{

// Test peer id 160, listed as privileged so that the title screen offers the editors.
constexpr const char* component_clicks_id = "160";

} // namespace

// The driver plays with the X display's own pointer and keyboard on its own copy of the
// game's data: the title screen's "Component Editor"; "01_block" typed and loaded; "Add
// Voxel", the view turned by a right-drag and a click on the block's +x face; "Add Logic Node"
// and a click on the new voxel; the node's label "journey in" and its variable type stepped to
// "electric"; the box renamed "journey_block" and "Save Component"; Escape and No. Then New
// Game, the wardrobe and the interact key open the start workbench, whose chooser lists the
// saved block with an electric "journey in" under the connections; placed on the bench's block
// it fills both of its cells and no block fits into the added one; SPAWN, and the game quits
// through its menu. The driver checks each step in the running game.
TEST(component_editor_journey_gl, a_block_made_in_the_component_editor_is_offered_by_the_vehicle_editor)
{
    test_temp_folder root;
    const journey_privileged_accounts privileged(component_clicks_id);
    journey_window_size(root, "editor", 960, 540);
    journey_game game(root, "editor", component_clicks_id, {"component_clicks"}, std::string(), "detect_leaks=0",
                      true);
    expect_clean_exit(game, "component_clicks", menu_clicks_deadline);

    // The saved file holds exactly what the clicks made: the block's voxel and the added one
    // with its flags, one electric input node on the added voxel, no couplings.
    const std::string saved = game.folder + "/data/rom/data/definitions/journey_block.xml";
    ASSERT_TRUE(std::filesystem::exists(saved));
    const std::string text = game_read_file(saved);
    EXPECT_EQ(xml_element_count(text, "voxel"), 2u) << text;
    EXPECT_EQ(xml_element_count(text, "logic_node"), 1u) << text;
    EXPECT_EQ(xml_element_count(text, "coupling"), 0u) << text;
    EXPECT_NE(text.find("label=\"journey in\""), std::string::npos) << text;
    EXPECT_NE(text.find("type=\"4\""), std::string::npos) << text;

    // The chooser's statistics as the driver read them, and its picture as an artefact.
    const std::string statistics = game_read_file(game.folder + "/chooser_statistics.txt");
    EXPECT_NE(statistics.find("electric=journey in"), std::string::npos) << statistics;
    EXPECT_TRUE(std::filesystem::exists(game.folder + "/chooser.png"));

    // The component editor after the save, as a person judged it.
    std::vector<uint8_t> picture;
    unsigned width = 0;
    unsigned height = 0;
    ASSERT_EQ(lodepng::decode(picture, width, height, game.folder + "/component_saved.png"), 0u);
    expect_judged_picture(picture, width, height, "editors/component_editor_journey_saved.png");
}

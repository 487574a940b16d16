#include "tests/game/app/game/session_peer_journey.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace
{

// Test peer ids 171 and 173.
constexpr const char* rescue_id = "171";
constexpr const char* launch_id = "173";

// A player's "save.xml" after their first game: New Game shows the new game view.
void write_returning_save(const test_temp_folder& root, const std::string& name)
{
    std::ofstream save(root.file(name + "/user/save.xml"));
    save << "<?xml version=\"1.0\"?>\n<save_data data_version=\"5\" tutorial_completed=\"true\"/>\n";
}

} // namespace

// A newcomer's first mission, with the X display's own pointer and keyboard: New Game, a world
// seed of light winds typed in the new game view and Career started, the wardrobe's Complete;
// the character walks along the pier to the moored rescue boat and sits at its helm with F,
// steers it with A and D and drives it with W to the survivor the HUD marks, stands up with F,
// picks the survivor up from the water by holding E and puts them in the passenger seat with
// E, sits at the helm again and sails back to the berth by the hospital; the mission pays its
// reward (tests/session_peer/journey_rescue.cpp).
TEST(rescue_journey_gl, a_new_career_game_plays_the_first_mission_to_its_reward)
{
    test_temp_folder root;
    journey_lowest_settings(root, "rescue");
    write_returning_save(root, "rescue");
    journey_game game(root, "rescue", rescue_id, {"rescue"});
    expect_clean_exit(game, "rescue", menu_clicks_deadline);
    const std::string note = game_read_file(game.folder + "/rescue.txt");
    EXPECT_NE(note.find("carried at tick"), std::string::npos) << note;
    EXPECT_NE(note.find("aboard at tick"), std::string::npos) << note;
    EXPECT_NE(note.find("paid 2000"), std::string::npos) << note;
}

// A boat built at the harbour's boat workbench: the character walks along the pier to the
// workbench's terminal, opens the editor with E, LOADs the Small Motor Boat preset and SPAWNs
// it in the water; it steps down onto the boat, sits at the helm with F, holds W, and the boat
// goes at least its length ahead on the water.
TEST(rescue_journey_gl, a_boat_launched_at_the_boat_workbench_sails_from_its_helm)
{
    test_temp_folder root;
    journey_lowest_settings(root, "launch");
    journey_game game(root, "launch", launch_id, {"launch_boat"});
    expect_clean_exit(game, "launch", menu_clicks_deadline);
    const std::string note = game_read_file(game.folder + "/launch.txt");
    EXPECT_NE(note.find("along"), std::string::npos) << note;
}

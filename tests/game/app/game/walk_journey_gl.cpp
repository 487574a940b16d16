#include "session_peer_journey.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{

// Test peer id.
constexpr const char* walk_id = "167";

// One line of the driver's "walk.txt".
struct walked_press
{
    double heading = 0.0;
    double dx = 0.0;
    double dz = 0.0;
    double distance = 0.0;
    uint32_t held = 0;
};

std::vector<walked_press> read_walk_note(const std::string& path)
{
    std::vector<walked_press> presses;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line))
    {
        std::istringstream words(line);
        std::string word;
        walked_press p;
        uint32_t index = 0;
        double off = 0.0;
        words >> word >> index >> word >> p.heading >> word >> p.dx >> p.dz >> word >> p.distance >> word >> off >>
            word >> p.held;
        if (words)
            presses.push_back(p);
    }
    return presses;
}

} // namespace

// The driver plays with the X display's own pointer and keyboard at the lowest settings: New
// Game, the wardrobe's Complete; in the world W as the game began, then after a quarter turn of
// the view by the pointer's relative motion, then after a half turn. Each press goes the way the
// view looked, within 10 degrees, no faster than a walk, the long ones farther than the short
// one; the driver judges each as it ends and notes it in "walk.txt".
TEST(walk_journey_gl, w_walks_where_the_view_looks_after_quarter_and_half_turns)
{
    test_temp_folder root;
    journey_lowest_settings(root, "walk");
    journey_game game(root, "walk", walk_id, {"walk"});
    expect_clean_exit(game, "walk");

    // The turns between the presses were the ones asked for, by the view's headings.
    const std::vector<walked_press> presses = read_walk_note(game.folder + "/walk.txt");
    ASSERT_EQ(presses.size(), 3u) << game.process->stderr_text();
    const auto turn = [&](size_t from, size_t to) {
        const double a = presses[to].heading - presses[from].heading;
        return std::abs(std::remainder(a, 2.0 * 3.14159265358979));
    };
    EXPECT_NEAR(turn(0, 1), 0.5 * 3.14159265358979, 0.05);
    EXPECT_NEAR(turn(1, 2), 3.14159265358979, 0.05);
}

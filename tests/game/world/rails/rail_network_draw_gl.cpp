#include "game/world/rails/c_rail_network.h"

#include "support/gl/debug_view.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <vector>

namespace
{

using rail_rgb = std::array<int, 3>;

// Looking straight down on the origin from 25 m.
struct rail_view_from_above : debug_view
{
    rail_view_from_above() : debug_view({0.0, 25.0, 0.0})
    {
        mm_mat4_f64& m = camera.transform;
        m.m[4] = 0.0;
        m.m[5] = 0.0;
        m.m[6] = 1.0;
        m.m[8] = 0.0;
        m.m[9] = -1.0;
        m.m[10] = 0.0;
        camera.update(1.0f);
        view.copy_from_camera(camera);
    }
};

// The mean pixel column of a colour in the frame; -1 when it is not there.
double rail_mean_column(const rail_rgb& colour)
{
    std::vector<uint8_t> pixels(size_t(debug_view_size) * debug_view_size * 4);
    glReadPixels(0, 0, debug_view_size, debug_view_size, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    double sum = 0.0;
    int count = 0;
    for (int i = 0; i < debug_view_size * debug_view_size; ++i)
        if (pixels[4 * i] == colour[0] && pixels[4 * i + 1] == colour[1] && pixels[4 * i + 2] == colour[2])
        {
            sum += i % debug_view_size;
            ++count;
        }
    return count > 0 ? sum / count : -1.0;
}

} // namespace

TEST(rail_network_draw, a_junction_shows_one_red_and_one_green_stub_and_yellow_rails)
{
    rail_view_from_above view;
    ASSERT_TRUE(view.opened);
    for (bool switch_set : {true, false})
    {
        SCOPED_TRACE(switch_set);
        // A trunk from -z and two branches toward +z about 53 degrees apart; the junction is
        // drawn last.
        c_rail_network network;
        network.add_node({0.0, 0.0, -8.0});
        network.add_node({-4.0, 0.0, 8.0});
        network.add_node({4.0, 0.0, 8.0});
        const uint32_t junction = network.add_node({0.0, 0.0, 0.0});
        for (uint32_t other = 0; other < 3; ++other)
            network.connect(junction, other);
        network.update_edges();
        network.set_switch_flag(junction, switch_set ? 1 : 0);
        debug_view::clear();
        network.draw_debug(view.platform, view.camera);
        const std::map<rail_rgb, int> seen = debug_view::colour_counts();
        auto count = [&](const rail_rgb& c) {
            auto found = seen.find(c);
            return found == seen.end() ? 0 : found->second;
        };
        EXPECT_GT(count({255, 0, 0}), 0);
        EXPECT_GT(count({0, 255, 0}), 0);
        EXPECT_GT(count({255, 255, 0}), 0);
        // Set, the branch toward +x (screen right) is the red one; clear, the other.
        const double red = rail_mean_column({255, 0, 0});
        const double green = rail_mean_column({0, 255, 0});
        if (switch_set)
            EXPECT_GT(red, green);
        else
            EXPECT_LT(red, green);
    }
}

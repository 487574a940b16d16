#include "game/world/environment/ocean/c_oil_spill_map.h"

#include "support/data_folder.h"
#include "support/gl/debug_view.h"

#include <gtest/gtest.h>

namespace
{

using oil_spill_debug_view = test_data_files;

int oil_debug_white_pixels()
{
    int white = 0;
    debug_view::for_each_pixel([&white](uint8_t r, uint8_t g, uint8_t b, int) {
        if (r == 255 && g == 255 && b == 255)
            ++white;
    });
    return white;
}

} // namespace

// The developer view outlines the cells of the source buffer that hold oil in white, taller
// for more oil.
TEST_F(oil_spill_debug_view, cells_with_oil_are_outlined_by_their_amount)
{
    // The line shaders come from the build's data folder.
    m_folder.link_previous("system");
    debug_view screen({0.0, 20.0, -300.0});
    ASSERT_TRUE(screen.opened);
    c_oil_spill_map map;

    map.draw_debug(screen.platform, screen.camera);
    EXPECT_EQ(oil_debug_white_pixels(), 0);

    map.add_oil(1, 0.0, 0.0, 0.0, 100.0f);
    map.draw_debug(screen.platform, screen.camera);
    const int small = oil_debug_white_pixels();
    EXPECT_GT(small, 20);

    // More oil, a taller box.
    debug_view::clear();
    map.add_oil(1, 0.0, 0.0, 0.0, 2000.0f);
    map.draw_debug(screen.platform, screen.camera);
    EXPECT_GT(oil_debug_white_pixels(), small);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

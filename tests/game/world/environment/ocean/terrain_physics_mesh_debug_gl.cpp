#include "engine/foundation/image/mm_color8.h"
#include "game/world/environment/ocean/c_terrain_physics_mesh.h"

#include "support/data_folder.h"
#include "support/gl/debug_view.h"

#include <gtest/gtest.h>

namespace
{

using terrain_debug_view = test_data_files;

} // namespace

// The developer view draws a cell's triangles as lines in the palette colour it is given.
TEST_F(terrain_debug_view, a_cell_draws_its_triangles_in_its_palette_colour)
{
    // The line shaders come from the build's data folder.
    m_folder.link_previous("system");
    c_terrain_physics_mesh cell;
    cell.generate_heights(-2, -2, {});
    debug_view screen({cell.origin.x, cell.origin.y + 30.0, cell.origin.z - 400.0});
    ASSERT_TRUE(screen.opened);
    // The physics mesh is built once the platform has set the physics library's allocator.
    cell.generate(-2, -2, {});

    mm_color8 colour;
    math_color8_from_palette(colour, 12);
    cell.draw_debug(screen.platform, screen.camera, 12);
    int matching = 0;
    int other = 0;
    debug_view::for_each_pixel([&](uint8_t r, uint8_t g, uint8_t b, int) {
        if (r == colour.r && g == colour.g && b == colour.b)
            ++matching;
        else if (r != 0 || g != 0 || b != 0)
            ++other;
    });
    EXPECT_GT(matching, 20);
    EXPECT_EQ(other, 0);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

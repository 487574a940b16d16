#include "engine/render/mm_camera.h"
#include "game/world/environment/view_frustum.h"

#include "support/gl/debug_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{

// A narrow camera at the origin looking along +z, seen from 2 m behind by the debug view:
// its near rectangle (0.128 m half side at 0.5 m) and far rectangle (1.02 m at 4 m) fall
// about 6 and 20 pixels either side of the centre.
TEST(view_frustum_debug, the_volume_is_outlined_in_magenta_where_the_camera_sees)
{
    debug_view screen;
    ASSERT_TRUE(screen.opened);
    mm_camera_perspective seen;
    seen.field_of_view = 0.5f;
    seen.near_plane = 0.5f;
    seen.far_plane = 4.0f;
    seen.update(1.0f);
    view_frustum frustum;
    frustum_from_camera(frustum, 1.0f, seen);

    draw_frustum_debug(frustum, screen.platform, screen.camera);
    const int size = debug_view_size;
    std::vector<uint8_t> pixels(size_t(size) * size * 4);
    glReadPixels(0, 0, size, size, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());

    int lo_x = size;
    int hi_x = -1;
    int lo_y = size;
    int hi_y = -1;
    int faint = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            const uint8_t* p = &pixels[(size_t(y) * size + x) * 4];
            if (p[0] == 255 && p[1] == 0 && p[2] == 255)
            {
                lo_x = std::min(lo_x, x);
                hi_x = std::max(hi_x, x);
                lo_y = std::min(lo_y, y);
                hi_y = std::max(hi_y, y);
            }
            else if (p[0] > 0 && p[0] < 255 && p[1] == 0 && p[2] == p[0])
            {
                ++faint;
            }
        }
    ASSERT_GE(hi_x, 0) << "no magenta outline drawn";
    EXPECT_NEAR(lo_x, 44, 2);
    EXPECT_NEAR(hi_x, 84, 2);
    EXPECT_NEAR(lo_y, 44, 2);
    EXPECT_NEAR(hi_y, 84, 2);
    EXPECT_GT(faint, 0) << "the slices between the ends are drawn faint";
    // The near rectangle's top edge crosses the centre column about 6 pixels up; the middle
    // of the view inside it stays empty.
    auto magenta_at = [&](int x, int y) {
        const uint8_t* p = &pixels[(size_t(y) * size + x) * 4];
        return p[0] == 255 && p[1] == 0 && p[2] == 255;
    };
    bool near_top = false;
    for (int y = 68; y <= 72; ++y)
        near_top = near_top || magenta_at(64, y);
    EXPECT_TRUE(near_top);
    EXPECT_FALSE(magenta_at(64, 64));
}

} // namespace

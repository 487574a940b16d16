/*
 * Draws two survivor rigs in a range of animation clips and tiles the renderings into one PNG,
 * which is written to the working directory. For each body, clip and frame the rig is posed on the
 * CPU, drawn once per camera direction, read back from OpenGL and copied into its cell of the
 * sheet. Drawing and reading back share one view, so a cell has to be copied out before the next
 * one is drawn. Apart from the walking check on the lowest vertex, the picture itself is not
 * compared with anything.
 */
#include "support/gl/debug_view.h"
#include "support/survivor_rig.h"

#include "engine/foundation/image/mm_png_file.h"
#include "engine/platform/mm_debug_draw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace
{

// The posed body as filled triangles, each in its vertices' mean colour, depth-tested.
void contact_sheet_draw(const debug_view& view, const survivor_rig& body, const std::vector<mm_vec3>& posed)
{
    debug_view::clear();
    glEnable(GL_DEPTH_TEST);
    // With culling off a triangle shows from both sides, so this picture does not reveal wrong
    // winding.
    glDisable(GL_CULL_FACE);
    for (size_t i = 0; i + 2 < body.indices.size(); i += 3)
    {
        // Summed as int because three bytes can reach 765, which would not fit in uint8_t; the
        // division by 3 brings the mean back to 255 at most.
        int sum[3] = {0, 0, 0};
        mm_vec3_f64 p[3];
        for (int k = 0; k < 3; ++k)
        {
            const uint32_t v = body.indices[i + size_t(k)];
            for (int c = 0; c < 3; ++c)
                sum[c] += body.vertices[v].colour[c];
            p[k] = {posed[v].x, posed[v].y, posed[v].z};
        }
        const mm_color8 colour = {uint8_t(sum[0] / 3), uint8_t(sum[1] / 3), uint8_t(sum[2] / 3), 255};
        debug_draw_triangle(view.camera, p[0], p[1], p[2], colour);
    }
    // Waits for the drawing to complete, since the caller reads the pixels back next.
    glFinish();
}

} // namespace

// Poses both bodies in six clips, four frames each, seen from the side and from the front,
// into one picture for a person to judge; checks that walking keeps a sole on the ground.
TEST(survivor_rig_contact_sheet, poses_both_bodies_into_a_picture)
{
    debug_view view;
    // The GL calls below need the view's context, so the test stops here without one.
    ASSERT_TRUE(view.opened);
    const char* const clips[] = {"ground_walk", "ground_run", "swimming_surface", "swimming_underwater", "seated_idle",
                                 "ladder_move"};
    const char* const bodies[] = {"survivor_male", "survivor_female"};
    constexpr int frames = 4, views = 2, cell = debug_view_size;
    // Eight columns (four frames from the side, then four from the front) and twelve rows (two
    // bodies by six clips). The 6 has to match the number of clips.
    constexpr int columns = frames * views, rows = 2 * 6;
    mm_image sheet;
    sheet.allocate(mm_image_format_rgba, uint16_t(columns * cell), uint16_t(rows * cell));
    sheet.fill({40, 40, 40, 255});
    std::vector<uint8_t> pixels(size_t(cell) * cell * 4);

    int row = 0;
    for (const char* name : bodies)
    {
        survivor_rig body(name);
        ASSERT_TRUE(body.rig.is_loaded) << name;
        for (const char* clip_name : clips)
        {
            const int32_t clip = body.clip_named(clip_name);
            ASSERT_GE(clip, 0) << clip_name;
            for (int f = 0; f < frames; ++f)
            {
                // The clip's time runs over the 16-bit range, so the frames fall at 0, 16384,
                // 32768 and 49152, the quarters of a cycle. A fifth frame would wrap to 0.
                const std::vector<mm_vec3> posed = body.pose(clip, uint16_t(f * 16384));
                if (std::string(clip_name) == "ground_walk")
                {
                    float low = 1e9f;
                    for (const mm_vec3& p : posed)
                        low = std::min(low, p.y);
                    EXPECT_NEAR(-0.77f, low, 0.03f) << name << " frame " << f;
                }
                for (int side = 0; side < views; ++side)
                {
                    if (side == 0)
                        view.aim({1.9, 0.05, 0.0}, {-1, 0, 0});
                    else
                        view.aim({0.0, 0.05, 1.9}, {0, 0, -1});
                    contact_sheet_draw(view, body, posed);
                    glReadPixels(0, 0, cell, cell, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
                    // The front view follows the four side frames: side 1, frame 2 lands in column
                    // 6.
                    const int x0 = (side * frames + f) * cell;
                    // Row 0 gets the highest y0, 11 cells up, and so appears at the top of the
                    // picture. glReadPixels also delivers the bottom row first, so the lines
                    // within a cell are copied without flipping.
                    const int y0 = (rows - 1 - row) * cell; // image rows run from the bottom
                    for (int y = 0; y < cell; ++y)
                        std::copy_n(pixels.data() + size_t(y) * cell * 4, cell * 4,
                                    sheet.pixels.data + size_t(y0 + y) * sheet.stride + size_t(x0) * 4);
                }
            }
            ++row;
        }
    }
    mm_file_system files;
    const std::string path = (std::filesystem::current_path() / "survivor_contact_sheet.png").string();
    file_write_png(files, sheet, mm_string(path.c_str()));
    EXPECT_TRUE(std::filesystem::exists(path));
    std::printf("contact sheet: %s\n", path.c_str());
}

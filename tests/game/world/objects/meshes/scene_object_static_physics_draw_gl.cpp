/*
 * Draws static physics objects into a debug view and judges the result by counting pixels by
 * colour. A selected convex static must show yellow, and a triangle mesh must appear filled only
 * when shading is on. The three draws share one screen, so what an earlier one leaves behind
 * matters to the next count.
 */
#include "game/world/objects/meshes/scene_object_mesh_create.h"
#include "game/world/objects/meshes/scene_object_mesh_lists.h"

#include "support/collision_mesh_files.h"
#include "support/gl/debug_view.h"

#include <cstdlib>

namespace
{

using scene_object_static_physics_draw = test_collision_mesh_files;

struct static_physics_draw_pixels
{
    int yellow = 0;
    // Palette colour 0 (255, 241, 232) darkened by the face's light.
    int shaded_palette = 0;
    int other = 0;
};

static_physics_draw_pixels static_physics_draw_count()
{
    static_physics_draw_pixels counted;
    debug_view::for_each_pixel([&](uint8_t r, uint8_t g, uint8_t b, int) {
        if (r == 0 && g == 0 && b == 0)
            return;
        // A shaded pixel keeps the palette's ratios at any brightness, within 2 per channel: r =
        // 200 expects g = 200 * 241 / 255 = 189 and b = 200 * 232 / 255 = 181. Below r = 120 it
        // counts as other.
        if (r == 255 && g == 255 && b == 0)
            ++counted.yellow;
        else if (r >= 120 && std::abs(int(g) - int(r) * 241 / 255) <= 2 && std::abs(int(b) - int(r) * 232 / 255) <= 2)
            ++counted.shaded_palette;
        else
            ++counted.other;
    });
    return counted;
}

} // namespace

// The editor's physics view: the selected convex static's yellow box, and the triangle
// meshes filled in their palette colour only when shading is on.
TEST_F(scene_object_static_physics_draw, the_selected_box_is_yellow_and_shading_fills_the_triangles)
{
    // The line shaders come from the build's data folder.
    m_folder.link_previous("system");
    debug_view screen;
    ASSERT_TRUE(screen.opened);
    mm_queue_owned<c_scene_object_physics_static> statics;
    mm_queue_owned<c_scene_object_physics_mesh_static> mesh_statics;
    c_scene_object_physics_static* rock = scene_object_create_physics_static(
        statics, nullptr, &m_files, mm_string("collision/box.phys"), 1, mm_string("rock"), {0.0, 0.0, 3.0});
    ASSERT_NE(rock->body, nullptr);

    scene_object_lists_draw_static_physics(statics, mesh_statics, screen.platform, screen.camera, rock, false);
    EXPECT_GT(static_physics_draw_count().yellow, 20);

    // Both the pixels and the first object go, so neither adds to the next counts; the later draws
    // pass no selection.
    debug_view::clear();
    statics.clear();
    c_scene_object_physics_mesh_static* block = scene_object_create_physics_mesh_static(
        mesh_statics, nullptr, &m_files, mm_string("collision/box.phys"), 2, mm_string("block"), {0.0, 0.0, 3.0});
    ASSERT_NE(block->body, nullptr);
    scene_object_lists_draw_static_physics(statics, mesh_statics, screen.platform, screen.camera, nullptr, false);
    const static_physics_draw_pixels unshaded = static_physics_draw_count();
    // An entirely black screen also means the shaded draw below needs no clear first.
    EXPECT_EQ(unshaded.shaded_palette + unshaded.yellow + unshaded.other, 0);

    scene_object_lists_draw_static_physics(statics, mesh_statics, screen.platform, screen.camera, nullptr, true);
    const static_physics_draw_pixels shaded = static_physics_draw_count();
    EXPECT_GT(shaded.shaded_palette, 200);
    EXPECT_EQ(shaded.yellow, 0);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

/*
 * Renders a tile's debug drawing into an offscreen view and judges it by colour. The tile holds a
 * loaded mesh in front of the camera and a fire behind it, and each case clears the view, draws
 * with its own selection and flags, then counts pure yellow and pure white pixels.
 */
#include "engine/render/c_resource_manager_deferred.h"
#include "game/world/tiles/definition/c_scene_tile_definition.h"

#include "support/collision_mesh_files.h"
#include "support/gl/debug_view.h"

namespace
{

using tile_debug_draw = test_collision_mesh_files;

// Only exact matches count, so a blended or shaded pixel adds nothing.
int tile_debug_pixels_of(uint8_t r, uint8_t g, uint8_t b)
{
    int count = 0;
    debug_view::for_each_pixel([&](uint8_t pr, uint8_t pg, uint8_t pb, int) { count += pr == r && pg == g && pb == b; });
    return count;
}

} // namespace

// The meshes' boxes help to find a selection among them: without one they are not drawn.
TEST_F(tile_debug_draw, mesh_boxes_show_only_while_something_is_selected)
{
    // The line shaders come from the build's data folder.
    m_folder.link_previous("system");
    debug_view screen;
    ASSERT_TRUE(screen.opened);
    c_resource_manager_deferred deferred;
    c_scene_tile_definition tile;
    c_scene_object_static_mesh* mesh =
        tile.add_static_mesh(&m_files, &deferred, mm_string("meshes/unit_cube.mesh"), {0.0, 0.0, 3.0});
    // Without a loaded mesh, the cases that expect no box would pass for the wrong reason.
    ASSERT_NE(mesh->mesh.get(), nullptr);
    // Behind the camera: selectable but out of the picture.
    c_scene_object* fire = tile.add_fire({0.0, 0.0, -50.0});

    struct draw_case
    {
        const char* what;
        c_scene_object* selected;
        uint32_t flags;
        bool yellow;
        bool white;
    };
    const draw_case cases[] = {
        {"nothing selected", nullptr, 0x40, false, false},
        {"another object selected", fire, 0x40, true, false},
        {"the mesh selected", mesh, 0x40, false, true},
        {"objects not asked for", mesh, 0x100, false, false},
    };
    for (const draw_case& c : cases)
    {
        // Pixels left from the previous case would otherwise be counted again.
        debug_view::clear();
        tile.draw_debug(screen.platform, screen.camera, c.selected, false, c.flags);
        EXPECT_EQ(tile_debug_pixels_of(255, 255, 0) > 0, c.yellow) << c.what;
        EXPECT_EQ(tile_debug_pixels_of(255, 255, 255) > 0, c.white) << c.what;
    }
    // Removal goes through the same resource manager that loaded the mesh, and its count must drop
    // to zero.
    EXPECT_TRUE(tile.remove_object(mesh, &deferred, nullptr));
    EXPECT_EQ(deferred.mesh_count(), 0u);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

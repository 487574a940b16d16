/*
 * Draws the editor gizmos of spot lights, tube lights and tile markers into a debug view and
 * judges them by the pixels read back: by exact colour, by pixel count, at projected world points
 * or by the extent of a colour. The view has to be open before anything is drawn or read, and
 * drawings add up in the frame until it is cleared, so a second look starts with a clear. The last
 * test draws no gizmo: it attaches and unloads a tile's spots and screen and compares resource
 * counts.
 */
#include "engine/platform/mm_platform.h"
#include "engine/render/mm_camera.h"
#include "engine/render/mm_gl.h"
#include "game/world/tiles/definition/c_scene_tile_definition.h"
#include "game/world/tiles/definition/tile_marker_drawing.h"

#include "support/gl/debug_view.h"
#include "support/gl/deferred_render_fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <numbers>

namespace
{

using gizmo_rgb = std::array<int, 3>;

// The pixel under a world point.
gizmo_rgb gizmo_pixel_at(const mm_camera& camera, const mm_vec3_f64& point)
{
    // The projection gives -1 to 1 across the frame, which is moved to 0 to 1 and scaled to
    // pixels: x = 0 lands on column debug_view_size / 2. Y needs no flip, as glReadPixels counts
    // rows from the bottom. The point has to project inside the frame, since pixels read outside
    // it are undefined.
    const mm_vec2 p = camera.project_point(point);
    const int x = int((p.x + 1.0f) * 0.5f * debug_view_size);
    const int y = int((p.y + 1.0f) * 0.5f * debug_view_size);
    uint8_t q[4] = {};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, q);
    return {q[0], q[1], q[2]};
}

// Rows and columns spanned by the pixels of a colour, on one side of the frame's middle.
struct gizmo_extent
{
    // Starts inside out, so the first matching pixel sets all four edges. With no match top stays
    // -1 and width() gives -debug_view_size, so top is checked before the sizes are used.
    int left = debug_view_size, right = -1, bottom = debug_view_size, top = -1;
    int width() const { return right - left + 1; }
    int height() const { return top - bottom + 1; }
};

// Matches the colour exactly and ignores alpha. The column at debug_view_size / 2 counts as the
// right half.
gizmo_extent gizmo_extent_of(const gizmo_rgb& colour, bool left_half)
{
    gizmo_extent e;
    std::vector<uint8_t> pixels(size_t(debug_view_size) * debug_view_size * 4);
    glReadPixels(0, 0, debug_view_size, debug_view_size, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    for (int y = 0; y < debug_view_size; ++y)
        for (int x = 0; x < debug_view_size; ++x)
        {
            if ((x < debug_view_size / 2) != left_half)
                continue;
            const uint8_t* q = &pixels[4 * (size_t(y) * debug_view_size + size_t(x))];
            if (gizmo_rgb{q[0], q[1], q[2]} != colour)
                continue;
            e.left = std::min(e.left, x);
            e.right = std::max(e.right, x);
            e.bottom = std::min(e.bottom, y);
            e.top = std::max(e.top, y);
        }
    return e;
}

// A fixed clock for draw_tile_markers, so the blink does not hang on real time: at 0 the selected
// marker is expected in its light shade, (191, 191, 255).
uint32_t gizmo_clock_blink_on()
{
    return 0;
}

// The other phase of the blink: at 330 the selected marker is expected in plain blue, (0, 0, 255).
uint32_t gizmo_clock_blink_off()
{
    return 330;
}

} // namespace

TEST(scene_object_gizmos, a_spot_light_shows_its_cone_in_its_colour_and_its_marker)
{
    debug_view view;
    ASSERT_TRUE(view.opened);
    c_scene_tile_definition tile;
    c_scene_object_light_spot& spot = *scene_object_create_light_spot(tile.lights_spot, {}, 1, mm_string("s"), 10.0f);
    spot.color = {0.0f, 1.0f, 0.0f};
    spot.fov = 0.5f;
    tile.draw_editor_view(view.platform, view.camera, nullptr);
    auto counts = view.colour_counts();
    // More pixels than one row of the frame holds, so a few stray green ones would not pass. The
    // marker is white here because nothing is selected.
    EXPECT_GT((counts[{0, 255, 0}]), debug_view_size);
    EXPECT_GT((counts[{255, 255, 255}]), 0);
    // The first corner of the cone's rim, 2 tan(0.25) x 10 m out along x at 10 m, is green.
    EXPECT_EQ(gizmo_pixel_at(view.camera, {5.107, 0.0, 10.0}), (gizmo_rgb{0, 255, 0}));

    // Selected, the marker takes the light's hue at full strength.
    debug_view::clear();
    spot.color = {0.0f, 0.5f, 0.25f};
    spot.draw_editor_gizmo(view.platform, view.camera, &spot);
    counts = view.colour_counts();
    // The largest channel is scaled up to 1, so (0, 0.5, 0.25) becomes (0, 1, 0.5) and reads back
    // as (0, 255, 127). The cone keeps the light's own colour: 0.5 and 0.25 of 255 give 127 and 63
    // with the fraction dropped.
    EXPECT_GT((counts[{0, 255, 127}]), 0);
    EXPECT_EQ((counts[{255, 255, 255}]), 0);
    EXPECT_GT((counts[{0, 127, 63}]), debug_view_size);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST(scene_object_gizmos, a_tube_light_shows_two_end_discs_and_its_body)
{
    debug_view view;
    ASSERT_TRUE(view.opened);
    c_scene_object_light_tube tube;
    tube.color = {1.0f, 0.0f, 0.0f};
    tube.length = 2.0f;
    tube.radius = 0.3f;
    // The tube runs along its own z, centred on the transform: 2 m long at z = 3, it ends at z = 2
    // and z = 4.
    math_mat4_f64_translation(tube.transform) = mm_vec3_f64{0.0, 0.0, 3.0};

    // End on, only the discs cover the middle: the body is open at its ends.
    tube.draw_editor_gizmo(view.platform, view.camera, &tube);
    gizmo_rgb middle = gizmo_pixel_at(view.camera, {0.0, 0.0, 3.0});
    EXPECT_GT(middle[0], 150);
    EXPECT_EQ(middle[1], 0);
    // At the near end, 0.6 m up is twice the 0.3 m radius, so the background shows.
    EXPECT_EQ(gizmo_pixel_at(view.camera, {0.0, 0.6, 2.0}), (gizmo_rgb{0, 0, 0}));

    // From the side the discs are edge on and the body shows between the ends.
    debug_view::clear();
    math_mat4_f64_set_rotation_y(tube.transform, std::numbers::pi / 2.0);
    // After a quarter turn about y the tube lies along x, from -1 to 1. Its place is written again
    // after the rotation, so it holds whatever the rotation call does to the translation.
    math_mat4_f64_translation(tube.transform) = mm_vec3_f64{0.0, 0.0, 3.0};
    tube.draw_editor_gizmo(view.platform, view.camera, &tube);
    middle = gizmo_pixel_at(view.camera, {0.5, 0.0, 3.0});
    EXPECT_GT(middle[0], 150);
    EXPECT_EQ(middle[2], 0);
    EXPECT_EQ(gizmo_pixel_at(view.camera, {0.5, 0.6, 3.0}), (gizmo_rgb{0, 0, 0}));

    // An unselected tube is white, whatever its colour.
    debug_view::clear();
    tube.draw_editor_gizmo(view.platform, view.camera, nullptr);
    middle = gizmo_pixel_at(view.camera, {0.0, 0.0, 3.0});
    // The tube's colour is still pure red, so green as strong as red can only come from the white.
    EXPECT_GT(middle[1], 150);
    EXPECT_EQ(middle[0], middle[1]);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST(scene_object_gizmos, markers_are_spheres_or_upright_cylinders_and_the_selected_one_blinks)
{
    debug_view view;
    ASSERT_TRUE(view.opened);
    mm_queue_owned<c_scene_object_tile_marker> markers;
    draw_tile_markers(markers, view.platform, view.camera, nullptr, gizmo_clock_blink_on);
    // An empty list draws nothing: the whole frame stays black.
    EXPECT_EQ((view.colour_counts()[{0, 0, 0}]), debug_view_size * debug_view_size);

    c_scene_object_tile_marker* npc = scene_object_create_tile_marker(markers, {0.0, 0.0, 4.0}, 1, mm_string("a"), 11);
    c_scene_object_tile_marker* label = scene_object_create_tile_marker(markers, {0.0, 0.0, 4.0}, 2, mm_string("b"), 13);
    c_scene_object_tile_marker* travel = scene_object_create_tile_marker(markers, {0.0, 2.0, 6.0}, 3, mm_string("c"), 5);
    // Put the NPC and the label on opposite halves of the frame, wherever the camera's x points.
    const bool npc_left = view.camera.project_point({-1.2, 0.0, 4.0}).x < 0.0f;
    // Both markers were made at x = 0 and share one colour, so only the half of the frame they
    // stand in tells them apart when they are measured.
    math_mat4_f64_translation(npc->transform).x = -1.2;
    math_mat4_f64_translation(label->transform).x = 1.2;

    draw_tile_markers(markers, view.platform, view.camera, travel, gizmo_clock_blink_on);
    const gizmo_extent cylinder = gizmo_extent_of({0, 66, 125}, npc_left);
    const gizmo_extent sphere = gizmo_extent_of({0, 66, 125}, !npc_left);
    ASSERT_GT(cylinder.top, 0);
    ASSERT_GT(sphere.top, 0);
    EXPECT_GT(cylinder.height(), 3 * cylinder.width());
    EXPECT_LT(sphere.height(), 2 * sphere.width());
    auto counts = view.colour_counts();
    // The selected marker shows one shade at a time: at this clock value the light one and no
    // plain blue, at the other the reverse.
    EXPECT_GT((counts[{191, 191, 255}]), 0);
    EXPECT_EQ((counts[{0, 0, 255}]), 0);

    debug_view::clear();
    draw_tile_markers(markers, view.platform, view.camera, travel, gizmo_clock_blink_off);
    counts = view.colour_counts();
    EXPECT_EQ((counts[{191, 191, 255}]), 0);
    EXPECT_GT((counts[{0, 0, 255}]), 0);
    (void)label;
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// Adds nothing to the fixture; its name becomes the name of the test suite.
class scene_object_tile_resources : public deferred_render_fixture
{
};

TEST_F(scene_object_tile_resources, unloading_spot_lights_and_screens_gives_their_gpu_objects_back)
{
    c_scene_tile_definition tile;
    scene_object_create_light_spot(tile.lights_spot, {}, 1, mm_string("spot0"), 20.0f);
    scene_object_create_light_spot(tile.lights_spot, {}, 2, mm_string("spot1"), 10.0f);
    scene_object_create_screen(tile.screens, {}, 3, mm_string("screen0"), 0, 1.0f, 1.0f, 64, 32);
    for (c_scene_object_light_spot* spot : tile.lights_spot)
        spot->attach_to_parent(&files, &deferred, &tile);
    for (c_scene_object_screen* screen : tile.screens)
        screen->attach_to_parent(&files, &deferred, &tile);
    frame();
    // One shadow target for each of the two spots and one target for the screen.
    EXPECT_EQ(manager.targets.live.count, 3u);
    EXPECT_EQ(manager.geometry.live.count, 1u);
    // A texture may still be waiting to load after one frame, so live and pending ones are counted
    // together.
    EXPECT_GE(manager.textures.live.count + manager.textures.pending.count, 1u);
    EXPECT_EQ(added().target_count, 3u);

    // Clearing the tile drops the handles, but the releases are queued like the requests were. The
    // frame has to run before the counts can fall.
    tile.clear();
    frame();
    manager.release_all();
    EXPECT_EQ(manager.targets.live.count, 0u);
    EXPECT_EQ(manager.geometry.live.count, 0u);
    EXPECT_EQ(manager.textures.live.count + manager.textures.pending.count, 0u);
    EXPECT_EQ(added().target_count, 0u);
    EXPECT_EQ(added().texture_count, 0u);
}

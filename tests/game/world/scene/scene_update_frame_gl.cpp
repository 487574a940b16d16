/*
 * Draws one frame of the same filled world for each debug bit, then checks that no GL error was
 * raised and whether anything became visible. The world is filled once and shared by the cases, so
 * only the flags word differs between frames. Each frame is cleared to grey first, because the
 * pixel count works by comparing a frame with itself and would otherwise see the previous drawing.
 */
#include "game/world/scene/c_scene.h"

#include "support/gl/debug_view.h"

#include <gtest/gtest.h>

#include <memory>

// The world's per-frame developer drawings, one bit of the flags word at a time, on a world
// holding something of each kind in front of the camera.

namespace
{

// Grey, since some drawings are black.
void frame_clear_grey()
{
    glViewport(0, 0, debug_view_size, debug_view_size);
    glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Pixels of the frame that differ from its first, the clear colour where nothing is drawn
// in the corner.
int frame_drawn_pixels()
{
    int drawn = 0;
    // -1 marks the reference pixel as not read yet; a colour byte can't be negative.
    int first[3] = {-1, -1, -1};
    debug_view::for_each_pixel([&](uint8_t r, uint8_t g, uint8_t b, int) {
        // The first pixel visited becomes the reference and so never counts itself. A frame
        // covered evenly by one colour, whatever it is, gives 0.
        if (first[0] < 0)
            first[0] = r, first[1] = g, first[2] = b;
        drawn += r != first[0] || g != first[1] || b != first[2];
    });
    return drawn;
}

void frame_fill_world(c_scene& scene)
{
    mm_mat4_f64 ahead;
    math_mat4_f64_translation(ahead) = {0.0, 0.0, 12.0};

    c_spawned_addon_component* zone = new c_spawned_addon_component;
    zone->transform = ahead;
    zone->zone_box = {{-3.0, -3.0, -3.0}, {3.0, 3.0, 3.0}};
    scene.spawned_addon_components.push_back_owned(zone);

    c_mineral_rock* rock = scene.minerals.rocks.emplace_back();
    rock->transform = ahead;
    volcano_state* volcano = scene.volcanoes.states.emplace_back();
    volcano->position = {0.0, -2.0, 20.0};
    volcano->radius = 8.0f;
    scene.linked_objects.push_back({{-4.0, 0.0, 10.0}, {4.0, 0.0, 10.0}, nullptr});

    scene.rail_network.connect(scene.rail_network.add_node({-3.0, 0.0, 8.0}), scene.rail_network.add_node({3.0, 0.0, 8.0}));

    c_ambient_particle_field::point_group* group = scene.ambient_particles.point_groups.emplace_back();
    group->position = {0.0, 0.0, 6.0};

    dynamic_object_data* record = scene.dynamic_objects.add_object(ahead, e_dynamic_object_type(6));
    record->bounds = {{-1.0, -1.0, -1.0}, {1.0, 1.0, 1.0}};
}

} // namespace

TEST(scene_update_frame, every_debug_bit_draws_without_a_gl_error)
{
    debug_view view;
    ASSERT_TRUE(view.opened);
    auto scene = std::make_unique<c_scene>();
    frame_fill_world(*scene);
    // GL hands out its recorded errors one per call, so the loop empties them. An error left over
    // from opening the view would otherwise be blamed on the first case.
    while (glGetError() != GL_NO_ERROR)
    {
    }

    struct bit_case
    {
        uint32_t bit;
        bool shows_something;
    };
    // Cases that show nothing still run for the error check. The zero word comes first and proves
    // that this world draws nothing without a debug bit.
    const bit_case cases[] = {{0, false},
                              {c_scene::scene_debug_live_objects, false},
                              {c_scene::scene_debug_ambient_points, true},
                              {c_scene::scene_debug_objects, true},
                              {c_scene::scene_debug_rail_network, true},
                              {c_scene::scene_debug_tree_cells, false},
                              {c_scene::scene_debug_addon_zones, true},
                              {c_scene::scene_debug_fish, false},
                              {0x100000, false},
                              {c_scene::scene_debug_minerals, true}};
    for (const bit_case& test : cases)
    {
        SCOPED_TRACE(test.bit);
        frame_clear_grey();
        scene->update_frame(view.platform, view.camera, test.bit);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        if (test.shows_something)
            EXPECT_GT(frame_drawn_pixels(), 0);
        else
            EXPECT_EQ(frame_drawn_pixels(), 0);
    }
}

#include "engine/platform/mm_platform.h"
#include "engine/render/mm_camera.h"
#include "engine/render/mm_gl.h"
#include "game/vehicle/components/force_emitter/c_scene_vehicle_component_force_emitter.h"
#include "game/vehicle/group/container/c_vehicle_local_container.h"
#include "tests/support/vehicle_lifecycle_fixtures.h"
#include "support/gl/debug_view.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace
{

class vehicle_local_container_debug : public vehicle_lifecycle_test
{
protected:
    void SetUp() override { load_definitions({"01_block", "propeller_single_input"}); }

    // Pixels with no red but some green and blue: the body's axes and the propeller's
    // thrust line are both drawn in cyan.
    int cyan_pixels_after_drawing(uint32_t debug_flags, const std::vector<uint8_t>& enabled_types)
    {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        container.draw_debug(platform, camera, debug_flags, enabled_types);
        std::array<uint8_t, debug_view_size * debug_view_size * 4> pixels{};
        glReadPixels(0, 0, debug_view_size, debug_view_size, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        int n = 0;
        for (int i = 0; i < debug_view_size * debug_view_size; ++i)
            n += pixels[4 * i] == 0 && pixels[4 * i + 1] > 0 && pixels[4 * i + 2] > 0 ? 1 : 0;
        return n;
    }

    // Made first: it hands the physics library its allocator, which the scene then uses.
    mm_platform platform;
    mm_camera_perspective camera;
    world_scene scene;
    c_vehicle_local_container container;
};

} // namespace

// The bodies' own views come with flag 0x10; a block's view comes when its component type
// is enabled in the table, whatever the flags.
TEST_F(vehicle_local_container_debug, body_views_follow_the_flag_and_block_views_the_type_table)
{
    ASSERT_FALSE(platform.open_window(0, debug_view_size, debug_view_size, false));
    math_mat4_f64_translation(camera.transform) = {0.0, 0.0, -4.0};
    camera.update(1.0f);
    glViewport(0, 0, debug_view_size, debug_view_size);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);

    c_scene_vehicle_group source;
    place(*source.add_body(1), "01_block", {0, -1, 0});
    place(*source.bodies.get(0), "propeller_single_input", {0, 0, 0});
    c_vehicle_local_container_entry* entry = container.create_entry(
        5, mm_mat4_f64{}, mm_string(""), {}, false, 0, false, false, mm_string(""), false, false);
    load_and_add(source, *entry->group, scene, &container.couplers);
    auto* propeller = dynamic_cast<c_scene_vehicle_component_force_emitter*>(entry->group->find_component_at_voxel(0, 0, 0));
    ASSERT_NE(propeller, nullptr);
    // A 1 m thrust line.
    propeller->prop_vel = 1.0f;
    propeller->input_value.x = 0.25f;

    std::vector<uint8_t> none(vehicle_component_type_count, 0);
    std::vector<uint8_t> propellers = none;
    propellers[propeller->get_component_type()] = 1;

    // Not spawned yet: nothing is drawn.
    EXPECT_EQ(cyan_pixels_after_drawing(0x10, propellers), 0);
    entry->state = c_vehicle_local_container_entry::state_spawned;
    EXPECT_EQ(cyan_pixels_after_drawing(0, none), 0);
    // A table shorter than the types leaves the rest off.
    EXPECT_EQ(cyan_pixels_after_drawing(0, std::vector<uint8_t>(1, 1)), 0);
    EXPECT_GT(cyan_pixels_after_drawing(0, propellers), 8);
    EXPECT_GT(cyan_pixels_after_drawing(0x10, none), debug_view_size / 4);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    vehicle_remove_from_world_args remove;
    remove.resources = &resources;
    remove.scene = &scene;
    container.remove_vehicle(5, remove);
    scene.apply_queued_events();
}

#include "engine/render/c_resource_object.h"
#include "engine/render/mm_resource_target.h"
#include "game/vehicle/components/monitor/c_scene_vehicle_component_monitor.h"
#include "game/vehicle/definitions/component_definition.h"

#include "support/gl/deferred_render_fixture.h"

#include <gtest/gtest.h>

namespace
{

using monitor_targets_gl = deferred_render_fixture;

const mm_resource_target* target_of(const c_resource_handle& handle)
{
    return handle.object != nullptr ? static_cast<c_resource_object_target*>(handle.object)->target : nullptr;
}

// A 3 x 2 monitor at the highest quality renders into a target four times its 96 x 64
// pixels and resolves into one of its own size; both reach the GPU through the deferred
// manager and go again when released.
TEST_F(monitor_targets_gl, the_highest_quality_supersamples_four_times_and_both_targets_are_released)
{
    component_definition definition;
    definition.type = vehicle_component_type_monitor;
    definition.voxel_min = {0, 0, -1};
    definition.voxel_max = {2, 0, 0};
    c_scene_vehicle_component_monitor monitor;
    monitor.set_definition(&definition);

    monitor.create_render_resources(deferred, 3);
    frame();
    const mm_resource_target* screen = target_of(monitor.screen_target);
    const mm_resource_target* resolve = target_of(monitor.resolve_target);
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(resolve, nullptr);
    EXPECT_EQ(screen->width, 384u);
    EXPECT_EQ(screen->height, 256u);
    EXPECT_EQ(resolve->width, 96u);
    EXPECT_EQ(resolve->height, 64u);
    EXPECT_EQ(screen->color.format, 5u);
    EXPECT_EQ(screen->depth.format, 1u);
    EXPECT_NE(screen->color.gl_name, 0u);
    EXPECT_GT(added().target_count, 0u);

    monitor.destroy_render_resources(deferred);
    EXPECT_TRUE(monitor.screen_target.empty());
    EXPECT_TRUE(monitor.resolve_target.empty());
    frame();
    frame();
    EXPECT_EQ(added().target_count, 0u);
}

} // namespace

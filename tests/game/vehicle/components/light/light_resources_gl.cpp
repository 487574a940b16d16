#include "engine/render/c_resource_object.h"
#include "engine/render/mm_resource_target.h"
#include "engine/render/mm_resource_texture.h"
#include "game/vehicle/components/light/c_scene_vehicle_component_light.h"
#include "game/vehicle/definitions/component_definition.h"

#include "support/gl/deferred_render_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

class light_resources_gl : public deferred_render_fixture
{
};

} // namespace

// A spot lamp asks the deferred manager for its IES profile from the generated texture and
// a 256 x 256 shadow target; both reach the GPU and both go again. A point lamp asks nothing.
TEST_F(light_resources_gl, a_spot_lamp_makes_and_releases_its_profile_and_shadow_target)
{
    component_definition definition;
    definition.type = vehicle_component_type_light;
    definition.light_type = 1;
    definition.light_range = 30.0f;
    definition.light_fov = 0.5f;
    definition.light_ies_map = mm_string("graphics/ies/ies_narrow.txtr");
    c_scene_vehicle_component_light lamp;
    lamp.set_definition(&definition);

    lamp.create_render_resources(deferred, 3);
    frame();
    ASSERT_FALSE(lamp.ies_texture.empty());
    ASSERT_FALSE(lamp.shadow_target.empty());
    const mm_resource_texture* texture = static_cast<c_resource_object_texture*>(lamp.ies_texture.object)->texture;
    ASSERT_NE(texture, nullptr);
    EXPECT_NE(texture->gl_name, 0u);
    EXPECT_EQ(texture->width, 64u);
    const mm_resource_target* target = static_cast<c_resource_object_target*>(lamp.shadow_target.object)->target;
    ASSERT_NE(target, nullptr);
    EXPECT_NE(target->gl_framebuffer, 0u);
    EXPECT_EQ(target->width, 256u);
    EXPECT_EQ(target->height, 256u);
    // Its one attachment is a shadow depth texture, where the spot light's material reads it.
    EXPECT_EQ(target->depth.format, 2u);
    EXPECT_NE(target->depth.gl_name, 0u);
    EXPECT_EQ(target->color.gl_name, 0u);
    EXPECT_EQ(added().texture_count, 1u);
    EXPECT_EQ(added().target_count, 1u);
    // The camera the shadow is drawn from and the cone's scale.
    EXPECT_FLOAT_EQ(lamp.spot_camera.near_plane, 0.1f);
    EXPECT_FLOAT_EQ(lamp.spot_camera.far_plane, 30.0f);
    EXPECT_FLOAT_EQ(lamp.spot_camera.field_of_view, 1.0f);
    EXPECT_FLOAT_EQ(lamp.cone_scale.m[0], std::tan(0.5f) * 30.0f);
    EXPECT_FLOAT_EQ(lamp.cone_scale.m[10], 30.0f);

    lamp.destroy_render_resources(deferred);
    frame();
    EXPECT_TRUE(lamp.ies_texture.empty());
    EXPECT_TRUE(lamp.shadow_target.empty());
    EXPECT_EQ(added().texture_count, 0u);
    EXPECT_EQ(added().target_count, 0u);

    definition.light_type = 0;
    lamp.create_render_resources(deferred, 3);
    EXPECT_TRUE(lamp.ies_texture.empty());
    EXPECT_TRUE(lamp.shadow_target.empty());
}

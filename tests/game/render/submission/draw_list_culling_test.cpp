/*
 * Checks which draw list records survive frustum culling, and the counters and heatmap bounds that
 * culling leaves in the lists. SetUp derives the camera's near plane with the frame's own camera
 * and frustum functions and shifts it to world space. Tests use that plane to place lights and
 * boxes at known distances in front of it or behind it, run renderer_cull_draw_lists and read the
 * results from the same lists.
 */
#include "engine/platform/mm_platform_base.h"
#include "engine/render/mm_camera.h"
#include "game/render/frame/renderer_render_camera.h"
#include "game/render/submission/renderer_cull_draw_lists.h"
#include "game/vehicle/definitions/render/c_render_draw_lists.h"
#include "game/world/environment/view_frustum.h"

#include <gtest/gtest.h>

namespace
{

// A camera 1500 m out on x, looking along its third axis; the lists' origin follows it, so
// records are culled in render space as the frame draws them.
class draw_list_culling : public testing::Test
{
protected:
    void SetUp() override
    {
        math_mat4_f64_translation(m_camera.transform) = m_position;
        m_camera.field_of_view = 1.0f;
        // Must precede renderer_build_render_camera, which takes the lists as input.
        m_lists.set_origin(m_position);
        m_platform.aspect = 1.5f;
        // The near plane of the frame's camera, in world space.
        mm_camera_perspective render;
        renderer_build_render_camera(render, m_camera, m_lists, m_platform.aspect);
        view_frustum frustum;
        frustum_from_camera(frustum, m_platform.aspect, render);
        m_near = frustum.planes[0];
        // Render space and world space differ by a translation alone, so the normal stays as it is
        // and only the distance changes.
        m_near.distance -= double(m_near.normal.x) * m_lists.origin.x + double(m_near.normal.y) * m_lists.origin.y +
                           double(m_near.normal.z) * m_lists.origin.z;
    }

    // The world point on the view axis `along` metres in front of the near plane (behind it
    // when negative).
    mm_vec3_f64 ahead(double along) const
    {
        const mm_vec3_f64& c = m_position;
        // The plane holds the points whose dot product with the unit normal equals `distance`.
        // With normal (0, 0, 1), distance 0.1 and `along` 50, t is 50.1 and the point is (1500,
        // 20, 50.1).
        const double t = m_near.distance + along -
                         (m_near.normal.x * c.x + m_near.normal.y * c.y + m_near.normal.z * c.z);
        return {c.x + m_near.normal.x * t, c.y + m_near.normal.y * t, c.z + m_near.normal.z * t};
    }
    mm_aabb_f64 box_at(const mm_vec3_f64& p, double half) const
    {
        return {{p.x - half, p.y - half, p.z - half}, {p.x + half, p.y + half, p.z + half}};
    }

    // Serves as both camera position and list origin; the two must agree.
    mm_vec3_f64 m_position = {1500.0, 20.0, 0.0};
    mm_camera_perspective m_camera;
    mm_platform_base m_platform;
    c_render_draw_lists m_lists;
    // Computed once in SetUp, so a test that moved the camera would leave it stale.
    mm_plane m_near;
};

TEST_F(draw_list_culling, a_light_within_its_range_of_the_frustum_stays_and_one_beyond_is_culled)
{
    // With a range of 10, a light 9 m behind the plane still reaches 1 m past it, while one 11 m
    // behind stops 1 m short.
    m_lists.add_light(ahead(-9.0), ahead(-9.0), {1.0f, 1.0f, 1.0f}, 10.0f, 0.0f, 0.0f, 1);
    m_lists.add_light(ahead(-11.0), ahead(-11.0), {1.0f, 1.0f, 1.0f}, 10.0f, 0.0f, 0.0f, 1);
    m_lists.add_light(ahead(50.0), ahead(50.0), {1.0f, 1.0f, 1.0f}, 1.0f, 0.0f, 0.0f, 1);
    // Starting from 5 tells adding from resetting: three lights give 8.
    m_lists.records_tested = 5;
    renderer_cull_draw_lists(m_platform, m_lists, m_camera);
    EXPECT_EQ(m_lists.lights.get(0).visible, 1);
    EXPECT_EQ(m_lists.lights.get(1).visible, 0);
    EXPECT_EQ(m_lists.lights.get(2).visible, 1);
    EXPECT_EQ(m_lists.records_tested, 8u) << "one per test, added to what was there";
    EXPECT_EQ(m_lists.records_visible, 2u);
    EXPECT_EQ(m_lists.has_heatmap, 0);
}

TEST_F(draw_list_culling, boxes_behind_a_plane_are_culled_and_boxes_across_it_are_not)
{
    const mm_mat4_f64 at;
    // Both cubes are centred 5 m behind the plane. A half size of 4 ends 1 m short of it, and 6
    // crosses it by 1 m. The meshes can be null because the bounds decide.
    m_lists.add_opaque_mesh(nullptr, 0, 0, at, at, box_at(ahead(-5.0), 4.0));
    m_lists.add_opaque_mesh(nullptr, 0, 0, at, at, box_at(ahead(-5.0), 6.0));
    m_lists.add_glass_mesh(m_position, nullptr, 0, 0, at, at, box_at(ahead(100.0), 1.0), 1.0f, 0, 0);
    m_lists.add_interior_volume(nullptr, at, at, box_at(ahead(-100.0), 1.0));
    renderer_cull_draw_lists(m_platform, m_lists, m_camera);
    EXPECT_EQ(m_lists.opaque_meshes.get(0).visible, 0);
    EXPECT_EQ(m_lists.opaque_meshes.get(1).visible, 1);
    EXPECT_EQ(m_lists.glass_meshes.get(0).visible, 1);
    EXPECT_EQ(m_lists.interior_volumes.get(0).visible, 0);
    EXPECT_EQ(m_lists.records_tested, 4u);
}

TEST_F(draw_list_culling, the_heatmap_covers_the_visible_heat_sources_only)
{
    const mm_mat4_f64 at;
    // Both heat sources are out of view, so the lists hold heat records but no heatmap is wanted.
    m_lists.add_heatmap_light(ahead(-50.0), 5.0f);
    m_lists.add_lava_mesh(m_position, nullptr, 0, 0, at, at, box_at(ahead(-80.0), 2.0), 1.0f, 0, 1.0f);
    renderer_cull_draw_lists(m_platform, m_lists, m_camera);
    EXPECT_EQ(m_lists.has_heatmap, 0);

    m_lists.add_lava_mesh(m_position, nullptr, 0, 0, at, at, box_at(ahead(30.0), 2.0), 1.0f, 0, 1.0f);
    renderer_cull_draw_lists(m_platform, m_lists, m_camera);
    EXPECT_EQ(m_lists.has_heatmap, 1);
    // Read back from the record, which is in render space, unlike the world box passed in.
    const mm_aabb_f64 expected = m_lists.lava_meshes.get(1).bounds;
    EXPECT_EQ(m_lists.heatmap_bounds.min.x, expected.min.x);
    EXPECT_EQ(m_lists.heatmap_bounds.min.z, expected.min.z);
    EXPECT_EQ(m_lists.heatmap_bounds.max.y, expected.max.y);
    EXPECT_EQ(m_lists.heatmap_bounds.max.z, expected.max.z);

    m_lists.add_heatmap_light(ahead(200.0), 5.0f);
    renderer_cull_draw_lists(m_platform, m_lists, m_camera);
    const mm_vec3& p = m_lists.heatmap_lights.get(1).position;
    // The light adds its position, not its range. In x it sits at the centre of the lava's box, 2
    // m from either side, so counting its range of 5 would push the bounds 3 m too far.
    EXPECT_EQ(m_lists.heatmap_bounds.max.x, std::max(expected.max.x, double(p.x)));
    EXPECT_EQ(m_lists.heatmap_bounds.min.x, std::min(expected.min.x, double(p.x)));
}

// Adding a light sets `visible` even 100 m behind the plane; without a cull call nothing clears it
// and nothing is counted.
TEST_F(draw_list_culling, a_light_never_culled_keeps_the_visible_flag_of_its_add)
{
    m_lists.add_light(ahead(-100.0), ahead(-100.0), {1.0f, 1.0f, 1.0f}, 1.0f, 0.0f, 0.0f, 0);
    EXPECT_EQ(m_lists.lights.get(0).visible, 1);
    EXPECT_EQ(m_lists.records_tested, 0u);
}

} // namespace

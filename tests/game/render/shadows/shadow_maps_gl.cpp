/*
 * Draws a rain depth map and a sun shadow atlas from hand-filled draw lists, then reads the GL
 * targets back to check which casters reached them. SetUp builds the pipeline and places the sun,
 * the rain and the view. A test then adds casters to the shared lists and calls draw_maps, which
 * builds the cameras before drawing with them. The atlas checks read the depth that is left
 * behind, where anything nearer than the clear value of 1 counts as drawn. Looking up a ground
 * point also needs the cascade cameras that draw_maps leaves in the fixture.
 */
#include "engine/foundation/math/mm_mat3.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/render/c_resource_mesh.h"
#include "engine/render/c_resource_object.h"
#include "engine/render/mm_resource_buffer.h"
#include "game/render/frame/c_render_frame_cameras.h"
#include "game/render/resources/c_render_pipeline.h"
#include "game/render/resources/c_render_shared_resources.h"
#include "game/render/shadows/renderer_shadow_maps.h"
#include "game/render/shadows/shadow_cascades.h"
#include "game/services/c_application_data.h"
#include "game/vehicle/definitions/render/c_render_draw_lists.h"

#include "support/gl/gbuffer_material_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <numbers>
#include <vector>

// The rain map and the cascades over two flat casters on the ground near the view, one of
// them rain-only, with the sun and the rain straight overhead.
class shadow_maps : public gbuffer_material_fixture
{
protected:
    void SetUp() override
    {
        gbuffer_material_fixture::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be
        // tested for here before any GL work goes on.
        if (HasFatalFailure())
            return;
        platform.window_width = platform.window_height = 64;
        // The settings are filled in before renderer_create_materials, which takes them as input.
        application.graphics.shadow_quality = 2;
        application.graphics.shadow_resolution = 0;
        renderer_create_materials(pipeline, platform, application, manager, application.graphics);
        manager.create_pending(files);

        lists.render_flags = render_frame_flag_world_light;
        // A quarter turn about x carries the z axis onto the vertical. The rain shares the
        // rotation, so both maps look straight down on the flat squares and see their full area.
        math_mat3_rotation_x(lists.sun_rotation, float(std::numbers::pi / 2.0));
        lists.rain_rotation = lists.sun_rotation;
        lists.rain_area_size = 40.0f;
        view.field_of_view = 1.2f;
        view.near_plane = 0.025f;
        view.far_plane = 20100.0f;
        math_mat4_f64_translation(view.transform) = {0.0, 2.0, -3.0};
        // Called last, once the lens values and the transform it works from are in place.
        view.update(1.0f);
    }

    // A flat square on the ground over x0..x1 and z -1..1, drawn from either side.
    c_resource_object_geometry* ground(float x0, float x1)
    {
        const std::vector<mm_vf_pos_clr_normal> v = {{x0, 0, -1, 0xffffffffu, 0, 1, 0},
                                                     {x1, 0, -1, 0xffffffffu, 0, 1, 0},
                                                     {x1, 0, 1, 0xffffffffu, 0, 1, 0},
                                                     {x0, 0, 1, 0xffffffffu, 0, 1, 0}};
        auto mesh = std::make_unique<c_resource_object_geometry>();
        // The last six indices repeat the first two triangles with the opposite winding, so face
        // culling of either sense still leaves one whole square.
        mesh->geometry = upload(v, {0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2});
        // The vector owns the mesh and the casters keep a bare pointer. Growing the vector moves
        // the unique_ptr, not the mesh, so pointers handed out earlier stay valid.
        meshes.push_back(std::move(mesh));
        return meshes.back().get();
    }

    // The bounds reach 0.01 above and below the ground, so the flat square's box has some height.
    // A nonzero rain_only goes into `optional`, which keeps the caster out of the cascades but not
    // out of the rain map.
    void add_ground_caster(float x0, float x1, uint8_t rain_only)
    {
        c_render_shadow_caster& c = *lists.shadow_casters.emplace_back();
        c.mesh = ground(x0, x1);
        c.bounds = {{x0, -0.01, -1.0}, {x1, 0.01, 1.0}};
        c.optional = rain_only;
    }

    // Whether the first cascade's quadrant holds a caster over ground point (x, 0, z).
    bool shaded_in_first_cascade(float x, float z) const
    {
        // Valid only after draw_maps has filled the cascade cameras, and only for points inside
        // the first cascade; a point outside it would give a texel beyond the quadrant.
        const mm_vec3 ndc = math_mat4_transform_point(cascades[0].camera.view_projection, {x, 0.0f, z});
        const uint32_t quadrant = pipeline.main_targets.shadow_atlas.quadrant_size[0];
        // Maps -1..1 to 0..quadrant: an ndc.x of 0 lands on the middle column and -0.5 a quarter
        // of the way in. No offset is added, as the first cascade's quadrant starts at the atlas
        // corner.
        const GLint tx = GLint((ndc.x * 0.5f + 0.5f) * float(quadrant));
        const GLint ty = GLint((ndc.y * 0.5f + 0.5f) * float(quadrant));
        // Starts at the far value, so a read that GL rejects counts as unshaded.
        float depth = 1.0f;
        glBindFramebuffer(GL_READ_FRAMEBUFFER, pipeline.main_targets.shadow_atlas.target->gl_framebuffer);
        glReadPixels(tx, ty, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
        return depth < 1.0f;
    }

    // Texels of a target's depth nearer than the clear.
    static uint32_t drawn_texels(const mm_resource_target& t)
    {
        // Widening one factor to size_t first keeps the product from wrapping in 32 bits.
        std::vector<float> depths(size_t(t.width) * t.height);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, t.gl_framebuffer);
        glReadPixels(0, 0, GLsizei(t.width), GLsizei(t.height), GL_DEPTH_COMPONENT, GL_FLOAT, depths.data());
        uint32_t n = 0;
        for (float d : depths)
            n += d < 1.0f;
        return n;
    }

    // May be called again after more casters are added, since the lists keep the earlier ones. The
    // sun camera must come before the splits, and the splits before the cascade draw that uses
    // them.
    void draw_maps()
    {
        mm_camera_orthographic sun, rain;
        sun_camera_build(sun, lists, view);
        renderer_build_rain_camera(rain, lists, view);
        shadow_cascades_compute_splits(cascades, view, sun, pipeline.main_targets.shadow_atlas.quadrant_size, 1.0f);
        renderer_draw_rain_casters(pipeline, &shared, lists, pipeline.main_targets, rain);
        renderer_draw_rain_glass(pipeline, lists, rain);
        renderer_draw_shadow_cascades(pipeline, &shared, lists, pipeline.main_targets, cascades, false);
    }

    mm_platform_base platform;
    c_application_data application;
    c_render_pipeline pipeline;
    c_render_draw_lists lists;
    mm_camera_perspective view;
    std::vector<std::unique_ptr<c_resource_object_geometry>> meshes;
    c_render_shared_resources shared;
    // Written by draw_maps and read by shaded_in_first_cascade.
    c_shadow_cascade cascades[4];
};

TEST_F(shadow_maps, a_rain_only_caster_shades_the_rain_map_and_no_cascade)
{
    add_ground_caster(1.0f, 2.0f, 1);
    draw_maps();
    EXPECT_GT(drawn_texels(*pipeline.main_targets.rain_depth), 0u);
    EXPECT_EQ(drawn_texels(*pipeline.main_targets.shadow_atlas.target), 0u);

    // An ordinary caster now joins the first one. The atlas filling up shows that the zero above
    // came from the rain-only flag and not from a cascade pass that draws nothing.
    add_ground_caster(-2.0f, -1.0f, 0);
    draw_maps();
    EXPECT_GT(drawn_texels(*pipeline.main_targets.shadow_atlas.target), 0u);
}

// Without shadows the atlas is still cleared, to white and far depth, and holds nothing.
TEST_F(shadow_maps, with_shadow_quality_0_the_atlas_is_white_and_empty)
{
    add_ground_caster(-2.0f, -1.0f, 0);
    // Changed on the targets after SetUp has finished with quality 2, so there is still an atlas
    // to read back.
    pipeline.main_targets.shadow_quality = 0;
    draw_maps();
    const mm_resource_target& atlas = *pipeline.main_targets.shadow_atlas.target;
    EXPECT_EQ(drawn_texels(atlas), 0u);
    std::vector<uint8_t> colors(size_t(atlas.width) * atlas.height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, atlas.gl_framebuffer);
    glReadPixels(0, 0, GLsizei(atlas.width), GLsizei(atlas.height), GL_RGBA, GL_UNSIGNED_BYTE, colors.data());
    uint32_t white = 0;
    // Four bytes per texel; one counts as white only if its alpha is 255 too.
    for (size_t i = 0; i < colors.size(); i += 4)
        white += colors[i] == 255 && colors[i + 1] == 255 && colors[i + 2] == 255 && colors[i + 3] == 255;
    EXPECT_EQ(white, atlas.width * atlas.height);
}

// Instanced, tree and skinned casters each shade the first cascade where their instances and
// bones put them, not where their meshes' own vertices lie.
TEST_F(shadow_maps, instanced_tree_and_skinned_casters_shade_the_atlas_where_they_stand)
{
    c_render_instanced_shadow_caster& crates = *lists.shadow_casters_instanced.emplace_back();
    crates.mesh = ground(0.0f, 1.0f);
    // Moves the mesh's x range 0..1 to -3..-2, so the point checked at -2.5 is its middle.
    crates.instances = instance_buffer({{-3.0f, 0.0f, 0.0f}});
    crates.instance_count = 1;
    crates.bounds = {{-3.0, -0.01, -1.0}, {-2.0, 0.01, 1.0}};

    auto* fir = new c_resource_mesh();
    fir->loaded = 1;
    fir->parts.resize(1);
    auto* part = new c_resource_object_geometry();
    part->geometry = ground(-0.5f, 0.5f)->geometry;
    fir->parts.at(0)->geometry.object = part;
    // `shared` takes ownership of the tree mesh here.
    shared.tree_meshes[0].reset(fir);
    c_render_level_mesh_record& trees = *lists.shadow_casters_trees.emplace_back();
    trees.instances = instance_buffer({{0.0f, 0.0f, 0.0f}});
    trees.words[0] = 1;
    trees.bounds = {{-0.5, -0.01, -1.0}, {0.5, 0.01, 1.0}};

    mm_vf_skinned corners[4] = {};
    const float xz[4][2] = {{0, -1}, {1, -1}, {1, 1}, {0, 1}};
    for (uint32_t i = 0; i < 4; ++i)
    {
        corners[i].x = xz[i][0];
        corners[i].z = xz[i][1];
        corners[i].ny = 1.0f;
        // Bone 1 alone.
        corners[i].bone_weights[1] = 1.0f;
        corners[i].bone_weights[3] = 1.0f;
    }
    auto figure = std::make_unique<c_resource_object_geometry>();
    figure->geometry = upload(std::vector<mm_vf_skinned>(corners, corners + 4), {0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2});
    // Bone 1 shifts x by 2, taking the square from 0..1 to 2..3, around the checked point 2.5.
    const mm_mat4 bones[2] = {mm_mat4{}, translation(2.0f, 0.0f, 0.0f)};
    c_render_skinned_shadow_instance& walker = *lists.skinned_shadow_casters.emplace_back();
    // The record holds a bare pointer, so `figure` has to outlive draw_maps.
    walker.mesh = figure.get();
    walker.bounds = {{2.0, -0.01, -1.0}, {3.0, 0.01, 1.0}};
    walker.set_palette(bones, 2);

    draw_maps();
    EXPECT_TRUE(shaded_in_first_cascade(-2.5f, 0.0f)) << "instanced";
    EXPECT_TRUE(shaded_in_first_cascade(0.0f, 0.0f)) << "tree";
    EXPECT_TRUE(shaded_in_first_cascade(2.5f, 0.0f)) << "skinned";
    // 0.75 lies inside the untransformed 0..1 of both the crate and the skinned square but past
    // the tree's edge at 0.5, so shade here would mean an instance or bone transform was skipped.
    EXPECT_FALSE(shaded_in_first_cascade(0.75f, 0.0f)) << "a mesh drawn at its own place";
    // In the gap between the crate's edge at -2 and the tree's at -0.5.
    EXPECT_FALSE(shaded_in_first_cascade(-1.25f, 0.0f));
}

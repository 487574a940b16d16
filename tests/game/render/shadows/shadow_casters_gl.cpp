#include "engine/render/c_resource_mesh.h"
#include "engine/render/c_resource_object.h"
#include "engine/render/mm_resource_buffer.h"
#include "game/render/resources/c_render_pipeline.h"
#include "game/render/resources/c_render_shared_resources.h"
#include "game/render/shadows/renderer_draw_shadow_casters.h"
#include "game/vehicle/definitions/render/c_render_draw_lists.h"
#include "game/world/environment/view_frustum.h"

#include "support/gl/gbuffer_material_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

// Casters drawn into a small depth target through the full-screen camera: render space
// x and y from -1 to 1 fill it, z = 0 lies 0.9 into the depth range of 1.9.
class shadow_casters_gl : public gbuffer_material_fixture
{
protected:
    void SetUp() override
    {
        gbuffer_material_fixture::SetUp();
        if (HasFatalFailure())
            return;
        pipeline.shadow_depth.init(manager, false);
        pipeline.shadow_depth_instanced.init(manager, false);
        pipeline.shadow_depth_anim.init(manager, false);
        target = manager.create_target(size, size, 4, 1, "casters");
        manager.create_pending(files);
        camera.set_extents(-1, 1, -1, 1);
        math_mat4_f64_translation(camera.transform) = {0.0, 0.0, -1.0};
        camera.near_plane = 0.1f;
        camera.far_plane = 2.0f;
        camera.update(1.0f);
        frustum_from_orthographic_camera(frustum, camera);
    }

    // A quad over x0..x1 and y0..y1 at z = 0.
    c_resource_object_geometry* quad(float x0, float x1, float y0, float y1)
    {
        const std::vector<mm_vf_pos_clr_normal> v = {{x0, y0, 0, 0xffffffffu, 0, 0, -1},
                                                     {x0, y1, 0, 0xffffffffu, 0, 0, -1},
                                                     {x1, y1, 0, 0xffffffffu, 0, 0, -1},
                                                     {x1, y0, 0, 0xffffffffu, 0, 0, -1}};
        auto mesh = std::make_unique<c_resource_object_geometry>();
        mesh->geometry = upload(v, {0, 1, 2, 0, 2, 3});
        meshes.push_back(std::move(mesh));
        return meshes.back().get();
    }

    // The quad with `box` as its bounds.
    void add_caster(float x0, float x1, float y0, float y1, const mm_aabb_f64& box, uint8_t rain_only)
    {
        c_render_shadow_caster& c = *lists.shadow_casters.emplace_back();
        c.mesh = quad(x0, x1, y0, y1);
        c.bounds = box;
        c.optional = rain_only;
    }

    static mm_mat4 moved(float x, float y)
    {
        mm_mat4 m;
        m.m[12] = x;
        m.m[13] = y;
        return m;
    }

    // Depths of the target after one pass, row by row from the bottom.
    std::vector<float> draw(bool include_rain_only, int32_t lod_bias = 1)
    {
        target->bind_and_clear_buffers(true, true, false);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glDisable(GL_CULL_FACE);
        renderer_draw_shadow_casters(pipeline, &shared, camera.view_projection, frustum, lists, {0.0f, 0.0f},
                                     {0.0f, 0.0f}, lod_bias, include_rain_only);
        std::vector<float> depths(size_t(size) * size);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, target->gl_framebuffer);
        glReadPixels(0, 0, GLsizei(size), GLsizei(size), GL_DEPTH_COMPONENT, GL_FLOAT, depths.data());
        return depths;
    }

    float at(const std::vector<float>& depths, uint32_t x, uint32_t y) const { return depths[size_t(y) * size + x]; }
    // The texel over render-space point (x, y).
    float at_point(const std::vector<float>& depths, float x, float y) const
    {
        return at(depths, uint32_t((x + 1.0f) * 0.5f * size), uint32_t((y + 1.0f) * 0.5f * size));
    }
    bool drawn_at(const std::vector<float>& depths, float x, float y) const
    {
        return std::abs(at_point(depths, x, y) - drawn_depth) < 1e-4f;
    }

    static constexpr uint32_t size = 32;
    static constexpr float drawn_depth = 0.9f / 1.9f;
    c_render_pipeline pipeline;
    c_render_draw_lists lists;
    mm_resource_target* target = nullptr;
    mm_camera_orthographic camera;
    view_frustum frustum;
    std::vector<std::unique_ptr<c_resource_object_geometry>> meshes;
    c_render_shared_resources shared;
};

// A rain-only caster is drawn only when the pass asks for them; a caster whose box lies
// outside the frustum is not drawn, even where its mesh would show.
TEST_F(shadow_casters_gl, rain_only_casters_wait_for_the_rain_map_and_boxes_outside_are_skipped)
{
    add_caster(-1.0f, 0.0f, -1.0f, 0.0f, {{-1, -1, -0.01}, {0, 0, 0.01}}, 0);
    add_caster(0.0f, 1.0f, -1.0f, 0.0f, {{0, -1, -0.01}, {1, 0, 0.01}}, 1);
    // Its box stands far behind the camera.
    add_caster(-1.0f, 1.0f, 0.0f, 1.0f, {{-1, 0, -50}, {1, 1, -40}}, 0);

    const std::vector<float> shadow = draw(false);
    EXPECT_NEAR(at(shadow, 8, 8), drawn_depth, 1e-4f);
    EXPECT_EQ(at(shadow, 24, 8), 1.0f);
    EXPECT_EQ(at(shadow, 8, 24), 1.0f);
    EXPECT_EQ(at(shadow, 24, 24), 1.0f);

    const std::vector<float> rain = draw(true);
    EXPECT_NEAR(at(rain, 8, 8), drawn_depth, 1e-4f);
    EXPECT_NEAR(at(rain, 24, 8), drawn_depth, 1e-4f);
    EXPECT_EQ(at(rain, 8, 24), 1.0f);
}

// An instanced caster draws each record of its buffer moved by its own translation, as many
// records as it names from the byte it names; rain-only ones wait for the rain map.
TEST_F(shadow_casters_gl, instanced_casters_draw_their_buffer_records_at_the_casters_place)
{
    c_render_instanced_shadow_caster& c = *lists.shadow_casters_instanced.emplace_back();
    c.mesh = quad(0.0f, 0.5f, 0.0f, 0.5f);
    c.instances = instance_buffer({{-1.0f, -1.0f, 0.0f}, {0.0f, 0.0f, 0.0f}});
    c.instance_count = 2;
    c.transform = c.previous_transform = moved(0.5f, 0.0f);
    c.bounds = {{-1, -1, -0.01}, {1, 1, 0.01}};
    ASSERT_TRUE(pipeline.shadow_depth_instanced.program->usable());

    std::vector<float> d = draw(false);
    EXPECT_TRUE(drawn_at(d, -0.25f, -0.75f));
    EXPECT_TRUE(drawn_at(d, 0.75f, 0.25f));
    EXPECT_FALSE(drawn_at(d, -0.75f, -0.75f)) << "an instance left at its own place";
    EXPECT_FALSE(drawn_at(d, 0.25f, 0.25f)) << "the mesh drawn without its instances";

    c.instance_count = 1;
    d = draw(false);
    EXPECT_TRUE(drawn_at(d, -0.25f, -0.75f));
    EXPECT_FALSE(drawn_at(d, 0.75f, 0.25f));

    c.first_byte = 64;
    d = draw(false);
    EXPECT_FALSE(drawn_at(d, -0.25f, -0.75f));
    EXPECT_TRUE(drawn_at(d, 0.75f, 0.25f));

    c.optional = 1;
    EXPECT_FALSE(drawn_at(draw(false), 0.75f, 0.25f));
    EXPECT_TRUE(drawn_at(draw(true), 0.75f, 0.25f));

    // A buffer the main thread has not made yet draws nothing.
    c.instances = nullptr;
    EXPECT_FALSE(drawn_at(draw(true), 0.75f, 0.25f));
}

// A tree takes the shared mesh of its kind at its level plus the pass's bias, at most the
// coarsest; a kind without meshes, a kind outside the table, a box outside the view and a
// buffer not made yet draw nothing.
TEST_F(shadow_casters_gl, tree_casters_take_the_mesh_of_their_level_plus_the_bias)
{
    const float corners[3][2] = {{-0.75f, -0.75f}, {0.75f, -0.75f}, {-0.75f, 0.75f}};
    for (uint32_t level = 0; level < 3; ++level)
    {
        auto* mesh = new c_resource_mesh();
        mesh->loaded = 1;
        mesh->parts.resize(1);
        auto* part = new c_resource_object_geometry();
        const float x = corners[level][0], y = corners[level][1];
        part->geometry = quad(x - 0.25f, x + 0.25f, y - 0.25f, y + 0.25f)->geometry;
        mesh->parts.at(0)->geometry.object = part;
        shared.tree_meshes[3 + level].reset(mesh);
    }
    const c_resource_object_instance_buffer* one_tree = instance_buffer({{0.0f, 0.0f, 0.0f}});

    struct row
    {
        int32_t kind, level, bias;
        bool outside, without_buffer;
        int32_t drawn;
    };
    const row rows[] = {
        {1, 0, 0, false, false, 0}, {1, 0, 1, false, false, 1}, {1, 1, 1, false, false, 2},
        {1, 2, 2, false, false, 2}, {2, 0, 0, false, false, -1}, {7, 0, 0, false, false, -1},
        {-1, 0, 0, false, false, -1}, {1, 0, 0, true, false, -1}, {1, 0, 0, false, true, -1},
    };
    for (const row& r : rows)
    {
        lists.shadow_casters_trees.clear();
        c_render_level_mesh_record& tree = *lists.shadow_casters_trees.emplace_back();
        tree.kind = r.kind;
        tree.level = r.level;
        tree.words[0] = 1;
        tree.instances = r.without_buffer ? nullptr : one_tree;
        tree.bounds = r.outside ? mm_aabb_f64{{-1, -1, -50}, {1, 1, -40}} : mm_aabb_f64{{-1, -1, -0.01}, {1, 1, 0.01}};
        const std::vector<float> d = draw(false, r.bias);
        for (int32_t level = 0; level < 3; ++level)
            EXPECT_EQ(drawn_at(d, corners[level][0], corners[level][1]), level == r.drawn)
                << "kind " << r.kind << ", level " << r.level << ", bias " << r.bias << ": mesh " << level;
    }
}

// Bars placed by matrices that turn or scale them across the edges of the view, or that
// leave them wholly inside or outside: leaving out the instances and the casters whose
// meshes lie beyond the view changes no depth of the pass.
TEST_F(shadow_casters_gl, casters_whose_meshes_lie_outside_the_view_are_left_out_without_a_change)
{
    const auto placed = [](float turn, float scale, float x, float y) {
        mm_mat4 m;
        m.m[0] = std::cos(turn) * scale;
        m.m[1] = std::sin(turn) * scale;
        m.m[4] = -std::sin(turn) * scale;
        m.m[5] = std::cos(turn) * scale;
        m.m[12] = x;
        m.m[13] = y;
        return m;
    };
    // The bar runs from its origin 0.2 along -x and 0.1 along y: the first two reach into
    // the view only by their scale or their turn.
    const mm_mat4 placements[] = {placed(0.0f, 2.0f, 1.3f, 0.0f), placed(1.5708f, 1.0f, -0.5f, 1.1f),
                                  placed(0.0f, 1.0f, 3.0f, 3.0f), placed(0.3f, 0.5f, -0.4f, -0.4f)};
    c_resource_object_geometry* bar = quad(-0.2f, 0.0f, 0.0f, 0.1f);
    const mm_aabb_f64 everywhere{{-10, -10, -0.01}, {10, 10, 0.01}};
    const auto depths = [&](bool instanced, bool every) {
        lists.shadow_casters_instanced.clear();
        lists.shadow_casters.clear();
        if (instanced)
        {
            c_render_instanced_shadow_caster& c = *lists.shadow_casters_instanced.emplace_back();
            c.mesh = bar;
            c.instances = instance_buffer(std::vector<mm_vec3>(std::size(placements)));
            for (size_t i = 0; i < std::size(placements); ++i)
                std::memcpy(c.instances->buffer->data + i * 64, placements[i].m, 64);
            c.instances->buffer->update();
            c.instance_count = uint32_t(std::size(placements));
            c.bounds = everywhere;
        }
        else
            for (const mm_mat4& m : placements)
            {
                c_render_shadow_caster& c = *lists.shadow_casters.emplace_back();
                c.mesh = bar;
                c.transform = c.previous_transform = m;
                c.bounds = everywhere;
            }
        pipeline.draw_out_of_view = every;
        const std::vector<float> d = draw(false);
        pipeline.draw_out_of_view = false;
        return d;
    };
    ASSERT_TRUE(pipeline.shadow_depth_instanced.program->usable());
    for (bool instanced : {true, false})
    {
        SCOPED_TRACE(instanced ? "instanced" : "one by one");
        const std::vector<float> left_out = depths(instanced, false);
        const std::vector<float> every = depths(instanced, true);
        EXPECT_EQ(std::memcmp(left_out.data(), every.data(), every.size() * sizeof(float)), 0);
        EXPECT_TRUE(drawn_at(every, 0.95f, 0.03f)) << "the scaled bar reaches into the view";
        EXPECT_TRUE(drawn_at(every, -0.53f, 0.97f)) << "the turned bar reaches into the view";
    }
}

// A long row of small squares along x, turned upright and moved along its own length by its
// caster's matrix, so that the runs of triangles the view sees are others than its place
// alone would show, drawn whole or in part: leaving out its runs of triangles that lie
// beyond the view changes no depth of the pass.
TEST_F(shadow_casters_gl, the_parts_of_a_caster_outside_the_view_are_left_out_without_a_change)
{
    std::vector<mm_vf_pos_clr_normal> v;
    std::vector<uint16_t> indices;
    for (int i = 0; i < 1500; ++i)
    {
        const float x = -4.0f + float(i) * 0.0053f;
        const float s = 0.1f;
        const auto first = uint16_t(v.size());
        v.push_back({x - s, -s, 0, 0xffffffffu, 0, 0, -1});
        v.push_back({x - s, s, 0, 0xffffffffu, 0, 0, -1});
        v.push_back({x + s, s, 0, 0xffffffffu, 0, 0, -1});
        v.push_back({x + s, -s, 0, 0xffffffffu, 0, 0, -1});
        for (uint16_t k : {0, 1, 2, 0, 2, 3})
            indices.push_back(uint16_t(first + k));
    }
    c_resource_object_geometry row;
    row.geometry = upload(v, indices);
    ASSERT_GT(row.geometry->chunk_boxes.size(), 8u);
    // x to 1.3 y, y to -x, then 1.5 up: the squares from x = -2 to -0.3 are seen.
    mm_mat4 turned;
    turned.m[0] = turned.m[5] = 0.0f;
    turned.m[1] = 1.3f;
    turned.m[4] = -1.0f;
    turned.m[12] = 0.5f;
    turned.m[13] = 1.5f;
    // Whole, and a range from inside one run of triangles to inside another.
    const uint32_t ranges[][2] = {{0, 0}, {2502, 3000}};
    for (const auto& [first, count] : ranges)
    {
        SCOPED_TRACE(first);
        lists.shadow_casters.clear();
        c_render_shadow_caster& c = *lists.shadow_casters.emplace_back();
        c.mesh = &row;
        c.first_index = first;
        c.index_count = count;
        c.transform = c.previous_transform = turned;
        c.bounds = {{-10, -10, -0.01}, {10, 10, 0.01}};
        const std::vector<float> left_out = draw(false);
        pipeline.draw_out_of_view = true;
        const std::vector<float> every = draw(false);
        pipeline.draw_out_of_view = false;
        EXPECT_EQ(std::memcmp(left_out.data(), every.data(), every.size() * sizeof(float)), 0);
        EXPECT_LT(std::count(every.begin(), every.end(), 1.0f), std::ptrdiff_t(every.size())) << "the mesh shows";
    }
}

// A skinned caster is drawn where its bones put its vertices, under the rain-only rule.
TEST_F(shadow_casters_gl, skinned_casters_follow_their_bones)
{
    auto skinned = [](float x, float y) {
        mm_vf_skinned v{};
        v.x = x;
        v.y = y;
        v.color = 0xffffffffu;
        v.nz = -1.0f;
        // Bone 1 alone.
        v.bone_weights[0] = 0.0f;
        v.bone_weights[1] = 1.0f;
        v.bone_weights[2] = 0.0f;
        v.bone_weights[3] = 1.0f;
        return v;
    };
    const std::vector<mm_vf_skinned> v = {skinned(0, 0), skinned(0, 0.5f), skinned(0.5f, 0.5f), skinned(0.5f, 0)};
    auto mesh = std::make_unique<c_resource_object_geometry>();
    mesh->geometry = upload(v, {0, 1, 2, 0, 2, 3});
    const mm_mat4 bones[2] = {mm_mat4{}, moved(-1.0f, -1.0f)};
    c_render_skinned_shadow_instance& c = *lists.skinned_shadow_casters.emplace_back();
    c.mesh = mesh.get();
    c.bounds = {{-1, -1, -0.01}, {1, 1, 0.01}};
    c.set_palette(bones, 2);
    ASSERT_TRUE(pipeline.shadow_depth_anim.program->usable());

    std::vector<float> d = draw(false);
    EXPECT_TRUE(drawn_at(d, -0.75f, -0.75f));
    EXPECT_FALSE(drawn_at(d, 0.25f, 0.25f)) << "drawn without its bones";

    c.optional = 1;
    EXPECT_FALSE(drawn_at(draw(false), -0.75f, -0.75f));
    EXPECT_TRUE(drawn_at(draw(true), -0.75f, -0.75f));

    c.bounds = {{-1, -1, -50}, {1, 1, -40}};
    EXPECT_FALSE(drawn_at(draw(true), -0.75f, -0.75f));
}

/*
 * Checks the routines that turn meshes, skinned rigs, bones, spot lights and camera jitter into
 * render data, by calling them directly and reading the results back. The static mesh tests share
 * a fixture that writes a mesh file, loads it through the deferred resource manager and hands it
 * to a submit routine, whose draw lists are then counted. The other tests need no files: they
 * build a rig, matrices or a camera in place. A mesh has to be loaded before it is submitted and
 * is released after its records are checked.
 */
#include "engine/foundation/files/mm_file_system.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "engine/render/mm_camera.h"
#include "game/render/frame/spot_light_bounds.h"
#include "game/render/frame/taa_apply_jitter.h"
#include "game/render/submission/bone_rotation_slerp.h"
#include "game/render/submission/renderer_submit_mesh.h"
#include "game/render/submission/renderer_submit_skinned_mesh.h"
#include "game/vehicle/definitions/render/c_render_draw_lists.h"
#include "support/data_folder.h"
#include "tools/mesh_builder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>

namespace
{

// A mesh written by the mesh tool with one small box per sub-mesh, of the given kinds, side
// by side along x from 0.
class routine_meshes : public testing::Test
{
protected:
    // Builds, writes and loads one mesh, leaving it in m_mesh. Boxes are one unit wide with a gap
    // of one, so three kinds give x ranges 0 to 1, 2 to 3 and 4 to 5. The part count is checked
    // against the kinds, since the tests rely on one part per kind.
    void load(std::initializer_list<uint16_t> kinds)
    {
        mesh_tool::builder b;
        double x = 0.0;
        for (uint16_t kind : kinds)
        {
            b.begin_part(kind);
            b.box({x, 0.0, 0.0}, {x + 1.0, 1.0, 1.0});
            x += 2.0;
        }
        // The counter gives each load in a test its own path, so a later row cannot pick up the
        // mesh of an earlier one by name.
        const std::string name = "meshes/kinds_" + std::to_string(++m_written) + ".mesh";
        ASSERT_TRUE(mesh_tool::write_mesh(b, m_folder.file("rom/" + name)));
        m_deferred.load_mesh(m_files, mm_string(name.c_str()), m_mesh);
        ASSERT_NE(m_mesh.get(), nullptr);
        ASSERT_EQ(m_mesh.get()->parts.count, kinds.size());
    }
    void TearDown() override { m_deferred.release_mesh(m_mesh); }

    // Members are destroyed in reverse order, so the folder and the manager outlive the mesh
    // handle that depends on them.
    test_data_folder m_folder;
    mm_file_system m_files;
    c_resource_manager_deferred m_deferred;
    mm_shared_data<c_resource_mesh> m_mesh;
    int m_written = 0;
};

// Only the translation is set; the rest is the default matrix. Element 12 of the result is x.
mm_mat4_f64 moved_x(double x)
{
    mm_mat4_f64 m;
    math_mat4_f64_translation(m) = {x, 0.0, 0.0};
    return m;
}

// Kind 0 goes to the opaque, damageable or dithered list depending on the call, and kind 1 to
// glass. Kinds 2 and 3 are left out at intensity 0.
TEST_F(routine_meshes, sub_meshes_go_to_the_lists_of_their_kinds_with_their_shadows)
{
    struct row
    {
        const char* name;
        std::initializer_list<uint16_t> kinds;
        bool faded;
        bool damageable;
        float intensity;
        uint32_t opaque, damageable_count, dithered, glass, additive, lava, shadows, optional_shadows;
    };
    // After the intensity come the expected counts, in the order of the fields above. In the first
    // row the opaque and glass parts both cast shadows, 2 in all, and the glass one is optional.
    // Fading drops the lava part altogether, while an additive part is still drawn but casts
    // nothing.
    const row rows[] = {
        {"opaque, glass, additive", {0, 1, 2}, false, false, 0.0f, 1, 0, 0, 1, 0, 0, 2, 1},
        {"damageable", {0, 1, 2}, false, true, 0.0f, 0, 1, 0, 1, 0, 0, 2, 1},
        {"lit", {0, 1, 2, 3}, false, false, 1.0f, 1, 0, 0, 1, 1, 1, 3, 2},
        {"faded with lava", {0, 3}, true, false, 1.0f, 0, 0, 1, 0, 0, 0, 1, 0},
        {"faded additive", {2, 1}, true, false, 1.0f, 0, 0, 0, 1, 1, 0, 1, 1},
    };
    for (const row& r : rows)
    {
        SCOPED_TRACE(r.name);
        load(r.kinds);
        c_render_draw_lists lists;
        const mm_vec3_f64 camera = {0.0, 0.0, -10.0};
        if (r.faded)
            renderer_submit_mesh_faded(*m_mesh.get(), camera, moved_x(100.0), moved_x(99.0), 0.5f, r.intensity,
                                       lists, 0.25f, 0x11223344u, true);
        else
            renderer_submit_mesh(*m_mesh.get(), camera, moved_x(100.0), moved_x(99.0), 0.5f, r.intensity, lists,
                                 r.damageable, 0x11223344u, true);
        EXPECT_EQ(lists.opaque_meshes.size(), r.opaque);
        EXPECT_EQ(lists.damageable_meshes.size(), r.damageable_count);
        EXPECT_EQ(lists.dither_meshes.size(), r.dithered);
        EXPECT_EQ(lists.glass_meshes.size(), r.glass);
        EXPECT_EQ(lists.additive_meshes.size(), r.additive);
        EXPECT_EQ(lists.lava_meshes.size(), r.lava);
        ASSERT_EQ(lists.shadow_casters.size(), r.shadows);
        uint32_t optional = 0;
        for (const c_render_shadow_caster& s : lists.shadow_casters)
            optional += s.optional;
        EXPECT_EQ(optional, r.optional_shadows);
        if (r.glass != 0)
        {
            // Glass does not take the submitted 0x11223344 here, whether the mesh is faded or not.
            EXPECT_EQ(lists.glass_meshes.get(0).override_colors[0], 0x7F000000u);
        }
        if (r.additive != 0)
        {
            EXPECT_EQ(lists.additive_meshes.get(0).force_color, 1);
        }
        m_deferred.release_mesh(m_mesh);
    }
}

// The box spans 0 to 1 in x, so a move by 100 gives 100 to 101; the 99 must turn up only in the
// previous transform.
TEST_F(routine_meshes, an_opaque_record_carries_the_sub_mesh_box_moved_and_the_colour_three_times)
{
    load({0});
    c_render_draw_lists lists;
    renderer_submit_mesh(*m_mesh.get(), {}, moved_x(100.0), moved_x(99.0), 0.5f, 0.0f, lists, false, 0x11223344u,
                         false);
    ASSERT_EQ(lists.opaque_meshes.size(), 1u);
    const c_render_mesh_instance& r = lists.opaque_meshes.get(0);
    EXPECT_EQ(r.mesh, m_mesh.get()->parts.at(0)->geometry.object);
    EXPECT_EQ(r.bounds.min.x, 100.0);
    EXPECT_EQ(r.bounds.max.x, 101.0);
    EXPECT_EQ(r.previous_transform.m[12], 99.0f);
    EXPECT_EQ(r.light_factor, 0.5f);
    for (uint32_t c : r.override_colors)
        EXPECT_EQ(c, 0x11223344u);
}

// The rig's part has a kind but no geometry, so sorting must work from the kind alone. Unlike in
// the static mesh test, kind 3 lands in the ordinary opaque list, and without a shadow.
TEST(submission_routines, skinned_parts_go_by_kind_with_their_shadows)
{
    struct row
    {
        uint16_t kind;
        float intensity;
        uint32_t opaque, glass, additive, shadows;
        uint8_t front_face;
    };
    const row rows[] = {
        {0, 0.0f, 1, 0, 0, 1, 0}, {1, 0.0f, 0, 1, 0, 1, 1}, {2, 0.0f, 0, 0, 0, 0, 0},
        {2, 1.0f, 0, 0, 1, 0, 0}, {3, 1.0f, 1, 0, 0, 0, 0},
    };
    mm_mat4 bones[3];
    // Marks the last of the three bones, so that a palette cut short or shifted shows up in the
    // check of previous_bones below.
    bones[2].m[12] = 2.0f;
    for (const row& r : rows)
    {
        SCOPED_TRACE(testing::Message() << "kind " << r.kind << " intensity " << r.intensity);
        c_anim_rig rig;
        rig.parts.resize(1);
        rig.parts.at(0)->kind = r.kind;
        c_render_draw_lists lists;
        renderer_submit_skinned_mesh(rig, {}, moved_x(5.0), moved_x(4.0), {{-1.0, -1.0, -1.0}, {1.0, 1.0, 1.0}}, 1.0f,
                                     r.intensity, bones, bones, 3, lists, 1, 1, 0xffffffffu, 7, 0.25f);
        EXPECT_EQ(lists.skinned_meshes.size(), r.opaque);
        EXPECT_EQ(lists.glass_skinned_meshes.size(), r.glass);
        EXPECT_EQ(lists.additive_skinned_meshes.size(), r.additive);
        ASSERT_EQ(lists.skinned_shadow_casters.size(), r.shadows);
        if (r.shadows != 0)
        {
            EXPECT_EQ(lists.skinned_shadow_casters.get(0).front_face, r.front_face);
            EXPECT_EQ(lists.skinned_shadow_casters.get(0).bone_count, 3u);
        }
        if (r.opaque != 0)
        {
            const c_render_skinned_mesh_instance& s = lists.skinned_meshes.get(0);
            EXPECT_EQ(s.transform.m[12], 5.0f);
            EXPECT_EQ(s.preview, 1);
            // The hidden bone is passed through as given, even though 7 lies beyond this palette
            // of three.
            EXPECT_EQ(s.hidden_bone, 7);
            EXPECT_EQ(s.hidden_bone_scale, 0.25f);
            EXPECT_EQ(s.previous_bones.at(2)->m[12], 2.0f);
        }
    }
}

// Equal inputs are the edge case of a slerp, whose usual formula divides by the sine of the angle
// between them, here zero.
TEST(submission_routines, equal_bones_blend_to_their_own_rotation_and_the_output_keeps_its_translation)
{
    mm_mat4 bone;
    mm_mat3 turn;
    math_mat3_from_euler(turn, 0.4f, -1.1f, 2.5f);
    math_mat4_set_rotation(bone, turn);
    for (float t : {0.0f, 0.25f, 0.5f, 1.0f})
    {
        mm_mat4 out;
        math_mat4_translation(out) = {3.0f, 4.0f, 5.0f};
        bone_rotation_slerp(out, bone, bone, t);
        // Elements 0 to 11 are the three rotation columns; the translation starts at 12 and must
        // keep the values set before the call.
        for (int i = 0; i < 12; ++i)
            EXPECT_NEAR(out.m[i], bone.m[i], 1e-5f) << "t " << t << " element " << i;
        EXPECT_EQ(out.m[12], 3.0f);
        EXPECT_EQ(out.m[14], 5.0f);
    }
    // Half-way from the identity to a quarter turn about z is an eighth turn.
    mm_mat4 quarter;
    quarter.m[0] = 0.0f, quarter.m[1] = 1.0f, quarter.m[4] = -1.0f, quarter.m[5] = 0.0f;
    mm_mat4 out;
    bone_rotation_slerp(out, mm_mat4{}, quarter, 0.5f);
    // The first column holds the cosine and sine of the angle, both sqrt(0.5) at 45 degrees.
    EXPECT_NEAR(out.m[0], std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(out.m[1], std::sqrt(0.5f), 1e-5f);
}

// The box starts as a cube centred 10 along the axis from the apex. With this angle its half-width
// is 20, so z runs from 10 - 20 = -10 to 10 + 20 = 30 and already holds the apex at 0.
TEST(submission_routines, a_spot_light_box_holds_its_cone_and_its_apex)
{
    mm_aabb_f64 box;
    spot_light_bounds(0.0, 0.0, 0.0, 0.0, 0.0, 1.0, 1.5707964f, box, 10.0f);
    EXPECT_NEAR(box.min.x, -20.0, 1e-5);
    EXPECT_NEAR(box.max.x, 20.0, 1e-5);
    EXPECT_NEAR(box.min.y, -20.0, 1e-5);
    EXPECT_NEAR(box.max.y, 20.0, 1e-5);
    EXPECT_NEAR(box.min.z, -10.0, 1e-5);
    EXPECT_NEAR(box.max.z, 30.0, 1e-5);
    // A narrow cone leaves its apex outside the cube: the box grows to it.
    spot_light_bounds(1.0, 2.0, 3.0, 1.0, 0.0, 0.0, 0.1f, box, 10.0f);
    // The cube's centre is at x = 1 + 10 = 11, and its near side is pulled back to the apex at
    // exactly 1.
    EXPECT_EQ(box.min.x, 1.0);
    EXPECT_GT(box.max.x, 11.0);
}

// A jitter of 0.5 would be the pixel's middle. In x, 0.75 is a quarter pixel past it, and a pixel
// is 2 / 800 wide in clip space, which gives 0.5 / 800; in y, 0.25 gives -0.5 / 600.
TEST(submission_routines, the_jitter_moves_only_two_projection_entries_and_the_view_projection_follows)
{
    mm_camera_perspective camera;
    math_mat4_f64_translation(camera.transform) = {1.0, 2.0, 3.0};
    camera.update(1.5f);
    const mm_mat4 before = camera.projection;
    taa_apply_jitter(800, 600, camera, 0.75f, 0.25f);
    for (int i = 0; i < 16; ++i)
    {
        // Entries 8 and 9 multiply view-space z, so after the perspective divide the shift is the
        // same at every depth.
        if (i == 8)
            EXPECT_FLOAT_EQ(camera.projection.m[i], before.m[i] + 0.5f / 800.0f);
        else if (i == 9)
            EXPECT_FLOAT_EQ(camera.projection.m[i], before.m[i] - 0.5f / 600.0f);
        else
            EXPECT_EQ(camera.projection.m[i], before.m[i]) << i;
    }
    // The product must be rebuilt from the jittered projection; one left over from update would
    // lack the offset.
    const mm_mat4 expected = math_mat4_mul(camera.projection, camera.view);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(camera.view_projection.m[i], expected.m[i]) << i;
}

} // namespace

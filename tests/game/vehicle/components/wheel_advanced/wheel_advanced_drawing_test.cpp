/*
 * Draws wheels made from the generated definitions into a mesh render list and compares the
 * records with the meshes that the definition itself holds. A test loads a definition, makes a
 * wheel on it, sets the fields that matter and calls draw, or draw_editor for the editor's view. A
 * piece is recognised in the list by its geometry pointer, and the first record is taken to be the
 * tyre. Nothing is ticked here, so apart from those fields a wheel is drawn in the state it was
 * made in.
 */
#include "engine/foundation/math/mm_mat4_f64_make.h"
#include "game/vehicle/components/wheel_advanced/c_scene_vehicle_component_wheel_advanced.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/meshes/block_shape_meshes.h"
#include "game/vehicle/definitions/meshes/component_kind_meshes.h"
#include "game/vehicle/definitions/render/c_mesh_render_list.h"
#include "game/vehicle/framework/display/vehicle_component_draw_args.h"

#include "support/component_records.h"
#include "support/generated_definitions.h"

#include <gtest/gtest.h>

namespace
{

class wheel_advanced_drawing : public test_generated_definitions
{
protected:
    std::unique_ptr<c_scene_vehicle_component_wheel_advanced> wheel_of(const component_definition& definition)
    {
        auto wheel = make_component<c_scene_vehicle_component_wheel_advanced>(definition);
        EXPECT_NE(wheel, nullptr);
        return wheel;
    }

    // Whether a record draws a part of the shared mesh.
    static bool draws(const mesh_draw_record& record, const mm_shared_data<c_resource_mesh>& mesh)
    {
        // An empty handle matches no record, so a linkage slot without a mesh adds nothing to a
        // count.
        if (mesh.get() == nullptr)
            return false;
        const mm_array<c_resource_mesh_part>& parts = mesh.get()->parts;
        // One shared part is enough for a match. Pointers are compared, so an equal copy of the
        // geometry would not count.
        for (uint32_t i = 0; i < parts.count; ++i)
            if (parts.data[i].geometry.object == record.geometry.object)
                return true;
        return false;
    }

    static void expect_wheel_matrix(const mm_mat4_f64& actual, const mm_mat4_f64& expected)
    {
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(actual.m[i], expected.m[i], 1e-6) << "element " << i;
    }
};

} // namespace

TEST_F(wheel_advanced_drawing, tyre_mesh_follows_the_tread_and_track_wheels_draw_their_one_mesh)
{
    auto definition = load("wheel_advanced_3_sus");
    ASSERT_NE(definition->get_primary().kind_meshes, nullptr);
    const component_kind_meshes& meshes = *definition->get_primary().kind_meshes;
    ASSERT_NE(meshes.wheel_meshes[2].get(), nullptr);
    ASSERT_GT(meshes.wheel_meshes[2].get()->parts.count, 0u);
    auto wheel = wheel_of(*definition);
    // The first column is the wheel's tread, the second the entry of wheel_meshes it has to draw.
    // Treads 7 and -1 lie outside the range and fall back to entry 0.
    const struct
    {
        int32_t tread;
        uint32_t mesh;
    } cases[] = {{2, 2}, {1, 1}, {0, 0}, {7, 0}, {-1, 0}};
    for (const auto& c : cases)
    {
        wheel->tire_type = c_scene_vehicle_component_wheel_advanced::e_tire_type(c.tread);
        // A new list for each tread keeps record 0 the tyre of this draw.
        c_mesh_render_list list;
        wheel->draw(list, mm_mat4_f64{}, mm_mat4_f64{}, false, vehicle_component_draw_args());
        ASSERT_GT(list.meshes.size(), 0u);
        EXPECT_TRUE(draws(list.meshes.get(0), meshes.wheel_meshes[c.mesh])) << c.tread;
    }

    auto track_definition = load("wheel_tank_1");
    auto track = wheel_of(*track_definition);
    // The tread is set here too, yet the track wheel has to stay on entry 0.
    track->tire_type = c_scene_vehicle_component_wheel_advanced::tire_type_high_speed;
    c_mesh_render_list list;
    track->draw(list, mm_mat4_f64{}, mm_mat4_f64{}, false, vehicle_component_draw_args());
    ASSERT_GT(list.meshes.size(), 0u);
    EXPECT_TRUE(draws(list.meshes.get(0), track_definition->get_primary().kind_meshes->wheel_meshes[0]));
}

TEST_F(wheel_advanced_drawing, tyre_grows_with_its_size_and_the_wishbone_rests_unstretched)
{
    auto definition = load("wheel_advanced_3_sus");
    const component_kind_meshes& meshes = *definition->get_primary().kind_meshes;
    auto wheel = wheel_of(*definition);
    wheel->wheel_size = 2.0f;
    // The three offsets differ, so swapped axes would show up in the compared matrices.
    const mm_mat4_f64 world = math_mat4_f64_make_translation(1.0, 2.0, 3.0);
    c_mesh_render_list list;
    wheel->draw(list, world, world, false, vehicle_component_draw_args());
    ASSERT_GT(list.meshes.size(), 0u);
    // Radius 0.5 at size 2 is 0.625: the tyre drawn 1.25 times its mesh.
    const mm_vec3& cpp = definition->constraint_pos_parent;
    mm_mat4_f64 tyre;
    math_mat4_f64_set_scale_uniform(tyre, 1.25);
    // The scaled tyre sits at the parent constraint point, moved by the world offset; the scale
    // must not stretch that offset.
    tyre = math_mat4_f64_mul(math_mat4_f64_make_translation(1.0 + cpp.x, 2.0 + cpp.y, 3.0 + cpp.z), tyre);
    expect_wheel_matrix(list.meshes.get(0).world, tyre);

    // At rest (no drop) the wishbone is neither turned nor stretched.
    bool found = false;
    for (const mesh_draw_record& record : list.meshes)
    {
        if (!draws(record, meshes.suspension_meshes[0]))
            continue;
        found = true;
        // With a margin of 0.125 the margin terms cancel, and the wishbone would sit at y = 2 and
        // z = 3 + wo. The expected matrix is a pure translation, so a turn or a stretch would show
        // in its other elements.
        const double m = definition->wheel_wishbone_margin;
        const double wo = definition->wheel_wishbone_offset;
        expect_wheel_matrix(record.world,
                            math_mat4_f64_make_translation(1.0, 2.0 + m - 0.125, 3.0 + wo - m + 0.125));
    }
    // Without this check the loop would also pass when no record draws the wishbone.
    EXPECT_TRUE(found);
}

TEST_F(wheel_advanced_drawing, a_rigid_mount_draws_no_linkage_in_the_world_or_the_editor)
{
    for (const char* name : {"wheel_advanced_3", "wheel_advanced_3_sus"})
    {
        SCOPED_TRACE(name);
        auto definition = load(name);
        const component_kind_meshes& meshes = *definition->get_primary().kind_meshes;
        auto wheel = wheel_of(*definition);
        // The wheel itself says which result to expect, so the loop does not rely on the
        // definition's name.
        const bool rigid = wheel->is_rigid_mount();
        c_mesh_render_list world_list;
        wheel->draw(world_list, mm_mat4_f64{}, mm_mat4_f64{}, false, vehicle_component_draw_args());
        c_mesh_render_list editor_list;
        block_shape_meshes shapes;
        wheel->draw_editor(shapes, editor_list, mm_mat4_f64{}, false, 1u, 2u, 3u);
        for (const c_mesh_render_list* list : {&world_list, &editor_list})
        {
            // Counts matches of record and piece, starting from zero for each list. A rigid mount
            // must reach none at all, whether its slots are empty or merely not drawn; a sprung
            // one needs at least four in both views.
            uint32_t linkage = 0;
            for (const mesh_draw_record& record : list->meshes)
                for (const mm_shared_data<c_resource_mesh>& piece : meshes.suspension_meshes)
                    linkage += draws(record, piece) ? 1u : 0u;
            if (rigid)
                EXPECT_EQ(linkage, 0u);
            else
                EXPECT_GE(linkage, 4u);
        }
    }
}

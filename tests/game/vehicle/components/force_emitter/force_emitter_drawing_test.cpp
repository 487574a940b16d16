/*
 * Checks the matrices that a force emitter puts into render lists, for the game view, the editor
 * view and the editor-only mesh. Each test draws into an empty c_mesh_render_list and compares its
 * records with matrices built from the small helpers below. The order of the records matters: in
 * the game view the hub comes first and the blades follow by index, while in the editor view the
 * blades are the last records. The last test also draws other component types and a whole body, to
 * show that they place the editor-only mesh alike.
 */
#include "game/vehicle/definitions/meshes/block_shape_meshes.h"
#include "game/vehicle/definitions/render/c_mesh_render_list.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/components/force_emitter/c_scene_vehicle_component_force_emitter.h"
#include "game/vehicle/components/jet_engine/c_scene_vehicle_component_jet_engine.h"
#include "game/vehicle/components/seat/c_scene_vehicle_component_seat.h"
#include "game/vehicle/components/c_scene_vehicle_component_transmission_line.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/components/rudder/c_scene_vehicle_component_rudder.h"
#include "game/vehicle/framework/display/vehicle_component_draw_args.h"

#include "support/component_records.h"
#include "support/generated_definitions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace
{

constexpr double pi = std::numbers::pi;

// In a chain of products the rightmost matrix acts first on a point, so the world stands on the
// left and a blade's own pitch on the right.
mm_mat4_f64 mul(const mm_mat4_f64& a, const mm_mat4_f64& b)
{
    return math_mat4_f64_mul(a, b);
}

mm_mat4_f64 rotation_x(double a)
{
    mm_mat4_f64 m;
    math_mat4_f64_set_rotation_x(m, a);
    return m;
}

mm_mat4_f64 rotation_y(double a)
{
    mm_mat4_f64 m;
    math_mat4_f64_set_rotation_y(m, a);
    return m;
}

mm_mat4_f64 translation(double x, double y, double z)
{
    // Only the translation is written, so this relies on a new matrix being the identity.
    mm_mat4_f64 m;
    math_mat4_f64_translation(m) = {x, y, z};
    return m;
}

void expect_matrix(const mm_mat4_f64& actual, const mm_mat4_f64& expected)
{
    // Matrices are stored by column, so a failure at element 12, 13 or 14 is a wrong position and
    // the earlier elements hold the turn.
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(actual.m[i], expected.m[i], 1e-6) << "element " << i;
}

// The pitch angle of a blade record: its matrix with the variant's mirror, the placement
// before the blade and the blade's height taken off is a turn about x.
double pitch_of(const mesh_draw_record& record, const component_definition& variant, const mm_mat4_f64& before)
{
    // The mirror was applied on the blade's side, so it is cancelled on the right; the placement
    // stands in front and is undone on the left. Swapping the sides would mix the two turns.
    const mm_mat4_f64 blade =
        mul(math_mat4_f64_inverse(before), mul(record.world, math_mat4_f64_from_mat4(variant.mirror_matrix)));
    // For a turn by a about x, element 5 is cos a and element 6 is sin a, so atan2 gives the angle
    // with its sign. The blade's height sits in the translation and doesn't touch either.
    return std::atan2(blade.m[6], blade.m[5]);
}

class force_emitter_drawing : public test_generated_definitions
{
protected:
    std::unique_ptr<c_scene_vehicle_component_force_emitter> made(const component_definition& definition)
    {
        auto emitter = make_component<c_scene_vehicle_component_force_emitter>(definition);
        EXPECT_NE(emitter, nullptr);
        return emitter;
    }

    block_shape_meshes shapes;
};

} // namespace

TEST_F(force_emitter_drawing, a_folded_rotor_shows_a_still_hub_and_blades_turned_down)
{
    auto definition = load("rotor_bladed");
    auto emitter = made(*definition);
    emitter->folded = true;
    // The two rotations are nonzero and differ, so a folded hub that still turned would show in
    // world or in previous_world.
    emitter->prop_rot = 1.0f;
    emitter->prev_prop_rot = 0.5f;
    const mm_mat4_f64 world = translation(3.0, 4.0, 5.0);
    c_mesh_render_list list;
    emitter->draw(list, world, world, false, vehicle_component_draw_args());
    ASSERT_EQ(list.meshes.size(), 5u);
    expect_matrix(list.meshes.get(0).world, world);
    expect_matrix(list.meshes.get(0).previous_world, world);

    const double h = definition->force_emitter_blade_height;
    for (uint32_t i = 0; i < 4; ++i)
    {
        // Blades are spread evenly on a circle of radius 0.25. For i = 1 of four, phi is pi / 2
        // and the offset is (0, 0, -0.25). The quarter turn about x then tips the blade down,
        // before its height and pitch are applied.
        const double phi = 2.0 * pi * i / 4.0;
        const mm_mat4_f64 fold = mul(translation(0.25 * std::cos(phi), 0.0, -0.25 * std::sin(phi)), rotation_x(-pi / 2));
        const mm_mat4_f64 expected = mul(mul(mul(world, fold), translation(0.0, h, 0.0)), rotation_x(-0.75));
        expect_matrix(list.meshes.get(1 + i).world, expected);
        expect_matrix(list.meshes.get(1 + i).previous_world, expected);
    }

    // Unfolded, the hub turns with the rotor and the blades with the hub.
    emitter->folded = false;
    c_mesh_render_list spinning;
    emitter->draw(spinning, world, world, false, vehicle_component_draw_args());
    ASSERT_EQ(spinning.meshes.size(), 5u);
    expect_matrix(spinning.meshes.get(0).world, mul(world, rotation_y(1.0)));
    expect_matrix(spinning.meshes.get(0).previous_world, mul(world, rotation_y(0.5)));
    // Record 2 is the blade with index 1, so it stands a quarter turn ahead of the hub: 1.0 + pi /
    // 2.
    expect_matrix(spinning.meshes.get(2).world,
                  mul(mul(mul(world, rotation_y(1.0 + pi / 2)), translation(0.0, h, 0.0)), rotation_x(-0.75)));
}

TEST_F(force_emitter_drawing, a_mirrored_rotor_pitches_the_other_way_in_the_game_only)
{
    auto plain_definition = load("rotor_bladed");
    // Mirrored in z: an odd number of the y and z axes.
    auto mirrored_definition = load("rotor_bladed", 4);
    // The mirrored definition keeps a plain pointer to the unmirrored one, which is declared first
    // and so is destroyed after it.
    mirrored_definition->variants[0] = plain_definition.get();
    auto plain = made(*plain_definition);
    auto mirrored = made(*mirrored_definition);
    ASSERT_TRUE(mirrored->is_bladed());

    // With an identity world and the rotor at rest, blade 0 has no placement to take off, so the
    // game check passes this same matrix as before.
    const mm_mat4_f64 world;
    for (auto* emitter : {plain.get(), mirrored.get()})
    {
        c_mesh_render_list game;
        emitter->draw(game, world, world, false, vehicle_component_draw_args());
        ASSERT_EQ(game.meshes.size(), 5u);
        const double expected = emitter == plain.get() ? -0.75 : 0.75;
        EXPECT_NEAR(pitch_of(game.meshes.get(1), *emitter->definition, world), expected, 1e-6);

        c_mesh_render_list editor;
        emitter->draw_editor(shapes, editor, world, false, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu);
        ASSERT_GE(editor.meshes.size(), 5u);
        mm_mat4_f64 hub;
        // The editor shows the hub turned by one radian about y, backwards when the flip parity is
        // negative. That turn has to be removed before the pitch can be read.
        math_mat4_f64_set_axis_angle(hub, emitter->get_flip_parity() < 0.0f ? -1.0 : 1.0, {0.0, 1.0, 0.0});
        // The hub may be preceded by other editor meshes, so the first of the four blades is
        // counted from the end of the list. Its pitch stays -0.75 for both emitters, whereas the
        // game view reverses it for the mirrored one.
        EXPECT_NEAR(pitch_of(editor.meshes.get(editor.meshes.size() - 4), *emitter->definition, hub), -0.75, 1e-6);
    }
}

TEST_F(force_emitter_drawing, the_editor_only_mesh_is_drawn_only_when_the_definition_names_one)
{
    auto definition = load("rotor_bladed");
    ASSERT_TRUE(definition->mesh_editor_only_name.empty());
    auto emitter = made(*definition);
    emitter->voxel_position = {4, 0, 0};
    // Nine integers stored by column: the first column (0, 0, -1) sends the block's x axis to -z.
    // A turn that isn't symmetric also exposes a mix-up of rows and columns.
    const int32_t quarter_turn[9] = {0, 0, -1, 0, 1, 0, 1, 0, 0};
    std::copy(quarter_turn, quarter_turn + 9, emitter->rotation);
    const mm_mat4_f64 body_world = translation(1.0, 2.0, 3.0);
    c_mesh_render_list list;
    emitter->draw_editor_only_mesh(list, body_world);
    EXPECT_EQ(list.meshes.size(), 0u);

    // Borrows the name of the first mesh, so no extra asset is needed, and loads it into set 5.
    // The definition is shared, so the emitter made earlier sees the change too.
    definition->mesh_editor_only_name = definition->mesh_0_name;
    definition->mesh_sets[5].load(file_system, resources, definition->mesh_editor_only_name);
    c_scene_vehicle_component_rudder rudder;
    rudder.set_definition(definition.get());
    rudder.voxel_position = emitter->voxel_position;
    std::copy(quarter_turn, quarter_turn + 9, rudder.rotation);
    c_scene_vehicle_component_transmission_line shaft;
    c_scene_vehicle_component_seat seat;
    c_scene_vehicle_component_jet_engine jet;
    // The casts give the list one element type; a braced list of three different pointer types
    // can't be deduced in a range for.
    for (c_scene_vehicle_component_dynamic_base* other :
         {static_cast<c_scene_vehicle_component_dynamic_base*>(&shaft),
          static_cast<c_scene_vehicle_component_dynamic_base*>(&seat),
          static_cast<c_scene_vehicle_component_dynamic_base*>(&jet)})
    {
        other->set_definition(definition.get());
        other->voxel_position = emitter->voxel_position;
        std::copy(quarter_turn, quarter_turn + 9, other->rotation);
    }
    // The body hands its own world to the blocks: each places its mesh at its cell.
    c_scene_vehicle_body body;
    body.dynamic_components.push_back(&rudder);
    c_mesh_render_list game_list;
    c_mesh_render_list editor_list;
    mm_queue<track_link_instance> links;
    body.draw(game_list, links, body_world, body_world, vehicle_component_draw_args{}, &editor_list, true);
    // The body was given the address of a local rudder, so the list is emptied before the body is
    // destroyed.
    body.dynamic_components.clear();
    ASSERT_EQ(editor_list.meshes.size(), 1u);
    for (c_scene_vehicle_component_dynamic_base* component :
         {static_cast<c_scene_vehicle_component_dynamic_base*>(emitter.get()),
          static_cast<c_scene_vehicle_component_dynamic_base*>(&rudder),
          static_cast<c_scene_vehicle_component_dynamic_base*>(&shaft),
          static_cast<c_scene_vehicle_component_dynamic_base*>(&seat),
          static_cast<c_scene_vehicle_component_dynamic_base*>(&jet)})
    {
        c_mesh_render_list drawn;
        component->draw_editor_only_mesh(drawn, body_world);
        ASSERT_EQ(drawn.meshes.size(), 1u);
        mm_mat4_f64 placement;
        for (int column = 0; column < 3; ++column)
            for (int row = 0; row < 3; ++row)
                placement.m[column * 4 + row] = quarter_turn[column * 3 + row];
        // A cell is 0.25 wide, so voxel 4 along x lies at 1.0.
        math_mat4_f64_translation(placement) = {1.0, 0.0, 0.0};
        expect_matrix(drawn.meshes.get(0).world, mul(body_world, placement));
        expect_matrix(editor_list.meshes.get(0).world, mul(body_world, placement));
    }
}

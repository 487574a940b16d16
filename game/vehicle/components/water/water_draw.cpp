/*
 * Poses the moving parts of a fluid block from state that the tick leaves behind: input_rotation,
 * fan_angle, handle_blend and pump_phase. Drawing changes none of it. Each kind builds a local
 * matrix in the block's frame, in metres at 0.25 per cell, and hands it to the part drawer, which
 * holds the current and previous world matrices. The debug pass instead builds the block's world
 * matrix itself, from the body's transform and the centre of mass, and marks the barrel line or
 * the compartment sample cell.
 */
#include "game/vehicle/components/water/c_scene_vehicle_component_water.h"

#include "engine/foundation/math/mm_mat4_f64_make.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "engine/platform/mm_platform_api.h"
#include "engine/render/mm_camera.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/meshes/mesh_set_draw.h"
#include "game/vehicle/definitions/render/c_mesh_render_list.h"
#include "game/vehicle/definitions/render/c_render_camera.h"
#include "game/vehicle/framework/display/component_part_drawer.h"
#include "game/vehicle/framework/display/vehicle_component_draw_args.h"

#include <cmath>

// The moving parts of a fluid block, and its debug markers.

namespace
{

constexpr double pi = 3.141592653589793;

mm_mat4_f64 mul(const mm_mat4_f64& a, const mm_mat4_f64& b)
{
    return math_mat4_f64_mul(a, b);
}

// The block's parts, and the handle of the valve and the pump.
struct water_part_drawer : component_part_drawer
{
    using component_part_drawer::component_part_drawer;

    // A handle of mesh set 0 as mesh instances, turned about x within the mirror frame.
    void handle(const mm_mat4_f64& turn) const
    {
        const mm_mat4_f64 mirror = math_mat4_f64_from_mat4(definition.mirror_matrix);
        // Wrapping the turn in the mirror on both sides reverses its sense where the mirror
        // demands it: with y flipped, a turn of +30 degrees about x becomes -30. A mirror that
        // only flips axes is its own inverse, so at zero turn the product is the identity.
        const mm_mat4_f64 local = mul(mul(mirror, turn), mirror);
        const c_mesh_set& set = definition.get_primary().mesh_sets[2];
        // Both world matrices get the same local one, so the previous pose carries the block's
        // motion but not the handle's own turn.
        render_list_add_mesh_instances(set, list, mul(world, local), mul(previous_world, local),
                                       definition.mirror_parity != 0 ? 0 : 1, set.opaque_ranges, colors[0], colors[1],
                                       colors[2], damaged, 1.0f, 0);
    }
};

} // namespace

void c_scene_vehicle_component_water::draw(c_mesh_render_list& list, const mm_mat4_f64& world,
                                           const mm_mat4_f64& previous_world, bool,
                                           const vehicle_component_draw_args& args)
{
    if (definition == nullptr)
        return;
    const water_part_drawer drawer(*this, *definition, list, world, previous_world, args);
    const mm_vec3_s32& pivot_voxels = definition->dynamic_body_position;
    const mm_vec3_f64 pivot{pivot_voxels.x * 0.25, pivot_voxels.y * 0.25, pivot_voxels.z * 0.25};
    const double sy = double(definition->get_mirror_signs().y);

    switch (get_kind())
    {
    case water_cannon:
    {
        // The base only yaws; the barrel takes the same yaw and adds its pitch through the shared
        // matrix, so the two stay joined.
        const mm_mat4_f64 mount = mul(math_mat4_f64_make_translation(pivot),
                                      math_mat4_f64_make_rotation_y(double(input_rotation.x)));
        drawer.mesh(0, mount);
        drawer.mesh(1, get_cannon_barrel_matrix());
        break;
    }
    case water_radiator:
    {
        if (!args.draw_moving_parts)
            break;
        const mm_mat4_f64 spin = math_mat4_f64_make_rotation_y(double(fan_angle));
        // A definition without a second mesh name has one fan at the pivot. Otherwise two fans sit
        // one cell (0.25 m) either side of it along z and share one angle.
        if (definition->get_primary().mesh_1_name.length == 0)
            drawer.mesh(0, mul(math_mat4_f64_make_translation(pivot), spin));
        else
        {
            drawer.mesh(1, mul(math_mat4_f64_make_translation(pivot.x, pivot.y, pivot.z + 0.25), spin));
            drawer.mesh(0, mul(math_mat4_f64_make_translation(pivot.x, pivot.y, pivot.z - 0.25), spin));
        }
        break;
    }
    case water_jet:
    {
        // The hinge lies half a cell, 0.125 m, from the pivot, on the side given by the y mirror
        // sign.
        const mm_mat4_f64 at = math_mat4_f64_make_translation(pivot.x, pivot.y + 0.5 * sy * 0.25, pivot.z);
        drawer.mesh(0, mul(at, math_mat4_f64_make_rotation_x(-double(input_rotation.y))));
        // One mesh serves both deflectors: the half turn about y faces it the other way, so the
        // same pitch sign swings it to the opposite side. This one follows outlet 2
        // (input_rotation.x), the first follows outlet 3 (input_rotation.y).
        drawer.mesh(0, mul(mul(at, math_mat4_f64_make_rotation_y(pi)),
                           math_mat4_f64_make_rotation_x(-double(input_rotation.x))));
        break;
    }
    case water_valve_manual:
        // The blend runs from 0 to 1 over a quarter turn, so 0.5 shows the handle at 45 degrees.
        drawer.handle(math_mat4_f64_make_rotation_x(double(handle_blend.get()) * pi / 2.0));
        break;
    case water_pump_manual:
    {
        // The handle swings about its hinge; a preview shows it at rest.
        const double theta = args.show_lit ? 0.0 : -0.2 * (std::sin(2.0 * pi * double(pump_phase)) + 1.0);
        // Moving the pivot to the origin, turning and moving back makes the handle swing about its
        // hinge. The angle runs from 0 to -0.4 radians: phase 0.25 gives -0.4, 0.5 gives -0.2 and
        // 0.75 gives 0.
        drawer.handle(mul(mul(math_mat4_f64_make_translation(pivot), math_mat4_f64_make_rotation_x(theta)),
                          math_mat4_f64_make_translation(-pivot.x, -pivot.y, -pivot.z)));
        break;
    }
    default:
        break;
    }
}

void c_scene_vehicle_component_water::draw_debug(mm_platform_api& platform, const c_render_camera& camera,
                                                 const mm_mat4&, mm_physics_scene_object* body_physics_object,
                                                 const mm_vec3& center_of_mass)
{
    if (definition == nullptr)
        return;
    const int32_t kind = get_kind();
    // Other kinds have neither a barrel nor a sample cell to mark.
    if (kind != water_cannon && !kind_uses_compartment(kind))
        return;
    mm_camera view;
    camera.copy_to_camera(view);
    const mm_mat4_f64 body_world =
        body_physics_object != nullptr ? body_physics_object->get_transform() : math_mat4_f64_make_identity();
    mm_mat4_f64 block;
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row)
            block.m[column * 4 + row] = double(rotation[column * 3 + row]);
    // The position is made relative to the centre of mass before the body's transform is applied.
    math_mat4_f64_translation(block) = {voxel_position.x * 0.25 - double(center_of_mass.x),
                                        voxel_position.y * 0.25 - double(center_of_mass.y),
                                        voxel_position.z * 0.25 - double(center_of_mass.z)};
    const mm_mat4_f64 placed = mul(body_world, block);
    if (kind == water_cannon)
    {
        const double sz = double(definition->get_mirror_signs().z);
        const mm_mat4_f64 barrel = mul(placed, get_cannon_barrel_matrix());
        mm_color8 cyan;
        math_color8_make(cyan, 0, 255, 255, 255);
        // The line starts 0.2 m along the barrel, where the two-axis cannon's spray starts, and
        // ends at 1 m.
        platform.draw_line(view, math_mat4_f64_transform_point(barrel, {0.0, 0.0, 0.2 * sz}),
                           math_mat4_f64_transform_point(barrel, {0.0, 0.0, sz}), cyan);
        return;
    }
    // The sample cell that chooses the block's compartment, turned and mirrored with it.
    const mm_vec3_s32 signs = definition->get_mirror_signs();
    const mm_vec3_s32& sample = definition->compartment_sample_pos;
    // Signs are applied in cells, before the block's rotation: a sample x of 2 with sign -1
    // becomes -0.5 m.
    const mm_vec3_f64 local{double(sample.x * signs.x) * 0.25, double(sample.y * signs.y) * 0.25,
                            double(sample.z * signs.z) * 0.25};
    mm_mat4_f64 box = placed;
    // Only the translation is replaced, so the box keeps the block's orientation.
    math_mat4_f64_translation(box) = math_mat4_f64_transform_point(placed, local);
    mm_color8 red;
    math_color8_make(red, 255, 0, 0, 255);
    platform.draw_box_solid(view, box, {-0.05, -0.05, -0.05}, {0.05, 0.05, 0.05}, red);
}

/*
 * Builds the draw calls for a suspension wheel in the world and in the editor, and the lines of
 * its debug overlay. Both draw and draw_editor place the tyre themselves and hand the suspension
 * drop to linkage_pieces, which places four meshes in unmirrored component space; the caller
 * multiplies in the mirror and the world. The tyre comes before the linkage, which a rigid mount
 * leaves out. The overlay shows points and compressions kept in the wheel's members and rebuilds
 * the wheel's frame from the body's physics transform. Nothing here changes the wheel's state.
 */
#include "game/vehicle/components/wheel_advanced/c_scene_vehicle_component_wheel_advanced.h"

#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/math/mm_mat4_f64_make.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "engine/platform/mm_platform_api.h"
#include "engine/render/mm_camera.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/meshes/component_kind_meshes.h"
#include "game/vehicle/definitions/meshes/mesh_set_draw.h"
#include "game/vehicle/definitions/render/c_render_camera.h"
#include "game/vehicle/framework/display/draw_editor_only_mesh.h"
#include "game/vehicle/framework/display/vehicle_component_draw_args.h"

#include <cmath>
#include <numbers>

// The tyre turned by steering and spin and lowered by the suspension, and the linkage that
// follows the drop: the wishbone stretches so that its far end stays on the wheel.

namespace
{

// Indices of the linkage meshes as the definition loads them.
constexpr uint32_t mesh_wishbone = 0;
constexpr uint32_t mesh_plate = 1;
constexpr uint32_t mesh_sus_base = 2;
constexpr uint32_t mesh_sus_spring = 3;

mm_mat4_f64 mul(const mm_mat4_f64& a, const mm_mat4_f64& b) { return math_mat4_f64_mul(a, b); }

// Overwrites the translation instead of adding to it and keeps the rest of the matrix. The matrix
// comes by value, so the caller's own stays as it was.
mm_mat4_f64 at(mm_mat4_f64 m, double x, double y, double z)
{
    m.m[12] = x;
    m.m[13] = y;
    m.m[14] = z;
    return m;
}

// The scaling by the definition's mirror signs.
mm_mat4_f64 mirror_of(const component_definition& d)
{
    const mm_vec3_s32 s = d.get_mirror_signs();
    mm_mat4_f64 m;
    math_mat4_f64_set_scale(m, s.x, s.y, s.z);
    return m;
}

// A linkage mesh and its placement before mirroring. The mesh number indexes suspension_meshes and
// is not the place in the array: the plate is out[0] but mesh 1.
struct linkage_piece
{
    uint32_t mesh;
    mm_mat4_f64 local;
};

// Plate, wishbone, suspension base and spring for a drop d, in drawing order.
void linkage_pieces(const component_definition& d, double drop, linkage_piece out[4])
{
    const double m = d.wheel_wishbone_margin;
    const double h = d.wheel_suspension_height;
    const double so = d.wheel_suspension_offset;
    const double wo = d.wheel_wishbone_offset;
    const double lw = double(d.wheel_wishbone_length) - 2.0 * m;
    // A wishbone of no length has nothing to stretch.
    const double alpha = lw != 0.0 ? std::atan(drop / lw) : 0.0;
    // The stretched wishbone is the hypotenuse over lw and drop: with lw 0.4 and drop 0.3, kappa
    // is 0.5 / 0.4 = 1.25 and alpha is atan(0.75), about 36.9 degrees. The fabs keeps the scale
    // positive, so a negative lw does not mirror the mesh.
    const double kappa = lw != 0.0 ? std::sqrt(lw * lw + drop * drop) / std::fabs(lw) : 1.0;
    const double run = lw - so;
    // Equals the height from the base's origin to the spring's origin as placed below: (drop + wo
    // - m + 0.125) - (wo + m + 0.125 - h).
    const double rise = h - 2.0 * m + drop;
    // Run 0.3 and rise 0.3 tilt by 45 degrees. With no run the tilt is a quarter turn towards the
    // sign of rise, and with neither it is 0, because 0 / 0 would put NaN into both matrices.
    const double beta = run != 0.0 ? std::atan(rise / run) : (rise == 0.0 ? 0.0 : std::copysign(std::numbers::pi / 2, rise));
    mm_mat4_f64 stretch;
    math_mat4_f64_set_scale(stretch, 1.0, kappa, 1.0);
    out[0] = {mesh_plate, math_mat4_f64_make_translation(0.0, 0.0, drop)};
    // The stretch stands on the right, so it acts along the mesh's own y axis before the tilt;
    // applied after the tilt it would shear the mesh.
    out[1] = {mesh_wishbone,
              mul(at(math_mat4_f64_make_rotation_x(alpha), 0.0, m - 0.125, wo - m + 0.125), stretch)};
    // The base keeps its place whatever the drop and only tilts, while the spring's origin moves
    // with the drop. Both use the same beta, so they stay parallel.
    out[2] = {mesh_sus_base, at(math_mat4_f64_make_rotation_x(beta), 0.0, so - 0.125, wo + m + 0.125 - h)};
    out[3] = {mesh_sus_spring, at(math_mat4_f64_make_rotation_x(beta), 0.0, double(d.wheel_wishbone_length) - 0.125 - m,
                                  drop + wo - m + 0.125)};
}

} // namespace

// Draws the tyre steered, spun and lowered, then the linkage. The current and the previous frame
// share one turn and one drop, so the difference between them holds the motion of the world matrix
// but not the spin.
void c_scene_vehicle_component_wheel_advanced::draw(c_mesh_render_list& list, const mm_mat4_f64& world,
                                                    const mm_mat4_f64& previous_world, bool,
                                                    const vehicle_component_draw_args& args)
{
    if (definition == nullptr)
        return;
    const component_definition& primary = definition->get_primary();
    if (primary.kind_meshes == nullptr)
        return;
    const component_kind_meshes& meshes = *primary.kind_meshes;
    const mm_vec3_s32 signs = definition->get_mirror_signs();
    const double drop = suspension_drop;
    const mm_vec3& cpp = definition->constraint_pos_parent;
    // A definition radius of 0.5 with a tyre radius of 0.6 scales the mesh by 1.2. A zero radius
    // falls back to 1 instead of dividing by zero.
    const double scale = definition->wheel_radius != 0.0f ? get_tire_radius() / definition->wheel_radius : 1.0;
    mm_mat4_f64 s;
    math_mat4_f64_set_scale_uniform(s, scale);
    // Read from the right: the spin comes first, then the steering, then the flip, so the axle the
    // wheel spins about turns with the steering.
    const mm_mat4_f64 turn = mul(mul(get_flip(), math_mat4_f64_make_rotation_z(steering_rotation)),
                                 math_mat4_f64_make_rotation_y(-double(signs.y) * prev_rotation));
    const mm_vec3_f64 centre{cpp.x, cpp.y, cpp.z + double(signs.z) * drop};
    auto wheel_frame = [&](const mm_mat4_f64& m) {
        mm_mat4_f64 w = mul(m, turn);
        const mm_vec3_f64 p = math_mat4_f64_transform_point(m, centre);
        // The scale goes on the right so that the tyre grows about its own centre; on the left it
        // would shift the centre too. The centre is transformed by m alone, since the turn must
        // not swing it round the component's origin.
        return mul(at(w, p.x, p.y, p.z), s);
    };
    const uint32_t c1 = math_color8_to_u32(args.override_colors ? args.override_color : color_base);
    const uint32_t c2 = math_color8_to_u32(args.override_colors ? args.override_color : color_base_2);
    const uint32_t c3 = math_color8_to_u32(args.override_colors ? args.override_color : color_base_3);
    render_list_add_mesh_handle(list, wheel_frame(world), wheel_frame(previous_world),
                                meshes.wheel_meshes[get_tread_mesh_index()], c1, c2, c3, 0, 0, 0);

    // The tyre is already in the list, so suppressed parts and rigid mounts lose only the linkage.
    if (args.suppress_parts || is_rigid_mount())
        return;
    const mm_mat4_f64 mirror = mirror_of(*definition);
    linkage_piece pieces[4];
    linkage_pieces(*definition, drop, pieces);
    // The mirror stands left of the local matrix, so it reflects the piece's offset and tilt along
    // with its shape. The last argument tells only whether there is damage, not how much.
    for (const linkage_piece& piece : pieces)
        render_list_add_mesh_handle(list, mul(world, mul(mirror, piece.local)),
                                    mul(previous_world, mul(mirror, piece.local)), meshes.suspension_meshes[piece.mesh],
                                    c1, c2, c3, definition->mirror_parity, 0, damage > 0 ? 1 : 0);
}

// Draws the body meshes, then the tyre without steering or spin, then the linkage. Each matrix is
// passed as both current and previous, so the pieces carry no motion. The kind_meshes check comes
// after the body meshes, which are therefore drawn even when it fails.
void c_scene_vehicle_component_wheel_advanced::draw_editor(const block_shape_meshes&, c_mesh_render_list& list,
                                                           const mm_mat4_f64& world, bool, uint32_t color_1,
                                                           uint32_t color_2, uint32_t color_3)
{
    if (definition == nullptr)
        return;
    const component_definition& primary = definition->get_primary();
    const uint8_t parity = definition->mirror_parity;
    const mm_mat4_f64 pd = mul(world, mirror_of(*definition));
    const c_mesh_set& body_set = primary.mesh_sets[0];
    for (const mm_queue<mesh_range>* ranges : {&body_set.opaque_ranges, &body_set.glass_ranges, &body_set.additive_ranges})
        render_list_add_mesh_instances(body_set, list, pd, pd, parity, *ranges, color_1, color_2, color_3, 1, 5.0f, 0);
    if (primary.kind_meshes == nullptr)
        return;
    const component_kind_meshes& meshes = *primary.kind_meshes;
    const double scale = definition->wheel_radius != 0.0f ? get_tire_radius() / definition->wheel_radius : 1.0;
    mm_mat4_f64 s;
    math_mat4_f64_set_scale_uniform(s, scale);
    // The primary definition's mount goes with pd, which already holds the mirror; draw instead
    // pairs the definition's own mount with the plain world matrix.
    const mm_vec3& cpp = primary.constraint_pos_parent;
    const mm_mat4_f64 tyre = mul(mul(pd, math_mat4_f64_make_translation(cpp.x, cpp.y, cpp.z)), s);
    render_list_add_mesh_handle(list, tyre, tyre, meshes.wheel_meshes[get_tread_mesh_index()], color_1, color_2,
                                color_3, parity, 1, 0);
    if (is_rigid_mount())
        return;
    linkage_piece pieces[4];
    linkage_pieces(*definition, suspension_drop, pieces);
    for (const linkage_piece& piece : pieces)
    {
        const mm_mat4_f64 placed = mul(pd, piece.local);
        render_list_add_mesh_handle(list, placed, placed, meshes.suspension_meshes[piece.mesh], color_1, color_2,
                                    color_3, parity, 1, 0);
    }
}

void c_scene_vehicle_component_wheel_advanced::draw_editor_only_mesh(c_mesh_render_list& list,
                                                                    const mm_mat4_f64& world)
{
    draw_component_editor_only_mesh(*this, list, world);
}

// The stored points are drawn as they are, with no transform, so they must already be in world
// space. Only the tyre circle at the end is built from the body's transform.
void c_scene_vehicle_component_wheel_advanced::draw_debug(mm_platform_api& platform, const c_render_camera& camera,
                                                          const mm_mat4&, mm_physics_scene_object* body_physics_object,
                                                          const mm_vec3& center_of_mass)
{
    if (definition == nullptr || body_physics_object == nullptr)
        return;
    mm_camera view;
    camera.copy_to_camera(view);
    // A thousandth of the force gives the line's length: a force of 5000 draws 5 units.
    const mm_vec3_f64 force_end{ground_point.x + tyre_force.x * 0.001, ground_point.y + tyre_force.y * 0.001,
                                ground_point.z + tyre_force.z * 0.001};
    platform.draw_line(view, ground_point, force_end, math_color8_from_u32(0xffffff00u));
    mm_color8 spring_colour;
    // The hue runs from green at compression 0 (0.333) through yellow at 0.5 (about 0.167) to red
    // at 1 (0).
    math_color8_from_hsv(spring_colour, (1.0f - spring_compression) * 0.333f, 1.0f, 1.0f);
    platform.draw_disc_solid_oriented(view, spring_start, 0.05f, spring_colour);
    platform.draw_disc_solid_oriented(view, spring_end, 0.05f, spring_colour);
    platform.draw_line(view, spring_start, spring_end, spring_colour);
    mm_color8 bump_colour;
    math_color8_from_hsv(bump_colour, (1.0f - bump_compression) * 0.333f, 1.0f, 1.0f);
    platform.draw_disc_solid_oriented(view, bump_start, 0.05f, bump_colour);
    platform.draw_disc_solid_oriented(view, bump_end, 0.05f, bump_colour);
    platform.draw_line(view, bump_start, bump_end, bump_colour);
    platform.draw_disc_solid_oriented(view, ground_anchor, 0.05f, math_color8_from_u32(0xffff00ffu));

    // The tyre frame: a circle in the wheel plane whose two diameters turn with the spin.
    const mm_vec3_s32 signs = definition->get_mirror_signs();
    mm_mat4_f64 rotation_only;
    math_mat4_f64_set_rotation(rotation_only, get_rotation_matrix());
    // The last quarter turn about x lays the circle's normal along the axle, so the ellipse, drawn
    // in its local xy plane, lies in the wheel plane.
    const mm_mat4_f64 q = mul(mul(mul(mul(rotation_only, get_flip()), math_mat4_f64_make_rotation_z(steering_rotation)),
                                  math_mat4_f64_make_rotation_y(-double(signs.y) * prev_rotation)),
                              math_mat4_f64_make_rotation_x(std::numbers::pi / 2.0));
    const mm_vec3& cpp = definition->constraint_pos_parent;
    const mm_vec3 mount = math_mat3_mul_vec3(get_rotation_matrix(), {cpp.x, cpp.y, cpp.z + float(suspension_drop)});
    // The body's transform is centred on its centre of mass, so that is taken off the voxel
    // position, at 0.25 units a voxel: voxel 8 with the centre at 1.5 gives 0.5 before the mount
    // is added.
    const mm_mat4_f64 local = at(q, voxel_position.x * 0.25 - center_of_mass.x + mount.x,
                                 voxel_position.y * 0.25 - center_of_mass.y + mount.y,
                                 voxel_position.z * 0.25 - center_of_mass.z + mount.z);
    const mm_mat4_f64 v = mul(body_physics_object->get_transform(), local);
    const float r = get_tire_radius();
    const mm_color8 frame_colour = math_color8_from_u32(0xff00ffffu);
    platform.draw_ellipse(view, v, r, r, 16, frame_colour);
    const mm_vec3_f64 o = math_mat4_f64_translation(v);
    for (int axis = 0; axis < 2; ++axis)
    {
        // The first two columns of v are unit vectors in the wheel plane; scaled by r and drawn
        // both ways from the centre, they give diameters of 2r.
        const mm_vec3_f64 d{v.m[axis * 4] * r, v.m[axis * 4 + 1] * r, v.m[axis * 4 + 2] * r};
        platform.draw_line(view, {o.x - d.x, o.y - d.y, o.z - d.z}, {o.x + d.x, o.y + d.y, o.z + d.z}, frame_colour);
    }
}

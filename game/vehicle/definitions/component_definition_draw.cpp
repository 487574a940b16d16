/*
 * Turns a component definition into render list records, and into baked geometry for a body mesh.
 * The full draw submits the main mesh set, then up to three part sets placed by a switch on the
 * component type, and last the surfaces. Mesh sets and surfaces are taken from the primary
 * definition, while the mirror comes from the definition being drawn, so mirrored variants share
 * one set of meshes. The smaller draw methods submit a single set at matrices the caller supplies,
 * for parts that move on their own.
 */
#include "engine/foundation/geometry/mm_geometry_box.h"
#include "engine/foundation/math/mm_mat4_f64_make.h"
#include "game/vehicle/body/render/body_mesh_geometry.h"
#include "game/vehicle/definitions/render/c_mesh_render_list.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/e_vehicle_component_type.h"
#include "game/vehicle/definitions/meshes/mesh_set_draw.h"

#include <cmath>

namespace
{

constexpr double half_pi = 1.5707963267948966;
constexpr float intensity_mesh = 5.0f;

// The set a body bakes: the main set, or set 1 of a block with `use_alternative`, of variant 0.
const c_mesh_set& mesh_data_set(const component_definition& d, uint8_t use_alternative)
{
    // Both the vertex count and the appended geometry choose their set here, so the two agree on
    // which mesh is meant. Unlike draw, this does not look at whether set 1 was loaded.
    return d.get_primary().mesh_sets[use_alternative && d.type == vehicle_component_type_block ? 1 : 0];
}

// The standard axis-angle matrix, the axis taken as it is.
mm_mat4_f64 rotation_axis_angle(const mm_vec3& axis, double angle)
{
    // The axis is not normalised, so it should have length 1 for a pure rotation; a zero axis
    // scales everything by cos(angle). As a check, axis (0, 1, 0) and a quarter turn give m[2] =
    // -1 and m[8] = 1: x goes to -z and z goes to x.
    const double c = std::cos(angle), s = std::sin(angle), t = 1.0 - c;
    const double x = axis.x, y = axis.y, z = axis.z;
    mm_mat4_f64 m;
    m.m[0] = t * x * x + c;
    m.m[1] = t * x * y + s * z;
    m.m[2] = t * x * z - s * y;
    m.m[4] = t * x * y - s * z;
    m.m[5] = t * y * y + c;
    m.m[6] = t * y * z + s * x;
    m.m[8] = t * x * z + s * y;
    m.m[9] = t * y * z - s * x;
    m.m[10] = t * z * z + c;
    return m;
}

bool is_finite(const mm_mat4_f64& m)
{
    for (double v : m.m)
        if (!std::isfinite(v))
            return false;
    return true;
}

struct paint
{
    uint32_t color_1, color_2, color_3;
};

// The three range lists of the set at one matrix, as the definition's main and part meshes
// are drawn.
void submit(const c_mesh_set& set, c_mesh_render_list& list, const mm_mat4_f64& at, uint8_t cull,
            const paint& colors, uint8_t flag_b)
{
    // The same matrix is passed as current and previous world, so a mesh submitted this way
    // carries no movement between frames.
    set.submit_all(list, at, at, cull, colors.color_1, colors.color_2, colors.color_3, flag_b, 0);
}

// The advanced wheel's wheel and suspension parts from the shared meshes. Wheel values come
// from files: a wishbone length of twice the margin, and a level wishbone, give the limits
// the formulas approach, and a part whose matrix is still not finite is not drawn.
void draw_advanced_wheel(const component_definition& d, const component_definition& primary,
                         c_mesh_render_list& list, const mm_mat4_f64& w, const paint& colors)
{
    // Without the shared meshes neither the wheel nor the suspension is drawn here; the main set
    // has been submitted by draw before this point.
    if (primary.kind_meshes == nullptr)
        return;
    const component_kind_meshes& meshes = *primary.kind_meshes;
    const uint8_t cull = d.mirror_parity;
    // Every part goes through this check, so one bad value from a file drops the parts it reaches
    // and leaves the others visible.
    auto add = [&](const mm_shared_data<c_resource_mesh>& mesh, const mm_mat4_f64& at) {
        if (is_finite(at))
            render_list_add_mesh_handle(list, at, at, mesh, colors.color_1, colors.color_2, colors.color_3, cull, 1,
                                        0);
    };

    // The wheel keeps the rotation of the component and is moved to its pivot. The pivot is turned
    // by w without its translation, because the result is added to a matrix that already holds
    // that translation.
    mm_mat4_f64 wheel = w;
    const mm_vec3& pivot = primary.constraint_pos_parent;
    const mm_vec3_f64 moved = math_mat4_f64_rotate_vec3(w, {pivot.x, pivot.y, pivot.z});
    wheel.m[12] += moved.x;
    wheel.m[13] += moved.y;
    wheel.m[14] += moved.z;
    add(meshes.wheel_meshes[0], wheel);

    // The wheel has been added by now, so a component without suspension still shows it.
    if (d.flags & component_definition::flag_no_suspension)
        return;

    const double length = d.wheel_wishbone_length;
    const double height = d.wheel_suspension_height;
    const double margin = d.wheel_wishbone_margin;
    const double offset = d.wheel_suspension_offset;
    const double wishbone_offset = d.wheel_wishbone_offset;
    // The margin is taken off at both ends. With length 1, margin 0.1, height 0.6 and offset 0.2,
    // k is 0.8, rise is 0.4 and run is 0.6, so beta is atan(0.667), about 0.588 radians.
    const double k = length - 2.0 * margin;
    const double rise = height - 2.0 * margin;
    const double run = k - offset;
    // atan(rise / run), with 0 where both are 0; run 0 alone gives the quarter turn.
    double beta = 0.0;
    // atan of the quotient keeps beta within a quarter turn either way, also for a negative run:
    // rise 0.4 and run -0.4 give -0.785, where atan2 would give 2.356.
    if (run != 0.0)
        beta = std::atan(rise / run);
    else if (rise != 0.0)
        beta = rise > 0.0 ? half_pi : -half_pi;

    add(meshes.suspension_meshes[1], w);

    // The angle is zero for any k other than 0, so the wishbone lies level. The test for 0 avoids
    // 0 / 0, whose NaN would make the finite check drop the part.
    mm_mat4_f64 wishbone = math_mat4_f64_make_rotation_x(k == 0.0 ? 0.0 : std::atan(0.0 / k));
    wishbone.m[13] = margin - 0.125;
    wishbone.m[14] = wishbone_offset - margin + 0.125;
    mm_mat4_f64 scale;
    // This is the sign of k: a k of -0.3 gives -1 and flips the wishbone along y, while 0 counts
    // as positive. The flip is applied to the mesh before the wishbone's own placement.
    scale.m[5] = k == 0.0 ? 1.0 : std::fabs(k) / k;
    add(meshes.suspension_meshes[0], math_mat4_f64_mul(w, math_mat4_f64_mul(wishbone, scale)));

    // The lower and upper spring parts share beta, so they stay parallel. Their z positions differ
    // by height - 2 * margin, which is the rise that beta was computed from.
    mm_mat4_f64 base = math_mat4_f64_make_rotation_x(beta);
    base.m[13] = offset - 0.125;
    base.m[14] = wishbone_offset + margin + 0.125 - height;
    add(meshes.suspension_meshes[2], math_mat4_f64_mul(w, base));

    mm_mat4_f64 spring = math_mat4_f64_make_rotation_x(beta);
    spring.m[13] = length - 0.125 - margin;
    spring.m[14] = wishbone_offset - margin + 0.125;
    add(meshes.suspension_meshes[3], math_mat4_f64_mul(w, spring));
}

} // namespace

// The type and most placement values are read from this definition, the meshes from the primary
// one. Each case of the switch only adjusts the part matrices and draw switches or submits extra
// meshes; the loop after it does the shared submission.
void component_definition::draw(const block_shape_meshes& shape_meshes, c_mesh_render_list& list,
                                const mm_mat4_f64& world, uint8_t use_alternative, uint32_t color_1,
                                uint32_t color_2, uint32_t color_3, uint8_t surface_row) const
{
    const component_definition& primary = get_primary();
    // The right-hand matrix acts first: the mesh is mirrored in its own space and then placed in
    // the world.
    const mm_mat4_f64 w = math_mat4_f64_mul(world, math_mat4_f64_from_mat4(mirror_matrix));
    const mm_vec3_s32 signs = get_mirror_signs();
    // The mirror is already in w, so multiplying an offset by its sign cancels it. With sx = -1
    // and an offset of 0.5 the part gets -0.5, which w turns back into 0.5; such offsets are
    // therefore taken as final, already mirrored positions. Offsets used without a sign are
    // flipped by w instead.
    const double sx = signs.x, sy = signs.y, sz = signs.z;
    const paint colors{color_1, color_2, color_3};
    const uint8_t cull = mirror_parity;

    // Set 1 is drawn only when a file was loaded into it.
    const bool alternative_main = use_alternative && primary.mesh_sets[1].loaded;
    submit(alternative_main ? primary.mesh_sets[1] : primary.mesh_sets[0], list, w, cull, colors, 0);

    // Entry k belongs to mesh set k + 2. The defaults are identity and drawn, so a type without a
    // case shows sets 2 to 4 at the component origin.
    mm_mat4_f64 part[3];
    bool draw_part[3] = {true, true, true};
    const mm_vec3 body = {float(dynamic_body_position.x) * 0.25f, float(dynamic_body_position.y) * 0.25f,
                          float(dynamic_body_position.z) * 0.25f};
    const mm_mat4_f64 body_signed = math_mat4_f64_make_translation(sx * body.x, sy * body.y, sz * body.z);

    switch (type)
    {
    case vehicle_component_type_seat:
        // Poses other than 4 hide all three part sets and leave the main set and the surfaces.
        if (seat_pose == 4)
            part[0] = math_mat4_f64_make_translation(0.0, 0.375 * sy, 0.0);
        else
            draw_part[0] = draw_part[1] = draw_part[2] = false;
        break;
    case vehicle_component_type_force_emitter:
        // Four blades a quarter turn apart: three here, the fourth as part 1.
        for (int i = 0; i < 4; ++i)
        {
            // The matrix is rewritten on each pass and must hold the last angle, 270 degrees, when
            // the loop ends, because the shared loop below submits that blade. Submitting i = 3
            // here as well would draw it twice.
            part[1] = math_mat4_f64_make_rotation_y(i * half_pi);
            part[1].m[13] = primary.force_emitter_blade_height;
            if (i < 3)
                submit(primary.mesh_sets[3], list, math_mat4_f64_mul(w, part[1]), cull, colors, 1);
        }
        part[0] = math_mat4_f64_make_translation(body.x, body.y, body.z);
        break;
    case vehicle_component_type_wheel:
        part[0] = math_mat4_f64_make_translation(sx * constraint_pos_parent.x, sy * constraint_pos_parent.y,
                              sz * constraint_pos_parent.z);
        break;
    case vehicle_component_type_button:
        // Type 4 has a fixed offset that w mirrors; the other types follow the body position.
        part[0] = button_type == 4 ? math_mat4_f64_make_translation(0.125, -0.085, 0.0) : body_signed;
        break;
    case vehicle_component_type_engine:
    case vehicle_component_type_transmission:
    case vehicle_component_type_multibody:
    case vehicle_component_type_light:
    case vehicle_component_type_basic_dynamic:
    case vehicle_component_type_multibody_torque_joint:
    case vehicle_component_type_rudder:
    case vehicle_component_type_winch:
    case vehicle_component_type_electric:
    case vehicle_component_type_jet_engine:
    case vehicle_component_type_ski:
        part[0] = body_signed;
        break;
    case vehicle_component_type_dynamic_light:
        // The part is shown halfway between its limits: -0.4 and 1.0 give 0.3 radians. The
        // rotation acts first and the translation second, so it turns about its own origin and not
        // about that of the component.
        part[0] = math_mat4_f64_mul(math_mat4_f64_make_translation(body.x, body.y, body.z),
                      rotation_axis_angle(dynamic_rotation_axes,
                                          dynamic_min_rotation + (dynamic_max_rotation - dynamic_min_rotation) * 0.5f));
        break;
    case vehicle_component_type_door:
        // The limit counts cells, so a limit of 2 moves the door by -0.5 along z.
        part[0] = math_mat4_f64_make_translation(0.0, 0.0, -0.25 * door_lower_limit);
        break;
    case vehicle_component_type_logic_gate:
        if (logic_gate_type == 41)
            part[1] = math_mat4_f64_make_translation(0.0, 0.312, 0.0);
        else if (logic_gate_type == 58)
            part[0] = math_mat4_f64_make_translation(0.0, 0.25, 0.0);
        else if (logic_gate_type == 23)
            part[0] = math_mat4_f64_make_translation(primary.constraint_pos_parent.x, primary.constraint_pos_parent.y,
                                  primary.constraint_pos_parent.z);
        break;
    case vehicle_component_type_indicator:
        part[0] = body_signed;
        if (indicator_type == 10)
        {
            // This part has a fixed colour in place of the caller's paint, so it is submitted here
            // and switched off below to avoid a second copy.
            submit(primary.mesh_sets[2], list, math_mat4_f64_mul(w, part[0]), cull,
                   {0xFF2020FFu, 0xFF2020FFu, 0xFF2020FFu}, 1);
            draw_part[0] = false;
        }
        break;
    case vehicle_component_type_fire:
        part[0] = math_mat4_f64_make_translation(body.x, body.y, body.z);
        // The second part sits 0.5, or two cells, above the first.
        part[1] = math_mat4_f64_make_translation(body.x, body.y + 0.5, body.z);
        break;
    case vehicle_component_type_parachute:
        draw_part[1] = false;
        break;
    case vehicle_component_type_train: {
        draw_part[0] = draw_part[1] = false;
        static const double one[] = {0.0};
        // The offsets are symmetric about the centre. The same number picks the table and bounds
        // the loop, so they must stay matched; a value outside 1 to 3 leaves the pointer null and
        // draws none.
        static const double two[] = {1.05, -1.05};
        static const double three[] = {2.122, 0.0, -2.122};
        const double* xs = door_side_dist == 1 ? one : door_side_dist == 2 ? two : door_side_dist == 3 ? three : nullptr;
        for (uint32_t i = 0; xs != nullptr && i < door_side_dist; ++i)
        {
            mm_mat4_f64 at = w;
            // The offset goes through w as a point, so it follows the mirror and rotation of the
            // component while the mesh keeps the orientation of w.
            math_mat4_f64_translation(at) = math_mat4_f64_transform_point(w, {xs[i], wheel_suspension_height, 0.0});
            submit(primary.mesh_sets[2], list, at, cull, colors, 1);
        }
        break;
    }
    case vehicle_component_type_heater:
        // Like the indicator above, a fixed colour replaces the paint, so the shared loop must
        // skip this set.
        submit(primary.mesh_sets[2], list, w, cull, {0xFF2D81FFu, 0xFF2D81FFu, 0xFF2D81FFu}, 1);
        draw_part[0] = false;
        break;
    case vehicle_component_type_wheel_advanced:
        // The switches stay on, so sets 2 to 4 are still submitted afterwards at the component
        // origin.
        draw_advanced_wheel(*this, primary, list, w, colors);
        break;
    case vehicle_component_type_camera:
        part[1] = math_mat4_f64_make_translation(sx * constraint_pos_child.x, sy * constraint_pos_child.y,
                                                 sz * constraint_pos_child.z);
        break;
    case vehicle_component_type_weapon:
        part[0] = body_signed;
        draw_part[1] = false;
        draw_part[0] = weapon_type != 3;
        break;
    case vehicle_component_type_radio_rx:
        // The part is raised by half its length above the pivot: a length of 2 adds 1.0 to y.
        part[0] = math_mat4_f64_make_translation(primary.constraint_pos_parent.x,
                                                 primary.constraint_pos_parent.y + 0.5 * rx_length,
                                                 primary.constraint_pos_parent.z);
        break;
    case vehicle_component_type_solid_rocket: {
        const c_mesh_set& set = primary.mesh_sets[2];
        // These are 90, 270, 180 and 360 degrees, the last being the unturned copy. Only the
        // opaque ranges of the set are submitted, unlike the other parts, which submit the whole
        // set.
        for (double angle : {half_pi, 3.0 * half_pi, 2.0 * half_pi, 4.0 * half_pi})
        {
            const mm_mat4_f64 at = math_mat4_f64_mul(w, math_mat4_f64_make_rotation_y(angle));
            render_list_add_mesh_instances(set, list, at, at, cull, set.opaque_ranges, color_1, color_2, color_3, 0,
                                           1.0f, 0);
        }
        draw_part[0] = draw_part[1] = false;
        break;
    }
    case vehicle_component_type_steam: {
        const int32_t t = primary.steam_component_type;
        if (t == 3)
        {
            part[1] = math_mat4_f64_make_translation(0.0, 0.075, 0.0);
            part[2] = math_mat4_f64_make_translation(0.0, 0.515, 0.0);
        }
        // Type 10 drops sets 2 and 3 but still draws set 4.
        draw_part[0] = draw_part[1] = t != 10;
        break;
    }
    case vehicle_component_type_oil_rig:
        draw_part[0] = oil_component_type != 5;
        break;
    default:
        break;
    }

    // The part matrix acts first, in the unmirrored space of the mesh, and w then mirrors and
    // places it. The last argument is 1 for parts, where the main set passes 0.
    for (uint32_t k = 0; k < 3; ++k)
        if (draw_part[k])
            submit(primary.mesh_sets[k + 2], list, math_mat4_f64_mul(w, part[k]), cull, colors, 1);

    // The unmirrored world is passed because draw_surfaces applies the mirror itself; passing w
    // would mirror the surfaces twice and so undo it.
    draw_surfaces(shape_meshes, list, world, use_alternative, color_1, color_2, color_3, surface_row);
}

void component_definition::draw_surfaces(const block_shape_meshes& shape_meshes, c_mesh_render_list& list,
                                         const mm_mat4_f64& world, uint8_t use_alternative, uint32_t color_1,
                                         uint32_t color_2, uint32_t color_3, uint8_t surface_row) const
{
    const component_definition& primary = get_primary();
    const mm_mat4 mirror = mirror_matrix;
    // Row 1 selects the buoyancy surfaces; any other value selects the ordinary ones.
    const auto& entries = surface_row == 1 ? primary.buoyancy_surfaces : primary.surfaces;
    for (const component_surface_definition* surface : entries)
    {
        // A surface without outlined triangles falls back to its plain ones, so a mixed component
        // has no holes when the alternative is asked for.
        const bool alternative = use_alternative && !surface->triangles_outlined.indices.empty();
        const c_triangle_buffer& buffer = alternative ? surface->triangles_outlined : surface->triangles;
        // Buoyancy surfaces use variant 2 whichever buffer was chosen; ordinary ones use 1 when
        // outlined and 0 otherwise.
        const uint32_t variant = surface_row == 1 ? 2 : alternative ? 1 : 0;
        const uint32_t kind = buffer.shape;
        // Shape 0 has nothing to draw, and a shape at or above the count has no entry in the mesh
        // table, so both must be skipped before the lookup.
        if (kind == 0 || kind >= surface_shape_count)
            continue;
        // Read from the right: the surface is placed in the component, mirrored, then moved to the
        // world. The local product is in floats and is widened before it meets the double world
        // matrix.
        render_list_add_shape_mesh(
            list, shape_meshes[block_shape_mesh_index(variant, kind)],
            math_mat4_f64_mul(world, math_mat4_f64_from_mat4(math_mat4_mul(mirror, buffer.transform))), color_1,
            color_2, color_3, mirror_parity);
    }
}

// Submits set 2, the one draw treats as part 0, at the caller's matrices. No per-type placement is
// added here, so the caller's world must already include the pose of the part.
void component_definition::draw_mesh_0(c_mesh_render_list& list, const mm_mat4_f64& world,
                                       const mm_mat4_f64& previous_world, uint32_t color_1, uint32_t color_2,
                                       uint32_t color_3, uint8_t flag_b, uint8_t extra_pass) const
{
    const mm_mat4_f64 mirror = math_mat4_f64_from_mat4(mirror_matrix);
    // The mirror goes into both matrices; leaving it out of the previous one would make a still
    // part look as if it had flipped since the last frame.
    get_primary().mesh_sets[2].submit_all(list, math_mat4_f64_mul(world, mirror),
                                          math_mat4_f64_mul(previous_world, mirror), mirror_parity, color_1, color_2,
                                          color_3, flag_b, extra_pass);
}

// The same for set 3, which is part 1 in draw.
void component_definition::draw_mesh_1(c_mesh_render_list& list, const mm_mat4_f64& world,
                                       const mm_mat4_f64& previous_world, uint32_t color_1, uint32_t color_2,
                                       uint32_t color_3, uint8_t flag_b, uint8_t extra_pass) const
{
    const mm_mat4_f64 mirror = math_mat4_f64_from_mat4(mirror_matrix);
    get_primary().mesh_sets[3].submit_all(list, math_mat4_f64_mul(world, mirror),
                                          math_mat4_f64_mul(previous_world, mirror), mirror_parity, color_1, color_2,
                                          color_3, flag_b, extra_pass);
}

// The same for set 4, part 2 in draw, with flag_b fixed at 0.
void component_definition::draw_mesh_2(c_mesh_render_list& list, const mm_mat4_f64& world,
                                       const mm_mat4_f64& previous_world, uint32_t color_1, uint32_t color_2,
                                       uint32_t color_3, uint8_t extra_pass) const
{
    const mm_mat4_f64 mirror = math_mat4_f64_from_mat4(mirror_matrix);
    get_primary().mesh_sets[4].submit_all(list, math_mat4_f64_mul(world, mirror),
                                          math_mat4_f64_mul(previous_world, mirror), mirror_parity, color_1, color_2,
                                          color_3, 0, extra_pass);
}

// Submits the caller's ranges in place of the lists held by the set. They must have been made for
// set 2, since they are applied to its mesh.
void component_definition::draw_mesh_0_list(c_mesh_render_list& list, const mm_mat4_f64& world,
                                            const mm_mat4_f64& previous_world, const mm_queue<mesh_range>& ranges,
                                            uint32_t color_1, uint32_t color_2, uint32_t color_3, float intensity,
                                            uint8_t extra_pass) const
{
    const mm_mat4_f64 mirror = math_mat4_f64_from_mat4(mirror_matrix);
    render_list_add_mesh_instances(get_primary().mesh_sets[2], list, math_mat4_f64_mul(world, mirror),
                                   math_mat4_f64_mul(previous_world, mirror), mirror_parity, ranges, color_1, color_2,
                                   color_3, 0, intensity, extra_pass);
}

// As above for set 3, so the ranges must belong to that set.
void component_definition::draw_mesh_1_list(c_mesh_render_list& list, const mm_mat4_f64& world,
                                            const mm_mat4_f64& previous_world, const mm_queue<mesh_range>& ranges,
                                            uint32_t color_1, uint32_t color_2, uint32_t color_3, float intensity,
                                            uint8_t extra_pass) const
{
    const mm_mat4_f64 mirror = math_mat4_f64_from_mat4(mirror_matrix);
    render_list_add_mesh_instances(get_primary().mesh_sets[3], list, math_mat4_f64_mul(world, mirror),
                                   math_mat4_f64_mul(previous_world, mirror), mirror_parity, ranges, color_1, color_2,
                                   color_3, 0, intensity, extra_pass);
}

void component_definition::draw_editor_mesh(c_mesh_render_list& list, const mm_mat4_f64& world) const
{
    const component_definition& primary = get_primary();
    mm_mat4_f64 editor = math_mat4_f64_from_mat4(mirror_matrix);
    uint8_t cull = mirror_parity;
    // Overwriting the translation keeps the mirror in the upper part: the mesh is mirrored about
    // its own origin first and then moved to the pivot.
    if (type == vehicle_component_type_wheel_advanced && wheel_type != 0)
        math_mat4_f64_translation(editor) = {primary.constraint_pos_parent.x, primary.constraint_pos_parent.y,
                                             primary.constraint_pos_parent.z};
    else if (type == vehicle_component_type_camera)
    {
        // Only a mirror in y turns the camera's editor mesh.
        editor = mm_mat4_f64{};
        // The matrix now reflects in y at most, so the cull value must follow the y bit and not
        // the parity of all axes. With mirror flags 3 (x and y) the parity is 0, yet this matrix
        // is a reflection and needs 1.
        editor.m[5] = get_mirror_signs().y;
        cull = (mirror_flags & 2u) ? 1 : 0;
    }
    const mm_mat4_f64 at = math_mat4_f64_mul(world, editor);
    // The editor mesh is submitted in plain white, with one matrix for both frames.
    primary.mesh_sets[5].submit_all(list, at, at, cull, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0, 0);
}

uint32_t component_definition::get_mesh_data_vertex_count(uint8_t use_alternative) const
{
    return mesh_data_set(*this, use_alternative).get_baked_vertex_count();
}

void component_definition::append_mesh_data_geometry(body_mesh_geometry& geometry, const mm_mat4& placement,
                                                     uint32_t color_1, uint32_t color_2, uint32_t color_3,
                                                     uint8_t use_alternative) const
{
    const c_mesh_set& set = mesh_data_set(*this, use_alternative);
    // The placement acts after the mirror, in the same order as when drawing.
    const mm_mat4 at = math_mat4_mul(placement, mirror_matrix);
    // A mirror over an odd number of axes turns triangles inside out, so their corner order has to
    // be reversed to keep them facing outwards.
    const bool reverse = mirror_parity != 0;
    set.append_all_geometry(at, reverse, color_1, color_2, color_3, geometry);
}

void render_list_add_mesh_handle(c_mesh_render_list& list, const mm_mat4_f64& world,
                                 const mm_mat4_f64& previous_world, const mm_shared_data<c_resource_mesh>& mesh,
                                 const uint32_t& color_1, const uint32_t& color_2, const uint32_t& color_3,
                                 uint8_t cull, uint8_t flag_b, uint8_t extra_pass)
{
    const c_resource_mesh* loaded = mesh.get();
    // A mesh that is absent or not yet loaded adds no records, so a caller may submit it on every
    // frame and it appears once loading is done.
    if (loaded == nullptr || !loaded->is_loaded())
        return;
    for (uint32_t i = 0; i < loaded->parts.count; ++i)
    {
        const c_resource_mesh_part& part = loaded->parts.data[i];
        // One record is added per part of the mesh, all sharing the same matrices and colours.
        mesh_draw_record& record = list.add_record();
        record.geometry = part.geometry;
        record.world = world;
        record.previous_world = previous_world;
        record.first_index = 0;
        // The field holds 16 bits. A count of 70000 becomes 0, where a plain cast would leave 4464
        // and pick an arbitrary piece of the mesh.
        record.index_count = uint16_t(part.index_count > UINT16_MAX ? 0 : part.index_count);
        record.material_class = part.level_of_detail;
        record.colors[0] = color_1;
        record.colors[1] = color_2;
        record.colors[2] = color_3;
        // The order is fixed by position: flag_b goes to slot 1 and cull to slot 2, although the
        // parameters come in the other order.
        const uint8_t flags[5] = {1, flag_b, cull, 0, 1};
        for (uint32_t f = 0; f < 5; ++f)
            record.flags[f] = flags[f];
        record.intensity = 1.0f;
        record.extra_pass = extra_pass;
        // The bounds follow the current matrix only, not the previous one.
        record.world_bounds = math_aabb_f64_transform(world, part.bounds);
    }
}

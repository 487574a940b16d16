#include "game/editors/component/c_application_state_component_editor.h"

#include "engine/foundation/math/mm_mat4.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/platform/mm_gl_state.h"
#include "engine/platform/mm_platform.h"
#include "engine/render/mm_gl.h"
#include "engine/render/c_resource_object.h"
#include "engine/render/mm_resource_program.h"
#include "game/vehicle/definitions/block_rotation.h"
#include "game/vehicle/definitions/render/c_mesh_render_list.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
constexpr double cell = 0.25;
constexpr double half_cell = 0.125;
constexpr uint32_t white_word = 0xffffffffu;
constexpr double right_angle = 1.5707963267948966;

const mm_color8 white{255, 255, 255, 255};
const mm_color8 red{255, 0, 0, 255};
const mm_color8 green{0, 255, 0, 255};
const mm_color8 blue{0, 0, 255, 255};
const mm_color8 cyan{0, 255, 255, 255};
const mm_color8 yellow{255, 255, 0, 255};
const mm_color8 physics_blue{0, 128, 255, 200};

mm_vec3_f64 centre_of(const mm_vec3_s32& voxel)
{
    return {voxel.x * cell, voxel.y * cell, voxel.z * cell};
}

mm_vec3_f64 along(const mm_vec3_f64& p, const mm_vec3_f64& d, double length)
{
    return {p.x + d.x * length, p.y + d.y * length, p.z + d.z * length};
}

mm_vec3_f64 wide(const mm_vec3_s32& v)
{
    return {double(v.x), double(v.y), double(v.z)};
}

mm_vec3_f64 wide(const mm_vec3& v)
{
    return {double(v.x), double(v.y), double(v.z)};
}

mm_vec3_f64 face_direction(int32_t face)
{
    return wide(voxel_direction_from_index(uint32_t(face) < 6 ? uint32_t(face) : 0));
}

mm_mat4_f64 translation(const mm_vec3_f64& p)
{
    mm_mat4_f64 m;
    m.m[12] = p.x;
    m.m[13] = p.y;
    m.m[14] = p.z;
    return m;
}

mm_mat4_f64 rotated_x(const mm_vec3_f64& p, double angle)
{
    mm_mat4_f64 r;
    math_mat4_f64_set_rotation_x(r, angle);
    return math_mat4_f64_mul(translation(p), r);
}

// A frame at p whose z axis is the unit direction n, x and y lying across it.
mm_mat4_f64 frame_facing(const mm_vec3_f64& p, const mm_vec3_f64& n)
{
    const mm_vec3_f64 helper = std::abs(n.y) > 0.9 ? mm_vec3_f64{1.0, 0.0, 0.0} : mm_vec3_f64{0.0, 1.0, 0.0};
    mm_vec3_f64 x{helper.y * n.z - helper.z * n.y, helper.z * n.x - helper.x * n.z, helper.x * n.y - helper.y * n.x};
    const double length = std::sqrt(x.x * x.x + x.y * x.y + x.z * x.z);
    x = {x.x / length, x.y / length, x.z / length};
    const mm_vec3_f64 y{n.y * x.z - n.z * x.y, n.z * x.x - n.x * x.z, n.x * x.y - n.y * x.x};
    mm_mat4_f64 m = translation(p);
    const mm_vec3_f64 axes[3] = {x, y, n};
    for (int a = 0; a < 3; ++a)
    {
        m.m[a * 4 + 0] = axes[a].x;
        m.m[a * 4 + 1] = axes[a].y;
        m.m[a * 4 + 2] = axes[a].z;
    }
    return m;
}

// An integer rotation (stored column by column) placed at p.
mm_mat4_f64 placed(const mm_mat3_s32& r, const mm_vec3_f64& p)
{
    mm_mat4_f64 m = translation(p);
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row)
            m.m[column * 4 + row] = double(r.m[column * 3 + row]);
    return m;
}

// A square of half-size h lying on the face of the voxel at `centre`, around the face centre.
void face_square(mm_platform& platform, const mm_camera& camera, const mm_vec3_f64& centre,
                 const mm_vec3_f64& normal, double h, const mm_color8& colour)
{
    const mm_mat4_f64 frame = frame_facing(along(centre, normal, half_cell), normal);
    platform.draw_rect_wire(camera, frame, float(-h), float(h), float(-h), float(h), colour);
}

mm_color8 voxel_colour(uint32_t flags)
{
    if ((flags & 1u) != 0)
        return {127, 127, 64, 255};
    if ((flags & 2u) != 0)
        return {64, 127, 127, 255};
    return {127, 64, 127, 255};
}

mm_color8 gender_colour(uint32_t gender)
{
    if (gender == 0)
        return {255, 64, 255, 255};
    if (gender == 1)
        return {255, 64, 64, 255};
    if (gender == 2)
        return {64, 64, 255, 255};
    return white;
}

void depth(bool on)
{
    gl_set_depth_state(on, on);
}

void box_around(mm_platform& platform, const mm_camera& camera, const mm_vec3_f64& c, double h, const mm_color8& colour)
{
    platform.draw_box_wire(camera, mm_mat4_f64{}, {c.x - h, c.y - h, c.z - h}, {c.x + h, c.y + h, c.z + h}, colour);
}

} // namespace

mm_color8 component_editor_logic_node_colour(int32_t type)
{
    static const mm_color8 colours[9] = {
        {255, 0, 77, 255},  {0, 226, 50, 255},   {255, 163, 0, 255},  {0, 200, 200, 255}, {235, 255, 22, 255},
        {128, 0, 255, 255}, {0, 255, 187, 255}, {154, 205, 50, 255}, {154, 205, 50, 255},
    };
    return type >= 0 && type < 9 ? colours[type] : white;
}

void c_application_state_component_editor::draw_selected_surface(mm_platform& platform)
{
    if (panel_kind != 2)
        return;
    const component_surface_definition* s = get_selected_surface();
    if (s == nullptr)
        return;
    // The face the surface's turn carries the canonical +y face onto.
    const mm_vec3_f64 normal{double(s->rotation_matrix.m[3]), double(s->rotation_matrix.m[4]),
                             double(s->rotation_matrix.m[5])};
    face_square(platform, camera, centre_of(s->position), normal, 0.1625, yellow);
}

void c_application_state_component_editor::draw_type_shapes(mm_platform& platform)
{
    const component_definition& d = definition;
    switch (d.type)
    {
    case 1:
    {
        mm_color8 colour = physics_blue;
        if (show_physics == 0)
            colour.a = 100;
        platform.draw_sphere(camera, rotated_x(wide(d.seat_offset), right_angle), 0.35f, 8, colour);
        break;
    }
    case 4:
    case 41:
        platform.draw_cylinder_wire(camera, rotated_x(wide(d.constraint_pos_parent), right_angle), d.wheel_radius,
                                    0.25f, 16, cyan);
        break;
    case 2:
    {
        const double h = d.force_emitter_blade_height;
        const double l = d.force_emitter_blade_physics_length;
        platform.draw_box_wire(camera, mm_mat4_f64{}, {0.25, h - 0.0625, -0.25}, {0.25 + l, h + 0.0625, 0.25},
                               {255, 255, 255, 128});
        break;
    }
    case 43:
    {
        const double w = (d.voxel_max.x - d.voxel_min.x + 1) * cell - 2.0 * d.monitor_border;
        const double depth_z = (d.voxel_max.z - d.voxel_min.z + 1) * cell - 2.0 * d.monitor_border;
        const mm_vec3_f64 at = along(wide(d.constraint_pos_parent), {0.0, 1.0, 0.0}, 0.125 - d.monitor_inset);
        // The outline first: the fill's own edges at the same depth would hide it.
        platform.draw_rect_wire(camera, rotated_x(at, right_angle), float(-w * 0.5), float(w * 0.5),
                                float(-depth_z * 0.5), float(depth_z * 0.5), {0, 255, 128, 255});
        platform.draw_box_solid(camera, mm_mat4_f64{}, {at.x - w * 0.5, at.y, at.z - depth_z * 0.5},
                                {at.x + w * 0.5, at.y, at.z + depth_z * 0.5}, {0, 255, 128, 128});
        break;
    }
    case 10:
    case 11:
    {
        if (d.light_type != 1)
            break;
        const mm_color8 colour{uint8_t(std::clamp(d.light_color.x, 0.0f, 1.0f) * 255.0f),
                               uint8_t(std::clamp(d.light_color.y, 0.0f, 1.0f) * 255.0f),
                               uint8_t(std::clamp(d.light_color.z, 0.0f, 1.0f) * 255.0f), 255};
        const mm_vec3_f64 at = centre_of(d.light_position);
        mm_mat4_f64 transform;
        if (d.type == 11)
            transform = rotated_x(at, -right_angle);
        else
        {
            // Turned from +z onto the light's forward direction.
            const mm_vec3_f64 f = wide(d.light_forward);
            const double length = std::sqrt(f.x * f.x + f.y * f.y + f.z * f.z);
            transform = translation(at);
            if (length > 0.0 && !(f.x == 0.0 && f.y == 0.0 && f.z > 0.0))
            {
                const mm_vec3_f64 n{f.x / length, f.y / length, f.z / length};
                mm_vec3_f64 axis{-n.y, n.x, 0.0};
                const double axis_length = std::sqrt(axis.x * axis.x + axis.y * axis.y);
                axis = axis_length > 1e-9 ? mm_vec3_f64{axis.x / axis_length, axis.y / axis_length, 0.0}
                                          : mm_vec3_f64{1.0, 0.0, 0.0};
                mm_mat4_f64 r;
                math_mat4_f64_set_axis_angle(r, std::acos(std::clamp(n.z, -1.0, 1.0)), axis);
                transform = math_mat4_f64_mul(transform, r);
            }
        }
        platform.draw_cone_wire(camera, transform, d.light_fov, d.light_range, colour);
        break;
    }
    case 34:
    {
        const struct
        {
            const mm_queue<jet_engine_connection>& list;
            mm_color8 colour;
        } lists[] = {{d.jet_engine_connections_next, green}, {d.jet_engine_connections_prev, red}};
        for (const auto& l : lists)
            for (const jet_engine_connection& c : l.list)
            {
                const mm_vec3_f64 at = centre_of(c.pos);
                platform.draw_line(camera, at, along(at, wide(c.normal), 0.2), l.colour);
                platform.draw_box_solid(camera, mm_mat4_f64{}, {at.x - 0.05, at.y - 0.05, at.z - 0.05},
                                        {at.x + 0.05, at.y + 0.05, at.z + 0.05}, l.colour);
            }
        break;
    }
    case 13:
    case 29:
    case 50:
    case 51:
    {
        gl_set_enabled(GL_DEPTH_TEST, false);
        const mm_vec3_f64 base = centre_of(d.door_base_pos);
        platform.draw_line(camera, base, along(base, wide(d.door_normal), cell), blue);
        platform.draw_line(camera, base, along(base, wide(d.door_side), d.door_side_dist * cell), red);
        platform.draw_line(camera, base, along(base, wide(d.door_up), d.door_up_dist * cell), cyan);
        gl_set_enabled(GL_DEPTH_TEST, true);
        break;
    }
    default:
        break;
    }
}

void c_application_state_component_editor::draw_meshes()
{
    c_mesh_render_list list;
    const mm_mat4_f64 world;
    const uint8_t row = surface_list == 1 ? 1 : 0;
    if (show_mesh != 0)
    {
        definition.draw(shape_meshes, list, world, 0, white_word, white_word, white_word, row);
        definition.draw_editor_mesh(list, world);
    }
    else
        definition.draw_surfaces(shape_meshes, list, world, 0, white_word, white_word, white_word, row);
    if (material.program == nullptr || !material.program->usable() || material.mat_view_proj == nullptr)
        return;
    material.program->bind();
    glUniformMatrix4fv(material.mat_view_proj->location, 1, GL_FALSE, camera.view_projection.m);
    for (const mesh_draw_record& r : list.meshes)
    {
        const auto* mesh = static_cast<const c_resource_object_geometry*>(r.geometry.object);
        if (mesh == nullptr || mesh->geometry == nullptr)
            continue;
        material.draw(*mesh->geometry, r.first_index, r.index_count, math_mat4_from_mat4_f64(r.world), white_word,
                      white_word, white_word, 0);
    }
    material.unbind();
}

void c_application_state_component_editor::draw_voxel_solids(mm_platform& platform)
{
    platform.set_polygon_offset_fill(true);
    gl_set_polygon_offset(-1.0f, -1.0f);
    // Nearest first: each voxel goes in at the front and back past every nearer one.
    const mm_vec3_f64 eye{camera.transform.m[12], camera.transform.m[13], camera.transform.m[14]};
    struct entry
    {
        const component_voxel_definition* voxel;
        double distance;
    };
    std::vector<entry> order;
    for (const component_voxel_definition& v : definition.voxels)
    {
        if (show_physics != 0 && (v.flags & 1u) == 0)
            continue;
        const mm_vec3_f64 c = centre_of(v.position);
        const double dx = c.x - eye.x;
        const double dy = c.y - eye.y;
        const double dz = c.z - eye.z;
        const entry e{&v, dx * dx + dy * dy + dz * dz};
        std::size_t at = 0;
        while (at < order.size() && order[at].distance < e.distance)
            ++at;
        order.insert(order.begin() + std::ptrdiff_t(at), e);
    }

    shape_geometry.draw(platform, camera, 0, translation(centre_of({cursor_a[0], cursor_a[1], cursor_a[2]})), red,
                        false);
    shape_geometry.draw(platform, camera, 0, translation(centre_of({cursor_b[0], cursor_b[1], cursor_b[2]})), blue,
                        false);

    const component_voxel_definition* selected =
        selected_voxel >= 0 && uint32_t(selected_voxel) < definition.voxels.size()
            ? definition.voxels.at(uint32_t(selected_voxel))
            : nullptr;
    for (const entry& e : order)
    {
        const component_voxel_definition& v = *e.voxel;
        const mm_mat4_f64 shape = placed(v.physics_shape_rotation, centre_of(v.position));
        if (show_physics != 0)
            shape_geometry.draw(platform, camera, int32_t(v.physics_shape), shape, physics_blue, true);
        else if (show_filled_voxels != 0)
        {
            const mm_vec3_f64 c = centre_of(v.position);
            platform.draw_box_solid(camera, mm_mat4_f64{}, {c.x - half_cell, c.y - half_cell, c.z - half_cell},
                                    {c.x + half_cell, c.y + half_cell, c.z + half_cell}, voxel_colour(v.flags));
        }
        if (selected != nullptr && selected->position.x == v.position.x && selected->position.y == v.position.y &&
            selected->position.z == v.position.z)
            shape_geometry.draw(platform, camera, int32_t(v.physics_shape), shape, white, false);
    }
    if (show_physics != 0)
        platform.draw_box_solid(camera, mm_mat4_f64{}, wide(definition.bb_physics_min),
                                wide(definition.bb_physics_max), physics_blue);
    platform.set_polygon_offset_fill(false);
}

void c_application_state_component_editor::draw_logic_nodes(mm_platform& platform)
{
    if (show_logic == 0)
        return;
    depth(false);
    for (uint32_t i = 0; i < definition.logic_nodes.size(); ++i)
    {
        const component_logic_node_definition& node = *definition.logic_nodes.at(i);
        mm_vec3_f64 at = centre_of(node.position);
        float radius = 0.125f;
        // Torque and fluid ports sit on the face they point through.
        if (node.type == 2 || node.type == 3)
        {
            radius = 0.0625f;
            at = along(at, face_direction(node.orientation), half_cell);
        }
        const bool selected = panel_kind == 3 && int32_t(i) == selected_logic_node;
        platform.draw_sphere(camera, translation(at), radius, 8,
                             selected ? yellow : component_editor_logic_node_colour(node.type));
    }
    depth(true);
}

void c_application_state_component_editor::draw_couplings(mm_platform& platform)
{
    depth(false);
    for (const component_coupling_definition& c : definition.couplings)
    {
        const mm_color8 colour = gender_colour(c.coupling_gender);
        const mm_vec3_f64 normal = face_direction(c.orientation);
        const mm_vec3_f64 at = along(centre_of(c.position), normal, half_cell);
        platform.draw_cylinder_solid(camera, frame_facing(at, normal), 0.1f, 0.05f, colour);
        if (!c.alignment_required)
            continue;
        const mm_mat4_f64 frame = placed(coupling_orientation_matrix(uint32_t(c.alignment)), at);
        const mm_vec3_f64 x{frame.m[0], frame.m[1], frame.m[2]};
        const mm_vec3_f64 y{frame.m[4], frame.m[5], frame.m[6]};
        const mm_vec3_f64 z{frame.m[8], frame.m[9], frame.m[10]};
        const double tips[2] = {-0.1, 0.1};
        for (int t = 0; t < (c.allow_bipolar_alignment ? 2 : 1); ++t)
        {
            const mm_vec3_f64 tip = along(at, z, tips[t]);
            for (const mm_vec3_f64& across : {x, y})
            {
                const mm_vec3_f64 a = along(at, across, -0.025);
                const mm_vec3_f64 b = along(at, across, 0.025);
                // Both windings, so the marker shows from either side.
                shape_preview_draw_triangle(platform, camera, a, b, tip, colour, true);
                shape_preview_draw_triangle(platform, camera, b, a, tip, colour, true);
            }
        }
    }
    depth(true);
}

void c_application_state_component_editor::render(mm_platform& platform, c_application_data&)
{
    glViewport(0, 0, platform.window_width, platform.window_height);
    platform.set_color_write(true);
    gl_set_depth_state(true, true);
    glClearColor(100.0f / 255.0f, 100.0f / 255.0f, 100.0f / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    camera.update(platform.aspect > 0.0f ? platform.aspect : 1.0f);

    // Axes.
    const mm_vec3_f64 origin{};
    platform.draw_line(camera, origin, {1.0, 0.0, 0.0}, red);
    platform.draw_line(camera, origin, {0.0, 1.0, 0.0}, green);
    platform.draw_line(camera, origin, {0.0, 0.0, 1.0}, blue);

    // Voxel boxes and pipes when shown; the surface outlines always.
    definition.draw_voxels_debug(platform, camera, mm_mat4_f64{}, show_voxels != 0);

    // What the cursor points at.
    const pick at = pick_voxel(platform, mouse_x, mouse_y);
    if (at.hit)
    {
        const mm_vec3_f64 hit = centre_of(at.voxel.position);
        if (edit_mode == 2)
            box_around(platform, camera, hit, 0.125 / 0.95, red);
        if (edit_mode == 1)
            box_around(platform, camera, centre_of(at.neighbour.position), half_cell, white);
        face_square(platform, camera, hit, face_direction(at.face), 0.15, white);
        depth(false);
        const bool node_there = find_logic_node(at.voxel.position);
        if ((edit_mode == 7 && !node_there) || (edit_mode == 8 && node_there))
            platform.draw_sphere(camera, translation(hit), 0.125f, 8, edit_mode == 7 ? green : red);
        depth(true);
    }

    // The selection.
    draw_selected_surface(platform);
    if (panel_kind == 4 && selected_coupling >= 0 && uint32_t(selected_coupling) < definition.couplings.size())
    {
        const component_coupling_definition& c = *definition.couplings.at(uint32_t(selected_coupling));
        const mm_vec3_f64 normal = face_direction(c.orientation);
        platform.draw_ellipse(camera, frame_facing(along(centre_of(c.position), normal, half_cell), normal), 0.125f,
                              0.125f, 12, yellow);
    }

    draw_meshes();
    draw_voxel_solids(platform);
    draw_type_shapes(platform);
    if (show_particles != 0)
    {
        const mm_color8 orange{255, 190, 0, 255};
        const mm_vec3_f64 p = wide(definition.particle_offset);
        const mm_vec3_f64 size = wide(definition.particle_bounds);
        platform.draw_box_wire_centered(camera, translation(p), size, orange);
        platform.draw_sphere(camera, translation(p), 0.01f, 4, orange);
        const mm_vec3_f64 d = wide(definition.particle_direction);
        const double length = 0.5 * std::abs(size.x * d.x + size.y * d.y + size.z * d.z);
        platform.draw_line(camera, p, along(p, d, length), orange);
    }
    const mm_vec3_s32& sample = definition.compartment_sample_pos;
    if (sample.x != 0 || sample.y != 0 || sample.z != 0)
    {
        const mm_vec3_f64 c = centre_of(sample);
        platform.draw_box_solid(camera, mm_mat4_f64{}, {c.x - 0.0625, c.y - 0.0625, c.z - 0.0625},
                                {c.x + 0.0625, c.y + 0.0625, c.z + 0.0625}, {0, 128, 255, 255});
    }
    draw_logic_nodes(platform);
    draw_selected_surface(platform);
    draw_couplings(platform);

    ui.render_to_window(platform);
}

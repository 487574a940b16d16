/*
 * Fills the render lists with the editor's vehicles, dashed outlines and cube markers, and draws
 * component markers on a separate canvas. Vehicle chunks enter the lists part by part, and bodies
 * near the camera add their moving parts. Beams and rings are rows of stretched unit cubes that
 * share dash length, thickness and gap from preview_draw_constants; a box is twelve such beams.
 * Changing the phase between calls slides the dashes. In the matrix products the right operand
 * acts first.
 */
#include "game/editors/mission/c_game_state_mission_editor.h"

#include "engine/foundation/geometry/mm_geometry_box.h"
#include "engine/render/c_resource_object.h"
#include "game/editors/mission/drawing/mission_editor_submit_mesh.h"
#include "game/editors/mission/drawing/mission_marker_canvas.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/definitions/render/c_mesh_render_list.h"
#include "game/vehicle/definitions/render/c_render_draw_lists.h"
#include "game/vehicle/framework/display/vehicle_component_draw_args.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/world/addons/addon_component_type.h"
#include "game/world/environment/view_frustum.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{

constexpr uint32_t white = 0xFFFFFFFFu;
const uint32_t all_white[3] = {white, white, white};
// The lit parts of a vehicle's chunk meshes.
constexpr float chunk_additive_intensity = 5.0f;
// A moving part's light: the fog densities above and under water.
constexpr float part_light_fog_density = 0.0005f;
constexpr float part_light_fog_density_underwater = 0.005f;
// A dash shorter than this is not worth a draw.
constexpr double dash_min_length = 0.001;
constexpr float direction_min_length = 0.0001f;
// A zone marker's ring and a standing figure's cylinder.
constexpr float zone_ring_height = 2.0f;
constexpr int32_t zone_ring_segments = 16;
constexpr int32_t figure_segments = 8;

// The cast is unchecked, so the handle must hold geometry. A null object stays null, which
// submit_vehicle_group tests for before entering a mesh.
const c_resource_object_geometry* geometry_of(const c_resource_handle& handle)
{
    return static_cast<const c_resource_object_geometry*>(handle.object);
}

// Left squared to spare the root; callers square their limit too, so 75 m is compared as 5625.
double distance_squared(const mm_vec3_f64& a, const mm_vec3_f64& b)
{
    const double dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz;
}

bool is_finite(const mm_vec3_f64& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// t is a distance only if the axis has length 1; a scaled axis stretches it.
mm_vec3_f64 along(const mm_vec3_f64& origin, const mm_vec3_f64& axis, double t)
{
    return {origin.x + axis.x * t, origin.y + axis.y * t, origin.z + axis.z * t};
}

// Row i of a transform in the row-vector reading: its i-th axis.
mm_vec3_f64 axis_of(const mm_mat4_f64& m, int i)
{
    return {m.m[4 * i], m.m[4 * i + 1], m.m[4 * i + 2]};
}

mm_mat4_f64 scale(double x, double y, double z)
{
    mm_mat4_f64 m;
    math_mat4_f64_set_scale(m, x, y, z);
    return m;
}

// Only the translation is written: the rest relies on a fresh mm_mat4_f64 being the identity.
mm_mat4_f64 translation(const mm_vec3_f64& at)
{
    mm_mat4_f64 m;
    math_mat4_f64_translation(m) = at;
    return m;
}

// A quarter turn about x: the cylinders' z axis becomes vertical.
mm_mat4_f64 upright()
{
    mm_mat4_f64 m;
    math_mat4_f64_set_rotation_x(m, std::numbers::pi / 2.0);
    return m;
}

// x has to stay within 0 to 1 for the sum to fit a byte: 55 at x = 0.5 gives 55 + 100 = 155.
uint8_t towards_white(uint8_t c, float x)
{
    return uint8_t(c + int32_t(float(255 - c) * x));
}

// Sorts what a body's draw call collected into the render lists by material class. There is no
// frustum test here.
void submit_moving_parts(c_render_draw_lists& lists, const mm_vec3_f64& eye, const c_mesh_render_list& list)
{
    for (const light_record& light : list.lights)
        lists.add_light(light.start, light.start, light.color, light.range, part_light_fog_density,
                        part_light_fog_density_underwater, light.flag, 0);
    for (const mesh_draw_record& r : list.meshes)
    {
        const c_resource_object_geometry* mesh = geometry_of(r.geometry);
        const uint8_t front_face = r.flags[mesh_draw_record::flag_no_cull];
        switch (r.material_class)
        {
        // Opaque parts enter the colour, depth and shadow lists. Glass leaves out depth, and
        // additive and animated parts enter a single list, so they add neither depth nor shadow
        // here.
        case mesh_draw_record::material_opaque:
            lists.add_damageable_mesh(mesh, r.first_index, r.index_count, r.world, r.previous_world, r.world_bounds,
                                      1.0f, r.colors, front_face);
            lists.add_depth_mesh(mesh, r.first_index, r.index_count, r.world, r.previous_world, r.world_bounds, 0);
            lists.add_shadow_caster(mesh, r.first_index, r.index_count, r.world, r.previous_world, r.world_bounds,
                                    front_face, 0);
            break;
        case mesh_draw_record::material_glass:
            lists.add_glass_mesh(eye, mesh, r.first_index, r.index_count, r.world, r.previous_world,
                                 r.world_bounds, 1.0f, mission_editor_glass_colour, front_face);
            lists.add_shadow_caster(mesh, r.first_index, r.index_count, r.world, r.previous_world, r.world_bounds,
                                    front_face, 1);
            break;
        case mesh_draw_record::material_additive:
            lists.add_additive_mesh(eye, mesh, r.first_index, r.index_count, r.world, r.previous_world,
                                    r.world_bounds, 1.0f, r.colors[0], r.intensity, front_face, r.flags[1]);
            break;
        case mesh_draw_record::material_animated:
            lists.add_animated_vertices_mesh(mesh, r.first_index, r.index_count, r.world, r.previous_world, 1.0f,
                                             r.colors[0], front_face);
            break;
        default:
            break;
        }
    }
}

} // namespace

void c_game_state_mission_editor::submit_vehicle_group(c_scene_vehicle_group& group, const mm_mat4_f64& transform,
                                                       const view_frustum& frustum, c_render_draw_lists& lists)
{
    const mm_vec3_f64& eye = math_mat4_f64_translation(camera.transform);
    for (c_scene_vehicle_body* body : group.bodies)
    {
        // The body's place in the group is applied first, then the group's place in the world.
        const mm_mat4_f64 world = math_mat4_f64_mul(transform, math_mat4_f64_from_mat4(body->local_transform));
        for (const body_mesh_chunk* chunk : body->surface_chunks.chunks)
            for (const body_mesh_part* part : chunk->parts)
            {
                const mm_aabb_f64 box = math_aabb_f64_transform(world, part->bounds);
                // A part whose upload has not run yet has no opaque geometry to enter.
                const c_resource_object_geometry* opaque = geometry_of(part->geometry[0]);
                // The same matrix fills the current and the previous slot, so the part counts as
                // not having moved.
                if (opaque != nullptr)
                    lists.add_depth_mesh(opaque, 0, 0, world, world, box, 0);
                // Colour, glass and glow need the part's box to overlap the view; the depth and
                // shadow entries around this test are made for parts outside it as well.
                if (frustum_overlaps_box(frustum, box))
                {
                    if (opaque != nullptr)
                        lists.add_damageable_mesh(opaque, 0, 0, world, world, box, 1.0f, all_white, 0);
                    // Glass and glow are tested on their own, so a part without opaque geometry
                    // still shows them.
                    if (const c_resource_object_geometry* glass = geometry_of(part->geometry[1]))
                        lists.add_glass_mesh(eye, glass, 0, 0, world, world, box, 1.0f, mission_editor_glass_colour,
                                             0);
                    if (const c_resource_object_geometry* glow = geometry_of(part->geometry[2]))
                        lists.add_additive_mesh(eye, glow, 0, 0, world, world, box, 1.0f, white,
                                                chunk_additive_intensity, 0, 0);
                }
                // Outside the frustum test because a part beyond the view can still throw its
                // shadow into it.
                if (opaque != nullptr)
                    lists.add_shadow_caster(opaque, 0, 0, world, world, box, 0, 0);
            }

        // Measured to the body's origin, once per body, so one vehicle can have near bodies with
        // moving parts and far ones without.
        if (distance_squared(eye, math_mat4_f64_translation(world)) >=
            vehicle_detail_distance * vehicle_detail_distance)
            continue;
        // Freed on every way out of the step.
        c_mesh_render_list list;
        mm_queue<track_link_instance> track_links;
        vehicle_component_draw_args args;
        args.draw_moving_parts = true;
        body->draw(list, track_links, world, world, args, nullptr, false);
        submit_moving_parts(lists, eye, list);
    }
}

// Places dashes along the line at s0 + k * period, clips each to the beam and draws it as a
// stretched cube. The dash size is in world units.
void c_game_state_mission_editor::submit_dashed_beam(c_render_draw_lists& lists, const mm_camera& view,
                                                     const view_frustum& frustum, const mm_vec3_f64& from,
                                                     const mm_vec3_f64& to, uint32_t colour, float phase)
{
    // Ends come from addon files and the gizmos: a point at infinity has no dashes.
    const mm_vec3_f64& eye = math_mat4_f64_translation(view.transform);
    if (!is_finite(from) || !is_finite(to) || !is_finite(eye) || !std::isfinite(phase))
        return;
    const mm_vec3_f64 d = {to.x - from.x, to.y - from.y, to.z - from.z};
    const double length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // Finite ends can still overflow when squared, for example at 1e200 apart.
    if (!std::isfinite(length))
        return;
    // Stands in where the direction cannot be trusted to a division by almost zero. A beam that
    // short has no dash above dash_min_length, so the axis never shows.
    mm_vec3_f64 u = {1.0, 0.0, 0.0};
    if (float(length) > direction_min_length)
        u = {d.x / length, d.y / length, d.z / length};
    mm_mat4_f64 turn;
    math_mat4_f64_set_rotation_from_z_to_dir(turn, mm_vec3{float(u.x), float(u.y), float(u.z)});

    const double dash = preview_draw_constants[0];
    const double thickness = preview_draw_constants[1];
    const double period = dash + double(preview_draw_constants[2]);
    // Starts the pattern before the beam so that a dash cut by its start is not missed. With a
    // period of 1.5 and a phase of 2, fmod gives 0.5 and s0 is -1.
    const double s0 = std::fmod(double(phase), period) - period;

    // Only a dash whose start lies within 75 m of the camera is entered, and that start is
    // no farther along the beam than 75 m from the camera's foot on it: the walk covers that
    // stretch alone (a dash to each side as margin), so a beam of any length costs the same.
    const double foot = (eye.x - from.x) * u.x + (eye.y - from.y) * u.y + (eye.z - from.z) * u.z;
    const double reach = dash_distance + period;
    // With a period of 1.5, s0 at -1 and the foot 1000 m along a long beam, reach is 76.5 and k
    // runs from 616 to 719: 104 steps at most, however long the beam is.
    const double first = std::max(0.0, std::floor((foot - reach - s0) / period));
    const double last = std::min(std::ceil((length - s0) / period), std::ceil((foot + reach - s0) / period));
    // k stays a double because on a very long beam the step number may not fit an integer type.
    for (double k = first; k <= last; k += 1.0)
    {
        const double s = s0 + k * period;
        if (s >= length)
            break;
        // Clips the dash to the beam at both ends: with a dash of 1 and s at -0.4 it starts at 0
        // and is 0.6 long.
        const double start = std::max(s, 0.0);
        const double n = std::min(s + dash, length) - start;
        if (n <= dash_min_length)
            continue;
        const mm_vec3_f64 p = along(from, u, start);
        if (distance_squared(p, eye) >= dash_distance * dash_distance)
            continue;
        // Shifting the cube by half its edge before scaling puts its near face at z = 0, so after
        // the turn the dash reaches from p to p + n along the beam. Scaling first would leave the
        // shift at 0.5 for any n.
        mm_mat4_f64 world = translation({0.0, 0.0, 0.5});
        world = math_mat4_f64_mul(scale(thickness, thickness, n), world);
        world = math_mat4_f64_mul(turn, world);
        world = math_mat4_f64_mul(translation(p), world);
        mission_editor_submit_mesh(lists, eye, frustum, unit_cube_mesh.get(), world, world, 1.0f, 1.0f, colour, 1);
    }
}

// Corners are transformed before the beams are laid, so a scale in the transform changes the box
// but not the size of its dashes.
void c_game_state_mission_editor::submit_dashed_box(c_render_draw_lists& lists, const mm_camera& view,
                                                    const view_frustum& frustum, const mm_mat4_f64& transform,
                                                    const mm_aabb_f64& box, uint32_t colour, float phase)
{
    // Corner by its choice of minimum (0) or maximum (1) on x, y and z.
    const auto corner = [&](int x, int y, int z) {
        const mm_vec3_f64 local = {x != 0 ? box.max.x : box.min.x, y != 0 ? box.max.y : box.min.y,
                                   z != 0 ? box.max.z : box.min.z};
        return math_mat4_f64_transform_point(transform, local);
    };
    // Each row holds the start corner and the end corner as x, y, z choices. The edges of a face
    // follow one another head to tail, so a moving phase runs around the face; reversing a row
    // would turn its dashes against their neighbours.
    static constexpr int edges[12][6] = {
        // The top face.
        {0, 1, 0, 1, 1, 0}, {1, 1, 0, 1, 1, 1}, {1, 1, 1, 0, 1, 1}, {0, 1, 1, 0, 1, 0},
        // The bottom face.
        {0, 0, 0, 0, 0, 1}, {0, 0, 1, 1, 0, 1}, {1, 0, 1, 1, 0, 0}, {1, 0, 0, 0, 0, 0},
        // The verticals.
        {0, 1, 0, 0, 0, 0}, {0, 0, 1, 0, 1, 1}, {1, 1, 1, 1, 0, 1}, {1, 0, 0, 1, 1, 0},
    };
    // Each edge begins its own pattern with the same phase; dashes do not carry on around a
    // corner.
    for (const auto& e : edges)
        submit_dashed_beam(lists, view, frustum, corner(e[0], e[1], e[2]), corner(e[3], e[4], e[5]), colour, phase);
}

// Lays dashes around the transform's origin in its xz plane.
void c_game_state_mission_editor::submit_dashed_ring(const mm_camera& view, const view_frustum& frustum,
                                                     const mm_mat4_f64& transform, float radius,
                                                     c_render_draw_lists& lists, uint32_t colour, float phase)
{
    // The walk covers the whole circumference, so the radius limit bounds the number of cubes. The
    // negated test also turns away a NaN radius.
    if (!(radius <= ring_radius_max) || !std::isfinite(phase))
        return;
    // The ring's centre decides for every dash.
    const mm_vec3_f64& eye = math_mat4_f64_translation(view.transform);
    // Written as a negated less-than so that a NaN distance returns as well.
    if (!(distance_squared(math_mat4_f64_translation(transform), eye) < dash_distance * dash_distance))
        return;
    const double dash = preview_draw_constants[0];
    const double thickness = preview_draw_constants[1];
    const double period = dash + double(preview_draw_constants[2]);
    const double r = radius;
    const double circumference = 2.0 * std::numbers::pi * r;
    for (double s = std::fmod(double(phase), period) - period; s < circumference; s += period)
    {
        const double n = std::min(s + dash, circumference) - std::max(s, 0.0);
        if (n <= dash_min_length)
            continue;
        // Arc length to angle: at radius 2 the circumference is about 12.57, so s = 3.14 is a
        // quarter turn and the dash sits at (0, 0, 2).
        const double angle = s / circumference * 2.0 * std::numbers::pi;
        const double c = std::cos(angle), sn = std::sin(angle);
        // Its axes (cos, 0, sin), (0, 1, 0), (-sin, 0, cos): along the tangent at the angle.
        mm_mat4_f64 place;
        // Only the x and z axes are written; the y axis and the last element must come from the
        // default identity.
        place.m[0] = c;
        place.m[2] = sn;
        place.m[8] = -sn;
        place.m[10] = c;
        math_mat4_f64_translation(place) = {r * c, 0.0, r * sn};
        // The scale acts first, in the dash's own axes, so n stretches it along the tangent. The
        // dash is a straight cube centred on the circle, and because the ring's transform comes
        // last, its scale affects the dashes too.
        const mm_mat4_f64 dash_shape = math_mat4_f64_mul(place, scale(thickness, thickness, n));
        const mm_mat4_f64 world = math_mat4_f64_mul(transform, dash_shape);
        mission_editor_submit_mesh(lists, eye, frustum, unit_cube_mesh.get(), world, world, 1.0f, 1.0f, colour, 1);
    }
}

// The edge is measured in the transform's space, so a scaled transform enlarges the cube.
void c_game_state_mission_editor::submit_cube_marker(c_render_draw_lists& lists, const mm_camera& view,
                                                     const view_frustum& frustum, const mm_mat4_f64& transform,
                                                     float edge, uint32_t colour)
{
    const mm_mat4_f64 world = math_mat4_f64_mul(transform, scale(edge, edge, edge));
    mission_editor_submit_mesh(lists, math_mat4_f64_translation(view.transform), frustum, unit_cube_mesh.get(), world,
                               world, 1.0f, 1.0f, colour, 1);
}

// Highlighting is applied first and dimming last, so a dimmed marker still pulses in colour but
// has a fixed alpha of 64.
uint32_t c_game_state_mission_editor::marker_colour(uint32_t colour, bool dim, bool highlighted) const
{
    mm_color8 c = math_color8_from_u32(colour);
    if (highlighted)
    {
        // The sine is mapped to 0 to 0.5, so a highlighted colour goes at most halfway to white
        // and its alpha runs from 128 to 191. One pulse takes 2 pi / 0.25, about 25 frames.
        const float x = (std::sin(float(frame_counter) * 0.25f) * 0.5f + 0.5f) * 0.5f;
        c.r = towards_white(c.r, x);
        c.g = towards_white(c.g, x);
        c.b = towards_white(c.b, x);
        c.a = uint8_t(128 + int32_t(127.0f * x));
    }
    else
        c.a = 128;
    if (dim)
    {
        // Halves and rounds up: 255 becomes 255 - 127 = 128.
        c.r = uint8_t(c.r - c.r / 2);
        c.g = uint8_t(c.g - c.g / 2);
        c.b = uint8_t(c.b - c.b / 2);
        c.a = 64;
    }
    return math_color8_to_u32(c);
}

// The kind selects the shape; the component only refines zones and animals. With a null component
// a zone is drawn as a box and an animal gets the default tick.
void c_game_state_mission_editor::draw_component_marker(mission_marker_canvas& canvas, uint32_t kind,
                                                        const mm_mat4_f64& transform, const mm_aabb_f64& box,
                                                        bool highlighted,
                                                        const c_playlist_location_component* component) const
{
    const mm_color8 colour = math_color8_from_u32(
        marker_colour(math_color8_to_u32(addon_component_type_color(kind)), marker_dim_pass, highlighted));
    const mm_vec3_f64 unit_min = {-0.5, -0.5, -0.5};
    const mm_vec3_f64 unit_max = {0.5, 0.5, 0.5};
    // A cube of edge 1 at the component's origin, whatever the size of its box; highlighting turns
    // it from solid to wire.
    const auto unit_box = [&] {
        if (highlighted)
            canvas.box_wire(transform, unit_min, unit_max, colour);
        else
            canvas.box_solid(transform, unit_min, unit_max, colour);
    };
    const mm_vec3_f64& t = math_mat4_f64_translation(transform);
    const mm_vec3_f64 y = axis_of(transform, 1);
    // A standing figure: a cylinder as tall as the box, as wide as its x extent.
    const auto figure = [&] {
        // Takes the extents of the box, not its position. The upright turn acts before the
        // transform, so a tilted figure's cylinder tilts with it, unlike the zone ring.
        canvas.cylinder_wire(math_mat4_f64_mul(transform, upright()), float(box.max.x - box.min.x),
                             float(box.max.y - box.min.y), figure_segments, colour);
    };
    const auto tick_up = [&](double from, double to) { canvas.line(along(t, y, from), along(t, y, to), colour); };

    switch (kind)
    {
    case addon_component_type_zone:
        unit_box();
        // Zone type 2 is drawn by its radius and ignores the box; other types, and a zone without
        // a component, show the box.
        if (component != nullptr && component->zone_type == 2)
        {
            // The ring keeps level whatever the zone's rotation.
            mm_mat4_f64 ring = upright();
            math_mat4_f64_translation(ring) = t;
            canvas.cylinder_wire(ring, component->zone_radius, zone_ring_height, zone_ring_segments, colour);
        }
        else
            canvas.box_wire(transform, box.min, box.max, colour);
        break;
    case addon_component_type_cargo_zone:
        unit_box();
        canvas.box_wire(transform, box.min, box.max, colour);
        break;
    case addon_component_type_object:
    case addon_component_type_vehicle:
        canvas.box_wire(transform, box.min, box.max, colour);
        break;
    case addon_component_type_character:
    {
        figure();
        // A line of 0.5 along the z axis, starting 0.5 up the y axis, shows which way the figure
        // is turned, which the round cylinder alone would not.
        const mm_vec3_f64 head = along(t, y, 0.5);
        canvas.line(head, along(head, axis_of(transform, 2), 0.5), colour);
        break;
    }
    case addon_component_type_animal:
    {
        figure();
        // The height only moves the tick; the cylinder keeps the size of the box. Animal types not
        // named here keep 1.
        double height = 1.0;
        if (component != nullptr)
        {
            if (component->animal_type == 1)
                height = 5.0;
            else if (component->animal_type == 5)
                height = 10.0;
            else if (component->animal_type == 4)
                height = 11.0;
        }
        // A height of 5 puts the tick from 8.5 to 9, and 11 from 19 to 19.5. The default height of
        // 1 gives 1.5, the same as without a component.
        const double tick = component != nullptr ? height * 1.75 - 0.25 : 1.5;
        tick_up(tick, tick + 0.5);
        break;
    }
    case addon_component_type_creature:
        figure();
        tick_up(1.5, 2.0);
        break;
    default:
        // Other kinds stay solid even when highlighted, so only the pulsing colour tells them
        // apart.
        canvas.box_solid(transform, box.min, box.max, colour);
        break;
    }
}

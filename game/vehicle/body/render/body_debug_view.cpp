/*
 * Draws one vehicle body's inner state as wires, lines and spheres for debugging: axes, centre of
 * mass, fluid levels, spray strips, doors, turret rings, breaches, tracks, fires, hull volumes and
 * open openings. draw_debug_view multiplies the vehicle transform by the body's local transform
 * once and hands the product to the helpers, which then work in body metres. Track loops instead
 * get that frame shifted to the centre of mass, while strip points and opening polygons go to the
 * platform with no transform. The body is read and not changed, and the helpers keep nothing
 * between calls.
 */
#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "engine/platform/mm_debug_draw_arc.h"
#include "engine/platform/mm_platform_api.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/framework/c_scene_vehicle_component_dynamic_base.h"
#include "game/vehicle/body/hull/c_vehicle_compartment.h"
#include "game/vehicle/framework/ports/c_vehicle_port_slots.h"
#include "game/vehicle/framework/placement/component_cells.h"
#include "game/vehicle/definitions/logic/component_logic_node_definition.h"
#include "game/vehicle/body/assemblies/track_links.h"
#include "game/vehicle/group/networks/vehicle_networks.h"

namespace
{

// Alpha is fixed at 255, so the colours made here are opaque.
mm_color8 rgba(uint8_t r, uint8_t g, uint8_t b)
{
    mm_color8 c;
    math_color8_make(c, r, g, b, 255);
    return c;
}

// A voxel is 0.25 m wide, so cell (4, 0, -2) becomes (1.0, 0.0, -0.5). There is no half-cell
// shift: the result is the cell coordinate scaled.
mm_vec3_f64 voxel_point(const mm_vec3_s32& v) { return {v.x * 0.25, v.y * 0.25, v.z * 0.25}; }

// A rectangle of cells from its corner along two edges, in body metres.
void draw_cell_rect(mm_platform_api& platform, const mm_camera& camera, const mm_mat4_f64& transform,
                    const mm_vec3_s32& corner, const mm_vec3_s32& edge_1, const mm_vec3_s32& edge_2, int32_t length_1,
                    int32_t length_2, const mm_color8& colour)
{
    const mm_vec3_f64 p0 = voxel_point(corner);
    // The edges are unit steps in cells, multiplied by their lengths before the change to metres:
    // step (1, 0, 0) with length 4 gives (4, 0, 0), which is 1 m along x.
    const mm_vec3_f64 a = voxel_point({edge_1.x * length_1, edge_1.y * length_1, edge_1.z * length_1});
    const mm_vec3_f64 b = voxel_point({edge_2.x * length_2, edge_2.y * length_2, edge_2.z * length_2});
    // The corners run round the rim: p0, p0 + a, p0 + a + b, p0 + b. Swapping two neighbouring
    // ones would turn sides into diagonals.
    platform.draw_quad_wire(camera, transform, p0, {p0.x + a.x, p0.y + a.y, p0.z + a.z},
                            {p0.x + a.x + b.x, p0.y + a.y + b.y, p0.z + a.z + b.z}, {p0.x + b.x, p0.y + b.y, p0.z + b.z},
                            colour);
}

mm_color8 palette(uint32_t index)
{
    mm_color8 c;
    return math_color8_from_palette(c, index);
}

// Every fluid port in a network as a small sphere, as bright as its network is full.
void draw_fluid_ports(mm_platform_api& platform, const mm_camera& camera, const mm_mat4_f64& draw,
                      const mm_queue<c_scene_vehicle_component_dynamic_base*>& components)
{
    for (c_scene_vehicle_component_dynamic_base* component : components)
    {
        const mm_mat4 local = component_local_transform(*component);
        for (uint32_t i = 0; i < component->get_fluid_slot_count(); ++i)
        {
            const c_vehicle_fluid_slot* port = component->get_fluid_slot(i);
            // Without an island the port has no volume to read, so it gets no sphere.
            if (port == nullptr || port->island == nullptr)
                continue;
            // The port's cell is relative to its block: the block's local transform takes it into
            // the body and the draw transform from there to the view's frame. A port without a
            // node uses a default cell.
            const mm_vec3_s32 cell = port->node != nullptr ? port->node->position : mm_vec3_s32{};
            const mm_vec3 body = math_mat4_transform_point(local, {cell.x * 0.25f, cell.y * 0.25f, cell.z * 0.25f});
            mm_mat4_f64 at;
            math_mat4_f64_translation(at) = math_mat4_f64_transform_point(draw, {body.x, body.y, body.z});
            const float level = port->island->volume.vol_total;
            // The level is clamped before the cast because a float beyond the uint8_t range has no
            // defined conversion. A level of 0.5 gives 127, 3.0 gives 255, and zero or less gives
            // black.
            const uint8_t grey = level > 0.0f ? uint8_t((level < 1.0f ? level : 1.0f) * 255.0f) : uint8_t(0);
            platform.draw_sphere(camera, at, 0.1f, 4, rgba(grey, grey, grey));
        }
    }
}

mm_vec3_f64 add(const mm_vec3_f64& a, const mm_vec3_f64& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

mm_vec3_f64 scaled(const mm_vec3_f64& a, double s)
{
    return {a.x * s, a.y * s, a.z * s};
}

// One loop: its links as small boxes in the loop's colour, the arc round each wheel, and
// the runs between wheels with a disc where they touch each wheel.
void draw_track_loop(mm_platform_api& platform, const mm_camera& camera, const mm_mat4_f64& physics,
                     const track_loop& loop, const mm_color8& colour)
{
    // Links and arcs share this one placement, so both show the same radius and offset. When none
    // can be had, the loop is not drawn at all.
    track_loop_link_placement placement;
    if (!track_loop_link_placement_get(loop, physics, placement))
        return;
    mm_queue<mm_mat4_f64> links;
    track_loop_link_transforms(loop, physics, placement.phase, placement.radius, placement.offset, links);
    for (const mm_mat4_f64& link : links)
        platform.draw_box_wire_centered(camera, link, {0.3, 0.05, 0.2}, colour);

    const uint32_t count = loop.points_3d.size();
    // The three lists are read by the same index as the points, so a shorter one ends the drawing
    // here, after the links. With no points the loop below does not run and the modulo by zero is
    // never reached.
    if (loop.edge_normals_3d.size() < count || loop.edge_sides.size() < count || loop.corner_angles.size() < count)
        return;
    for (uint32_t i = 0; i < count; ++i)
    {
        // Neighbours wrap round the closed loop: with 4 points, point 0 has previous 3 and next 1,
        // and point 3 has next 0. Adding count before taking 1 off keeps the unsigned value from
        // wrapping; with 3 points, 0 - 1 would end up as 0 instead of 2.
        const uint32_t next = (i + 1) % count;
        const uint32_t previous = (i + count - 1) % count;
        // The offset is added after the transform, so it is in the frame that physics maps to and
        // not in the loop's own.
        const mm_vec3_f64 q = add(math_mat4_f64_transform_point(physics, loop.points_3d.get(i)), placement.offset);
        const mm_vec3_f64 q_next =
            add(math_mat4_f64_transform_point(physics, loop.points_3d.get(next)), placement.offset);
        // Normal i belongs to the run from point i to the next one. Directions are rotated without
        // the translation.
        const mm_vec3_f64 n = math_mat4_f64_rotate_vec3(physics, loop.edge_normals_3d.get(i));
        const mm_vec3_f64 n_previous = math_mat4_f64_rotate_vec3(physics, loop.edge_normals_3d.get(previous));
        const mm_vec3_f64 side = math_mat4_f64_rotate_vec3(physics, loop.edge_sides.get(i));
        // The arc gets the incoming run's normal, while the straight run below leaves along this
        // edge's own normal.
        debug_draw_arc(platform, camera, side, double(loop.corner_angles.get(i)), n_previous, placement.radius, q);
        // Both ends are moved by the same normal times the radius, so the run stays parallel to
        // the line between the two wheel centres.
        const mm_vec3_f64 from = add(q, scaled(n, placement.radius));
        const mm_vec3_f64 to = add(q_next, scaled(n, placement.radius));
        platform.draw_line(camera, from, to, colour);
        platform.draw_disc_solid_oriented(camera, from, 0.05f, colour);
        platform.draw_disc_solid_oriented(camera, to, 0.05f, colour);
    }
}

// Every strip point as a 0.5 m box, red while open and green once loose, the points of a
// strip joined in green.
void draw_jet_strips(mm_platform_api& platform, const mm_camera& camera, const c_vehicle_world_spray_effect& jets)
{
    const mm_color8 green = rgba(0, 255, 0);
    for (uint32_t s = 0; s < jets.get_strip_count(); ++s)
    {
        // Declared inside the strip loop and used only from the second point on, so one strip is
        // never joined to the next.
        spray_strip_point previous;
        for (uint32_t i = 0; i < jets.get_strip_point_count(s); ++i)
        {
            const spray_strip_point point = jets.get_strip_point(s, i);
            mm_mat4_f64 at;
            math_mat4_f64_translation(at) = point.position;
            platform.draw_box_wire_centered(camera, at, {0.5, 0.5, 0.5}, point.kind == 0 ? rgba(255, 0, 0) : green);
            if (i > 0)
                platform.draw_line(camera, previous.position, point.position, green);
            previous = point;
        }
    }
}

} // namespace

// debug_flags and body_index matter only to the hull view, so neither has an effect when
// skip_hull_view is set. The other parts are drawn on each call.
void c_scene_vehicle_body::draw_debug_view(mm_platform_api& platform, const mm_camera& camera,
                                           const mm_mat4_f64& vehicle_transform, uint32_t debug_flags,
                                           bool skip_hull_view, uint32_t body_index) const
{
    // The container asks for the view only when its debug flags have bit 4; the hull view
    // reads the lower bits.
    const mm_mat4_f64 draw = math_mat4_f64_mul(vehicle_transform, math_mat4_f64_from_mat4(local_transform));

    const mm_color8 cyan = rgba(0, 255, 255);
    const mm_color8 magenta = rgba(255, 0, 255);
    // A box with extent along one axis collapses to a line, so three of them make a cross 2 m wide
    // at the body's origin.
    platform.draw_box_wire(camera, draw, {-1.0, 0.0, 0.0}, {1.0, 0.0, 0.0}, cyan);
    platform.draw_box_wire(camera, draw, {0.0, -1.0, 0.0}, {0.0, 1.0, 0.0}, cyan);
    platform.draw_box_wire(camera, draw, {0.0, 0.0, -1.0}, {0.0, 0.0, 1.0}, cyan);

    // The physics object's own transform is used as it is, so the box shows where physics has the
    // body even if the drawn transform differs. Without an object, a cross marks the stored centre
    // of mass in the body's frame.
    if (physics_object != nullptr)
        platform.draw_box_wire_centered(camera, physics_object->transform, {0.2, 0.2, 0.2}, magenta);
    else
    {
        const mm_vec3_f64 c = {center_of_mass.x, center_of_mass.y, center_of_mass.z};
        platform.draw_box_wire(camera, draw, {c.x - 1.0, c.y, c.z}, {c.x + 1.0, c.y, c.z}, magenta);
        platform.draw_box_wire(camera, draw, {c.x, c.y - 1.0, c.z}, {c.x, c.y + 1.0, c.z}, magenta);
        platform.draw_box_wire(camera, draw, {c.x, c.y, c.z - 1.0}, {c.x, c.y, c.z + 1.0}, magenta);
    }

    draw_fluid_ports(platform, camera, draw, dynamic_components);
    if (const c_vehicle_world_spray_effect* strips = jets.get())
        draw_jet_strips(platform, camera, *strips);

    for (const vehicle_door_seal* door : door_seals)
    {
        mm_color8 colour;
        // A door with a facing is cyan when open and magenta when shut; one without is green when
        // open and red when shut.
        if (door->facing != nullptr)
            colour = door->is_open != 0 ? cyan : magenta;
        else
            colour = door->is_open != 0 ? rgba(0, 255, 0) : rgba(255, 0, 0);
        draw_cell_rect(platform, camera, draw, door->corner, door->edge_1, door->edge_2, door->length_1,
                       door->length_2, colour);
    }
    for (const vehicle_turret_ring* ring : turrets)
        draw_cell_rect(platform, camera, draw, ring->base_corner, ring->step_1, ring->step_2, ring->extent_1,
                       ring->extent_2, rgba(255, 255, 0));

    for (const vehicle_body_breach* breach : breaches)
    {
        mm_mat4_f64 at = draw;
        // Breach positions are relative to the centre of mass, so it is added back before the
        // transform into the view's frame.
        math_mat4_f64_translation(at) = math_mat4_f64_transform_point(
            draw, {breach->position.x + center_of_mass.x, breach->position.y + center_of_mass.y,
                   breach->position.z + center_of_mass.z});
        // The radius is the number of members, so a breach with 3 of them gets a sphere of radius
        // 3.
        platform.draw_sphere(camera, at, float(breach->members.size()), 8, rgba(0, 128, 255));
    }

    // Track links are placed from the physics object's frame, at the centre of mass.
    mm_mat4_f64 at_centre;
    math_mat4_f64_translation(at_centre) = {center_of_mass.x, center_of_mass.y, center_of_mass.z};
    // The shift is on the right of the product, so it applies in body space first: loop point (0,
    // 0, 0) lands on the centre of mass.
    const mm_mat4_f64 physics = math_mat4_f64_mul(draw, at_centre);
    uint32_t loop_index = 0;
    for (const track_loop* loop : tracks)
        draw_track_loop(platform, camera, physics, *loop, palette(loop_index++));

    fires.outer.draw_debug(platform, camera, draw);
    for (uint32_t i = 0; i < fires.compartments.count; ++i)
        fires.compartments.at(i)->draw_debug(platform, camera, draw);
    fires.draw_active_debug(platform, camera, draw);

    if (!skip_hull_view)
    {
        static const mm_color8 body_colours[7] = {{255, 255, 255, 255}, {255, 0, 0, 255}, {0, 255, 0, 255},
                                                  {0, 0, 255, 255},     {255, 255, 0, 255}, {0, 255, 255, 255},
                                                  {255, 0, 255, 255}};
        // The hull colour repeats after seven bodies: index 7 is white again, like index 0.
        hull.draw_volume_debug(platform, camera, draw, surface_chunks.bounds, debug_flags, door_seals,
                               body_colours[body_index % 7]);
    }

    for (const c_vehicle_compartment_opening* opening : hull.openings)
    {
        if (opening->door == nullptr || opening->door->is_open == 0)
            continue;
        const uint32_t n = opening->spray_polygon.size();
        // The modulo closes the polygon: 4 points give 4 lines, the last from point 3 to point 0.
        // A polygon with fewer than two points draws nothing.
        for (uint32_t i = 0; i < n && n > 1; ++i)
            platform.draw_line(camera, opening->spray_polygon.get(i), opening->spray_polygon.get((i + 1) % n),
                               rgba(255, 255, 0));
    }
}

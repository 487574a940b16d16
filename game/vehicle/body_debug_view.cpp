/*
 * Draws a body's debug picture as coloured wireframes: its origin, centre of mass, door seals,
 * turret rings, breaches and the spray outlines of open doors. Most shapes are given in body
 * metres and pass through one matrix built at the start. The physics object's box uses that
 * object's own transform, and the spray outlines are passed with no transform at all.
 */
#include "engine/foundation/mm_color8.h"
#include "engine/foundation/mm_mat4_f64.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "engine/platform/mm_platform_api.h"
#include "game/vehicle/c_scene_vehicle_body.h"
#include "game/vehicle/c_vehicle_compartment.h"

namespace
{

mm_color8 rgba(uint8_t r, uint8_t g, uint8_t b)
{
    mm_color8 c;
    math_color8_make(c, r, g, b, 255);
    return c;
}

mm_vec3_f64 voxel_point(const mm_vec3_s32& v) { return {v.x * 0.25, v.y * 0.25, v.z * 0.25}; }

// A rectangle of cells from its corner along two edges, in body metres.
void draw_cell_rect(mm_platform_api& platform, const mm_camera& camera, const mm_mat4_f64& transform,
                    const mm_vec3_s32& corner, const mm_vec3_s32& edge_1, const mm_vec3_s32& edge_2, int32_t length_1,
                    int32_t length_2, const mm_color8& colour)
{
    const mm_vec3_f64 p0 = voxel_point(corner);
    // Each edge is scaled by its length while still in voxels, then turned into metres: edge (1,
    // 0, 0) with length 3 gives 0.75 m along x.
    const mm_vec3_f64 a = voxel_point({edge_1.x * length_1, edge_1.y * length_1, edge_1.z * length_1});
    const mm_vec3_f64 b = voxel_point({edge_2.x * length_2, edge_2.y * length_2, edge_2.z * length_2});
    // The corners go round the perimeter, p0, p0 + a, p0 + a + b, p0 + b; another order would make
    // the outline cross itself.
    platform.draw_quad_wire(camera, transform, p0, {p0.x + a.x, p0.y + a.y, p0.z + a.z},
                            {p0.x + a.x + b.x, p0.y + a.y + b.y, p0.z + a.z + b.z}, {p0.x + b.x, p0.y + b.y, p0.z + b.z},
                            colour);
}

} // namespace

void c_scene_vehicle_body::draw_debug_view(mm_platform_api& platform, const mm_camera& camera,
                                           const mm_mat4_f64& vehicle_transform, uint32_t debug_flags,
                                           bool skip_hull_view, uint32_t body_index) const
{
    // The container asks for the view only when its debug flags have bit 4.
    (void)debug_flags;
    const mm_mat4_f64 draw = math_mat4_f64_mul(vehicle_transform, math_mat4_f64_from_mat4(local_transform));

    const mm_color8 cyan = rgba(0, 255, 255);
    const mm_color8 magenta = rgba(255, 0, 255);
    // A box with no extent on two axes collapses to a line, so these three form a cross 2 m wide
    // at the body's origin.
    platform.draw_box_wire(camera, draw, {-1.0, 0.0, 0.0}, {1.0, 0.0, 0.0}, cyan);
    platform.draw_box_wire(camera, draw, {0.0, -1.0, 0.0}, {0.0, 1.0, 0.0}, cyan);
    platform.draw_box_wire(camera, draw, {0.0, 0.0, -1.0}, {0.0, 0.0, 1.0}, cyan);

    if (physics_object != nullptr)
        platform.draw_box_wire_centered(camera, physics_object->transform, {0.2, 0.2, 0.2}, magenta);
    else
    {
        // Without a physics object the centre of mass is marked from the body's own data, in body
        // metres, hence through the same matrix as the origin cross.
        const mm_vec3_f64 c = {center_of_mass.x, center_of_mass.y, center_of_mass.z};
        platform.draw_box_wire(camera, draw, {c.x - 1.0, c.y, c.z}, {c.x + 1.0, c.y, c.z}, magenta);
        platform.draw_box_wire(camera, draw, {c.x, c.y - 1.0, c.z}, {c.x, c.y + 1.0, c.z}, magenta);
        platform.draw_box_wire(camera, draw, {c.x, c.y, c.z - 1.0}, {c.x, c.y, c.z + 1.0}, magenta);
    }

    for (const vehicle_door_seal* door : door_seals)
    {
        mm_color8 colour;
        // Seals with a facing show cyan when open and magenta when closed; those without one show
        // green and red.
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
        // Keeps the body's rotation and replaces only the translation. Breach positions are
        // relative to the centre of mass, which is added back to reach body metres: a breach at x
        // 0.5 with the centre of mass at x 1.5 lies at x 2.0.
        mm_mat4_f64 at = draw;
        math_mat4_f64_translation(at) = math_mat4_f64_transform_point(
            draw, {breach->position.x + center_of_mass.x, breach->position.y + center_of_mass.y,
                   breach->position.z + center_of_mass.z});
        platform.draw_sphere(camera, at, float(breach->members.size()), 8, rgba(0, 128, 255));
    }

    // The hull's volume view in the body's colour is not drawn yet.
    (void)skip_hull_view, (void)body_index;

    for (const c_vehicle_compartment_opening* opening : hull.openings)
    {
        // Openings with no door are skipped just like those whose door is closed.
        if (opening->door == nullptr || opening->door->is_open == 0)
            continue;
        const uint32_t n = opening->spray_polygon.size();
        // Joins each point to the next, the modulo closing the loop: with 4 points the last line
        // runs from 3 to 0. A single point draws nothing, and an empty polygon never reaches the
        // modulo.
        for (uint32_t i = 0; i < n && n > 1; ++i)
            platform.draw_line(camera, opening->spray_polygon.get(i), opening->spray_polygon.get((i + 1) % n),
                               rgba(255, 255, 0));
    }
}

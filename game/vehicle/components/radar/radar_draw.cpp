/*
 * Puts the radar on screen in two ways. draw adds the antenna mesh to the render list, turned by
 * the m_sweep_angle that the tick advances. draw_debug rebuilds the block and beam frames the same
 * way on every call and draws lines from the block's origin to what the last scan stored, plus the
 * beam's outline. The radar kind picks the axis in both.
 */
#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/math/mm_mat4_f64_make.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "engine/platform/mm_platform_api.h"
#include "engine/render/mm_camera.h"
#include "game/vehicle/components/radar/c_scene_vehicle_component_radar.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/render/c_mesh_render_list.h"
#include "game/vehicle/definitions/render/c_render_camera.h"
#include "game/vehicle/framework/display/component_draw_paint.h"
#include "game/vehicle/framework/display/vehicle_component_draw_args.h"

#include <cmath>

// The radar's antenna turned by its sweep, and its detection drawn for the developer.

void c_scene_vehicle_component_radar::draw(c_mesh_render_list& list, const mm_mat4_f64& world,
                                           const mm_mat4_f64& previous_world, bool,
                                           const vehicle_component_draw_args& args)
{
    if (definition == nullptr || definition->mesh_0_name.empty())
        return;
    const component_draw_paint colours(*this, args);
    const uint32_t* paint = colours.words;
    mm_mat4_f64 turn;
    const int32_t kind = get_radar_kind();
    // Kind 0 turns about y and kind_up about z. A beacon locator matches neither test and keeps
    // the default matrix, so its mesh does not turn.
    if (kind == 0)
        turn = math_mat4_f64_make_rotation_y(double(m_sweep_angle));
    else if (kind == kind_up)
        turn = math_mat4_f64_make_rotation_z(-double(m_sweep_angle));
    // The mesh set applies the mirror after the matrix it is given; the mirror is diagonal
    // with entries of ±1, so wrapping the turn in it puts the turn after the mirror.
    const mm_mat4_f64 mirror = math_mat4_f64_from_mat4(definition->mirror_matrix);
    // With the mesh set's own mirror appended, the product is mirror * turn * mirror * mirror. The
    // last two cancel because each diagonal entry squared is 1, which leaves mirror * turn.
    const mm_mat4_f64 local = math_mat4_f64_mul(math_mat4_f64_mul(mirror, turn), mirror);
    // The same local matrix goes with both the current and the previous world, so the difference
    // between the two holds the vehicle's motion but not the sweep's.
    definition->draw_mesh_0(list, math_mat4_f64_mul(world, local), math_mat4_f64_mul(previous_world, local), paint[0],
                            paint[1], paint[2], damage > 0 ? 1 : 0, 0);
}

void c_scene_vehicle_component_radar::draw_debug(mm_platform_api& platform, const c_render_camera& camera,
                                                 const mm_mat4&, mm_physics_scene_object* body_physics_object,
                                                 const mm_vec3& center_of_mass)
{
    mm_camera view;
    camera.copy_to_camera(view);
    const mm_mat4_f64 body_world = body_physics_object != nullptr ? body_physics_object->transform : mm_mat4_f64{};
    const mm_mat4_f64 block_world = get_block_world(body_world, center_of_mass);
    const mm_vec3_f64& o = math_mat4_f64_translation(block_world);
    const mm_color8 blue{0, 0, 255, 255};
    const mm_color8 green{0, 255, 0, 255};
    const mm_color8 red{255, 0, 0, 255};
    // The tick empties target_positions only when a new scan is due, so while the radar stays
    // active these lines end where the targets were last found.
    for (const mm_vec3_f64& position : target_positions)
        platform.draw_line(view, o, position, blue);
    const mm_mat4_f64 identity;
    // The identity matrix is passed because the stored boxes are drawn as world-space bounds
    // already.
    for (const mm_aabb_f64& box : target_bounds)
        platform.draw_box_wire(view, identity, box.min, box.max, green);

    const int32_t kind = get_radar_kind();
    const mm_mat4_f64 beam = get_beam_world(block_world);
    // Only the beam's rotation is used here; the start point is the block's origin, added in
    // doubles.
    const auto along = [&](const mm_vec3_f64& local, double length) {
        const mm_vec3_f64 d = math_mat4_f64_rotate_vec3(beam, local);
        return mm_vec3_f64{o.x + d.x * length, o.y + d.y * length, o.z + d.z * length};
    };
    // Both nonzero kinds, the beacon locator included, are drawn with y as the beam axis; kind 0
    // looks along z.
    const bool up_kind = kind != 0;
    const mm_vec3_f64 axis = up_kind ? mm_vec3_f64{0.0, 1.0, 0.0} : mm_vec3_f64{0.0, 0.0, 1.0};
    platform.draw_line(view, o, along(axis, 5.0), red);
    // The pyramid's edges: half the opening each way about the sweep axis and across.
    const double ta = std::tan(3.141592653589793 * double(m_fov_y));
    const double ts = std::tan(3.141592653589793 * double(m_fov_x));
    for (int sa = -1; sa <= 1; sa += 2)
        for (int ss = -1; ss <= 1; ss += 2)
        {
            mm_vec3_f64 edge = up_kind ? mm_vec3_f64{sa * ta, 1.0, ss * ts} : mm_vec3_f64{sa * ta, ss * ts, 1.0};
            // One component is always 1, so the length is at least 1 and the division is never by
            // zero.
            const double length = std::sqrt(edge.x * edge.x + edge.y * edge.y + edge.z * edge.z);
            edge = {edge.x / length, edge.y / length, edge.z / length};
            platform.draw_line(view, o, along(edge, 1.0), red);
        }
    if (up_kind)
    {
        // The tracked change in the beam's frame.
        const mm_vec3_f64 mark =
            math_mat4_f64_transform_point(beam, {10.0 * tracking.track_azimuth_change,
                                                 10.0 * tracking.track_elevation_change, 0.0});
        // The factor of 10 makes a change of 0.01 turns an offset of 0.1 in the beam's frame.
        platform.draw_line(view, o, mark, mm_color8{0, 255, 160, 255});
    }
}

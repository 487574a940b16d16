/*
 * Turns a point in a seat's frame into a place on the physics object that holds the occupant. The
 * point passes from the seat frame to the block frame, then to the frame of the vehicle body, or
 * straight to that of the swinging body, and last into the world. Sitting uses the local frame for
 * its constraint and the world frame to place the occupant, while the velocity function lets a
 * leaving occupant keep the seat's motion.
 */
#include "game/world/characters/attachments/seat_occupant_anchor.h"

#include "engine/physics/mm_physics_scene_object.h"
#include "engine/physics/mm_physics_scene_object_shapes.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/components/seat/c_scene_vehicle_component_seat.h"
#include "game/world/characters/attachments/seat_local_frame.h"

namespace
{
mm_mat3 seat_anchor_component_rotation(const c_scene_vehicle_component_seat& seat)
{
    mm_mat3 r;
    for (int i = 0; i < 9; ++i)
        r.m[i] = float(seat.rotation[i]);
    return r;
}

mm_mat4_f64 seat_anchor_frame(const mm_mat3& rotation, const mm_vec3& point)
{
    mm_mat4_f64 m;
    math_mat4_f64_set_rotation(m, rotation);
    math_mat4_f64_translation(m) = {double(point.x), double(point.y), double(point.z)};
    return m;
}
} // namespace

bool seat_occupant_anchor_at(const c_scene_vehicle_component_seat& seat, const mm_vec3& point, const mm_mat3& turn,
                             seat_occupant_anchor& out)
{
    const c_scene_vehicle_body* body = seat.body;
    if (body == nullptr || body->physics_object == nullptr)
        return false;
    const seat_local_frame frame = seat_get_local_frame(seat);
    mm_mat3 axes;
    math_mat3_column(axes, 0) = frame.side;
    math_mat3_column(axes, 1) = frame.up;
    math_mat3_column(axes, 2) = frame.front;
    // The axes stand as columns, so the product applies the turn first, in the seat frame, and
    // then carries the result to the block frame.
    const mm_mat3 rotation = math_mat3_mul(axes, turn);
    const mm_vec3 at = {frame.position.x + point.x * frame.side.x + point.y * frame.up.x + point.z * frame.front.x,
                        frame.position.y + point.x * frame.side.y + point.y * frame.up.y + point.z * frame.front.y,
                        frame.position.z + point.x * frame.side.z + point.y * frame.up.z + point.z * frame.front.z};
    // The swinging body's own frame is the one the seat vectors are given in, so the block's
    // rotation, voxel and centre of mass do not enter here.
    if (seat.is_hanging() && seat.hanging_body != nullptr)
    {
        out.object = seat.hanging_body;
        out.local = seat_anchor_frame(rotation, at);
    }
    else
    {
        const mm_mat3 component = seat_anchor_component_rotation(seat);
        out.object = body->physics_object;
        out.local = seat_anchor_frame(math_mat3_mul(component, rotation), seat_point_in_body(seat, at));
    }
    // The world frame holds for the object's pose at this moment; the local one stays valid as the
    // object moves.
    out.world = math_mat4_f64_mul(out.object->get_transform(), out.local);
    return true;
}

mm_vec3 seat_point_in_body(const c_scene_vehicle_component_seat& seat, const mm_vec3& point)
{
    const mm_vec3 turned = math_mat3_mul_vec3(seat_anchor_component_rotation(seat), point);
    const mm_vec3 centre = seat.body != nullptr ? seat.body->center_of_mass : mm_vec3{0.0f, 0.0f, 0.0f};
    // A voxel is 0.25 wide: an unturned point at x 0.1 in voxel 4, with the centre of mass at 0.3,
    // lands at 0.1 + 1.0 - 0.3 = 0.8.
    return {turned.x + float(seat.voxel_position.x) * 0.25f - centre.x,
            turned.y + float(seat.voxel_position.y) * 0.25f - centre.y,
            turned.z + float(seat.voxel_position.z) * 0.25f - centre.z};
}

mm_vec3 seat_point_velocity(const c_scene_vehicle_component_seat& seat)
{
    const c_scene_vehicle_body* body = seat.body;
    if (body == nullptr || body->physics_object == nullptr)
        return {0.0f, 0.0f, 0.0f};
    const mm_vec3_f64 lever = {double(seat.voxel_position.x) * 0.25 - double(body->center_of_mass.x),
                               double(seat.voxel_position.y) * 0.25 - double(body->center_of_mass.y),
                               double(seat.voxel_position.z) * 0.25 - double(body->center_of_mass.z)};
    // The lever is in the body's axes and is only turned into the world's, not moved, since the
    // velocity is asked for at an offset from the body's centre.
    const mm_vec3_f64 r = math_mat4_f64_rotate_vec3(body->physics_object->get_transform(), lever);
    return body->physics_object->get_velocity_at_point({float(r.x), float(r.y), float(r.z)});
}

/*
 * Builds and removes the physics of the antenna. get_antenna_rotation gives the direction it
 * stands in, and create_physics uses that for both the box and the joint, so the two agree at
 * rest. antenna_body also serves as the mark that the antenna exists: create_physics does nothing
 * while it is set, and destroy_physics clears it so that the antenna can be built again.
 */
#include "engine/foundation/math/mm_mat4_f64_make.h"
#include "engine/foundation/math/mm_quat.h"
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/physics/mm_physics_constraint.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object_shapes.h"
#include "game/vehicle/components/c_scene_vehicle_component_rx.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/placement/component_placement.h"

// The radio's antenna: a light box standing on the block on a cone-twist joint whose motor
// pulls it back upright, so that it sways as the vehicle moves.

namespace
{

constexpr float antenna_mass = 1.0f;
constexpr float antenna_half_width = 0.1f;
constexpr float angular_damping = 0.3f;
// Off the host the antenna only follows: it collides with the vehicles' group alone.
constexpr uint32_t client_group = 128;
constexpr uint32_t client_mask = 160;
// Motor strength per metre of antenna.
constexpr float motor_impulse_per_length = 0.2f;
// A quarter turn of swing to each side and an eighth of a turn of twist, in radians.
constexpr float swing_span = 1.5707964f;
constexpr float twist_span = 0.7853982f;
constexpr float softness = 1.0f;
constexpr float bias = 0.3f;

} // namespace

mm_mat4_f64 c_scene_vehicle_component_rx::get_antenna_rotation() const
{
    // The placement also holds a position; it is cleared so that only the rotation is left.
    mm_mat4_f64 r = component_placement_f64(*this, {});
    math_mat4_f64_translation(r) = {};
    // Half a turn about x points the antenna down: (0, 1, 0) becomes (0, -1, 0).
    if (definition != nullptr && (definition->mirror_flags & 2u) != 0)
        r = math_mat4_f64_mul(r, math_mat4_f64_make_rotation_x(3.141592653589793));
    return r;
}

void c_scene_vehicle_component_rx::create_physics(mm_physics_scene& scene, mm_physics_scene_object* body_object,
                                                  const mm_vec3* body_center)
{
    if (definition == nullptr || definition->mesh_0_name.empty() || body_object == nullptr ||
        body_center == nullptr || antenna_body != nullptr)
        return;
    const double length = definition->rx_length;
    const mm_vec3& p = definition->constraint_pos_parent;
    const mm_mat4_f64 turn = get_antenna_rotation();
    const mm_vec3_f64 cell = math_mat4_f64_translation(component_placement_f64(*this, *body_center));

    // The box's centre stands half its length above the mounting point.
    mm_mat4_f64 placement = turn;
    // The offset is turned before the block's position is added, so a flipped antenna hangs below
    // its block. With a length of 2 and p.y at 0.1 the centre lies 1.1 above, or 1.1 below when
    // flipped.
    const mm_vec3_f64 centre = math_mat4_f64_rotate_vec3(turn, {p.x, p.y + length * 0.5, p.z});
    math_mat4_f64_translation(placement) = {centre.x + cell.x, centre.y + cell.y, centre.z + cell.z};
    const mm_mat4_f64 placed = math_mat4_f64_mul(body_object->get_transform(), placement);
    // Starts equal to the current place, so the first draw shows no movement.
    antenna_transform_prev = placed;

    const bool host = network_is_server();
    antenna_body = scene.create_box(math_mat4_f64_translation(placed),
                                    {antenna_half_width, float(length * 0.5), antenna_half_width}, antenna_mass,
                                    host ? 0 : client_group, host ? 0 : client_mask, false, !host);
    // Shares the body's owner record, so a ray that hits the antenna finds the same owner, as the
    // sonar's path_clear asks.
    antenna_body->user_data = body_object->user_data;
    scene.set_transform(antenna_body, placed);
    scene.set_damping(antenna_body, 0.0f, angular_damping);

    // Both frames name one point, the mount on the body and the foot of the box. For a length of 2
    // the foot is 1 below the box's centre.
    mm_mat4_f64 frame_body = turn;
    const mm_vec3_f64 mount = math_mat4_f64_rotate_vec3(turn, {p.x, p.y, p.z});
    math_mat4_f64_translation(frame_body) = {mount.x + cell.x, mount.y + cell.y, mount.z + cell.z};
    const mm_mat4_f64 frame_antenna = math_mat4_f64_make_translation(0.0, -length * 0.5, 0.0);
    antenna_joint = scene.create_constraint_cone_twist(body_object, antenna_body, frame_body, frame_antenna);
    mm_quat upright;
    // Longer antennas get a stronger motor: a length of 2 gives 0.4.
    scene.set_constraint_cone_twist_power(antenna_joint, true, motor_impulse_per_length * float(length), upright);
    scene.set_constraint_cone_twist_limits(antenna_joint, swing_span, swing_span, twist_span, softness, bias);
}

void c_scene_vehicle_component_rx::destroy_physics(mm_physics_scene& scene)
{
    // The joint goes first, as it still refers to the antenna's body. The null checks make a
    // second call harmless.
    if (antenna_joint != nullptr)
    {
        scene.destroy_constraint_cone_twist(antenna_joint);
        antenna_joint = nullptr;
    }
    if (antenna_body != nullptr)
    {
        scene.destroy_box(antenna_body);
        antenna_body = nullptr;
    }
}

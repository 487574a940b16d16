/*
 * Turns the surface towards its input, then computes the push of water and air at one point on the
 * body. The actuator runs first, so the normal and both forces use this tick's angle. The share of
 * the surface under water weights the two media against each other, and near the waterline both
 * act. Every peer computes the forces for display, while the impulses are applied only where the
 * conditions for pushing hold.
 */
#include "game/vehicle/components/rudder/c_scene_vehicle_component_rudder.h"

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/placement/component_placement.h"
#include "game/vehicle/framework/ports/electric_slot_draw.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"
#include "game/vehicle/world/c_vehicle_world_ocean.h"
#include "game/vehicle/world/vehicle_world.h"

#include <algorithm>
#include <cmath>

// The control surface's tick: the actuator follows the input as far as its charge allows,
// then the surface pushes against the water and the air that flow through it.

namespace
{

// The force point lies this far along the component's y axis from its voxel centre (m).
constexpr double force_point_reach = 0.5;
// Wet 0.25 m below the surface, dry 0.25 m above it.
constexpr float wet_band = 0.25f;
constexpr float max_water_mass = 400.0f;
constexpr float water_mass_factor = 0.5f;
constexpr float water_area_factor = 60.0f;
constexpr float min_water_area = 0.5f;
constexpr float max_water_area = 10.0f;
constexpr float max_normal_speed = 50.0f;
constexpr float max_air_factor = 0.2f;
constexpr float air_mass_factor = 2.9999999e-05f;
// No air force acts below this relative air speed (m/s).
constexpr float min_air_speed = 15.0f;
constexpr float airflow_speed_range = 25.0f;
constexpr float airflow_factor = 3.0f;
constexpr float air_area_factor = 24.0f;

mm_vec3 scaled(const mm_vec3& v, float s)
{
    return {v.x * s, v.y * s, v.z * s};
}

mm_vec3 added(const mm_vec3& a, const mm_vec3& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

// A component-space vector in world axes: the deflection first (when given), then the
// placement, then the body.
mm_vec3 to_world(const mm_mat4_f64& body, const mm_mat3& placement, const mm_vec3& v)
{
    // Callers that want the deflection apply it to v beforehand. Only rotations are used here, so
    // v must be a direction and not a position.
    const mm_vec3 b = math_mat3_mul_vec3(placement, v);
    const mm_vec3_f64 w = math_mat4_f64_rotate_vec3(body, {double(b.x), double(b.y), double(b.z)});
    return {float(w.x), float(w.y), float(w.z)};
}

} // namespace

mm_mat3 c_scene_vehicle_component_rudder::get_deflection_matrix() const
{
    // The definition must not be null; update and draw check it before they call.
    const mm_vec3& axis = definition->dynamic_rotation_axes;
    mm_mat4_f64 m;
    math_mat4_f64_set_axis_angle(m, double(surface_rotation), {double(axis.x), double(axis.y), double(axis.z)});
    return math_mat3_from_mat4_f64(m);
}

void c_scene_vehicle_component_rudder::update_actuator()
{
    // A damaged surface heads for the middle of its range, whatever the input says, and still
    // needs charge to get there.
    float target = damage != 0 ? 0.0f : input_value.value;
    // std::clamp lets a NaN through, and it would then stay in input_rotation for good.
    if (!std::isfinite(target))
        target = 0.0f;
    if (invert_input)
        target = -target;
    target = std::clamp(target, -1.0f, 1.0f);

    const float delta = target - input_rotation;
    const float step = std::fabs(delta) * actuator_step;
    // Skips the draw when the surface is already on target, and keeps the division below from
    // dividing by zero.
    if (step > 0.0f)
    {
        // The share of the step the charge pays for: the draw answers d / step.
        const float x = electric_slot_draw(input_electric, step);
        // The gap closes by the ratio of x to step, at most 1. With delta 0.5 the step is about
        // 0.05, and an x of 0.025 moves input_rotation by 0.25.
        input_rotation += std::clamp(x / step, 0.0f, 1.0f) * delta;
    }

    const float low = definition->dynamic_min_rotation;
    const float high = definition->dynamic_max_rotation;
    // Maps -1 to low, 0 to the middle and 1 to high: from -0.6 to 0.6, an input_rotation of 0.5
    // gives 0.3. The limits below also hold a loaded input_rotation that lies outside -1 to 1.
    surface_rotation = low + (high - low) * (input_rotation + 1.0f) * 0.5f;
    surface_rotation = std::max(surface_rotation, low);
    surface_rotation = std::min(surface_rotation, high);
}

void c_scene_vehicle_component_rudder::update(const vehicle_component_update_args& args)
{
    if (definition == nullptr)
        return;
    update_actuator();
    // Cleared before the early return, so a surface without a physics object does not keep showing
    // an old force.
    force_total = {0.0f, 0.0f, 0.0f};
    const mm_physics_scene_object* body_object = args.physics_object;
    if (body_object == nullptr)
        return;

    const mm_mat4_f64& body = body_object->get_transform();
    const mm_mat3 placement = component_rotation_mat3(*this);
    const mm_mat3 deflection = get_deflection_matrix();
    normal = to_world(body, placement, math_mat3_mul_vec3(deflection, definition->dynamic_side_axis));

    // A variant mirrored along y reaches the opposite way, so its force point stays on the
    // matching side.
    const double reach = (definition->mirror_flags & 2u) != 0 ? -force_point_reach : force_point_reach;
    const mm_vec3 along_y = math_mat3_mul_vec3(placement, {0.0f, 1.0f, 0.0f});
    const mm_vec3_f64 local = {double(voxel_position.x) * 0.25 - double(args.center_of_mass.x) + along_y.x * reach,
                               double(voxel_position.y) * 0.25 - double(args.center_of_mass.y) + along_y.y * reach,
                               double(voxel_position.z) * 0.25 - double(args.center_of_mass.z) + along_y.z * reach};
    const mm_vec3_f64 point = math_mat4_f64_transform_point(body, local);
    const mm_vec3_f64& origin = math_mat4_f64_translation(body);
    // The subtraction is done in doubles and only the small result becomes a float, which keeps
    // precision far from the world's origin. The velocity and both impulses take this same offset.
    const mm_vec3 r = {float(point.x - origin.x), float(point.y - origin.y), float(point.z - origin.z)};
    const mm_vec3 v = body_object->get_velocity_at_point(r);

    float wet = 0.0f;
    if (const c_vehicle_world_ocean* ocean = args.world != nullptr ? args.world->ocean : nullptr)
    {
        const double height = ocean->get_surface_height(point);
        // A point 0.25 m under the surface gives 1, one at the surface 0.5, and one 0.25 m above
        // it 0. Without an ocean wet stays 0 and only the air acts.
        wet = std::clamp((wet_band - float(point.y - height)) * 2.0f, 0.0f, 1.0f);
    }

    // Only the hosting peer pushes, and a surface closed in a compartment pushes nothing.
    const bool pushes = network_is_server() && compartment == nullptr && args.scene != nullptr;
    const float area = definition->rudder_surface_area;
    const float body_mass = body_object->mass;
    if (wet > 0.0f)
    {
        // Half the body's mass, up to 400: a body of 600 counts as 300, and one of 800 or more as
        // 400.
        const float m = std::min(max_water_mass, body_mass * water_mass_factor);
        const float a = std::clamp(area * water_area_factor, min_water_area, max_water_area);
        // Only the speed along the normal counts, so water sliding along the surface gives no
        // force. The limit keeps a very fast body from producing an extreme impulse.
        const float vn = std::clamp(math_vec3_dot(normal, v), -max_normal_speed, max_normal_speed);
        // The minus sign opposes the motion. Reversing the normal changes nothing, as vn reverses
        // with it. With vn 2, m 300, wet 0.5 and a 6, the result is 1800 against the motion.
        const mm_vec3 f = scaled(normal, -vn * m * wet * a);
        force_total = added(force_total, f);
        force_point = point;
        if (pushes)
            args.scene->apply_impulse_clamped(args.physics_object, f, r, true, impulse_limit, args.island_mass);
    }

    if (wet < 1.0f)
    {
        // A body of 2000 gives 0.06, and the cap of 0.2 is reached at a mass of about 6667.
        const float k = std::min(max_air_factor, body_mass * air_mass_factor);
        mm_vec3 u;
        // Air forces use the speed relative to the wind, while the water branch uses the point's
        // own velocity.
        math_vec3_sub(u, v, args.wind_velocity);
        const float speed = math_vec3_length(u);
        const float excess = std::max(0.0f, speed - min_air_speed);
        const float un = math_vec3_dot(u, normal);
        // Speed counts twice, through un and through excess, so the force grows faster than
        // linearly. At 20 m/s excess is 5; at 15 or less it is 0 and so is the force.
        mm_vec3 g = scaled(normal, -un * k * (1.0f - wet) * excess);
        // Requiring some excess also means speed is above 15, so the division by speed below
        // cannot be by zero.
        if ((definition->flags & flag_airflow) != 0 && excess > 0.0f)
        {
            // Fades the extra lift in: 0 at 15 m/s, 0.5 at 27.5 and 1 from 40 upwards.
            const float q = std::clamp((speed - min_air_speed) / airflow_speed_range, 0.0f, 1.0f);
            const uint8_t mirror = definition->mirror_flags;
            const mm_vec3& axis = definition->dynamic_rotation_axes;
            const mm_vec3 signed_axis = {(mirror & 1u) ? -axis.x : axis.x, (mirror & 2u) ? -axis.y : axis.y,
                                         (mirror & 4u) ? -axis.z : axis.z};
            const mm_vec3 w = to_world(body, placement, math_mat3_mul_vec3(deflection, signed_axis));
            // Positive when the surface moves against the direction of w through the air; flow the
            // other way adds nothing.
            const float d = -math_vec3_dot(scaled(u, 1.0f / speed), w);
            // The fifth power keeps the lift for flow closely aligned with the hinge: d = 1 gives
            // 1, but d = 0.5 gives only about 0.03.
            if (d > 0.0f && q > 0.0f)
                g = added(g, scaled(normal, -std::pow(d, 5.0f) * excess * (1.0f - wet) * airflow_factor * q * k));
        }
        // Unlike in water, the area is not limited here, so the air force is proportional to it.
        const mm_vec3 h = scaled(g, area * air_area_factor);
        force_total = added(force_total, h);
        // In the band where both media act, this is a second impulse with its own limit, separate
        // from the water's.
        if (pushes)
            args.scene->apply_impulse_clamped(args.physics_object, h, r, true, impulse_limit, args.island_mass);
    }
}

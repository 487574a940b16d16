/*
 * Two sensors that work along a ray and are linked through the world's list of laser points.
 * step_distance_sensor measures how far the beam gets and, for a laser, publishes the hit point
 * with a channel and an infrared setting. post_update searches that list for the point best
 * aligned with a light point sensor, matching in both and in clear view, and writes its direction
 * to the composite output. A laser has to publish its point before the sensor's post_update runs
 * for it to be found in that pass.
 */
#include "engine/foundation/geometry/mm_geometry_types.h"
#include "engine/foundation/math/mm_mat3.h"
#include "engine/foundation/math/mm_scalar.h"
#include "engine/physics/mm_physics_ray_hit.h"
#include "engine/physics/mm_physics_scene.h"
#include "game/logic/logic_gate/c_scene_vehicle_component_logic_gate.h"
#include "game/vehicle/framework/ports/electric_slot_draw.h"
#include "game/logic/nodes/composite/microprocessor_composite_channel.h"
#include "game/vehicle/world/c_vehicle_world_sources.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/placement/component_world_point.h"
#include "game/vehicle/framework/tick/vehicle_component_post_update_args.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"
#include "game/vehicle/world/vehicle_world.h"

#include <cmath>

namespace
{

constexpr float distance_demand = 0.01f;
constexpr float light_point_demand = 0.0001f;
constexpr float distance_range = 500.0f;
constexpr float laser_range = 4000.0f;
// The hit point is drawn and published this far in front of the surface.
constexpr float hit_pullback = 0.1f;
// This is π/4 radians, or 45 degrees: the swivel at an input of 1.
constexpr float quarter_turn = 0.7853982f;
constexpr uint32_t ray_group = 127;
constexpr uint32_t ray_mask = 255;
// A light point sensor sees a laser point within 2000 m at full power.
constexpr float light_point_range = 2000.0f;
// cos 60°: the sensor's cone about its facing axis.
constexpr float light_point_cone = 0.5f;
// Directions at the cone's edge map to channel values of ±1.
constexpr float light_point_edge = 0.87758255f;

mm_vec3_f64 offset_by(const mm_vec3_f64& p, const mm_vec3& direction, double distance)
{
    return {p.x + double(direction.x) * distance, p.y + double(direction.y) * distance,
            p.z + double(direction.z) * distance};
}

} // namespace

void c_scene_vehicle_component_logic_gate::step_distance_sensor(const vehicle_component_update_args& args)
{
    const bool laser = definition != nullptr && (definition->flags & flag_infrared) != 0;
    const component_world_point point = component_world_point_get(*this, args.physics_object, args.center_of_mass);

    // The swivel turns the beam up to 45 degrees about the block's x and z axes.
    mm_mat3 swivel;
    if (definition != nullptr && (definition->flags & flag_pivot) != 0)
    {
        // Without a connected composite, or with damage, the last pivot is kept and the beam stays
        // where it pointed.
        if (input_composite.node != nullptr && damage == 0)
            pivot = {math_clamp_or_low(input_composite.value().values[0], -1.0f, 1.0f),
                     math_clamp_or_low(input_composite.value().values[1], -1.0f, 1.0f)};
        // The first channel turns about z and the second about x, both with the sign reversed: 0.5
        // on the first gives -22.5 degrees about z.
        math_mat3_from_euler(swivel, pivot.y * -quarter_turn, 0.0f, pivot.x * -quarter_turn);
    }
    const mm_vec3 direction = get_world_axis(point, math_mat3_mul_vec3(swivel, {0.0f, 1.0f, 0.0f}));
    // Uses the block's own frame without the swivel, so turning the beam does not move its
    // starting point.
    const mm_vec3 lever = point.to_world(definition != nullptr ? definition->constraint_pos_parent : mm_vec3{});
    const mm_vec3_f64 origin = offset_by(point.position, lever, 1.0);
    const float range = laser ? laser_range : distance_range;

    input_bool_1_val = laser ? input_bool_1.value : true;
    sensing_state& state = sensing_for_write();
    // Copied ahead of the early returns, so on a step without a new hit the previous position
    // catches up with the current one.
    state.beam_hit_position_previous = state.beam_hit_position;
    // Tested before the power draw, so a laser that is switched off takes no power.
    if (!input_bool_1_val)
    {
        input_bool_2_val = false;
        output_float_1.value = 0.0f;
        return;
    }
    // The draw comes first in the condition, so a damaged sensor still consumes power. Being off,
    // unpowered or damaged outputs 0, whereas a working beam that meets nothing outputs its full
    // range, 500 or 4000.
    if (!(electric_slot_draw(input_electric, distance_demand) > electric_charge_powered_fraction) || damage != 0)
    {
        input_bool_1_val = false;
        input_bool_2_val = false;
        output_float_1.value = 0.0f;
        return;
    }

    input_bool_2_val = false;
    float distance = range;
    mm_queue<mm_physics_ray_hit> hits;
    if (args.scene != nullptr &&
        args.scene->ray_cast_filtered({origin, offset_by(origin, direction, range)}, hits, ray_group, ray_mask))
    {
        const mm_vec3_f64 hit = hits.get(0).point;
        distance = float(math_vec3_f64_distance(hit, origin));
        // The output distance was taken from the real hit: a surface at 10 gives 10, with the
        // point at 9.9. Being in front of the surface, the point can be reached by a light point
        // sensor's ray without that ray ending on the surface.
        state.beam_hit_position = offset_by(hit, direction, -double(hit_pullback));
        input_bool_2_val = true;
        c_vehicle_world_sources* sources = args.world != nullptr ? args.world->sources : nullptr;
        if (laser && sources != nullptr)
        {
            vehicle_world_laser_point& published = *sources->laser_points.emplace_back();
            published.position = state.beam_hit_position;
            published.channel = microprocessor_channel_number(input_float_1.value);
            published.infrared = is_infrared;
        }
    }
    output_float_1.value = math_float_or_zero(distance);
}

void c_scene_vehicle_component_logic_gate::post_update(const vehicle_component_post_update_args& args)
{
    // Damage of 2 or more leaves the last output standing, while damage of 1 skips the search
    // below and clears it.
    if (get_logic_type() != logic_gate_light_point_sensor || damage >= 2)
        return;
    const float power = electric_slot_draw(input_electric, light_point_demand);
    const component_world_point point = component_world_point_get(*this, args.physics_object, args.center_of_mass);
    const mm_vec3 facing = get_world_axis(point, {0.0f, 1.0f, 0.0f});
    const mm_vec3_f64 eye = offset_by(point.position, facing, 0.5);
    const int32_t channel = microprocessor_channel_number(input_float_1.value);

    bool found = false;
    mm_vec3 seen{};
    const c_vehicle_world_sources* sources = args.world != nullptr ? args.world->sources : nullptr;
    if (damage == 0 && sources != nullptr)
    {
        float best = 0.0f;
        for (const vehicle_world_laser_point& candidate : sources->laser_points)
        {
            if (candidate.infrared != is_infrared || candidate.channel != channel)
                continue;
            const mm_vec3_f64 to{candidate.position.x - eye.x, candidate.position.y - eye.y,
                                 candidate.position.z - eye.z};
            const double d = std::sqrt(to.x * to.x + to.y * to.y + to.z * to.z);
            // Power scales the reach, so 0.5 sees up to 1000 m. The second test drops a point
            // exactly at the eye, which would divide by zero below.
            if (!(d < double(light_point_range * power)) || !(d > 0.0))
                continue;
            const mm_vec3 n{float(to.x / d), float(to.y / d), float(to.z / d)};
            const float q = math_vec3_dot(n, facing);
            // The winner is the point closest to the facing axis, not the nearest one. The ray
            // cast comes last because only a candidate that would win needs it. A blocked one
            // leaves best alone: with 0.9 hidden and 0.8 clear, 0.8 wins.
            if (!(q > light_point_cone) || !(q > best))
                continue;
            mm_vec3_f64 blocker_point;
            mm_physics_scene_object* blocker = nullptr;
            if (args.scene != nullptr &&
                args.scene->ray_cast_closest({eye, candidate.position}, blocker_point, blocker, ray_group, ray_mask))
                continue;
            best = q;
            seen = n;
            found = true;
        }
    }

    // Through a copy, so that a port without a block makes none while nothing is seen.
    c_vehicle_logic_data_composite out = output_composite.value();
    // Only these two values and bit 0 are rewritten; the rest of the composite passes through as
    // it was.
    out.values[0] = 0.0f;
    out.values[1] = 0.0f;
    out.bools &= ~1u;
    if (found)
    {
        // A point 30 degrees off the facing axis towards the block's x gives 0.5 / 0.8776 = 0.57
        // here. A point straight ahead gives 0 on both values, the same as no point, so bit 0 is
        // what tells them apart.
        out.values[0] = math_vec3_dot(seen, point.to_world({1.0f, 0.0f, 0.0f})) / light_point_edge;
        out.values[1] = math_vec3_dot(seen, point.to_world({0.0f, 0.0f, 1.0f})) / light_point_edge;
        out.bools |= 1u;
    }
    output_composite.set_value(out);
}

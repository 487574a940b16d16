#include "engine/foundation/math/mm_scalar.h"
#include "engine/physics/mm_physics_ray_hit.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "game/logic/nodes/composite/microprocessor_composite_channel.h"
#include "game/vehicle/components/camera/c_scene_vehicle_component_camera.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"
#include "game/vehicle/framework/ports/electric_slot_draw.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"
#include "game/vehicle/world/c_vehicle_world_sources.h"
#include "game/vehicle/world/vehicle_world.h"

#include <algorithm>
#include <cmath>

// One tick of a camera: power, the head's angles (absolute, steered at a speed, held on a
// stabilised direction or on a tracked point), the pivot, the zoom, the laser and the
// outputs.

namespace
{

constexpr double pi = 3.141592653589793;
constexpr float powered_threshold = 0.01f;
// Inputs closer to 0 than this do not steer; the rest of the travel scales to full speed.
constexpr float dead_zone = 0.1f;
// Radians a tick at full input, and the most the head turns a tick toward a held aim.
constexpr float steer_rate = 0.01f;
constexpr float yaw_range = 6.2831855f;
constexpr float pitch_range = 2.1362832f;
// A head angle that changes by more than this moves the head (and costs the move charge).
constexpr float move_threshold = 0.001f;
constexpr uint32_t ray_group = 127;
constexpr uint32_t ray_mask = 255;
// The hit point sits this far in front of the surface.
constexpr double hit_pullback = 0.1;
constexpr uint32_t hit_bool_channel = 1u;

float steer_speed(float input)
{
    float s = 0.0f;
    if (input <= -dead_zone)
        s = (input + dead_zone) / (1.0f - dead_zone);
    else if (input >= dead_zone)
        s = (input - dead_zone) / (1.0f - dead_zone);
    // NaN lands on the low end here, as the clamps of the other inputs do.
    return math_clamp_or_low(s * steer_rate, -1.0f, 1.0f);
}

// Into (-pi, pi].
double wrap_angle(double a)
{
    if (!std::isfinite(a))
        return 0.0;
    a = std::fmod(a, 2.0 * pi);
    if (a > pi)
        a -= 2.0 * pi;
    else if (a <= -pi)
        a += 2.0 * pi;
    return a;
}

mm_vec3_f64 column(const mm_mat4_f64& m, int i)
{
    return {m.m[i * 4], m.m[i * 4 + 1], m.m[i * 4 + 2]};
}

// The yaw and pitch that point the head's +Y along the world direction, in the frame of the
// head with no turn (the base frame): yaw about the base's Y from its +Z toward its +X,
// then pitch about the turned X.
void aim_angles(const mm_mat4_f64& base, const mm_vec3_f64& direction, double& yaw, double& pitch)
{
    const double dx = math_vec3_f64_dot(column(base, 0), direction);
    const double dy = math_vec3_f64_dot(column(base, 1), direction);
    const double dz = math_vec3_f64_dot(column(base, 2), direction);
    // A direction straight along the base's axis has no horizontal part: straight ahead.
    yaw = (dx == 0.0 && dz == 0.0) ? 0.0 : std::atan2(dx, dz);
    const double ahead = dx * std::sin(yaw) + dz * std::cos(yaw);
    pitch = std::atan2(ahead, dy);
}

double step_toward(double current, double wanted)
{
    return current + std::clamp(wrap_angle(wanted - current), -double(steer_rate), double(steer_rate));
}

} // namespace

void c_scene_vehicle_component_camera::update(const vehicle_component_update_args& args)
{
    // The video value names this camera once the vehicle has entered the world.
    if (feed_registered != 0)
    {
        c_vehicle_logic_data_video& video = output_video.value;
        video.camera_vehicle_id = feed_vehicle_id;
        video.camera_body_id = feed_body_id;
        video.camera_voxel[0] = feed_voxel.x;
        video.camera_voxel[1] = feed_voxel.y;
        video.camera_voxel[2] = feed_voxel.z;
    }
    if (damage != 0)
    {
        output_composite.set_value(c_vehicle_logic_data_composite{});
        output_video.value.signal_strength = 0.0f;
        power_ratio = 0.0f;
        return;
    }

    const uint32_t flags = get_definition_flags();
    const bool long_range = (flags & flag_long_range) != 0;
    // The draw takes the supply's share of the amount; r is what it got of the full amount.
    float r = electric_slot_draw(electric_port, idle_demand);
    if (long_range)
        infrared_active = input_ir.value;

    // The head's frame as it stands, and its base frame without the head's turn.
    const mm_mat4_f64 body_world = args.physics_object != nullptr ? args.physics_object->transform : mm_mat4_f64{};
    const mm_mat4_f64 block_world = get_block_world(args.center_of_mass, body_world);
    const mm_mat4_f64 frame = get_head_frame(block_world, false);
    const mm_vec3_f64 lens = math_mat4_f64_transform_point(frame, {0.0, 0.0, -0.1});
    mm_vec3_f64 view = column(frame, 1);
    math_vec3_f64_normalize(view);

    const bool powered = r > powered_threshold;
    stabilize_active = powered && input_stabilized.value;
    track_active = powered && input_tracking.value;
    if (!stabilize_active)
        stabilized_direction = view;
    if (!track_active)
        tracking_target = hit_point;

    double yaw = rot_y_internal;
    double pitch = rot_x_internal;
    if ((flags & flag_movable_head) != 0)
    {
        if (output_composite.node != nullptr)
        {
            const float yaw_speed = steer_speed(powered ? input_rot_y.value : 0.0f);
            const float pitch_speed = steer_speed(powered ? input_rot_x.value : 0.0f);
            yaw += yaw_speed;
            pitch += pitch_speed;
            if (stabilize_active || track_active)
            {
                if (yaw_speed == 0.0f && pitch_speed == 0.0f)
                {
                    mm_vec3_f64 wanted = stabilized_direction;
                    if (track_active)
                        wanted = {tracking_target.x - lens.x, tracking_target.y - lens.y, tracking_target.z - lens.z};
                    // The base frame: the head frame with its own turn taken back out.
                    const mm_vec3_s32 signs = definition->get_mirror_signs();
                    const double yaw_sign = (signs.x < 0) != (signs.z < 0) ? -1.0 : 1.0;
                    const double pitch_sign = (signs.y < 0) != (signs.z < 0) ? -1.0 : 1.0;
                    mm_mat4_f64 undo_pitch;
                    math_mat4_f64_set_rotation_x(undo_pitch, -pitch_sign * double(rot_x_internal));
                    mm_mat4_f64 undo_yaw;
                    math_mat4_f64_set_rotation_y(undo_yaw, -yaw_sign * double(rot_y_internal));
                    const mm_mat4_f64 base = math_mat4_f64_mul(math_mat4_f64_mul(frame, undo_pitch), undo_yaw);
                    double wanted_yaw = 0.0;
                    double wanted_pitch = 0.0;
                    aim_angles(base, wanted, wanted_yaw, wanted_pitch);
                    yaw = step_toward(yaw, yaw_sign * wanted_yaw);
                    pitch = step_toward(pitch, pitch_sign * wanted_pitch);
                }
                else
                {
                    // The player steers: the held aim follows wherever the head now points.
                    if (stabilize_active)
                        stabilized_direction = view;
                    if (track_active)
                        tracking_target = hit_point;
                }
            }
        }
        else
        {
            yaw = math_clamp_or_low(powered ? input_rot_y.value : 0.0f, -1.0f, 1.0f) * yaw_range;
            pitch = math_clamp_or_low(powered ? input_rot_x.value : 0.0f, -1.0f, 1.0f) * pitch_range;
        }
    }

    if ((flags & flag_pivot_head) != 0 && input_composite.node != nullptr)
        pivot = {math_clamp_or_low(input_composite.value().values[0], -1.0f, 1.0f),
                 math_clamp_or_low(input_composite.value().values[1], -1.0f, 1.0f)};

    if (std::fabs(yaw - double(rot_y_internal)) > move_threshold ||
        std::fabs(pitch - double(rot_x_internal)) > move_threshold)
        r = electric_slot_draw(electric_port, move_demand);
    rot_y_internal = float(yaw);
    rot_x_internal = float(pitch);

    zoom = math_clamp_or_low(input_fov.value, 0.0f, 1.0f);

    const float range = long_range ? long_laser_range : laser_range;
    previous_hit_point = hit_point;
    laser_hit = false;
    if (r > powered_threshold)
    {
        laser_distance = range;
        mm_queue<mm_physics_ray_hit> hits;
        const mm_vec3_f64 end{lens.x + view.x * range, lens.y + view.y * range, lens.z + view.z * range};
        if (args.scene != nullptr)
            args.scene->ray_cast_filtered({lens, end}, hits, ray_group, ray_mask);
        for (const mm_physics_ray_hit& hit : hits)
        {
            if (args.physics_object != nullptr && hit.object == args.physics_object)
                continue;
            hit_point = hit.point;
            if (!input_laser.value)
            {
                laser_distance = 0.0f;
                continue;
            }
            laser_hit = true;
            laser_distance = float(math_vec3_f64_distance(hit.point, lens));
            hit_point = {hit.point.x - view.x * hit_pullback, hit.point.y - view.y * hit_pullback,
                         hit.point.z - view.z * hit_pullback};
            c_vehicle_world_sources* sources = args.world != nullptr ? args.world->sources : nullptr;
            if (long_range && sources != nullptr)
            {
                vehicle_world_beacon_source& beacon = *sources->beacon_sources.emplace_back();
                beacon.position = hit_point;
                beacon.channel = microprocessor_channel_number(input_wavelength.value);
                beacon.infrared = ir_laser ? 1 : 0;
            }
            break;
        }
    }
    else
        laser_distance = 0.0f;

    output_distance.value = math_float_or_zero(laser_distance);
    if (output_composite.node != nullptr)
    {
        c_vehicle_logic_data_composite out = output_composite.value();
        out.bools = laser_hit ? (out.bools | hit_bool_channel) : (out.bools & ~hit_bool_channel);
        out.values[0] = float(hit_point.x);
        out.values[1] = float(hit_point.y);
        out.values[2] = float(hit_point.z);
        output_composite.set_value(out);
    }
    power_ratio = r;
    output_video.value.signal_strength = r;
}

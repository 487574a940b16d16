/*
 * Runs the canopy from the air speed at the block: the tick finds the block's velocity through the
 * wind, opens or collapses on it, tows a trail point 10 m away, brakes the body and ramps the
 * inflation. The drawing changes no state and reads what the tick left: the open and used flags
 * pick the packed or folded mesh, the inflation and trail direction shape the canopy. The tick
 * that opens only plants the trail point; direction and drag start on the next one.
 */
#include "game/vehicle/components/parachute/c_scene_vehicle_component_parachute.h"

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_scalar.h"
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/display/vehicle_component_draw_args.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"

#include <algorithm>
#include <cmath>

// The parachute's tick (deploy, trail, drag, collapse, inflation, sounds) and its drawing.

namespace
{

// Drag per unit of air speed above the stall speed, per unit of inflation and size.
constexpr float drag_per_speed = 1600.0f;
constexpr float impulse_limit = 100.0f;
constexpr double trail_length = 10.0;
// The square of 1 cm: a shorter offset is not normalised into a direction.
constexpr double trail_min_squared = 0.0001;
// The canopy mesh is drawn this size at full inflation and size 1.
constexpr float canopy_size = 4.0f;
// Turns wind per second into drift per tick: 6 m/s moves the trail point 0.1 m.
constexpr float ticks_per_second = 60.0f;

mm_vec3 cross(const mm_vec3& a, const mm_vec3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float length(const mm_vec3& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

mm_vec3 scaled(const mm_vec3& v, float k)
{
    return {v.x * k, v.y * k, v.z * k};
}

uint32_t packed(const mm_color8& color)
{
    return math_color8_to_u32(color);
}

} // namespace

void c_scene_vehicle_component_parachute::update(const vehicle_component_update_args& args)
{
    mm_physics_scene_object* object = args.physics_object;
    // Without a physics object the state stays frozen, inflation included.
    if (object == nullptr)
        return;
    const mm_mat4_f64& transform = object->get_transform();
    // Offset from the centre of mass in body axes, at 0.25 m a voxel: voxel 8 with the centre at
    // 1.5 gives 0.5.
    const mm_vec3 o{float(voxel_position.x) * 0.25f - args.center_of_mass.x,
                    float(voxel_position.y) * 0.25f - args.center_of_mass.y,
                    float(voxel_position.z) * 0.25f - args.center_of_mass.z};
    // Rotated only, so r serves as the lever arm for both the spin and the impulse; adding the
    // body's origin then gives the world position p.
    const mm_vec3_f64 r64 = math_mat4_f64_rotate_vec3(transform, {double(o.x), double(o.y), double(o.z)});
    const mm_vec3 r{float(r64.x), float(r64.y), float(r64.z)};
    const mm_vec3_f64& origin = math_mat4_f64_translation(transform);
    const mm_vec3_f64 p{r64.x + origin.x, r64.y + origin.y, r64.z + origin.z};
    const mm_vec3& wind = args.wind_velocity;

    // Going off leaves is_used set, so arming again does not reopen the canopy.
    const bool armed = input_bool.value && damage == 0;
    if (!armed)
        is_open = false;
    else
    {
        // A point on a turning body moves at v + ω × r; less the wind, that is its velocity
        // through the air.
        const mm_vec3 spin = cross(object->get_angular_velocity(), r);
        mm_vec3 a{object->linear_velocity.x + spin.x - wind.x, object->linear_velocity.y + spin.y - wind.y,
                  object->linear_velocity.z + spin.z - wind.z};
        // Sideways air lifts the canopy.
        const float n = 0.2f * (std::fabs(a.x) + std::fabs(a.z));
        // Added before the length is taken, so it counts toward opening and stalling: a level 20
        // m/s gives n = 4 and q of about 20.4, enough to open.
        a.y += n;
        const float q = length(a);

        if (!is_open)
        {
            if (!is_used && q > open_speed)
            {
                // Starting at the block, the next tick's offset is the wind drift less the block's
                // own travel, which points downwind of the motion.
                trail_position = p;
                is_used = true;
                is_open = true;
            }
        }
        else
        {
            // The point drifts with the air and is then pulled back to 10 m from the block, so the
            // direction swings round gradually when the block turns.
            trail_position.x += double(wind.x / ticks_per_second);
            trail_position.y += double((wind.y + n) / ticks_per_second);
            trail_position.z += double(wind.z / ticks_per_second);
            const mm_vec3_f64 d{trail_position.x - p.x, trail_position.y - p.y, trail_position.z - p.z};
            const double d_squared = d.x * d.x + d.y * d.y + d.z * d.z;
            if (d_squared > trail_min_squared)
            {
                const double d_length = std::sqrt(d_squared);
                const mm_vec3_f64 u{d.x / d_length, d.y / d_length, d.z / d_length};
                trail_position = {p.x + trail_length * u.x, p.y + trail_length * u.y, p.z + trail_length * u.z};
                resistance_dir = {float(u.x), float(u.y), float(u.z)};
            }
            else
                resistance_dir = {0.0f, 1.0f, 0.0f};

            // Slow ticks must be consecutive, as a faster one restarts the count. The 31st closes
            // the canopy, and no drag acts on slow ticks.
            if (q < stall_speed)
            {
                ++stall_tick_counter;
                if (stall_tick_counter > stall_ticks)
                    is_open = false;
            }
            else
            {
                stall_tick_counter = 0;
                const float e = std::max(0.0f, q - stall_speed);
                // Drag is capped at mass times the excess speed, so a light body is not thrown
                // back. At q = 25, full inflation and size 0.5 the drag is 16000, but a mass of
                // 500 limits it to 10000.
                const float m = std::min(parachute_factor * e * scale * drag_per_speed, object->mass * e);
                const mm_vec3 force = scaled(a, -m / q);
                // The push needs the server; trail, stall count and inflation advance regardless.
                if (network_is_server() && args.scene != nullptr)
                    args.scene->apply_impulse_clamped(object, force, r, true, impulse_limit, args.island_mass);
            }
        }
    }

    // Also runs when closed or disarmed, so a collapsed canopy shrinks over the following ticks
    // instead of vanishing.
    parachute_factor = math_clamp_or_low(parachute_factor + (is_open ? inflation_step : -inflation_step), 0.0f, 1.0f);
    const double at[3] = {p.x, p.y, p.z};
    sounds.update(is_open, at, parachute_factor);
}

void c_scene_vehicle_component_parachute::draw(c_mesh_render_list& list, const mm_mat4_f64& world,
                                               const mm_mat4_f64& previous_world, bool no_water_effects,
                                               const vehicle_component_draw_args& args)
{
    (void)no_water_effects;
    if (definition == nullptr)
        return;
    const uint32_t color_1 = packed(args.override_colors ? args.override_color : color_base);
    const uint32_t color_2 = packed(args.override_colors ? args.override_color : color_base_2);
    const uint32_t color_3 = packed(args.override_colors ? args.override_color : color_base_3);
    const bool damaged = damage > 0;

    if (!is_open && !is_used)
        definition->draw_mesh_0(list, world, previous_world, color_1, color_2, color_3, damaged ? 1 : 0, 0);
    else if (!is_open)
    {
        // Folded after use: the editor-only set, placed as the definition places its meshes.
        const component_definition& primary =
            definition->variants[0] != nullptr ? *definition->variants[0] : *definition;
        // The mirror is applied on the block's side of the world transform, and to the previous
        // frame alike, so both frames stay comparable.
        const mm_mat4_f64 mirror = math_mat4_f64_from_mat4(definition->mirror_matrix);
        primary.mesh_sets[5].submit_all(list, math_mat4_f64_mul(world, mirror), math_mat4_f64_mul(previous_world, mirror),
                                        definition->mirror_parity, color_1, color_2, color_3, damaged ? 1 : 0, 0);
    }

    // Tests the inflation and not is_open, so the canopy is still drawn while it deflates.
    if (parachute_factor <= 0.001f || args.suppress_parts)
        return;
    const mm_vec3& d = resistance_dir;
    const mm_vec3 side = cross({0.0f, 0.0f, 1.0f}, d);
    const float side_length = length(side);
    // The side vector is (-d.y, d.x, 0), which is zero before a direction exists or when it lies
    // along world Z. Leaving here avoids dividing by zero.
    if (!(side_length > 0.0f))
        return;
    const float k = parachute_factor * canopy_size * scale;
    const mm_vec3 unit_side = scaled(side, 1.0f / side_length);
    // A right-handed frame whose second axis follows the trail direction; k scales the three axes
    // alike, 2 at full inflation and size 0.5.
    const mm_vec3 axes[3] = {scaled(unit_side, k), scaled(d, k), scaled(cross(unit_side, d), k)};
    mm_mat4_f64 canopy;
    for (int column = 0; column < 3; ++column)
    {
        canopy.m[column * 4 + 0] = double(axes[column].x);
        canopy.m[column * 4 + 1] = double(axes[column].y);
        canopy.m[column * 4 + 2] = double(axes[column].z);
    }
    // Copied before the translation is set: the previous frame differs in position only, with this
    // frame's turn and size.
    mm_mat4_f64 previous_canopy = canopy;
    math_mat4_f64_translation(canopy) = math_mat4_f64_translation(world);
    math_mat4_f64_translation(previous_canopy) = math_mat4_f64_translation(previous_world);
    definition->draw_mesh_1(list, canopy, previous_canopy, color_1, color_2, color_3, damaged ? 1 : 0, 0);
}

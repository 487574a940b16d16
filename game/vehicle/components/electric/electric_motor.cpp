#include "engine/foundation/math/mm_scalar.h"
#include "game/vehicle/components/electric/c_scene_vehicle_component_electric.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/placement/component_world_point.h"
#include "game/vehicle/framework/ports/electric_slot_draw.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"
#include "game/vehicle/world/c_vehicle_world_sources.h"
#include "game/vehicle/world/vehicle_world.h"

#include <algorithm>
#include <cmath>

// The motor: its throttle pulls the shaft toward ±20 turns per second, at most 2 a tick and
// only as far as the charge it gets allows; the shaft's network has the last word. Its hum
// follows the speed.

namespace
{

// The motor hums only above this speed.
constexpr float hum_speed = 2.0f;
constexpr float spin_down = 0.995f;

} // namespace

void c_scene_vehicle_component_electric::update_motor(const vehicle_component_update_args& args)
{
    // A throttle that is not a number is no throttle.
    const float c = std::isnan(number_input.value) ? 0.0f : math_clamp_or_low(number_input.value, -1.0f, 1.0f);
    throttle = c;
    const float target = damage > 0 ? 0.0f : (c >= 0.0f ? motor_top_speed : -motor_top_speed);
    float step = std::fabs(c) * std::min(std::max(target - rotations_per_second, -motor_step), motor_step);
    // The throttle only drives; it never brakes against its own direction.
    if ((c >= 0.0f && step < 0.0f) || (c < 0.0f && step > 0.0f))
        step = 0.0f;
    const float demand =
        std::fabs(step) * definition->electric_magnitude * definition->force_emitter_max_force * 0.1f;
    if (demand > 0.0f)
        rotations_per_second += electric_slot_draw(electric_a, demand) * step;
    rotations_per_second *= spin_down;
    if (torque_port.island != nullptr)
    {
        torque_port.demand = rotations_per_second;
        torque_port.mass = definition->force_emitter_max_force;
        rotations_per_second = torque_port.flow;
    }

    const float s = std::fabs(rotations_per_second * 0.1f);
    const float voxels = float(definition->voxels.size());
    float pitch = std::min(std::max(1.0f - voxels / 125.0f + 0.25f + s, 0.0f), 2.0f);
    float volume = std::min(std::max(s + 0.75f, 0.0f), 1.0f);
    const mm_vec3_f64 at = component_world_point_get(*this, args.physics_object, args.center_of_mass).position;
    const double position[3] = {at.x, at.y, at.z};
    const bool humming = std::fabs(rotations_per_second) > hum_speed;
    if (!humming)
    {
        pitch = 0.01f;
        volume = 0.0f;
    }
    // Starts the loop when it begins to hum, moves on to its end when it stops.
    looped_sound_instance& loop = sound.edit();
    loop.update(humming, position, volume, pitch, 0.0f);

    if (args.world != nullptr && args.world->sources != nullptr && loop.definition != nullptr &&
        loop.state != looped_state_idle)
        args.world->sources->add_sound_source(at, volume * loop.definition->range_outer);
}

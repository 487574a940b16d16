#include "game/vehicle/components/electric/c_scene_vehicle_component_electric.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/ports/electric_slot_draw.h"

#include <algorithm>
#include <cmath>

// The generator: it brakes its shaft by up to a quarter of its speed a tick and adds charge
// in proportion to the speed and the braking.

void c_scene_vehicle_component_electric::update_generator()
{
    float r = rotations_per_second;
    if (torque_port.island != nullptr)
    {
        torque_port.demand = r;
        torque_port.mass = definition->force_emitter_max_force;
        r = torque_port.flow;
    }
    const float k = std::min(generator_most_braking, std::fabs(r) / generator_full_speed);
    float made = definition->electric_magnitude * definition->force_emitter_max_force * 0.1f * std::fabs(r) * k;
    if (damage > 0)
        made = 0.0f;
    // A damaged generator still brakes.
    rotations_per_second = (1.0f - k) * r;
    number_output.value = made * 60.0f;
    if (float* stored = electric_slot_stored_charge(electric_a); stored != nullptr && made > 0.0f)
        *stored += made;
}

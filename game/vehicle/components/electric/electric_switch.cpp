#include "game/vehicle/components/electric/c_scene_vehicle_component_electric.h"
#include "game/vehicle/framework/placement/component_world_point.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"

// Breakers and relays: while on, their two networks pool their charge as one. A breaker
// flips once per press and clunks.

void c_scene_vehicle_component_electric::update_breaker(const vehicle_component_update_args& args)
{
    // A damaged breaker keeps its position.
    if (damage > 0)
        return;
    if (!input_button)
        input_state = false;
    else if (!input_state)
    {
        switch_input.value = !switch_input.value;
        const mm_vec3_f64 at = component_world_point_get(*this, args.physics_object, args.center_of_mass).position;
        const double position[3] = {at.x, at.y, at.z};
        sound.edit().start(1.0f, 1.0f, position, false);
        input_state = true;
    }
    update_join(switch_input.value);
}

void c_scene_vehicle_component_electric::update_join(bool on)
{
    electric_a.partner = on ? &electric_b : nullptr;
    electric_b.partner = on ? &electric_a : nullptr;
}

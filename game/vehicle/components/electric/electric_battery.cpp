#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/components/electric/c_scene_vehicle_component_electric.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"

// The battery: a static vehicle's stay full; a damaged one empties and offers no room.

void c_scene_vehicle_component_electric::update_battery()
{
    if (body != nullptr && body->group != nullptr && body->group->is_static)
        electric_a.charge = 1.0f;
    if (damage > 0)
    {
        electric_a.charge = 0.0f;
        electric_a.capacity = 0.0f;
        number_output.value = 0.0f;
        return;
    }
    electric_a.capacity = definition->electric_charge_capacity;
    number_output.value = get_charge_level();
}

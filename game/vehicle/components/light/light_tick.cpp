#include "game/logic/intermittent_fault.h"
#include "game/vehicle/components/light/c_scene_vehicle_component_light.h"
#include "game/vehicle/framework/ports/electric_slot_draw.h"

// One tick of a fixed lamp: the switch decides, an intermittent lamp is dark in the rest of
// its flicker cycle, a broken one always; a lit lamp draws its power.

bool c_scene_vehicle_component_light::update_on_state()
{
    light_is_on = input_value.value;
    if (damage == 1 && !intermittent_fault_works(damage_counter, flicker_phase))
    {
        light_is_on = false;
        return false;
    }
    if (damage > 1)
    {
        light_is_on = false;
        return false;
    }
    return true;
}

void c_scene_vehicle_component_light::draw_power()
{
    // A lamp without supply still counts as on; it neither glows nor lights anything.
    if (light_is_on)
        electric_slot_draw(input_electric, electric_draw);
}

void c_scene_vehicle_component_light::update(const vehicle_component_update_args&)
{
    if (update_on_state())
        draw_power();
}

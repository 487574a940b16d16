/*
 * Filters dynamic_components by as_water and then by kind, appending to `out` without emptying it
 * first, so a caller that reads places in the list as tank indices has to pass an empty one.
 */
#include "game/vehicle/body/body_fluid_tanks.h"

#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/components/water/c_scene_vehicle_component_water.h"

void body_collect_fluid_tanks(const c_scene_vehicle_body& body, mm_queue<c_scene_vehicle_component_water*>& out)
{
    for (c_scene_vehicle_component_dynamic_base* component : body.dynamic_components)
        if (c_scene_vehicle_component_water* water = component->as_water())
        {
            const int32_t kind = water->get_kind();
            if (kind == c_scene_vehicle_component_water::water_tank ||
                kind == c_scene_vehicle_component_water::water_compressed_tank)
                out.push_back(water);
        }
}

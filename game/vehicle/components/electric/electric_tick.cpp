/*
 * Runs an electric block in two phases over one shared shaft speed. pre_update only reads the
 * speed that the last update left and reports its strength, while update picks one step by the
 * block's kind and changes the speed, charge or joins. The kind is asked for anew in each phase.
 */
#include "game/vehicle/components/electric/c_scene_vehicle_component_electric.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/placement/component_world_point.h"
#include "game/vehicle/world/c_vehicle_world_sources.h"

#include <cmath>

// The per-tick entry points of an electric block: motors and generators publish their field
// before the vehicle pools its charge; the kind's own step runs after.

void c_scene_vehicle_component_electric::pre_update(mm_physics_scene&, mm_physics_scene_object* body_object,
                                                    const mm_vec3& center_of_mass, float,
                                                    c_vehicle_world_sources* sources)
{
    const int32_t kind = get_electric_kind();
    if (sources == nullptr || (kind != electric_motor && kind != electric_generator))
        return;
    vehicle_world_field_source field;
    field.position = component_world_point_get(*this, body_object, center_of_mass).position;
    // The sign is dropped, so both turning directions give the same strength: a force of 5 at -20
    // turns per second gives 10.
    field.value = std::fabs(definition->force_emitter_max_force * rotations_per_second / 10.0f);
    sources->field_sources.push_back(field);
}

void c_scene_vehicle_component_electric::update(const vehicle_component_update_args& args)
{
    switch (get_electric_kind())
    {
    case electric_motor:
        update_motor(args);
        break;
    case electric_generator:
        update_generator();
        break;
    case electric_battery:
        update_battery();
        break;
    case electric_breaker:
        update_breaker(args);
        break;
    case electric_relay:
        // A damaged relay skips the call and so keeps the join it last had. The breaker makes the
        // same test inside update_breaker.
        if (damage == 0)
            update_join(switch_input.value);
        break;
    case electric_solar_panel:
        update_solar_panel(args);
        break;
    case electric_charge_transfer:
        update_charge_transfer();
        break;
    default:
        break;
    }
}

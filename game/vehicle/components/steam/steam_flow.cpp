#include "game/vehicle/components/steam/steam_flow.h"

#include "game/vehicle/components/water/water_shared_rules.h"
#include "game/vehicle/framework/fluids/fluid_volume.h"
#include "game/vehicle/framework/placement/component_world_point.h"
#include "game/vehicle/framework/ports/c_vehicle_port_slots.h"

float steam_exchange(c_vehicle_fluid_slot& port, const component_world_point& at, float limit, fluid_volume& mixture,
                     float pressure, float rate, e_steam_flow_direction direction, uint32_t mask)
{
    if (!port.is_connected())
        return 0.0f;
    fluid_volume moved = water_fresh_moved();
    // A store already over its limit (a state file may hold one) takes nothing more: a
    // limit below 0 would move fluid the wrong way and leave negative amounts behind.
    const float room = limit > 0.0f ? limit : 0.0f;
    // The network's "out only" is the block's "into only".
    port.flow_to_environment(at.position.x, at.position.y, at.position.z, room, mixture, pressure, rate,
                             direction == steam_flow_into_block, direction == steam_flow_out_of_block, mask, moved);
    return moved.vol_total;
}

float steam_pass(c_vehicle_fluid_slot& a, c_vehicle_fluid_slot& b, const component_world_point& at, float rate,
                 bool one_way, uint32_t mask)
{
    if (!a.is_connected() || !b.is_connected())
        return 0.0f;
    fluid_volume moved = water_fresh_moved();
    const mm_vec3_f64& p = at.position;
    a.flow_to_slot(b, p.x, p.y, p.z, p.x, p.y, p.z, 0.0f, rate, one_way, mask, moved);
    return moved.vol_total;
}

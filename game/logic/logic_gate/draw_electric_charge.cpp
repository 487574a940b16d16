/*
 * Takes charge straight out of the pool a port's network is using, so each successful draw leaves
 * less for later ones.
 */
#include "game/logic/logic_gate/draw_electric_charge.h"

#include "game/app/services/game_settings.h"
#include "game/vehicle/framework/c_vehicle_port_slots.h"
#include "game/vehicle/group/vehicle_networks.h"

#include <algorithm>

float draw_electric_charge(c_vehicle_electric_slot& port, float demand)
{
    if (game_settings_get_game_mode_settings().infinite_batteries)
        return 1.0f;
    if (port.island == nullptr || !(demand > 0.0f))
        return 0.0f;
    // Between balances a network has not chosen a pool: it draws on its own.
    electric_network::charge_pool& pool =
        port.island->active_pool != nullptr ? *port.island->active_pool : port.island->pool;
    // With 0.6 in the pool, a demand of 2 at factor 0.5 gets 0.6 and returns 0.3.
    const float got = std::max(0.0f, std::min(pool.weighted_charge, demand * port.get_supply_factor(false)));
    pool.weighted_charge -= got;
    return got / demand;
}

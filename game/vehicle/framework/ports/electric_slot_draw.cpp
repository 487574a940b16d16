/*
 * Takes charge for a consumer straight from the active pool of its port's network, so ports on one
 * pool share the stored charge and each draw leaves less for the next.
 */
#include "game/vehicle/framework/ports/electric_slot_draw.h"

#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/framework/ports/c_vehicle_port_slots.h"
#include "game/vehicle/group/networks/vehicle_networks.h"

#include <algorithm>

float* electric_slot_stored_charge(const c_vehicle_electric_slot& port)
{
    if (port.island == nullptr || port.island->active_pool == nullptr)
        return nullptr;
    return &port.island->active_pool->weighted_charge;
}

float electric_slot_draw(c_vehicle_electric_slot& port, float amount)
{
    if (game_settings_get_game_mode_settings().infinite_batteries)
        return 1.0f;
    float* stored = electric_slot_stored_charge(port);
    if (stored == nullptr || !(amount > 0.0f))
        return 0.0f;
    // With 3 stored, a factor of 0.5 and an amount of 10, 5 is wanted, 3 taken and 0.3 returned.
    const float take = std::max(0.0f, std::min(*stored, port.get_supply_factor(false) * amount));
    *stored -= take;
    return take / amount;
}

#include "game/vehicle/components/electric/c_scene_vehicle_component_electric.h"
#include "game/vehicle/framework/ports/electric_slot_draw.h"

#include <algorithm>

// The one-way transfer: up to 0.01 a tick from network A into network B, stopping when A is
// empty or B full.

void c_scene_vehicle_component_electric::update_charge_transfer()
{
    if (damage > 0 || electric_a.island == nullptr || electric_b.island == nullptr)
        return;
    const float rate = std::min({transfer_rate, 1.0f - electric_b.island_charge, electric_a.island_charge});
    if (!(rate > 0.0f))
        return;
    const float served = electric_slot_draw(electric_a, rate);
    if (float* stored = electric_slot_stored_charge(electric_b); stored != nullptr && served * rate > 0.0f)
        *stored += served * rate;
}

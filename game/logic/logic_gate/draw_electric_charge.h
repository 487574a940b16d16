#pragma once

class c_vehicle_electric_slot;

// Takes up to `demand` × the port's supply factor from the charge pool its network uses this
// tick; the fraction of the demand obtained (1 with infinite batteries, taking nothing; 0
// for a port in no network). A powered block counts as powered above 0.01.
float draw_electric_charge(c_vehicle_electric_slot& port, float demand);

constexpr float electric_charge_powered_fraction = 0.01f;

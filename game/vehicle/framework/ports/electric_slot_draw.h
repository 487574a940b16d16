#pragma once

class c_vehicle_electric_slot;

// A consumer counts as powered while it gets more than this share of what it asks.
constexpr float electric_charge_powered_fraction = 0.01f;

// The stored charge of the pool the port's network uses this tick; null when the port has
// no network or the network has no pool chosen (between the balance's return and the next
// pooling its own pool holds nothing a store would lose).
float* electric_slot_stored_charge(const c_vehicle_electric_slot& port);

// Takes `amount` of charge for a consumer, limited by the stored charge and scaled by the
// port's supply factor, and answers the share it got (0 to 1): 1 with "infinite_batteries"
// (taking nothing), 0 without a network or a chosen pool, or for an amount of 0 or less.
float electric_slot_draw(c_vehicle_electric_slot& port, float amount);

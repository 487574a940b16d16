#pragma once

#include <cstdint>

class c_inventory_item;

// The charge an item of the kind uses up in one tick of the world clock running at
// `tick_factor`: a full charge lasts the kind's drain time in seconds; a kind without a
// drain time never runs down.
float item_charge_drain(uint32_t item_kind, uint32_t tick_factor);

// Uses `drain` of the slot's charge (not below 0); an empty item switches off.
void item_spend_charge(c_inventory_item& slot, float drain);

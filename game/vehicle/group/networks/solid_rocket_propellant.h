#pragma once

#include <cstdint>

class component_definition;

// The propellant one filled solid-rocket segment brings to its charge: side² × up × 5000
// for "rocket_type" 0, × 20000 for type 1, nothing for other types (side and up are the
// definition's "door_side_dist" and "door_up_dist"). Held at the 32-bit maximum, since a
// file's sizes could otherwise wrap it.
uint32_t solid_rocket_propellant(const component_definition* definition);

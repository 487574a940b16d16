#pragma once

#include "engine/foundation/text/mm_string.h"

#include <cstdint>

class c_microprocessor_component_base;

// Appends the node's line of the block's tooltip, if it has one to show now: a tooltip
// number or on/off node in a state its display mode shows, or a script node whose script
// has failed (its error text as it is). Lines are separated by "\n"; `entries` counts them.
void microprocessor_append_tooltip_entry(const c_microprocessor_component_base& node, mm_string& tooltip,
                                         uint32_t& entries);

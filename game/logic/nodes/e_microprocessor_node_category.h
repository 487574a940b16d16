#pragma once

#include "engine/foundation/text/mm_string.h"

#include <cstdint>

// The group a node type is listed under in the editor; saved as a u32.
enum e_microprocessor_node_category : uint32_t
{
    microprocessor_node_category_arithmetic = 0,
    microprocessor_node_category_logical = 1,
    microprocessor_node_category_control = 2,
    microprocessor_node_category_composite = 3,
    microprocessor_node_category_property = 4,
};

// "arithmetic", "logical", "control", "composite", "property"; "other" for any other value.
mm_string microprocessor_node_category_name(uint32_t category);

#pragma once

#include "engine/foundation/text/mm_string.h"

#include <cstdint>

// A text of the node catalogue with the number it stands for. A new label is empty and 0.
struct microprocessor_node_catalogue_label
{
    mm_string text;
    uint32_t value = 0;
};

#pragma once

#include "engine/foundation/text/mm_string.h"

#include <cstdint>

// The component chooser's name of a definition's "category" (0 "Blocks" to 15 "Windows");
// "Uncategorised" for any other value.
mm_string component_category_name(uint32_t category);

#pragma once

#include "engine/foundation/text/mm_string.h"

#include <cstdint>

// The localised display name of a fluid type (0 fresh water … 9 saturated slurry); an empty
// text for a type beyond the ten.
mm_string fluid_type_get_name(uint32_t fluid_type);

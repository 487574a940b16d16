#pragma once

#include "engine/foundation/math/mm_mat3_s32.h"
#include "engine/platform/mm_platform_input.h"

#include <cstdint>

// Whether the key is the one bound to the named action now.
bool editor_key_is_action(const char* name, e_key_code key);
// The quarter turn the rotate keys give about the vehicle's x, y or z (0 to 2), row by row.
mm_mat3_s32 editor_key_quarter_turn(uint32_t axis);

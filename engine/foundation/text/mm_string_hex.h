#pragma once

#include "engine/foundation/text/mm_string.h"

#include <cstdint>

// Two upper-case hexadecimal digits per byte, high four bits first: 00 AB FF -> "00ABFF".
mm_string string_hex_upper(const uint8_t* bytes, uint32_t length);

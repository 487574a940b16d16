#pragma once

#include "engine/foundation/text/mm_string.h"

#include <cstdint>

// Number text of the property rows, always in the "C" locale.

// A float from the start of the text; empty or non-numeric text gives 0.
float properties_parse_f32(const mm_string& text);
// An integer from the start of the text, saturating at the 64-bit limits (so any text has
// a defined value); empty or non-numeric text gives 0. Rows keep its low 32 bits.
int64_t properties_parse_integer(const mm_string& text);
// "%4.2f".
mm_string properties_format_f32(double value);
mm_string properties_format_u32(uint32_t value);
mm_string properties_format_s32(int32_t value);
// What follows the first path component named exactly "rom", with backslashes turned into
// "/"; false (and `out` unchanged) when there is no such component or nothing follows it.
bool properties_path_below_rom(const mm_string& path, mm_string& out);

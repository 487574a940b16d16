#pragma once

#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/text/mm_string.h"

#include <cstdint>
#include <string_view>

// Block paint as saved text. The number behind the text has red in the top byte
// (r·2^24 + g·2^16 + b·2^8 + a), unlike the in-memory word of mm_color8.
uint32_t component_color_value(const mm_color8& color);
mm_color8 component_color_from_value(uint32_t value);

// The compact text: the value as upper-case hexadecimal without leading zeros, with the
// last two digits (the alpha) removed, or as many as there are. An opaque white written
// with `white_as_x` is "x".
mm_string component_color_text(const mm_color8& color, bool white_as_x = false);
// Reads a compact text: "FF" appended, then at most eight digits as hexadecimal, so six
// digits gain an opaque alpha and eight keep their own. "x" stands for "FFFFFF" when
// `x_is_white`; the empty text is opaque black. Digits stop at the first other character.
mm_color8 component_color_from_text(std::string_view text, bool x_is_white);
// Reads an eight-digit text of the older forms as it stands; the empty text is 0.
mm_color8 component_color_from_plain_text(std::string_view text);

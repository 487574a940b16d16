#pragma once

#include <cstdint>

// The faces of a drum counter: face 10 is the decimal point, 0 to 9 the digits.
constexpr uint32_t indicator_drum_count = 6;
constexpr uint32_t indicator_drum_point_face = 10;

// The face each of the six drums shows for |value| with the point on drum `point_position`
// (6 or more: no point, the drums show the integer digits). A digit is the value brought to
// its place, truncated and reduced modulo 10, all in floating point, so that numbers past the
// integer range cannot overflow a conversion; a value that is not finite shows zeros.
void indicator_drum_faces(float value, uint32_t point_position, uint32_t (&faces)[indicator_drum_count]);

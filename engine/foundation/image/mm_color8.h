#pragma once

#include "engine/foundation/math/mm_vec.h"

#include <cstdint>

// 8-bit RGBA colour, in memory red, green, blue, alpha; alpha 255 is opaque. A colour
// written as a 32-bit constant is that word read little-endian: 0xAABBGGRR.
struct mm_color8
{
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;
};

inline mm_color8& math_color8_make(mm_color8& out, uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    out = {r, g, b, a};
    return out;
}

// The colour as the 32-bit word 0xAABBGGRR, and back.
inline uint32_t math_color8_to_u32(const mm_color8& c)
{
    return uint32_t(c.r) | uint32_t(c.g) << 8 | uint32_t(c.b) << 16 | uint32_t(c.a) << 24;
}

inline mm_color8 math_color8_from_u32(uint32_t word)
{
    return mm_color8{uint8_t(word), uint8_t(word >> 8), uint8_t(word >> 16), uint8_t(word >> 24)};
}

// Per channel a + trunc((b - a) * t), keeping the low 8 bits.
mm_color8& math_color8_lerp(const mm_color8& a, const mm_color8& b, float t, mm_color8& out);
// One of 16 fixed opaque colours, by index & 15.
mm_color8& math_color8_from_palette(mm_color8& out, uint32_t index);
// Opaque colour from hue (a fraction of a turn), saturation and value, each clamped to [0, 1].
mm_color8& math_color8_from_hsv(mm_color8& out, float h, float s, float v);
// trunc(component * 255) per channel, unclamped (low 8 bits), alpha 255.
mm_color8& math_color8_from_vec3(mm_color8& out, const mm_vec3& v);

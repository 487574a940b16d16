/*
 * Makes 8-bit colours by blending, palette lookup, HSV conversion or scaling of unit floats. Float
 * results are truncated to bytes, not rounded, and each public function returns its output
 * reference so that calls can be chained.
 */
#include "engine/foundation/image/mm_color8.h"

#include "engine/foundation/math/mm_float_to_int.h"

#include <cmath>

namespace
{

uint8_t lerp_channel(uint8_t a, uint8_t b, float t)
{
    // The signed difference lets a channel fall: a = 200, b = 100, t = 0.5 gives 200 - 50 = 150. A
    // t outside [0, 1] is not clamped and can wrap the byte.
    int32_t difference = int32_t(b) - int32_t(a);
    return uint8_t(int32_t(a) + math_trunc_to_s32(float(difference) * t));
}

uint8_t low_byte_of_scaled(float x)
{
    return uint8_t(math_trunc_to_s32(x * 255.0f));
}

float clamp_unit(float x)
{
    // A NaN fails the first comparison and becomes 0.
    return x > 0.0f ? (x < 1.0f ? x : 1.0f) : 0.0f;
}

const mm_color8 palette[16] = {
    {255, 241, 232, 255}, {29, 43, 83, 255},    {126, 37, 83, 255},   {0, 135, 81, 255},
    {171, 82, 54, 255},   {95, 87, 79, 255},    {194, 195, 199, 255}, {251, 36, 228, 255},
    {255, 0, 77, 255},    {255, 163, 0, 255},   {255, 255, 39, 255},  {0, 231, 86, 255},
    {41, 173, 255, 255},  {131, 118, 156, 255}, {255, 119, 168, 255}, {255, 204, 170, 255},
};

} // namespace

mm_color8& math_color8_lerp(const mm_color8& a, const mm_color8& b, float t, mm_color8& out)
{
    out = {lerp_channel(a.r, b.r, t), lerp_channel(a.g, b.g, t), lerp_channel(a.b, b.b, t),
           lerp_channel(a.a, b.a, t)};
    return out;
}

mm_color8& math_color8_from_palette(mm_color8& out, uint32_t index)
{
    out = palette[index & 15];
    return out;
}

mm_color8& math_color8_from_hsv(mm_color8& out, float h, float s, float v)
{
    h = clamp_unit(h);
    s = clamp_unit(s);
    v = clamp_unit(v);
    // c is the spread between the largest and smallest channel; m is added to all three so that
    // the largest equals v.
    float c = s * v;
    float m = v - c;
    float k = h / 0.16666667f;
    // Hue counted in sixths, modulo 2, makes x rise in even sixths and fall in odd ones. With h =
    // 0.25 and s = v = 1, k = 1.5 and x = 0.5, so the second branch gives (127, 255, 0).
    float f = float(std::fmod(double(k), 2.0));
    float x = (1.0f - std::fabs(f - 1.0f)) * c;

    float r, g, b;
    if (h < 0.16666667f)
        r = c, g = x, b = 0.0f;
    else if (h < 0.33333334f)
        r = x, g = c, b = 0.0f;
    else if (h < 0.5f)
        r = 0.0f, g = c, b = x;
    else if (h < 0.6666667f)
        r = 0.0f, g = x, b = c;
    else if (h < 0.8333333f)
        r = x, g = 0.0f, b = c;
    else
        r = c, g = 0.0f, b = x;

    out = {low_byte_of_scaled(r + m), low_byte_of_scaled(g + m), low_byte_of_scaled(b + m), 255};
    return out;
}

mm_color8& math_color8_from_vec3(mm_color8& out, const mm_vec3& v)
{
    out = {low_byte_of_scaled(v.x), low_byte_of_scaled(v.y), low_byte_of_scaled(v.z), 255};
    return out;
}

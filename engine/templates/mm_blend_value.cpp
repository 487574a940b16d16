/*
 * Moves a value from its start to its target by evaluating an easing curve at a step counter.
 * set_target records start and change, update advances the counter and stores what ease returns,
 * and the update after the last step writes the exact target, which removes any rounding left by
 * the curve. The float and 16-bit instances share ease_curve, but the 16-bit one truncates its
 * result, halves some changes in integers and has its own bounce path.
 */
#include "engine/templates/mm_blend_value.h"

#include "engine/foundation/math/mm_float_to_int.h"

#include <cmath>
#include <type_traits>

namespace
{

const float half_pi = 1.5707964f;
const float pi = 3.1415927f;

float cos_f32(float x)
{
    return float(std::cos(double(x)));
}

float sin_f32(float x)
{
    return float(std::sin(double(x)));
}

float exp2_f32(float x)
{
    return float(std::exp2(double(x)));
}

float sqrt_f32(float x)
{
    return float(std::sqrt(double(x)));
}

float max1(float x)
{
    // Keeps a divisor at 1 or more, so a duration of 0 does not divide by zero. Half durations are
    // raised too: d = 1 gives 1, not 0.5.
    return x > 1.0f ? x : 1.0f;
}

float power(float x, int n)
{
    float p = x;
    for (int i = 1; i < n; ++i)
        p *= x;
    return p;
}

// The unit bounce-out piece.
float bounce(float x)
{
    // Four parabolas that meet at 1, with lows of 0, 0.75, 0.9375 and 0.984375. For x = 0.5 the
    // second applies: y is about -0.04545, giving 0.015625 + 0.75 = 0.765625.
    if (double(x) < 0.36363636363636365)
        return 7.5625f * (x * x);
    if (x < 0.72727275f)
    {
        float y = x - 0.54545456f;
        return 7.5625f * (y * y) + 0.75f;
    }
    if (x < 0.90909094f)
    {
        float y = x - 0.8181818f;
        return 7.5625f * (y * y) + 0.9375f;
    }
    float y = x - 0.95454544f;
    return 7.5625f * (y * y) + 0.984375f;
}

// Float to 16 bits, truncating toward zero and keeping the low 16 bits.
short trunc16(float x)
{
    return short(math_trunc_to_s32(x));
}

short wrap16(int32_t x)
{
    // Differences are formed in 32 bits and then reduced: 30000 - (-30000) = 60000 becomes -5536.
    return short(x);
}

template <typename T>
constexpr bool is_short = std::is_same_v<T, short>;

// The curves, evaluated in float on b and c. half_int is the integer half change used by
// the 16-bit instance where it halves in integers.
float ease_curve(float t, float b, float c, float half_int, float d, int32_t mode, int32_t curve, float s,
                 uint8_t degree)
{
    // For a 16-bit change of 5, h is 2 while h_exact is 2.5, so branches using h can finish one
    // short of the target until update snaps.
    float h = half_int;
    float h_exact = c * 0.5f;
    switch (curve)
    {
    case blend_curve_polynomial:
    {
        int n = degree == 2 ? 2 : degree == 3 ? 3 : degree == 4 ? 4 : 5;
        if (mode == blend_mode_in)
            return b + c * power(t / max1(d), n);
        if (mode == blend_mode_out)
        {
            float x = t / max1(d);
            if (n == 2)
                return b - c * x * (x - 2.0f);
            // y runs from -1 to 0. An odd power keeps the sign and an even one loses it, hence the
            // separate form for 4.
            float y = x - 1.0f;
            if (n == 4)
                return b - c * (power(y, 4) - 1.0f);
            return b + c * (power(y, n) + 1.0f);
        }
        float x = t / max1(d / 2.0f);
        if (x < 1.0f)
            return b + h * power(x, n);
        if (n == 2)
        {
            float y = x - 1.0f;
            return b - h_exact * ((y - 2.0f) * y - 1.0f);
        }
        float y = x - 2.0f;
        if (n == 4)
            return b - h * (power(y, 4) - 2.0f);
        return b + h * (power(y, n) + 2.0f);
    }
    case blend_curve_exponential:
        // The exponential does not quite touch its ends: at t = 0 this gives b + c / 1024, and the
        // out form stops c / 1024 short at t = d.
        if (mode == blend_mode_in)
            return b + c * exp2_f32(10.0f * (t / d - 1.0f));
        if (mode == blend_mode_out)
            return b + c * (1.0f - exp2_f32(-10.0f * t / d));
        {
            float x = t / max1(d / 2.0f);
            if (x < 1.0f)
                return b + h * exp2_f32(10.0f * (x - 1.0f));
            return b + h * (2.0f - exp2_f32(-10.0f * (x - 1.0f)));
        }
    case blend_curve_sine:
        if (mode == blend_mode_in)
            return b + c - c * cos_f32(t / d * half_pi);
        if (mode == blend_mode_out)
            return b + c * sin_f32(t / d * half_pi);
        return b - h * (cos_f32(pi * t / d) - 1.0f);
    case blend_curve_circular:
        if (mode == blend_mode_in)
        {
            // The square root needs x no larger than 1, so t must not pass d; update checks that
            // before it calls ease.
            float x = t / max1(d);
            return b - c * (sqrt_f32(1.0f - x * x) - 1.0f);
        }
        if (mode == blend_mode_out)
        {
            float y = t / max1(d) - 1.0f;
            return b + c * sqrt_f32(1.0f - y * y);
        }
        {
            float x = t / max1(d / 2.0f);
            if (x < 1.0f)
                return b - h * (sqrt_f32(1.0f - x * x) - 1.0f);
            float y = x - 2.0f;
            return b + h * (sqrt_f32(1.0f - y * y) + 1.0f);
        }
    case blend_curve_back:
    {
        if (mode == blend_mode_in)
        {
            float x = t / d;
            // The product is negative while x < s / (s + 1), about 0.63 for s = 1.7, so the value
            // first moves away from the target.
            return b + c * (x * x) * ((s + 1.0f) * x - s);
        }
        if (mode == blend_mode_out)
        {
            float y = t / d - 1.0f;
            return b + c * ((y * y) * ((s + 1.0f) * y + s) + 1.0f);
        }
        float s2 = 1.525f * s;
        float x = t / (d / 2.0f);
        if (x < 1.0f)
            return b + h_exact * (x * x) * ((s2 + 1.0f) * x - s2);
        float y = x - 2.0f;
        return b + h_exact * ((y * y) * ((s2 + 1.0f) * y + s2) + 2.0f);
    }
    default: // bounce, and any unknown curve
        if (mode == blend_mode_in)
            return math_ease_bounce_in(b, c, t, d);
        if (mode == blend_mode_out)
            return b + c * bounce(t / d);
        // The first half is a bounce-in over half the change, the second a bounce-out over the
        // rest; both forms give b + c / 2 at the middle.
        if (t < d / 2.0f)
            return b + (c - c * bounce((d - 2.0f * t) / d)) * 0.5f;
        return b + c * bounce((2.0f * t - d) / d) * 0.5f + c * 0.5f;
    }
}

// The 16-bit bounce curves go through 16-bit intermediate values.
short ease_bounce_16(float t, short b, short c, float d, int32_t mode)
{
    float fb = float(b), fc = float(c);
    if (mode == blend_mode_out)
        return math_ease_bounce_out(b, c, t, d);
    if (mode == blend_mode_in)
        return wrap16(int32_t(b) + int32_t(c) - int32_t(trunc16(fc * bounce((d - t) / d))));
    if (t < d / 2.0f)
    {
        // Truncating inside changes the result: with c = 5, d = 20, t = 5 the product 3.83 becomes
        // 3, inner is 2 and the sum b + 1, where the float form would add only 0.59.
        short inner = wrap16(int32_t(c) - int32_t(trunc16(fc * bounce((d - 2.0f * t) / d))));
        return trunc16(fb + 0.5f * float(inner));
    }
    return trunc16(fb + 0.5f * float(trunc16(fc * bounce((2.0f * t - d) / d))) + 0.5f * fc);
}

} // namespace

float math_ease_bounce_in(float b, float c, float t, float d)
{
    return b + c - c * bounce((d - t) / d);
}

short math_ease_bounce_out(short b, short c, float t, float d)
{
    return trunc16(float(b) + float(c) * bounce(t / d));
}

template <typename T>
c_math_blend_value<T>::c_math_blend_value(T initial, float duration_steps, int32_t blend_mode, int32_t blend_curve)
    : mode(blend_mode), curve(blend_curve), target(initial), current(initial), duration(duration_steps),
      start(initial)
{
}

template <typename T>
c_math_blend_value<T>& c_math_blend_value<T>::set_target(T value)
{
    if (value == target)
        return *this;
    // Measured from the old target, not from current. Two different 16-bit values are at least 1
    // apart, so that instance restarts on each real change.
    if (std::fabs(float(value) - float(target)) > 0.1f)
        step = 0.0f;
    target = value;
    start = current;
    if constexpr (is_short<T>)
        change = wrap16(int32_t(value) - int32_t(current));
    else
        change = value - current;
    return *this;
}

template <typename T>
bool c_math_blend_value<T>::is_blending() const
{
    return std::fabs(float(change)) > 0.001f;
}

template <typename T>
void c_math_blend_value<T>::update()
{
    // With duration 20 the first call holds, calls 2 to 21 evaluate steps 1 to 20, and call 22
    // falls through to the snap.
    if (std::fabs(float(change)) > 0.001f && step <= duration)
    {
        if (step != 0.0f)
            current = ease(step, start, change, duration, mode, curve);
        step += 1.0f;
        return;
    }
    current = target;
    start = target;
    change = 0;
    step = 0.0f;
}

template <typename T>
T c_math_blend_value<T>::ease(float t, T b, T c, float d, int32_t blend_mode, int32_t blend_curve) const
{
    float fb = float(b), fc = float(c);
    float value;
    if (blend_mode == blend_mode_none || (blend_curve == blend_curve_polynomial && degree == 1))
        value = fb + fc * t / d;
    else if (blend_mode < blend_mode_in || blend_mode > blend_mode_in_out)
        return b;
    else if constexpr (is_short<T>)
    {
        bool bounce_curve = blend_curve < blend_curve_polynomial || blend_curve > blend_curve_back ||
                            blend_curve == blend_curve_bounce;
        if (bounce_curve)
            return ease_bounce_16(t, b, c, d, blend_mode);
        value = ease_curve(t, fb, fc, float(c / 2), d, blend_mode, blend_curve, overshoot, degree);
    }
    else
        value = ease_curve(t, fb, fc, fc * 0.5f, d, blend_mode, blend_curve, overshoot, degree);

    if constexpr (is_short<T>)
        return trunc16(value);
    else
        return value;
}

// The member definitions are visible only here, so a further element type needs its own line.
template class c_math_blend_value<float>;
template class c_math_blend_value<short>;

#pragma once

#include <cstdint>

enum e_blend_mode : int32_t
{
    blend_mode_none = 0, // straight line
    blend_mode_in = 1,
    blend_mode_out = 2,
    blend_mode_in_out = 3,
};

enum e_blend_curve : int32_t
{
    blend_curve_polynomial = 0,
    blend_curve_exponential = 1,
    blend_curve_sine = 2,
    blend_curve_circular = 3,
    blend_curve_bounce = 4, // also any value outside 0 to 5
    blend_curve_back = 5,
};

// A value that moves to its target over a fixed number of update steps along an easing
// curve. The owner calls update once per step of its own fixed update, so durations count
// steps, not time. Instances: float and short (16-bit, for colour channels and the like).
// No virtuals: blocks and sounds hold many of them, and a table pointer would add a fifth.
template <typename T>
class c_math_blend_value
{
public:
    int32_t mode = blend_mode_none; // e_blend_mode; any other value holds the start until the end
    int32_t curve = blend_curve_polynomial; // e_blend_curve
    T target = 0;
    T current = 0;
    float step = 0.0f; // steps counted since the blend (re)started
    float duration = 20.0f; // in update steps
    T start = 0;
    T change = 0; // target - start of the running blend; 0 when idle
    float overshoot = 1.7f; // of the back curves
    uint8_t degree = 2; // polynomial power: 1 to 4, anything else 5

    c_math_blend_value() = default;
    c_math_blend_value(T initial, float duration, int32_t mode, int32_t curve);

    c_math_blend_value(const c_math_blend_value&) = default;
    c_math_blend_value& operator=(const c_math_blend_value&) = default;

    // Starts or retargets a blend. A jump above 0.1 restarts the step count; a smaller one
    // keeps it, so the blend still ends when the old one would have.
    c_math_blend_value& set_target(T value);
    // One step: the first after a restart holds the value, then the curve is followed up to
    // the last whole step within the duration, and the next update snaps to the target.
    void update();
    T get() const { return current; }
    bool is_blending() const;

    // The curve at step t from start b by change c over duration d; reads overshoot and degree.
    T ease(float t, T b, T c, float d, int32_t mode, int32_t curve) const;
};

extern template class c_math_blend_value<float>;
extern template class c_math_blend_value<short>;

// Bounce-in of the float instance and bounce-out of the 16-bit instance, on
// (start, change, step, duration).
float math_ease_bounce_in(float b, float c, float t, float d);
short math_ease_bounce_out(short b, short c, float t, float d);

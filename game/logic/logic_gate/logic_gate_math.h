#pragma once

#include <cmath>
#include <cstdint>

// The arithmetic shared by a logic gate's tick and by its outputs right after binding. All in
// single precision; angles in turns.

constexpr float logic_gate_turn = 6.2831855f;

// A divisor this close to zero counts as zero.
inline bool logic_gate_divisor_usable(float divisor)
{
    return std::fabs(divisor) > 0.000001f;
}

// The floating remainder with the sign of `x`; 0 for a divisor near zero.
inline float logic_gate_modulo(float x, float divisor)
{
    return logic_gate_divisor_usable(divisor) ? std::fmod(x, divisor) : 0.0f;
}

// By function type: 0 sine, 1 cosine, 2 tangent of x turns; 3 to 5 the inverses in turns, the
// inverse sine and cosine 0 outside [-1, 1]; any other type 0.
inline float logic_gate_function_of_one(int32_t function_type, float x)
{
    switch (function_type)
    {
    case 0:
        return std::sin(x * logic_gate_turn);
    case 1:
        return std::cos(x * logic_gate_turn);
    case 2:
        return std::tan(x * logic_gate_turn);
    case 3:
        return std::fabs(x) > 1.0f ? 0.0f : std::asin(x) / logic_gate_turn;
    case 4:
        return std::fabs(x) > 1.0f ? 0.0f : std::acos(x) / logic_gate_turn;
    case 5:
        return std::atan(x) / logic_gate_turn;
    default:
        return 0.0f;
    }
}

// x to the power e, 0 where a tiny or negative base meets a small exponent; a negative base
// with a fractional exponent gives NaN, which the caller writes as 0.
inline float logic_gate_power(float x, float e)
{
    constexpr float epsilon = 1.1920929e-07f;
    if ((x < epsilon && e < 1.0f) || (std::fabs(x) < epsilon && e < epsilon))
        return 0.0f;
    return std::pow(x, e);
}

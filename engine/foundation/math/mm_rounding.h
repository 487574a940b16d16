#pragma once

#include <cstdint>

// Halves round upwards: floor(x + 0.5).
int32_t math_round_f32(float x);
int32_t math_round_f64(double x);
// Rounds to a multiple of step, multiplying by the reciprocal of the step.
float math_round_to_step_f32(float x, float step);
double math_round_to_step_f64(double x, double step);

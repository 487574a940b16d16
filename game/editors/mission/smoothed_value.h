#pragma once

#include "engine/foundation/math/mm_vec3_f64.h"

// A value that follows its target by a fixed share of the remaining gap each step, without
// time steps: current += (target - current) × rate.
struct smoothed_f32
{
    float target = 0.0f;
    float current = 0.0f;
    float rate = 1.0f;

    void step() { current += (target - current) * rate; }
    float get() const { return current; }
};

struct smoothed_vec3_f64
{
    mm_vec3_f64 target;
    mm_vec3_f64 current;
    float rate = 1.0f;

    void step()
    {
        current.x += (target.x - current.x) * double(rate);
        current.y += (target.y - current.y) * double(rate);
        current.z += (target.z - current.z) * double(rate);
    }
    const mm_vec3_f64& get() const { return current; }
};

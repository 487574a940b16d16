/*
 * Advances a 32-bit state with one shared step function, used both by caller-owned generators and
 * by the per-thread one.
 */
#include "engine/foundation/math/mm_random.h"

namespace
{
uint32_t step(uint32_t& state)
{
    // The unsigned product wraps modulo 2^32; the result is bits 16 to 30. State 1 becomes 2745024
    // and yields 41.
    state = state * 214013u + 2531011u;
    return (state >> 16) & 0x7fffu;
}

thread_local uint32_t t_shared_state = 1;
}

uint32_t mm_random::next()
{
    return step(state);
}

float mm_random::next_float(float lo, float hi)
{
    return float(next()) / 32767.0f * (hi - lo) + lo;
}

int32_t mm_random::next_range_u16(uint16_t lo, uint16_t hi)
{
    int32_t l = lo;
    int32_t h = hi;
    // Needs lo <= hi. For 3 to 5 a draw of 41 gives 3 + 41 % 3 = 5.
    return l + int32_t(next() % uint32_t(h - l + 1));
}

int32_t mm_random::next_range_s16(int16_t lo, int16_t hi)
{
    int32_t l = lo;
    int32_t h = hi;
    return l + int32_t(next() % uint32_t(h - l + 1));
}

int32_t mm_rand()
{
    return int32_t(step(t_shared_state));
}

void mm_srand(uint32_t seed)
{
    t_shared_state = seed;
}

float math_random_float(float lo, float hi)
{
    return float(mm_rand() & 0x7fff) / 32767.0f * (hi - lo) + lo;
}

uint32_t math_random_int(uint16_t lo, uint16_t hi)
{
    // hi is never returned; an empty range would divide by zero, so it yields lo.
    if (hi <= lo)
    {
        // Drawing anyway keeps the sequence advancing by one per call.
        mm_rand();
        return lo;
    }
    return lo + uint32_t(mm_rand()) % uint32_t(hi - lo);
}

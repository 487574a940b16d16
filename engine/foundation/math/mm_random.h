#pragma once

#include <cstdint>

// A linear congruential generator owned by whoever draws from it. The owner seeds it by
// storing a value in `state`.
struct mm_random
{
    uint32_t state = 0;

    // 0 to 32767.
    uint32_t next();
    // In [lo, hi]; both ends are reachable.
    float next_float(float lo, float hi);
    // In [lo, hi]; lo = hi returns lo (and still advances the state).
    int32_t next_range_u16(uint16_t lo, uint16_t hi);
    int32_t next_range_s16(int16_t lo, int16_t hi);
};

// The process's shared 15-bit generator, with the same sequence on every machine so that
// peers agree. Its state belongs to the calling thread and starts at seed 1.
int32_t mm_rand();
void mm_srand(uint32_t seed);

// From mm_rand: a float in [lo, hi].
float math_random_float(float lo, float hi);
// From mm_rand: an integer in [lo, hi); lo when hi <= lo.
uint32_t math_random_int(uint16_t lo, uint16_t hi);

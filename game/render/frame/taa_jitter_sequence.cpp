#include "game/render/frame/taa_jitter_sequence.h"

#include <atomic>

float radical_inverse(uint32_t n, uint32_t base)
{
    n &= 0x3ffu;
    float sum = 0.0f;
    float scale = 1.0f / float(base);
    for (; n != 0; n /= base, scale /= float(base))
        sum += float(n % base) * scale;
    return sum;
}

mm_vec2 taa_jitter_next()
{
    // Every view that renders shares the walk, so two pipelines never sample alike in a row.
    static std::atomic<uint32_t> counter{0};
    uint32_t n = counter.load(std::memory_order_relaxed) + 1;
    if (n == 16)
        n = 0;
    counter.store(n, std::memory_order_relaxed);
    return {radical_inverse(n, 2), radical_inverse(n, 3)};
}

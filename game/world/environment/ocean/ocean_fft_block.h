#pragma once

#include <cstdint>

struct fftwf_plan_s;

// One 64 × 64 block of interleaved complex floats (row-major, index row × 64 + column) and
// its plan: in place, exponent sign -1, no normalisation.
//
// The library's planner is not re-entrant and several oceans may start at once, so making
// and destroying plans holds one process-wide lock; running them needs none. Plans are
// estimated, never timed, so one machine computes the same field on every run.
class ocean_fft_block
{
public:
    static constexpr uint32_t side = 64;
    static constexpr uint32_t complex_count = side * side;

    // Interleaved re, im; null until create.
    float* data = nullptr;

    ocean_fft_block() = default;
    ~ocean_fft_block();
    ocean_fft_block(const ocean_fft_block&) = delete;
    ocean_fft_block& operator=(const ocean_fft_block&) = delete;

    // The block and its plan; false, holding neither, when either cannot be had.
    bool create();
    void destroy();
    // Transforms the block in place; nothing without a plan.
    void execute();

private:
    fftwf_plan_s* plan = nullptr;
};

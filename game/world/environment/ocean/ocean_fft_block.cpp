/*
 * Owns an FFT buffer and the plan bound to it: create makes both, the caller fills data, and
 * execute overwrites it with the result. A block of all ones, for example, becomes 4096 in the
 * first element and 0 elsewhere.
 */
#include "game/world/environment/ocean/ocean_fft_block.h"

#include <fftw3.h>

#include <mutex>

namespace
{
std::mutex& ocean_fft_planner_lock()
{
    static std::mutex lock;
    return lock;
}
} // namespace

ocean_fft_block::~ocean_fft_block()
{
    destroy();
}

bool ocean_fft_block::create()
{
    // Must precede the guard: destroy takes the same non-recursive mutex and would deadlock under
    // it. Calling create again thus discards the old data pointer.
    destroy();
    std::lock_guard<std::mutex> guard(ocean_fft_planner_lock());
    auto* block = static_cast<fftwf_complex*>(fftwf_malloc(sizeof(fftwf_complex) * complex_count));
    if (block == nullptr)
        return false;
    // Estimating leaves the block untouched; it is filled before every run anyway.
    fftwf_plan made = fftwf_plan_dft_2d(int(side), int(side), block, block, FFTW_FORWARD, FFTW_ESTIMATE);
    if (made == nullptr)
    {
        fftwf_free(block);
        return false;
    }
    data = reinterpret_cast<float*>(block);
    plan = made;
    return true;
}

void ocean_fft_block::destroy()
{
    if (plan == nullptr && data == nullptr)
        return;
    std::lock_guard<std::mutex> guard(ocean_fft_planner_lock());
    if (plan != nullptr)
        fftwf_destroy_plan(plan);
    fftwf_free(data);
    plan = nullptr;
    data = nullptr;
}

void ocean_fft_block::execute()
{
    if (plan != nullptr)
        fftwf_execute(plan);
}

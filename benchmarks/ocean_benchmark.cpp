// The ocean's wave field: its transform of one block against the FFT library's own timed
// plan of the same in-place 64 × 64 transform, one whole update of the field (also as a
// share of the 16.7 ms logic tick) against its five transforms alone, and one surface query.
#include "engine/render/c_resource_manager_deferred.h"
#include "game/world/environment/ocean/c_scene_ocean.h"

#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace
{

// A field with waves: seed 1, wind (0, 5) m/s, after a second of ticks. The thread is idle
// when this returns.
c_scene_ocean& ocean_field()
{
    static c_resource_manager_deferred deferred;
    static c_scene_ocean ocean;
    static bool made = [] {
        uint32_t seed = 1;
        ocean.set_wave_targets(0.0f, 5.0f / 60.0f, 5e-5f);
        ocean.init(nullptr, deferred, seed);
        for (uint32_t t = 1; t <= 60; ++t)
            ocean.update(deferred, t);
        ocean.wave_thread.wait_until_done();
        return true;
    }();
    (void)made;
    return ocean;
}

void ocean_fill_block(float* block)
{
    uint32_t state = 7;
    for (uint32_t i = 0; i < 64 * 64 * 2; ++i)
    {
        state = state * 1664525u + 1013904223u;
        block[i] = float(state >> 8) / float(1u << 24) - 0.5f;
    }
}

void ocean_transform_ours(benchmark::State& state)
{
    ocean_fft_block block;
    if (!block.create())
        std::abort();
    ocean_fill_block(block.data);
    for (auto _ : state)
    {
        block.execute();
        benchmark::DoNotOptimize(block.data);
    }
}
BENCHMARK(ocean_transform_ours)->Unit(benchmark::kMicrosecond);

void ocean_transform_anchor(benchmark::State& state)
{
    auto* block = static_cast<fftwf_complex*>(fftwf_malloc(sizeof(fftwf_complex) * 64 * 64));
    fftwf_plan plan = fftwf_plan_dft_2d(64, 64, block, block, FFTW_FORWARD, FFTW_MEASURE);
    if (plan == nullptr)
        std::abort();
    ocean_fill_block(reinterpret_cast<float*>(block));
    for (auto _ : state)
    {
        fftwf_execute(plan);
        benchmark::DoNotOptimize(block);
    }
    fftwf_destroy_plan(plan);
    fftwf_free(block);
}
BENCHMARK(ocean_transform_anchor)->Unit(benchmark::kMicrosecond);

// One update on a thread object of its own, fed the field's vertices.
void ocean_update_ours(benchmark::State& state)
{
    c_scene_ocean& ocean = ocean_field();
    std::unique_ptr<ocean_wave_vertex[]> vertices(new ocean_wave_vertex[ocean_vertex_count]);
    std::memcpy(static_cast<void*>(vertices.get()), ocean.vertices.get(), sizeof(ocean_wave_vertex) * ocean_vertex_count);
    std::unique_ptr<ocean_wave_cell[]> cells(new ocean_wave_cell[ocean_cell_count]);
    const float choppiness = 1.0f;
    c_scene_ocean_wave_update_thread_object waves(&choppiness, vertices.get(), cells.get());
    for (ocean_fft_block& block : waves.blocks)
        if (!block.create())
            std::abort();
    // As the thread runs it: each update after the first takes velocities from the one
    // before.
    waves.update_ocean_waves(0.0f);
    waves.previous_valid = true;
    float seconds = 1.0f;
    for (auto _ : state)
    {
        waves.update_ocean_waves(seconds);
        seconds += 1.0f / 60.0f;
        benchmark::DoNotOptimize(cells[0].binned_count);
    }
    // Seconds per update over the 1/60 s of a tick.
    state.counters["share_of_tick"] = benchmark::Counter(double(state.iterations()) / 60.0,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(ocean_update_ours)->Unit(benchmark::kMicrosecond);

// What the update cannot do without: its five transforms alone, on blocks made (planned)
// as the update's are.
void ocean_update_anchor(benchmark::State& state)
{
    ocean_fft_block blocks[c_scene_ocean_wave_update_thread_object::spectrum_count];
    for (ocean_fft_block& block : blocks)
    {
        if (!block.create())
            std::abort();
        ocean_fill_block(block.data);
    }
    for (auto _ : state)
    {
        for (ocean_fft_block& block : blocks)
            block.execute();
        benchmark::DoNotOptimize(blocks[0].data);
    }
}
BENCHMARK(ocean_update_anchor)->Unit(benchmark::kMicrosecond);

void ocean_sample_surface(benchmark::State& state)
{
    const c_scene_ocean& ocean = ocean_field();
    double x = 0.0;
    mm_vec3_f64 point;
    mm_vec3 velocity;
    float height = 0.0f;
    for (auto _ : state)
    {
        ocean.sample_surface(point, {x, 0.0, x * 0.37}, velocity, height);
        benchmark::DoNotOptimize(height);
        x += 1.37;
    }
}
BENCHMARK(ocean_sample_surface);

} // namespace

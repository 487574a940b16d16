// The positional pool's update with 16, 64 and 256 pending sounds: the audibility of each
// against all others of the same file (the halving rule), the ranking into sixteen
// channels, and the voice changes as the listener walks about.

#include "engine/audio/c_audio_positional_manager.h"
#include "engine/audio/mm_audio.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{

// Runs silent unless the caller chose an OpenAL backend.
const bool null_backend = setenv("ALSOFT_DRIVERS", "null", 0) == 0;

constexpr uint32_t file_count = 8;
constexpr uint32_t rate = 22050;

void positional_pool_update(benchmark::State& state)
{
    mm_audio audio;
    audio.init();
    std::vector<int16_t> tone(rate);
    for (uint32_t i = 0; i < rate; ++i)
        tone[i] = int16_t(8000.0 * std::sin(0.05 * i));
    c_audio_sound sounds[file_count];
    for (uint32_t f = 0; f < file_count; ++f)
    {
        sounds[f].file_name = mm_string(("audio/bench/sound_" + std::to_string(f) + ".ogg").c_str());
        sounds[f].buffer.reset(new mm_sound_buffer());
        sounds[f].buffer.get()->load_pcm_mono16(tone.data(), uint32_t(tone.size() * 2), rate);
    }

    c_audio_positional_manager pool;
    pool.init(audio);
    const auto pending = uint32_t(state.range(0));
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return double(seed >> 8) / double(1u << 24);
    };
    for (uint32_t i = 0; i < pending; ++i)
    {
        const double at[3] = {next() * 80.0 - 40.0, next() * 10.0, next() * 80.0 - 40.0};
        pool.play_sound(sounds[i % file_count], at, 5.0f, 30.0f, 1.0f, 1.0f, 0.5f + float(next()), true, true);
    }

    double angle = 0.0;
    for (auto _ : state)
    {
        angle += 0.01;
        pool.listener_position[0] = 10.0 * std::cos(angle);
        pool.listener_position[2] = 10.0 * std::sin(angle);
        pool.update();
    }
    pool.stop_all();
    state.counters["pending"] = double(pending);
    benchmark::DoNotOptimize(null_backend);
}

} // namespace

BENCHMARK(positional_pool_update)->Arg(16)->Arg(64)->Arg(256);

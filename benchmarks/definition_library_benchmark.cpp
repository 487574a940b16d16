// The definition library's heap: every definition file the build writes loaded in its eight
// variants, as the game loads them at start, and the heap the library keeps afterwards
// beside its goal (at most 60 MB), with the allocations the load made and its time.
#include "benchmarks/allocation_counter.h"
#include "benchmarks/benchmark_data_environment.h"
#include "engine/audio/c_audio_sound_bank.h"
#include "engine/audio/mm_audio.h"
#include "engine/foundation/files/mm_file_system.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "game/vehicle/definitions/library/component_definition_library.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{

void definition_library(benchmark::State& state)
{
    benchmark_data_environment environment;
    mm_audio audio;
    audio.init();
    mm_file_system file_system;
    c_resource_manager_deferred resources;
    c_audio_sound_bank sounds;
    std::vector<std::string> names;
    for (const auto& file :
         std::filesystem::directory_iterator(std::string(std::getenv("TIDEHOLLOW_DATA")) + "/rom/data/definitions"))
        names.push_back(file.path().stem().string());
    std::sort(names.begin(), names.end());

    double kept_bytes = 0.0;
    double made_allocations = 0.0;
    uint32_t definitions = 0;
    for (auto _ : state)
    {
        // The sounds the definitions fetch stay in the bank: load them once outside the
        // count, so that only the library's own heap is measured.
        state.PauseTiming();
        auto warm = std::make_unique<component_definition_library>();
        for (const std::string& name : names)
            warm->load_definition(file_system, resources, mm_string(name.c_str()), sounds);
        warm.reset();
        allocation_counting(true);
        const allocation_counts before = allocation_counts_now();
        state.ResumeTiming();
        auto library = std::make_unique<component_definition_library>();
        for (const std::string& name : names)
            library->primary_definitions.push_back(
                library->load_definition(file_system, resources, mm_string(name.c_str()), sounds));
        state.PauseTiming();
        const allocation_counts after = allocation_counts_now();
        allocation_counting(false);
        definitions = library->definitions.size();
        kept_bytes += double(after.live_bytes - before.live_bytes);
        made_allocations += double(after.allocations - before.allocations);
        library.reset();
        state.ResumeTiming();
    }
    const double runs = double(std::max<int64_t>(state.iterations(), 1));
    state.counters["definitions"] = double(definitions);
    state.counters["heap_mb"] = kept_bytes / runs / 1e6;
    state.counters["heap_goal_mb"] = 60.0;
    state.counters["allocations_made"] = made_allocations / runs;
}
BENCHMARK(definition_library)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

// Loading an addon's "playlist.xml" far past what any addon holds, through the real reader
// (c_playlist::load from a user folder): 4,000,000 empty components in one location, and
// 400,000 components in one location whose placement is not a number. Each reports the
// most the resident set grew while loading (the peak is reset before each load) and the log
// lines the load wrote. No anchor: the goals are under 100 MB over the resident set before
// and under a second, with one line for each bound met and one for the location.
#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/system/mm_log_output.h"
#include "engine/foundation/system/mm_process_memory.h"
#include "game/world/addons/c_playlist.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{

// Counts the lines instead of writing them.
struct counted_log : mm_log_output
{
    uint32_t lines = 0;
    void write(int32_t, const char*) override { ++lines; }
};

// A user folder of its own in the temporary folder, holding one addon.
struct addon_folder
{
    std::filesystem::path root;

    explicit addon_folder(const std::string& components)
    {
        char pattern[] = "/tmp/tidehollow_addon_benchmark_XXXXXX";
        if (mkdtemp(pattern) == nullptr)
            std::abort();
        root = pattern;
        setenv("TIDEHOLLOW_USER_DIR", (root.string() + "/").c_str(), 1);
        std::filesystem::create_directories(root / "data/missions/big");
        std::ofstream out(root / "data/missions/big/playlist.xml", std::ios::binary);
        out << "<playlist name=\"Big\"><locations><locations><l id=\"1\"><components>" << components
            << "</components></l></locations></locations></playlist>";
    }
    ~addon_folder() { std::filesystem::remove_all(root); }
};

std::string repeated(const std::string& piece, uint32_t count)
{
    std::string out;
    out.reserve(piece.size() * count);
    for (uint32_t i = 0; i < count; ++i)
        out += piece;
    return out;
}

// The resident set's peak starts again from what is resident now.
void reset_peak()
{
    if (FILE* file = std::fopen("/proc/self/clear_refs", "w"))
    {
        std::fputs("5", file);
        std::fclose(file);
    }
}

// The resident set's peak since the last reset, in bytes (the process's own figure keeps
// the peak since it started).
uint64_t peak_since_reset()
{
    uint64_t kib = 0;
    if (FILE* file = std::fopen("/proc/self/status", "r"))
    {
        char line[256];
        while (std::fgets(line, sizeof line, file) != nullptr)
            if (std::sscanf(line, "VmHWM: %lu kB", &kib) == 1)
                break;
        std::fclose(file);
    }
    return kib * 1024u;
}

void load_addon(benchmark::State& state, const std::string& components)
{
    const addon_folder folder(components);
    mm_file_system files;
    counted_log log;
    log_output_set_current(&log);
    double grown = 0.0;
    uint32_t kept = 0;
    for (auto _ : state)
    {
        c_playlist playlist;
        process_memory_release_free();
        reset_peak();
        const uint64_t before = process_memory().resident_bytes;
        if (!playlist.load(files, mm_string("data/missions/big"), 4))
            std::abort();
        const uint64_t peak = peak_since_reset();
        grown = std::max(grown, double(peak > before ? peak - before : 0) / 1e6);
        kept = playlist.component_count();
    }
    log_output_set_current(nullptr);
    state.counters["peak_MB_over_start"] = grown;
    state.counters["log_lines_per_load"] = double(log.lines) / double(state.iterations());
    state.counters["components_kept"] = kept;
}

void addon_four_million_empty_components(benchmark::State& state)
{
    load_addon(state, repeated("<c/>", 4000000));
}

void addon_400000_components_not_numbers(benchmark::State& state)
{
    load_addon(state, repeated("<c><spawn_transform 30=\"nan\"/></c>", 400000));
}

} // namespace

BENCHMARK(addon_four_million_empty_components)->Unit(benchmark::kMillisecond);
BENCHMARK(addon_400000_components_not_numbers)->Unit(benchmark::kMillisecond);

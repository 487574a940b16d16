// The game's memory at its first main menu: the program's own start-up and frame loop
// (application_main) in a fresh user folder with the default settings on the display's
// 1280 × 720 screen (Mesa's software renderer under Xvfb, which keeps every texture, buffer
// and render target in this process), stopped once the menu's fade-in is over and it has
// drawn some frames. Reports the resident set and where it goes: the GL objects by kind (the
// resource manager's own counts), the heap in use and the heap held free, the libraries'
// mapped code, and the heap and resident set at each step of the way (before the menu
// loads, after its load on the worker, after its GPU uploads, at its first drawn frame).
// One iteration: the figures are the process's, not a rate. Without a display it is skipped.
#include "benchmarks/benchmark_data_environment.h"
#include "benchmarks/process_memory_sample.h"

#include "engine/render/mm_gpu_stats.h"
#include "game/app/application_main.h"
#include "game/app/menu/c_application_state_menu.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace
{

constexpr double megabyte = process_megabyte;
// Frames the menu draws with its fade over before it is measured: the island's trees and
// objects stream in over the first frames, as the player sees them.
constexpr uint32_t shown_frames = 60;
// A menu that does not show within this many frames fails the case.
constexpr uint32_t frame_limit = 20000;

using memory_sample = process_memory_sample;

// What the frame observer saw; one run per process.
struct menu_run
{
    memory_sample before_load;
    memory_sample after_load;
    memory_sample after_upload;
    memory_sample first_frame;
    memory_sample shown;
    mm_gpu_stats gpu{};
    double rss_anon = 0.0;
    double rss_file = 0.0;
    double rss_trimmed = 0.0;
    int32_t last_phase = -1;
    bool menu_seen = false;
    uint32_t frames = 0;
    uint32_t frames_shown = 0;
    bool measured = false;
    // The menu's largest GL objects: bytes and a name (a texture's file, a target's name).
    std::vector<std::pair<double, std::string>> largest;
    // The island the menu drew (it picks one of its islands at random).
    std::string island;
};

menu_run run;

// The live textures, targets and buffers of a resource manager by size, each named after
// its owner (the menu, or the loading screen, which holds the fonts the menus draw with).
void list_largest(const mm_resource_manager& gpu, const std::string& owner)
{
    for (const mm_resource* r = gpu.textures.live.head; r != nullptr; r = r->next)
    {
        const auto* t = static_cast<const mm_resource_texture*>(r);
        run.largest.emplace_back(double(r->byte_total), owner + " texture " + std::to_string(t->width) + "x" +
                                                            std::to_string(t->height) + " " + t->source.path.c_str());
    }
    for (const mm_resource* r = gpu.targets.live.head; r != nullptr; r = r->next)
    {
        const auto* t = static_cast<const mm_resource_target_base*>(r);
        run.largest.emplace_back(double(r->byte_total), owner + " target " + std::to_string(t->width) + "x" +
                                                            std::to_string(t->height) + " " + t->name.c_str());
    }
    for (const mm_resource_pool* pool : {&gpu.buffers, &gpu.geometry})
    {
        double bytes = 0.0;
        uint32_t count = 0;
        for (const mm_resource* r = pool->live.head; r != nullptr; r = r->next, ++count)
            bytes += double(r->byte_total);
        run.largest.emplace_back(bytes, owner + " " + std::to_string(count) + (pool == &gpu.buffers ? " buffers" : " geometries"));
    }
}

c_application_state_menu* running_menu(c_application& application)
{
    return dynamic_cast<c_application_state_menu*>(application.current_state);
}

bool observe_frame(mm_platform&, c_application& application)
{
    ++run.frames;
    const int32_t phase = application.phase;
    if (phase != run.last_phase)
    {
        // Phase 2: the menu loads on the worker; 3: its GPU work; 4: it runs.
        if (phase == 2)
            run.before_load = memory_sample::now();
        else if (phase == 3)
            run.after_load = memory_sample::now();
        else if (phase == 4 && running_menu(application) != nullptr)
            run.after_upload = memory_sample::now();
        run.last_phase = phase;
    }
    c_application_state_menu* menu = phase == 4 ? running_menu(application) : nullptr;
    if (menu != nullptr && !run.menu_seen)
    {
        // This frame drew the menu for the first time.
        run.menu_seen = true;
        run.first_frame = memory_sample::now();
    }
    if (menu != nullptr && menu->fade_phase == c_application_state_menu::fade_shown && ++run.frames_shown >= shown_frames)
    {
        run.shown = memory_sample::now();
        run.gpu = *gpu_stats_instance();
        run.rss_anon = process_status_bytes("RssAnon");
        run.rss_file = process_status_bytes("RssFile");
        run.island = menu->scene.tile_path.c_str();
        run.largest.clear();
        list_largest(menu->resource_manager, "menu");
        if (application.transition_state != nullptr)
            list_largest(application.transition_state->resource_manager, "loading screen");
        std::sort(run.largest.rbegin(), run.largest.rend());
        // Last: how much of the resident set is free heap the allocator keeps (it gives the
        // pages back here; the frames after would take them again).
        process_memory_release_free();
        run.rss_trimmed = double(process_memory().resident_bytes);
        run.measured = true;
        return false;
    }
    return run.frames < frame_limit;
}

void set_counter(benchmark::State& state, const char* name, double bytes)
{
    state.counters[name] = benchmark::Counter(bytes / megabyte);
}

void menu_memory(benchmark::State& state)
{
    if (std::getenv("DISPLAY") == nullptr)
    {
        state.SkipWithError("no display");
        return;
    }
    for (auto _ : state)
    {
        // A fresh user folder: the default settings, no saves, no language chosen.
        const std::filesystem::path root =
            std::filesystem::temp_directory_path() / ("menu_memory_" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "user");
        std::filesystem::create_directories(root / "temp");
        setenv("TIDEHOLLOW_USER_DIR", (root / "user").c_str(), 1);
        setenv("TMPDIR", (root / "temp").c_str(), 1);
        char name[] = "tidehollow";
        char* argv[] = {name, nullptr};
        const int code = application_main(1, argv, observe_frame);
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
        if (!run.measured)
        {
            state.SkipWithError(code != 0 ? "the game did not start (no window or no online service)"
                                          : "the main menu did not show");
            return;
        }
    }
    state.SetLabel(run.island);
    set_counter(state, "rss_MB", run.shown.rss);
    set_counter(state, "rss_anon_MB", run.rss_anon);
    set_counter(state, "rss_file_MB", run.rss_file);
    set_counter(state, "rss_heap_free_MB", run.shown.rss - run.rss_trimmed);
    set_counter(state, "heap_MB", run.shown.heap);
    set_counter(state, "heap_free_MB", run.shown.heap_free);
    set_counter(state, "gl_textures_MB", double(run.gpu.texture_bytes));
    set_counter(state, "gl_targets_MB", double(run.gpu.target_bytes) + double(run.gpu.composite_bytes));
    set_counter(state, "gl_buffers_MB", double(run.gpu.buffer_bytes));
    state.counters["gl_textures"] = double(run.gpu.texture_count);
    state.counters["gl_targets"] = double(run.gpu.target_count + run.gpu.composite_count);
    // Programs the driver compiled (the loading screen's and the menu's).
    state.counters["gl_programs"] = double(run.gpu.program_count);
    std::printf("menu_memory: resident set / heap in use, MB, by step:\n");
    const std::pair<const char*, const memory_sample*> steps[] = {{"before the menu's load", &run.before_load},
                                                                   {"after its load (worker)", &run.after_load},
                                                                   {"after its GPU uploads", &run.after_upload},
                                                                   {"its first drawn frame", &run.first_frame},
                                                                   {"shown", &run.shown}};
    for (const auto& [label, sample] : steps)
        std::printf("  %-26s %7.1f / %7.1f\n", label, sample->rss / megabyte, sample->heap / megabyte);
    std::printf("menu_memory: the menu's largest GL objects, MB:\n");
    for (size_t i = 0; i < run.largest.size() && i < 40; ++i)
        std::printf("  %7.2f %s\n", run.largest[i].first / megabyte, run.largest[i].second.c_str());
}
BENCHMARK(menu_memory)->Iterations(1)->Unit(benchmark::kSecond);

// The data folder and the silent audio backend before anything reads them.
const benchmark_data_environment environment;

} // namespace

// The game's memory over sessions in one process: the program's own start-up and frame loop
// (application_main) in a fresh user folder with the default settings on the display's
// 1280 × 720 screen (Mesa's software renderer under Xvfb, which keeps every GL object in this
// process). A new game is started from the title screen, played a while and saved; then the
// same save is loaded from the title screen's Continue five times, each session played as
// long and left for the title screen. At each session and each title screen it reads the
// resident set, the heap in use and the resident set once the allocator has handed its free
// pages back. What a session keeps after it ends shows as a heap and a handed-back resident
// set that grow from one load to the next; held free heap shows only in the first.
// One iteration: the figures are the process's. Without a display it is skipped.
#include "benchmarks/benchmark_data_environment.h"
#include "benchmarks/process_memory_sample.h"

#include "engine/foundation/system/mm_ticket_lock.h"
#include "engine/render/mm_gpu_stats.h"
#include "game/app/application_main.h"
#include "game/app/game/c_application_state_game.h"
#include "game/app/menu/c_application_state_menu.h"
#include "game/session/states/c_game_state_character_editor.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/session/states/c_game_state_simulation.h"
#include "game/session/states/c_game_state_switch.h"
#include "game/world/saving/c_game_save_thread_task.h"
#include "game/world/scene/c_scene.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace
{

// The new game and the five loads of its save.
constexpr uint32_t loads = 5;
constexpr uint32_t sessions = loads + 1;
// Logic ticks a session runs in the world before it is read (a minute of the game's clock
// at 60 ticks a second, past the world's streaming around the player).
constexpr uint32_t ticks_played = 1800;
// Drawn frames the title screen shows before it is read: its island's objects stream in.
constexpr uint32_t title_frames = 60;
// A run that gets nowhere within this many drawn frames fails the case.
constexpr uint32_t frame_limit = 200000;
constexpr const char* save_name = "memory_sessions";

struct reading
{
    process_memory_sample drawn;
    // The resident set once the allocator's free pages went back.
    double trimmed = 0.0;
    // The GL objects the game holds.
    mm_gpu_stats gpu{};
    std::string island;

    static reading now()
    {
        reading r;
        r.drawn = process_memory_sample::now();
        r.gpu = *gpu_stats_instance();
        process_memory_release_free();
        r.trimmed = double(process_memory().resident_bytes);
        return r;
    }
};

enum e_step : uint32_t
{
    step_title,
    step_starting,
    step_playing,
    step_leaving,
    step_quitting,
};

struct session_run
{
    e_step step = step_title;
    uint32_t round = 0;
    uint32_t frames = 0;
    uint32_t counted_from = 0;
    uint32_t first_tick = 0;
    bool ticking = false;
    // Title screens 0 (before the first game) to `sessions`; sessions 0 (the new game) to
    // `loads`.
    std::vector<reading> titles;
    std::vector<reading> worlds;
    std::string failure;
    bool finished = false;
};

session_run run;

c_application_state_menu* running_menu(c_application& application)
{
    return application.phase == 4 ? dynamic_cast<c_application_state_menu*>(application.current_state) : nullptr;
}

c_application_state_game* running_game(c_application& application)
{
    return application.phase == 4 ? dynamic_cast<c_application_state_game*>(application.current_state) : nullptr;
}

bool title_shown(c_application& application)
{
    const c_application_state_menu* menu = running_menu(application);
    return menu != nullptr && menu->fade_phase == c_application_state_menu::fade_shown && menu->interface != nullptr;
}

// Whether the simulation runs, with the network tick; the character creator is completed.
bool simulation_running(c_application_state_game& game, c_application& application, uint32_t& tick)
{
    tick = application.data.network.network_tick;
    if (game.game_states.shared.current == game_state_index_character_editor)
    {
        auto* wardrobe = static_cast<c_game_state_character_editor*>(game.character_editor);
        if (wardrobe != nullptr && wardrobe->character != nullptr && wardrobe->ui.commands.empty())
            wardrobe->ui.commands.push_back(c_game_state_character_editor::command_complete);
        return false;
    }
    return game.game_states.shared.current == game_state_index_simulation && game.simulation != nullptr &&
           game.simulation->logic.fade_active == 0;
}

// The same, read under the logic lock while the logic thread runs.
bool simulation_tick(c_application_state_game& game, c_application& application, uint32_t& tick)
{
    // The logic thread owns the session while it runs; the character creator runs before it.
    const bool locked = game.logic_thread_running;
    if (locked)
        game.thread.logic_lock.lock();
    const bool running = simulation_running(game, application, tick);
    if (locked)
        game.thread.logic_lock.unlock();
    return running;
}

void step_title_screen(c_application& application)
{
    c_application_state_menu* menu = running_menu(application);
    if (!title_shown(application))
    {
        run.counted_from = run.frames;
        return;
    }
    if (run.frames - run.counted_from < title_frames)
        return;
    reading r = reading::now();
    r.island = menu->scene.tile_path.c_str();
    run.titles.push_back(r);
    std::fprintf(stderr, "session_memory: title screen %u: %.1f MB resident, %.1f MB heap, %.1f MB trimmed, %s\n", run.round,
                 r.drawn.rss / process_megabyte, r.drawn.heap / process_megabyte, r.trimmed / process_megabyte, r.island.c_str());
    std::fprintf(stderr, "session_memory:   GL programs %u buffers %u (%.1f MB) textures %u (%.1f MB) targets %u (%.1f MB) composites %u\n",
                 r.gpu.program_count, r.gpu.buffer_count, r.gpu.buffer_bytes / process_megabyte, r.gpu.texture_count,
                 r.gpu.texture_bytes / process_megabyte, r.gpu.target_count, r.gpu.target_bytes / process_megabyte, r.gpu.composite_count);
    if (run.round == sessions)
    {
        run.finished = true;
        menu->ui.commands.push_back(9);
        run.step = step_quitting;
        return;
    }
    // A fresh folder's first New Game starts at once; Continue loads the save named last.
    menu->ui.commands.push_back(run.round == 0 ? 1u : 3u);
    run.step = step_starting;
    run.ticking = false;
}

void step_game(mm_platform& platform, c_application& application)
{
    c_application_state_game* game = running_game(application);
    if (game == nullptr)
        return;
    uint32_t tick = 0;
    if (!simulation_tick(*game, application, tick))
        return;
    if (!run.ticking)
    {
        run.ticking = true;
        run.first_tick = tick;
        return;
    }
    if (tick - run.first_tick < ticks_played)
        return;
    run.worlds.push_back(reading::now());
    std::fprintf(stderr, "session_memory: session %u: %.1f MB resident, %.1f MB heap\n", run.round,
                 run.worlds.back().drawn.rss / process_megabyte, run.worlds.back().drawn.heap / process_megabyte);
    if (run.round == 0)
    {
        if (c_game_state_logic* logic = game->dispatch_logic())
        {
            mm_ticket_lock_guard guard(&game->thread.logic_lock);
            logic->start_game_save(platform, true, mm_string(save_name));
            if (logic->save_task == nullptr || logic->save_task->succeeded == 0)
                run.failure = "the new game was not saved";
        }
        application.data.persistent.resume_save_name = mm_string(save_name);
    }
    // Straight back to the title screen: the pause menu's quit with no question open.
    game->ui.commands.push_back(11);
    run.step = step_leaving;
}

bool observe_frame(mm_platform& platform, c_application& application)
{
    ++run.frames;
    switch (run.step)
    {
    case step_title:
        step_title_screen(application);
        break;
    case step_starting:
        if (running_game(application) != nullptr)
            run.step = step_playing;
        break;
    case step_playing:
        step_game(platform, application);
        break;
    case step_leaving:
        if (running_menu(application) != nullptr)
        {
            ++run.round;
            run.counted_from = run.frames;
            run.step = step_title;
        }
        break;
    case step_quitting:
        return false;
    }
    return run.failure.empty() && run.frames < frame_limit;
}

void set_counter(benchmark::State& state, const std::string& name, double bytes)
{
    state.counters[name] = benchmark::Counter(bytes / process_megabyte);
}

// How far the fifth load's figure lies from the second's, in per cent of the second's.
double growth(double second, double fifth)
{
    return second > 0.0 ? (fifth - second) / second * 100.0 : 0.0;
}

void session_memory(benchmark::State& state)
{
    if (std::getenv("DISPLAY") == nullptr)
    {
        state.SkipWithError("no display");
        return;
    }
    for (auto _ : state)
    {
        const std::filesystem::path root =
            std::filesystem::temp_directory_path() / ("session_memory_" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "user");
        std::filesystem::create_directories(root / "temp");
        setenv("TIDEHOLLOW_USER_DIR", (root / "user").c_str(), 1);
        setenv("TMPDIR", (root / "temp").c_str(), 1);
        char name[] = "tidehollow";
        char* argv[] = {name, nullptr};
        const int code = application_main(1, argv, observe_frame);
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
        if (!run.failure.empty())
        {
            state.SkipWithError(run.failure.c_str());
            return;
        }
        if (!run.finished)
        {
            state.SkipWithError(code != 0 ? "the game did not start (no window or no online service)"
                                          : "the sessions did not all run");
            return;
        }
    }
    std::printf("session_memory: resident set / heap in use / resident once free heap is handed back, MB:\n");
    for (size_t i = 0; i < run.titles.size(); ++i)
    {
        const reading& t = run.titles[i];
        std::printf("  title screen %zu   %7.1f / %7.1f / %7.1f  %s\n", i, t.drawn.rss / process_megabyte,
                    t.drawn.heap / process_megabyte, t.trimmed / process_megabyte, t.island.c_str());
        if (i < run.worlds.size())
        {
            const reading& w = run.worlds[i];
            std::printf("  %s %zu   %7.1f / %7.1f / %7.1f\n", i == 0 ? "new game " : "load     ", i,
                        w.drawn.rss / process_megabyte, w.drawn.heap / process_megabyte,
                        w.trimmed / process_megabyte);
        }
    }
    // Loads 1 to 5 are sessions 1 to 5; the title screen after load k is title screen k + 1.
    const reading& world_second = run.worlds[2];
    const reading& world_fifth = run.worlds[loads];
    set_counter(state, "world_2_rss_MB", world_second.drawn.rss);
    set_counter(state, "world_5_rss_MB", world_fifth.drawn.rss);
    set_counter(state, "world_5_heap_MB", world_fifth.drawn.heap);
    state.counters["world_rss_growth_pct"] = growth(world_second.drawn.rss, world_fifth.drawn.rss);
    state.counters["world_heap_growth_pct"] = growth(world_second.drawn.heap, world_fifth.drawn.heap);
    const reading& title_second = run.titles[3];
    const reading& title_fifth = run.titles[sessions];
    set_counter(state, "title_5_rss_MB", title_fifth.drawn.rss);
    state.counters["title_rss_growth_pct"] = growth(title_second.drawn.rss, title_fifth.drawn.rss);
    state.counters["title_heap_growth_pct"] = growth(title_second.drawn.heap, title_fifth.drawn.heap);
    state.SetLabel(title_second.island == title_fifth.island ? title_fifth.island
                                                             : title_second.island + " / " + title_fifth.island);
}
BENCHMARK(session_memory)->Iterations(1)->Unit(benchmark::kSecond);

// The data folder and the silent audio backend before anything reads them.
const benchmark_data_environment environment;

} // namespace

#include "engine/ui/application/mm_application.h"
#include "engine/ui/application/mm_application_kernel_warnings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace
{
// The millisecond clock of the application under test: it moves only when told, and GPU
// work units move it as if they took time.
uint32_t fake_ms = 1000;
uint32_t read_fake_clock()
{
    return fake_ms;
}

struct test_data : mm_application_data
{
    uint32_t requested_state_kind = 0;
    bool loading_screen_reset = false;
    void build_system_info_text() {}
};

// What the states were told, in order.
struct journal
{
    std::vector<std::string> calls;
    uint32_t created = 0;  // GPU units created this frame
    uint32_t released = 0; // GPU units released this frame
    uint32_t fixed_steps = 0;
    uint32_t renders = 0;
    // What the running states answer when asked whether a frame is drawn.
    bool wants_frames = true;
    // The timeouts the main loop slept for.
    std::vector<uint32_t> waits;
    // Unloads run on the worker: counted here, where they outlive the state.
    std::atomic<uint32_t> menu_unloads{0};
    std::atomic<uint32_t> second_unloads{0};
    // While set, the menu's unload waits on the worker.
    std::atomic<bool> hold_unload{false};
    // While set, a load waits on the worker.
    std::atomic<bool> hold_load{false};
    // Runs on the worker at the end of every load.
    std::function<void()> during_load;
};
journal* j = nullptr;

// A unit of GPU work: creating it takes 30 ms, giving it back 3 ms.
class timed_unit : public mm_resource_task
{
public:
    void execute(mm_resource_manager&, mm_file_system&) override
    {
        fake_ms += 30;
        ++j->created;
    }
    void finish(mm_resource_manager&) override
    {
        fake_ms += 3;
        ++j->released;
    }
};

class test_state : public mm_application_state<test_data>
{
public:
    test_state(const char* name, uint32_t units) : name(name), units(units) {}
    ~test_state() override { j->calls.push_back(name + " deleted"); }

    void activate(mm_platform&, test_data&) override { j->calls.push_back(name + " activate"); }
    // On the worker: only the GPU queue is touched, as real states do.
    void load(mm_platform&, test_data&) override
    {
        while (j->hold_load.load())
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        for (uint32_t i = 0; i < units; ++i)
            resource_manager.queued_tasks.push_back(new timed_unit());
        if (j->during_load)
            j->during_load();
        ++loads;
    }
    void unload(mm_platform&, test_data&) override
    {
        if (name == "second")
            ++j->second_unloads;
        if (name != "menu")
            return;
        while (j->hold_unload.load())
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        ++j->menu_unloads;
    }
    void after_unload() override { j->calls.push_back(name + " after_unload"); }
    void update_fixed(mm_platform&, test_data&) override { ++j->fixed_steps; }
    bool wants_frame(mm_platform&, test_data&) override { return j->wants_frames; }
    void render(mm_platform&, test_data&) override { ++j->renders; }
    void on_key(mm_platform&, test_data&, e_key_code key, uint32_t) override
    {
        j->calls.push_back(name + " key " + std::to_string(key));
    }

    std::string name;
    uint32_t units;
    std::atomic<uint32_t> loads{0};
};

class test_transition : public mm_application_state_transition<test_data>
{
public:
    void update_fixed(mm_platform&, test_data&) override { ++j->fixed_steps; }
    // Runs in every frame of a switch after the phase-0 check and before requests are taken.
    void update(mm_platform&, test_data&) override
    {
        if (on_update)
            on_update();
    }
    void render(mm_platform&, test_data&) override
    {
        if (on_render)
            on_render();
    }
    void on_key(mm_platform&, test_data&, e_key_code key, uint32_t) override
    {
        j->calls.push_back("loading key " + std::to_string(key));
    }
    bool is_finished() override { return finished; }
    void on_load_finished(test_data&) override { ++load_finished_calls; }

    bool finished = true;
    uint32_t load_finished_calls = 0;
    std::function<void()> on_update;
    std::function<void()> on_render;
};

class test_application : public mm_application<test_data>
{
public:
    // A wait moves the fake clock by its whole timeout.
    test_application() : mm_application<test_data>(read_fake_clock)
    {
        wait_for_input = [](mm_platform&, uint32_t timeout_ms) {
            j->waits.push_back(timeout_ms);
            fake_ms += timeout_ms;
        };
    }

    mm_application_state_transition<test_data>* create_transition_state(mm_platform&) override
    {
        transition = new test_transition();
        return transition;
    }
    mm_application_state<test_data>* create_first_state(mm_platform&) override
    {
        first = new test_state("menu", 10);
        return first;
    }
    mm_application_state<test_data>* create_state(mm_platform&, uint32_t kind) override
    {
        if (kind != 1)
            return nullptr;
        second = new test_state("second", 2);
        return second;
    }

    test_transition* transition = nullptr;
    test_state* first = nullptr;
    test_state* second = nullptr;
};

class application_frame : public testing::Test
{
protected:
    void SetUp() override
    {
        j = &log;
        fake_ms = 1000;
    }

    // One frame; the per-frame counters start from zero.
    void frame()
    {
        log.created = 0;
        log.released = 0;
        log.fixed_steps = 0;
        app.run_application_frame(platform);
    }

    // Frames until the phase is reached, waiting for the worker between them; the phases
    // met on the way (each once) are appended to `seen`.
    void run_until_phase(int32_t target, std::vector<int32_t>& seen, std::vector<uint32_t>* created = nullptr,
                         std::vector<uint32_t>* released = nullptr)
    {
        for (int i = 0; i < 5000 && app.phase != target; ++i)
        {
            if (seen.empty() || seen.back() != app.phase)
                seen.push_back(app.phase);
            frame();
            if (created != nullptr && log.created != 0)
                created->push_back(log.created);
            if (released != nullptr && log.released != 0)
                released->push_back(log.released);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        seen.push_back(app.phase);
    }

    // Declared first: the states still write to it while the application goes.
    journal log;
    mm_platform platform;
    test_application app;
};
}

TEST_F(application_frame, first_transition_runs_phases_0_to_4_within_the_upload_budget)
{
    app.init(platform);
    EXPECT_EQ(app.phase, 0);
    std::vector<int32_t> seen;
    std::vector<uint32_t> created;
    run_until_phase(4, seen, &created);

    EXPECT_EQ(seen, (std::vector<int32_t>{0, 1, 2, 3, 4}));
    // Ten units of 30 ms under a 100 ms budget checked after each unit: 4, 4, then the rest.
    EXPECT_EQ(created, (std::vector<uint32_t>{4, 4, 2}));
    EXPECT_EQ(app.first->loads.load(), 1u);
    EXPECT_EQ(app.current_state, app.first);
    EXPECT_EQ(app.next_state, nullptr);
    EXPECT_EQ(app.transition_worker, nullptr);
    // The loading screen was told at the start of the switch and when loading began; the
    // new state once, when it started running.
    EXPECT_EQ(log.calls, (std::vector<std::string>{"menu activate"}));
    EXPECT_FLOAT_EQ(app.transition->load_progress, 0.8f);
    app.stop(platform);
    EXPECT_EQ(log.menu_unloads.load(), 1u);
    // Shutdown unloads on the main thread, and the state's after-unload step follows.
    ASSERT_FALSE(log.calls.empty());
    EXPECT_EQ(log.calls.back(), "menu after_unload");
}

TEST_F(application_frame, a_switch_releases_the_old_state_within_its_budget_then_loads_the_next)
{
    app.init(platform);
    std::vector<int32_t> seen;
    run_until_phase(4, seen);

    app.data.requested_state_kind = 1;
    frame();
    EXPECT_EQ(app.data.requested_state_kind, 0u);
    EXPECT_TRUE(app.data.loading_screen_reset);
    EXPECT_EQ(app.phase, 0);

    seen.clear();
    std::vector<uint32_t> released;
    run_until_phase(4, seen, nullptr, &released);
    EXPECT_EQ(seen, (std::vector<int32_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(log.menu_unloads.load(), 1u);
    // Ten units of 3 ms under 10 ms: 4 a frame (0, 3, 6, 9 ms), then the last 2.
    EXPECT_EQ(released, (std::vector<uint32_t>{4, 4, 2}));
    EXPECT_EQ(app.current_state, app.second);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"menu activate", "menu after_unload", "menu deleted",
                                                   "second activate"}));
    app.stop(platform);
}

TEST_F(application_frame, at_most_two_fixed_steps_a_frame_from_one_step_clock)
{
    app.init(platform);
    std::vector<int32_t> seen;
    run_until_phase(4, seen);

    struct
    {
        int32_t lag;
        uint32_t steps;
        int32_t behind_after;
    } cases[] = {
        {100, 2, 1}, // pulled to 33 behind, then two steps
        {33, 2, 1},
        {32, 1, 16},
        {17, 1, 1},
        {16, 0, 16},
        {0, 0, 0},
        {-50, 0, 0}, // a step clock ahead of the clock is pulled back to it
    };
    for (const auto& c : cases)
    {
        fake_ms += 1000;
        app.step_clock_ms = uint32_t(int32_t(fake_ms) - c.lag);
        frame();
        EXPECT_EQ(log.fixed_steps, c.steps) << "lag " << c.lag;
        EXPECT_EQ(int32_t(fake_ms - app.step_clock_ms), c.behind_after) << "lag " << c.lag;
    }
    app.stop(platform);
}

// A running state that declines a frame is not drawn: the loop sleeps until its next fixed
// step is due instead, and the steps keep their pace. The loading screen is always drawn.
TEST_F(application_frame, a_declined_frame_is_not_drawn_and_the_loop_sleeps_until_the_next_step)
{
    app.init(platform);
    log.wants_frames = false;
    while (app.phase != 4)
    {
        const bool drawn = app.run_application_frame(platform);
        // The frame that ends the switch is the running state's first.
        if (app.phase != 4)
        {
            EXPECT_TRUE(drawn) << "the loading screen draws every frame";
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    EXPECT_TRUE(log.waits.empty());

    log.renders = 0;
    const uint32_t counted = app.kernel.frame_counter;
    app.step_clock_ms = fake_ms - 5;
    log.fixed_steps = 0;
    const uint32_t steps_before = app.running_steps;
    EXPECT_FALSE(app.run_application_frame(platform));
    EXPECT_EQ(log.renders, 0u);
    EXPECT_EQ(app.kernel.frame_counter, counted);
    // 5 ms into the step: the next one runs once 17 ms have passed.
    EXPECT_EQ(log.waits, (std::vector<uint32_t>{12}));
    EXPECT_FALSE(app.run_application_frame(platform));
    EXPECT_EQ(log.fixed_steps, 1u) << "the step came when the wait ended";
    EXPECT_EQ(app.running_steps - steps_before, 1u) << "an undrawn frame's step is counted";
    EXPECT_EQ(log.waits.back(), 16u);

    log.wants_frames = true;
    log.waits.clear();
    EXPECT_TRUE(app.run_application_frame(platform));
    EXPECT_EQ(log.renders, 1u);
    EXPECT_EQ(app.kernel.frame_counter, counted + 1);
    EXPECT_TRUE(log.waits.empty());
    app.stop(platform);
}

TEST_F(application_frame, keys_are_lost_while_unloading_reach_the_loading_screen_while_loading)
{
    app.init(platform);
    std::vector<int32_t> seen;
    run_until_phase(4, seen);
    platform.input.keys.push_back({key_a, 1});
    frame();

    // Phase 1 is held open by an old state with GPU units left to release.
    app.data.requested_state_kind = 1;
    frame();
    for (int i = 0; i < 5000 && app.phase != 1; ++i)
    {
        frame();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ASSERT_EQ(app.phase, 1);
    platform.input.keys.push_back({uint32_t(key_a) + 1, 1});
    frame();
    seen.clear();
    run_until_phase(2, seen);
    platform.input.keys.push_back({uint32_t(key_a) + 2, 1});
    frame();
    run_until_phase(4, seen);

    std::vector<std::string> keys;
    for (const std::string& c : log.calls)
        if (c.find(" key ") != std::string::npos)
            keys.push_back(c);
    EXPECT_EQ(keys, (std::vector<std::string>{"menu key " + std::to_string(22),
                                              "loading key " + std::to_string(24)}));
    app.stop(platform);
}

TEST_F(application_frame, a_kind_without_a_state_unloads_the_current_one_and_leaves_no_state)
{
    app.init(platform);
    std::vector<int32_t> seen;
    run_until_phase(4, seen);
    app.data.requested_state_kind = 5;
    frame();
    for (int i = 0; i < 5000 && app.has_state(); ++i)
    {
        frame();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    EXPECT_FALSE(app.has_state());
    EXPECT_EQ(log.calls.back(), "menu deleted");
    EXPECT_EQ(log.menu_unloads.load(), 1u);
    app.stop(platform);
}

TEST_F(application_frame, an_unfinished_loading_screen_holds_phase_3_with_full_progress)
{
    app.init(platform);
    app.transition->finished = false;
    std::vector<int32_t> seen;
    run_until_phase(3, seen);
    for (int i = 0; i < 10; ++i)
        frame();
    EXPECT_EQ(app.phase, 3);
    EXPECT_FLOAT_EQ(app.transition->load_progress, 1.0f);
    uint32_t told = app.transition->load_finished_calls;
    frame();
    EXPECT_EQ(app.transition->load_finished_calls, told + 1);

    app.transition->finished = true;
    frame();
    EXPECT_EQ(app.phase, 4);
    app.stop(platform);
}

// A second switch asked for while the first one leaves the menu. In phase 0 the menu's
// unload ends after that frame's check, just before the request is taken; in phase 1 the
// unload was settled and some GPU units were given back. Either way the menu is unloaded
// once, its after-unload work runs once and every one of its GPU units is given back.
class application_frame_second_request : public application_frame, public testing::WithParamInterface<int32_t>
{
};

TEST_P(application_frame_second_request, never_unloads_a_state_twice)
{
    const int32_t request_phase = GetParam();
    app.init(platform);
    std::vector<int32_t> seen;
    run_until_phase(4, seen);

    log.hold_unload = request_phase == 0;
    uint32_t updates_in_phase = 0;
    bool asked = false;
    app.transition->on_update = [&] {
        if (asked || app.phase != request_phase)
            return;
        // Phase 1: the second of its frames, once a first batch of units went back.
        if (++updates_in_phase < (request_phase == 0 ? 1u : 2u))
            return;
        asked = true;
        if (log.hold_unload)
        {
            log.hold_unload = false;
            while (app.destroy_task->get_state() == mm_thread_task::state_pending)
                std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        app.data.requested_state_kind = 1;
    };
    app.data.requested_state_kind = 1;
    frame();
    uint32_t released = 0;
    for (int i = 0; i < 5000 && !(asked && app.phase == 4); ++i)
    {
        frame();
        released += log.released;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ASSERT_TRUE(asked);
    ASSERT_EQ(app.phase, 4);
    EXPECT_EQ(log.menu_unloads.load(), 1u);
    size_t after_unloads = 0;
    for (const std::string& c : log.calls)
        after_unloads += c == "menu after_unload" ? 1 : 0;
    EXPECT_EQ(after_unloads, 1u);
    EXPECT_EQ(released, 10u);
    EXPECT_EQ(app.current_state, app.second);
    app.stop(platform);
}

INSTANTIATE_TEST_SUITE_P(request_phase, application_frame_second_request, testing::Values(0, 1),
                         [](const testing::TestParamInfo<int32_t>& info) {
                             return "in_phase_" + std::to_string(info.param);
                         });

// A switch asked for once the next state's load finished, before phase 2 noticed: that
// state was loaded, so it is unloaded and deleted like any current state, and a fresh one
// loads in its place.
TEST_F(application_frame, a_request_after_the_next_state_loaded_unloads_it)
{
    app.init(platform);
    std::vector<int32_t> seen;
    run_until_phase(4, seen);

    test_state* loaded = nullptr;
    log.hold_load = true;
    app.transition->on_update = [&] {
        if (loaded != nullptr || app.phase != 2)
            return;
        log.hold_load = false;
        while (app.create_task->get_state() != mm_thread_task::state_done)
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        loaded = app.second;
        app.data.requested_state_kind = 1;
    };
    app.data.requested_state_kind = 1;
    frame();
    for (int i = 0; i < 5000 && !(loaded != nullptr && app.phase == 4); ++i)
    {
        frame();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(app.phase, 4);
    EXPECT_EQ(log.menu_unloads.load(), 1u);
    EXPECT_EQ(log.second_unloads.load(), 1u);
    EXPECT_NE(app.current_state, loaded);
    EXPECT_EQ(app.current_state, app.second);
    EXPECT_EQ(std::count(log.calls.begin(), log.calls.end(), "second after_unload"), 1);
    EXPECT_EQ(std::count(log.calls.begin(), log.calls.end(), "second deleted"), 1);
    app.stop(platform);
}

TEST_F(application_frame, f1_toggles_the_overlay_alt_f1_the_warning_lines_and_the_state_sees_every_key)
{
    app.init(platform);
    std::vector<int32_t> seen;
    run_until_phase(4, seen);
    ASSERT_NE(app.kernel.warning_list, nullptr);
    EXPECT_FALSE(app.kernel.overlay_visible());
    EXPECT_EQ(app.kernel.warning_list->visible, 1);

    struct
    {
        std::vector<mm_platform_key_event> keys;
        bool overlay;
        uint8_t warnings;
    } steps[] = {
        {{{key_f1, 1}, {key_f1, 0}}, true, 1},
        {{{key_f1, 1}}, false, 1},
        {{{key_left_alt, 1}, {key_f1, 1}, {key_f1, 0}}, false, 0}, // only the warning lines
        {{{key_left_alt, 0}, {key_f1, 1}}, true, 0},               // Alt let go first
        {{{key_right_alt, 1}, {key_f1, 1}}, false, 0},             // only the left Alt counts
    };
    size_t delivered = 0;
    for (const auto& step : steps)
    {
        for (const mm_platform_key_event& k : step.keys)
            platform.input.keys.push_back(k);
        delivered += step.keys.size();
        frame();
        EXPECT_EQ(app.kernel.overlay_visible(), step.overlay);
        EXPECT_EQ(app.kernel.warning_list->visible, step.warnings);
    }
    size_t keys = 0;
    for (const std::string& c : log.calls)
        keys += c.rfind("menu key ", 0) == 0 ? 1 : 0;
    EXPECT_EQ(keys, delivered);
    app.stop(platform);
}

namespace
{
class line_log : public mm_log_output
{
public:
    std::vector<std::string> lines;
    void write(int32_t level, const char* text) override { lines.push_back(std::to_string(level) + text); }
};
}

TEST_F(application_frame, the_kernel_takes_over_the_log_and_hands_lines_on)
{
    line_log file_log;
    log_output_set_current(&file_log);
    app.init(platform);
    EXPECT_EQ(log_output_get_current(), &app.kernel);
    log_output_write(3, "after start-up");
    EXPECT_EQ(file_log.lines, (std::vector<std::string>{"3after start-up"}));
    app.stop(platform);
    EXPECT_EQ(log_output_get_current(), nullptr);
}

TEST_F(application_frame, a_load_on_the_worker_holding_the_loading_screens_lock_never_overlaps_its_frame)
{
    // The loading screen's steps and drawing mark themselves busy for a while; a load that
    // takes the loading screen's lock (as the fonts are built into its manager) must never
    // see them busy.
    std::atomic<bool> busy{false};
    std::atomic<uint32_t> busy_frames{0};
    auto mark_busy = [&] {
        busy = true;
        ++busy_frames;
        std::this_thread::sleep_for(std::chrono::microseconds(300));
        busy = false;
    };
    std::atomic<uint32_t> overlaps{0};
    std::atomic<uint32_t> holds{0};
    log.during_load = [&] {
        for (int i = 0; i < 400; ++i)
        {
            {
                std::lock_guard<std::mutex> lock(app.transition->resource_lock);
                if (busy.load())
                    ++overlaps;
                ++holds;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
    };

    app.init(platform);
    app.transition->on_update = mark_busy;
    app.transition->on_render = mark_busy;
    std::vector<int32_t> seen;
    run_until_phase(4, seen);

    EXPECT_EQ(holds.load(), 400u);
    EXPECT_GT(busy_frames.load(), 10u);
    EXPECT_EQ(overlaps.load(), 0u);
    app.stop(platform);
}

TEST_F(application_frame, the_end_of_the_last_section_a_frame_timed_is_kept_when_the_next_frame_starts)
{
    app.init(platform);
    profiler_sections_reset(platform.profiler, 2);
    uint64_t timed = 0;
    app.transition->on_render = [&] {
        for (uint32_t section : {1u, 0u})
        {
            profiler_section_begin(platform.profiler, section);
            profiler_section_end(platform.profiler);
        }
        timed = platform.profiler.sections.get(0).samples[0].end;
    };
    frame();
    app.transition->on_render = nullptr;
    frame();
    EXPECT_EQ(platform.frame_sections_end, timed);
    EXPECT_GT(timed, platform.frame_previous_start);
    EXPECT_LE(timed, platform.frame_start);
    // A frame that timed nothing ends its sections where it began.
    frame();
    EXPECT_EQ(platform.frame_sections_end, platform.frame_previous_start);
    app.stop(platform);
}

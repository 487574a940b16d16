#pragma once

#include "engine/audio/mm_audio.h"
#include "engine/foundation/system/mm_clock.h"
#include "engine/foundation/system/mm_log_output.h"
#include "engine/foundation/system/mm_process_memory.h"
#include "engine/platform/mm_input_callback.h"
#include "engine/platform/mm_input_flush.h"
#include "engine/platform/mm_platform.h"
#include "engine/platform/mm_steam_api.h"
#include "engine/templates/mm_task_worker.h"
#include "engine/templates/mm_thread_task.h"
#include "engine/ui/application/mm_application_data.h"
#include "engine/ui/application/mm_application_kernel.h"
#include "engine/ui/application/mm_application_state.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <cstdint>
#include <mutex>
#include <type_traits>

// The state machine of the program. Exactly one state runs at a time; switching unloads
// the old state and loads the new one on a worker thread while the loading screen (the
// transition state) keeps drawing, then uploads the new state's GPU resources on the main
// thread within a time budget per frame, and only then lets the new state run.
//
// phase 0: the old state unloads on the worker;
// phase 1: the old state's GPU resources are released, at most 10 ms per frame;
// phase 2: the new state loads on the worker;
// phase 3: the new state's GPU work is done, at most 100 ms per frame;
// phase 4: the state runs.
//
// Fixed 16 ms steps come from one step clock, at most two per frame: in phases 0 to 3 they
// go to the loading screen, in phase 4 to the running state. Input is thrown away while the
// old state unloads (phases 0 and 1) and goes to the loading screen while the new one loads.
//
// A running state may leave a frame undrawn (wants_frame): the loop then runs its input and
// fixed steps without drawing and sleeps until the next step is due or input comes, so an
// idle screen costs no more than it draws. The overlay, while shown, draws every frame.
//
// The developer kernel's overlay is drawn over every frame; F1 shows or hides its panels and
// left Alt + F1 its warning lines. Without a window (and so without GL) the overlay is
// built but never uploaded, updated or drawn.
//
// D is the application data handed to every state; it derives from mm_application_data
// and has `requested_state_kind` (0 = none), `loading_screen_reset` and
// `build_system_info_text()`.
template <typename D>
class mm_application : public mm_input_callback<mm_platform>
{
    static_assert(std::is_base_of_v<mm_application_data, D>);

public:
    using clock_function = uint32_t (*)();
    using wait_function = void (*)(mm_platform&, uint32_t timeout_ms);

    // Unloads a state on the worker.
    class thread_task_state_destroy : public mm_thread_task
    {
    public:
        thread_task_state_destroy(mm_platform& p, D& d, mm_application_state<D>* t) : platform(&p), data(&d), target(t) {}
        void execute() override
        {
            if (target != nullptr)
                target->unload(*platform, *data);
        }
        mm_platform* platform;
        D* data;
        mm_application_state<D>* target;
    };

    // Loads a state on the worker.
    class thread_task_state_create : public mm_thread_task
    {
    public:
        thread_task_state_create(mm_platform& p, D& d, mm_application_state<D>* t) : platform(&p), data(&d), target(t) {}
        void execute() override
        {
            if (target != nullptr)
                target->load(*platform, *data);
        }
        mm_platform* platform;
        D* data;
        mm_application_state<D>* target;
    };

    D data;
    mm_application_kernel kernel;
    mm_application_state<D>* current_state = nullptr;
    mm_application_state<D>* next_state = nullptr;
    mm_application_state_transition<D>* transition_state = nullptr;
    mm_task_worker* transition_worker = nullptr;
    thread_task_state_destroy* destroy_task = nullptr;
    thread_task_state_create* create_task = nullptr;
    int32_t phase = 4;
    // The moment up to which fixed steps have run, on the millisecond clock.
    uint32_t step_clock_ms;
    // The millisecond clock of every step and budget; tests put their own in its place.
    clock_function clock_ms;
    // The fixed steps the running states have run, drawn or not: the clock of a driver that
    // waits on a state which leaves frames undrawn. Wraps.
    uint32_t running_steps = 0;
    // How the loop sleeps through an undrawn frame; tests put their own in its place.
    wait_function wait_for_input = [](mm_platform& platform, uint32_t timeout_ms) {
        platform.wait_for_input(timeout_ms);
    };
    // Set once the current state has been unloaded (it waits for deletion), so that a
    // switch requested during a switch never unloads it twice.
    bool current_state_unloaded = false;

    explicit mm_application(clock_function clock = get_time_ms) : step_clock_ms(clock()), clock_ms(clock) {}

    // Workers are joined before the states and tasks they may still be using go.
    ~mm_application() override
    {
        delete create_task;
        delete destroy_task;
        delete transition_worker;
        delete transition_state;
        delete next_state;
        delete current_state;
    }

    mm_application(const mm_application&) = delete;
    mm_application& operator=(const mm_application&) = delete;

    // The state factory.
    virtual mm_application_state_transition<D>* create_transition_state(mm_platform&) { return nullptr; }
    virtual mm_application_state<D>* create_first_state(mm_platform&) { return nullptr; }
    // Null for a kind without a state: the switch then ends with no state and the program
    // leaves.
    virtual mm_application_state<D>* create_state(mm_platform&, uint32_t /*kind*/) { return nullptr; }

    // The main loop runs while this holds.
    bool has_state() const { return current_state != nullptr || next_state != nullptr; }

    // On the main thread, with the window open (when there is one).
    void init(mm_platform& platform)
    {
        if (platform.window != nullptr)
            glfwPollEvents();
        data.build_system_info_text();

        if (platform.window != nullptr)
        {
            glViewport(0, 0, GLsizei(platform.framebuffer_width), GLsizei(platform.framebuffer_height));
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            glDepthMask(GL_TRUE);
            glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            glfwSwapBuffers(platform.window);
        }

        delete transition_state;
        transition_state = create_transition_state(platform);
        delete next_state;
        next_state = create_first_state(platform);

        kernel.create_warning_list(platform);
        if (has_gl(platform))
            kernel.resources.create_pending(platform.file_system);

        if (transition_state != nullptr)
        {
            transition_state->load(platform, data);
            transition_state->resource_manager.create_pending(platform.file_system);
        }
        begin_state_transition(platform);
    }

    // Starts a switch away from the current state.
    void begin_state_transition(mm_platform& platform)
    {
        if (transition_state != nullptr)
            transition_state->activate(platform, data);
        sync_profiler_sections(platform);
        mm_task_worker* worker = new mm_task_worker();
        delete transition_worker;
        transition_worker = worker;
        auto* task =
            new thread_task_state_destroy(platform, data, current_state_unloaded ? nullptr : current_state);
        delete destroy_task;
        destroy_task = task;
        transition_worker->enqueue(destroy_task);
        phase = 0;
    }

    // Queues the load of the next state.
    void post_create_task(mm_platform& platform)
    {
        if (transition_state != nullptr)
            transition_state->activate(platform, data);
        sync_profiler_sections(platform);
        auto* task = new thread_task_state_create(platform, data, next_state);
        delete create_task;
        create_task = task;
        transition_worker->enqueue(create_task);
        phase = 2;
    }

    // One iteration of the main loop; false when it drew nothing (and slept instead).
    bool run_application_frame(mm_platform& platform)
    {
        platform.frame_previous_start = platform.frame_start;
        platform.frame_start = get_time_ns();
        if (has_gl(platform))
        {
            kernel.update_overlay(platform);
            kernel.resources.flush_and_release(platform.file_system);
        }
        platform.frame_kernel_end = get_time_ns();
        // What the previous frame's sections timed, before they start over.
        platform.frame_sections_end = profiler_sections_last_end(platform.profiler, platform.frame_previous_start);
        profiler_sections_clear_samples(platform.profiler);

        uint32_t now = clock_ms();
        if (now < step_clock_ms)
            step_clock_ms = now;
        if (step_clock_ms + 32 < now)
            step_clock_ms = now - 33;

        switch (phase)
        {
        case 0:
            frame_input(platform, false);
            if (destroy_task != nullptr && task_finished(destroy_task))
            {
                settle_destroy_task();
                phase = 1;
            }
            transition_steps(platform, now);
            break;
        case 1:
            frame_input(platform, false);
            transition_steps(platform, now);
            if (current_state == nullptr)
            {
                post_create_task(platform);
            }
            else if (transition_ready())
            {
                uint32_t start = clock_ms();
                while (clock_ms() - start < 10)
                {
                    if (!current_state->resource_manager.release_one())
                    {
                        post_create_task(platform);
                        break;
                    }
                }
            }
            break;
        case 2:
            frame_input(platform, true);
            if (create_task != nullptr && task_finished(create_task))
            {
                delete create_task;
                create_task = nullptr;
                delete transition_worker;
                transition_worker = nullptr;
                delete current_state;
                // What the old state freed is not left resident under the new one.
                process_memory_release_free();
                current_state = next_state;
                next_state = nullptr;
                current_state_unloaded = false;
                phase = 3;
            }
            transition_steps(platform, now);
            break;
        case 3:
            frame_input(platform, true);
            transition_steps(platform, now);
            if (current_state == nullptr)
            {
                phase = 4;
            }
            else if (transition_ready())
            {
                uint32_t start = clock_ms();
                bool complete = false;
                for (;;)
                {
                    if (!current_state->resource_manager.create_next(platform.file_system))
                    {
                        complete = true;
                        break;
                    }
                    if (clock_ms() - start >= 100)
                        break;
                }
                if (complete)
                {
                    bool finished = true;
                    if (transition_state != nullptr)
                    {
                        transition_state->on_load_finished(data);
                        finished = transition_state->is_finished();
                    }
                    if (finished)
                    {
                        current_state->activate(platform, data);
                        sync_profiler_sections(platform);
                        phase = 4;
                    }
                }
            }
            break;
        default:
            steam_api_run_callbacks();
            if (transition_state != nullptr)
            {
                std::lock_guard<std::mutex> lock(transition_state->resource_lock);
                transition_state->resource_manager.release_all();
                transition_state->resource_manager.create_pending(platform.file_system);
            }
            frame_input(platform, true);
            while (step_clock_ms + 16 < now)
            {
                if (current_state != nullptr)
                    current_state->update_fixed(platform, data);
                ++running_steps;
                step_clock_ms += 16;
            }
            break;
        }

        bool drawn = true;
        if (phase != 4)
        {
            if (transition_state != nullptr)
            {
                std::lock_guard<std::mutex> lock(transition_state->resource_lock);
                transition_state->load_progress = transition_progress();
                transition_state->render(platform, data);
            }
        }
        else if (current_state != nullptr)
        {
            current_state->update(platform, data);
            current_state->resource_manager.flush_and_release(platform.file_system);
            drawn = current_state->wants_frame(platform, data) || kernel.overlay_visible();
            if (drawn)
                current_state->render(platform, data);
        }

        if (drawn)
        {
            platform.frame_overlay_start = get_time_ns();
            ++kernel.frame_counter;
            if (has_gl(platform))
            {
                kernel.ui.render_to_window(platform);
                glfwSwapBuffers(platform.window);
            }
        }

        take_state_request(platform);
        if (!drawn && phase == 4)
        {
            // Until the next fixed step is due (the loop runs one once more than 16 ms passed).
            const uint32_t since = clock_ms() - step_clock_ms;
            if (since <= 16)
                wait_for_input(platform, 17u - since);
        }
        return drawn;
    }

    // Shutdown: unloads whatever is loaded on the main thread and gives back its GPU
    // resources, then the loading screen's and the overlay's.
    void stop(mm_platform& platform)
    {
        switch (phase)
        {
        case 0:
            if (destroy_task != nullptr)
            {
                delete transition_worker;
                transition_worker = nullptr;
                delete destroy_task;
                destroy_task = nullptr;
                delete current_state;
                current_state = next_state;
                next_state = nullptr;
            }
            if (current_state != nullptr)
                release_state_resources(*current_state);
            break;
        case 1:
            if (current_state != nullptr)
                release_state_resources(*current_state);
            break;
        case 2:
            if (create_task != nullptr)
            {
                delete transition_worker;
                transition_worker = nullptr;
                delete create_task;
                create_task = nullptr;
                delete current_state;
                current_state = next_state;
                next_state = nullptr;
            }
            [[fallthrough]];
        default:
            if (current_state != nullptr)
            {
                current_state->unload(platform, data);
                current_state->after_unload();
                release_state_resources(*current_state);
            }
            break;
        }
        if (transition_state != nullptr)
        {
            transition_state->unload(platform, data);
            delete transition_state;
            transition_state = nullptr;
        }
        log_output_set_current(nullptr);
        // Its GPU objects go while the window's context is still there.
        kernel.release_overlay();
    }

    // Input forwarded to the state that receives it.
    void on_char(mm_platform& p, uint32_t c) override
    {
        if (mm_application_state<D>* s = input_state())
            s->on_char(p, data, c);
    }
    void on_key(mm_platform& p, e_key_code key, uint32_t pressed) override
    {
        if (key == key_left_alt)
            kernel.alt_held = pressed == 1;
        if (key == key_f1 && pressed == 1)
        {
            if (kernel.alt_held)
                kernel.toggle_warning_list();
            else
                kernel.toggle_overlay();
        }
        if (mm_application_state<D>* s = input_state())
            s->on_key(p, data, key, pressed);
    }
    void on_key_repeat(mm_platform& p, e_key_code key) override
    {
        if (mm_application_state<D>* s = input_state())
            s->on_key_repeat(p, data, key);
    }
    void on_mouse_move(mm_platform& p, const mm_platform_cursor& m, float dx, float dy, int32_t wheel) override
    {
        if (mm_application_state<D>* s = input_state())
            s->on_mouse_move(p, data, m, dx, dy, wheel);
    }
    void on_mouse_button(mm_platform& p, const mm_platform_cursor& m, uint32_t button, uint32_t pressed) override
    {
        if (mm_application_state<D>* s = input_state())
            s->on_mouse_button(p, data, m, button, pressed);
    }
    void on_gamepad_event(mm_platform& p, uint32_t pad, uint32_t value) override
    {
        if (mm_application_state<D>* s = input_state())
            s->on_gamepad_event(p, data, pad, value);
    }
    void on_gamepad_update(mm_platform& p, const mm_platform_pad& pad) override
    {
        if (mm_application_state<D>* s = input_state())
            s->on_gamepad_update(p, data, pad);
    }
    void on_gamepad_button(mm_platform& p, const mm_platform_pad& pad, uint32_t button, uint32_t pressed) override
    {
        if (mm_application_state<D>* s = input_state())
            s->on_gamepad_button(p, data, pad, button, pressed);
    }
    void on_device_event(mm_platform& p, uint32_t code, const mm_platform_device_first& d, uint32_t value) override
    {
        if (mm_application_state<D>* s = input_state())
            s->on_device_event(p, data, code, d, value);
    }
    void on_device_axis_first_kind(mm_platform& p, uint32_t axis, const mm_platform_device_first& d, float x,
                                   float y) override
    {
        if (mm_application_state<D>* s = input_state())
            s->on_device_axis_first_kind(p, data, axis, d, x, y);
    }
    void on_device_axis_second_kind(mm_platform& p, uint32_t axis, const mm_platform_device_first& d, float x,
                                    float y) override
    {
        if (mm_application_state<D>* s = input_state())
            s->on_device_axis_second_kind(p, data, axis, d, x, y);
    }
    void on_device_scalar(mm_platform& p, const mm_platform_device_first& d, float value) override
    {
        if (mm_application_state<D>* s = input_state())
            s->on_device_scalar(p, data, d, value);
    }
    void on_second_device_event(mm_platform& p, const mm_platform_device_second& d, uint32_t code,
                                uint32_t value) override
    {
        if (mm_application_state<D>* s = input_state())
            s->on_second_device_event(p, data, d, code, value);
    }
    void on_second_device_axis(mm_platform& p, const mm_platform_device_second& d, float x, float y) override
    {
        if (mm_application_state<D>* s = input_state())
            s->on_second_device_axis(p, data, d, x, y);
    }

private:
    // GL work needs the window's context.
    static bool has_gl(const mm_platform& platform) { return platform.window != nullptr; }

    void sync_profiler_sections(mm_platform& platform)
    {
        if (has_gl(platform))
            kernel.sync_profiler_sections(platform);
    }

    // The loading screen while the next state loads, the running state otherwise.
    mm_application_state<D>* input_state() const
    {
        if (phase == 2 || phase == 3)
            return transition_state;
        return current_state;
    }

    static bool task_finished(mm_thread_task* task) { return task->get_state() != mm_thread_task::state_pending; }

    bool transition_ready() const { return transition_state == nullptr || transition_state->is_ready_for_load(); }

    // The window's input of the frame: delivered, or thrown away.
    void frame_input(mm_platform& platform, bool deliver)
    {
        platform.check_client_size();
        platform.update_input();
        platform.audio.update_voices(platform.file_system);
        if (deliver)
            flush_input_events(platform, *this);
        else
            platform.clear_input_events();
    }

    // The loading screen's fixed steps, update and GPU upkeep.
    void transition_steps(mm_platform& platform, uint32_t now)
    {
        std::unique_lock<std::mutex> lock;
        if (transition_state != nullptr)
            lock = std::unique_lock<std::mutex>(transition_state->resource_lock);
        while (step_clock_ms + 16 < now)
        {
            if (transition_state != nullptr)
                transition_state->update_fixed(platform, data);
            step_clock_ms += 16;
        }
        if (transition_state != nullptr)
        {
            transition_state->update(platform, data);
            transition_state->resource_manager.flush_and_release(platform.file_system);
        }
    }

    // The share of the new state's GPU work done; only uploading counts.
    float transition_progress() const
    {
        if (phase != 3 || current_state == nullptr)
            return 0.0f;
        uint32_t pending = current_state->resource_manager.count_pending();
        uint32_t total = current_state->resource_manager.count_total();
        if (total == 0)
            total = 1;
        return float(total - pending) / float(total);
    }

    // The outcome of a finished unload task: a state it unloaded gets its after-unload
    // work and hands its GPU resources over for release, and is marked so that it is never
    // unloaded again. A task cancelled before it ran leaves the state as it was.
    void settle_destroy_task()
    {
        bool unloaded_now = destroy_task->get_state() == mm_thread_task::state_done && destroy_task->target != nullptr;
        delete destroy_task;
        destroy_task = nullptr;
        if (current_state != nullptr && unloaded_now)
        {
            current_state->after_unload();
            current_state->resource_manager.collect_released();
            current_state_unloaded = true;
        }
    }

    // The outcome of a load task stopped by a new request: a state it loaded becomes the
    // current one, as phase 2 would have made it; one it never loaded is simply dropped.
    void settle_create_task()
    {
        bool loaded = create_task->get_state() == mm_thread_task::state_done && create_task->target != nullptr;
        delete create_task;
        create_task = nullptr;
        if (!loaded)
            return;
        delete current_state;
        current_state = next_state;
        next_state = nullptr;
        current_state_unloaded = false;
    }

    static void release_state_resources(mm_application_state<D>& state)
    {
        state.resource_manager.collect_released();
        state.resource_manager.release_all();
    }

    // A state asked for a switch during this frame.
    void take_state_request(mm_platform& platform)
    {
        uint32_t kind = data.requested_state_kind;
        if (kind == 0)
            return;
        data.requested_state_kind = 0;
        data.loading_screen_reset = true;
        if (phase != 4)
        {
            // A switch is under way: its worker may still be using the state being loaded
            // or its tasks, so it is stopped before anything of them goes.
            delete transition_worker;
            transition_worker = nullptr;
            // The unload may have finished after this frame's phase-0 check: settled here
            // as phase 0 would have, or the state would be unloaded a second time and its
            // after-unload work lost.
            if (destroy_task != nullptr)
                settle_destroy_task();
            // Likewise a load that finished after the phase-2 check: the loaded state takes
            // the current state's place, so the switch below unloads it rather than deleting
            // it loaded.
            if (create_task != nullptr)
                settle_create_task();
        }
        mm_application_state<D>* state = create_state(platform, kind);
        delete next_state;
        next_state = state;
        begin_state_transition(platform);
    }
};

#pragma once

#include "engine/platform/e_key_code.h"
#include "engine/platform/mm_platform.h"
#include "engine/render/mm_resource_manager.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>
#include <mutex>

// One screen of the program (main menu, game session, editors, loading screen). The
// application calls `load` and `unload` on a worker thread and everything else on the main
// thread; every GPU resource the state makes goes through its own resource manager, whose
// GL work the application does on the main thread. Every operation does nothing by default.
// D is the application data that every call receives.
template <typename D>
class mm_application_state
{
public:
    mm_resource_manager resource_manager;

    mm_application_state() = default;
    virtual ~mm_application_state() = default;
    mm_application_state(const mm_application_state&) = delete;
    mm_application_state& operator=(const mm_application_state&) = delete;

    // Main thread, just before the state starts running (the loading screen: at the start
    // of each switch and again when loading begins).
    virtual void activate(mm_platform&, D&) {}
    virtual void load(mm_platform&, D&) {}
    virtual void unload(mm_platform&, D&) {}
    // Main thread, once the unload has finished.
    virtual void after_unload() {}
    // Once per 16 ms step.
    virtual void update_fixed(mm_platform&, D&) {}
    virtual void update(mm_platform&, D&) {}
    // Asked after update while the state runs: false leaves this frame undrawn, and the main
    // loop sleeps until the next fixed step or the window's next input.
    virtual bool wants_frame(mm_platform&, D&) { return true; }
    virtual void render(mm_platform&, D&) {}

    // The input of the frame, as the application receives it.
    virtual void on_char(mm_platform&, D&, uint32_t /*code_point*/) {}
    virtual void on_key(mm_platform&, D&, e_key_code, uint32_t /*pressed*/) {}
    virtual void on_key_repeat(mm_platform&, D&, e_key_code) {}
    virtual void on_mouse_move(mm_platform&, D&, const mm_platform_cursor&, float /*dx*/,
                               float /*dy*/, int32_t /*wheel*/)
    {
    }
    virtual void on_mouse_button(mm_platform&, D&, const mm_platform_cursor&, uint32_t /*button*/,
                                 uint32_t /*pressed*/)
    {
    }
    virtual void on_gamepad_event(mm_platform&, D&, uint32_t /*pad*/, uint32_t /*value*/) {}
    virtual void on_gamepad_update(mm_platform&, D&, const mm_platform_pad&) {}
    virtual void on_gamepad_button(mm_platform&, D&, const mm_platform_pad&, uint32_t /*button*/,
                                   uint32_t /*pressed*/)
    {
    }
    virtual void on_device_event(mm_platform&, D&, uint32_t /*code*/,
                                 const mm_platform_device_first&, uint32_t /*value*/)
    {
    }
    virtual void on_device_axis_first_kind(mm_platform&, D&, uint32_t /*axis*/,
                                           const mm_platform_device_first&, float /*x*/, float /*y*/)
    {
    }
    virtual void on_device_axis_second_kind(mm_platform&, D&, uint32_t /*axis*/,
                                            const mm_platform_device_first&, float /*x*/, float /*y*/)
    {
    }
    virtual void on_device_scalar(mm_platform&, D&, const mm_platform_device_first&,
                                  float /*value*/)
    {
    }
    virtual void on_second_device_event(mm_platform&, D&, const mm_platform_device_second&,
                                        uint32_t /*code*/, uint32_t /*value*/)
    {
    }
    virtual void on_second_device_axis(mm_platform&, D&, const mm_platform_device_second&,
                                       float /*x*/, float /*y*/)
    {
    }

    virtual void handle_ui_command(mm_platform&, D&, uint32_t /*command*/) {}

    // Hands every queued UI command to handle_ui_command in queue order, then empties the
    // queue and frees its storage. States call it from their update.
    void handle_ui_commands(mm_platform& platform, D& data, mm_queue<uint32_t>& commands)
    {
        for (uint32_t i = 0; i < commands.size(); ++i)
            handle_ui_command(platform, data, commands.get(i));
        commands.clear();
    }
};

// The loading screen that runs while one state is unloaded and the next loaded.
template <typename D>
class mm_application_state_transition : public mm_application_state<D>
{
public:
    // 0 to 1: the share of the new state's GPU work done; written every frame of a switch.
    float load_progress = 0.0f;
    // Held by the main thread whenever it uses this state (its steps, its drawing and its
    // resource manager): a state loading on the worker may add to that manager (the fonts
    // are built into it) and takes the lock to do so.
    std::mutex resource_lock;

    // Asked once the new state's GPU work is all done; false keeps the loading screen up.
    virtual bool is_finished() { return true; }
    // Gates the release of the old state's GPU resources and the upload of the new one's.
    virtual bool is_ready_for_load() { return true; }
    // Every frame after the last unit of GPU work was done.
    virtual void on_load_finished(D&) {}
};

#pragma once

#include "engine/audio/mm_audio.h"
#include "engine/foundation/files/mm_file_system.h"
#include "engine/platform/mm_platform_input.h"
#include "engine/platform/mm_profiler_table.h"
#include "engine/templates/mm_task_worker.h"

#include <cstdint>

// The services every frame needs that do not depend on the window: files, the background
// worker, the profiler, audio, the frame stamps, the drawable sizes and the queued input.
class mm_platform_base
{
public:
    mm_platform_base() = default;
    virtual ~mm_platform_base() = default;
    mm_platform_base(const mm_platform_base&) = delete;
    mm_platform_base& operator=(const mm_platform_base&) = delete;

    virtual void poll_joysticks() {}
    virtual void check_client_size() {}
    virtual void update_input() {}
    // Sleeps until the window has input or `timeout_ms` passed; without a window, the
    // whole timeout.
    virtual void wait_for_input(uint32_t timeout_ms);

    mm_file_system file_system;
    mm_task_worker task_worker;
    mm_profiler_table profiler;
    // Constructed without a device; open_window opens it.
    mm_audio audio;

    // Nanosecond stamps of the frame loop, and the frames counted in the last second. The
    // kernel's per-frame work ends at frame_kernel_end; the overlay is drawn from
    // frame_overlay_start, once the frame's own work is done. The previous frame's last timed
    // section ended at frame_sections_end (its start when it timed none).
    uint64_t frame_previous_start = 0;
    uint64_t frame_kernel_end = 0;
    uint64_t frame_overlay_start = 0;
    uint64_t frame_sections_end = 0;
    uint64_t frame_start = 0;
    uint32_t frame_rate = 0;

    int32_t window_width = 1;
    int32_t window_height = 1;
    uint32_t framebuffer_width = 1;
    uint32_t framebuffer_height = 1;
    float aspect = 1.0f;

    mm_platform_input input;

    // The desktop's scale for UI on this window's monitor, and whether the window has the
    // keyboard (the session captures the cursor only then).
    float ui_scale = 1.0f;
    bool window_focused = true;
};

#pragma once

#include "engine/foundation/system/mm_log_output.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/render/mm_resource_manager.h"
#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_queue_owned.h"
#include "engine/ui/application/mm_application_kernel_sections.h"
#include "engine/ui/dev_ui/mm_dev_ui.h"
#include "engine/ui/dev_ui/mm_dev_ui_layout.h"

#include <atomic>
#include <cstdint>
#include <mutex>

class mm_platform;

// The engine's kernel object, alive for the whole run: the developer overlay that F1 shows
// over every screen (help, performance, GPU and network panels on the left, profiler
// panels on the right) and the fading warning lines at the bottom-left. It is a log sink
// that keeps nothing. Main thread only, except the pending-message queue.
class mm_application_kernel : public mm_log_output
{
public:
    class ui_warning;
    class ui_warning_list;

    // A line waiting for the warning list: level 1 to 3.
    struct pending_message
    {
        int32_t level = 0;
        mm_string text;
    };

    uint32_t initialised = 0;
    mm_application_kernel_section_help help;
    mm_application_kernel_section_performance performance;
    mm_application_kernel_section_gpu gpu;
    mm_application_kernel_section_profiler main_profiler;
    mm_queue_owned<mm_application_kernel_section_profiler> thread_profilers;
    mm_application_kernel_section_network network;
    // Owns every GPU object of the overlay.
    mm_resource_manager resources;
    mm_dev_ui ui;
    mm_dev_ui_layout_column* left_column = nullptr;
    mm_dev_ui_layout_column* right_column = nullptr;
    // Any thread may push under the lock; the overlay takes them every frame.
    mm_queue<pending_message> pending_messages;
    std::mutex pending_lock;
    // help, performance, GPU, main profiler, network, then the per-thread profilers.
    mm_queue<mm_application_kernel_section*> sections;
    ui_warning_list* warning_list = nullptr;
    // Millisecond clock of the last once-per-second refresh.
    uint32_t last_refresh = 0;
    // Frames drawn since then.
    uint32_t frame_counter = 0;
    // Whether the left Alt key is held, as the application's key handling last saw it.
    bool alt_held = false;

    mm_application_kernel();
    // Gives the overlay's GPU objects back (release_overlay) when that has not been done:
    // the GL context must still be current.
    ~mm_application_kernel() override;
    // Takes the overlay down and gives its GPU objects back, while the GL context is still
    // current; the kernel then draws nothing until it is built again.
    void release_overlay();

    // The kernel keeps no lines of its own; it hands them on to the output it replaced, so
    // that lines meant for the log file still get there.
    void write(int32_t level, const char* text) override;

    // Builds the overlay, hidden.
    void init(mm_platform& platform);
    // Takes over as the process's current log output, then builds the overlay (init).
    void create_warning_list(mm_platform& platform);
    // Shows or hides both columns of panels.
    void toggle_overlay();
    bool overlay_visible() const;
    // Shows or hides the warning lines.
    void toggle_warning_list();
    // First in every frame: warnings, the once-per-second numbers, the profiler charts,
    // the pending GPU objects, the tree's update.
    void update_overlay(mm_platform& platform);
    // At state changes: one right-hand panel per row of the profiler table.
    void sync_profiler_sections(mm_platform& platform);

private:
    void refresh_per_second(mm_platform& platform);

    // The output that was current before the kernel; any thread may write through it.
    std::atomic<mm_log_output*> forward_output{nullptr};
};

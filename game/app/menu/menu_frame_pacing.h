#pragma once

#include "engine/foundation/system/mm_clock.h"

#include <cstdint>

// When the main menu draws. Its island changes only with time, so it is drawn at most once
// every `world_interval_ms` (15.6 frames a second, one frame every fourth 16 ms step: the
// swell and the camera's slow swing still read as motion from about 12), and not before the
// time since the island's last frame began exceeds the processor time the process used in it:
// the menu then takes at most one core on any renderer, and the others are left to the
// loading threads and other programs. The interface is drawn over the island's last
// picture, at once for any input, and on every step while something in it moves by itself
// (the fade, a caret) or for about a second after the last input, so that what a press or a
// hover starts runs out.
// The running game paces the vehicle editor's frames with it too, each whole frame drawn as
// the island is.
class menu_frame_pacing
{
public:
    using clock_function = uint32_t (*)();
    using cpu_clock_function = uint64_t (*)();

    static constexpr uint32_t world_interval_ms = 64;
    static constexpr uint32_t settle_steps = 60;
    // However busy the process is (a loading thread's work counts too), the island's frames
    // are never further apart than this.
    static constexpr uint32_t longest_interval_ms = 2000;
    static constexpr uint32_t heap_release_ms = 250;

    // The wall clock and the process's processor clock; tests put their own in their place.
    clock_function clock_ms = get_time_ms;
    cpu_clock_function cpu_time_ns = get_process_cpu_time_ns;

    // Input reached the menu, or one of its commands ran.
    void note_input();
    // Once per fixed step; `moving`: the interface changes by itself at this step.
    void note_step(bool moving);
    // Something the interface shows changed without input (a picture it waited for came).
    void note_change() { interface_due = true; }

    // The island is due: there is no picture of it to draw over, or its interval passed.
    bool world_due() const;
    // Either the island or the interface is due.
    bool frame_due() const { return interface_due || world_due(); }

    // The frame begins to draw the island: its interval and the processor time counted
    // against it start now. Without a kept picture of it the next frame draws it again.
    void world_drawn(bool picture_kept);
    // The frame was drawn.
    void frame_drawn() { interface_due = false; }
    // Whether the allocator's free pages are handed back now: once after each island frame,
    // in the frame after it, when its processor time so far puts the next at least
    // `heap_release_ms` away. A software renderer's binning takes the heap again in every
    // island frame; between frames that come often, handing it back would only cost the
    // page faults.
    bool take_heap_release();
    // The island's last picture cannot be drawn over (none yet, or the window changed size).
    void forget_picture() { has_picture = false; }

    bool has_picture = false;
    bool interface_due = true;
    uint32_t settle_left = 0;
    // When the island's last frame began, on both clocks.
    uint32_t world_start_ms = 0;
    uint64_t world_start_cpu_ns = 0;
    bool heap_release_pending = false;
    // The island's frames drawn so far: a picture that must settle (the temporal
    // antialiasing's history) waits on these rather than on time. Wraps.
    uint32_t world_frames = 0;
};

#include "game/app/menu/menu_frame_pacing.h"

#include <algorithm>

void menu_frame_pacing::note_input()
{
    interface_due = true;
    settle_left = settle_steps;
}

void menu_frame_pacing::note_step(bool moving)
{
    if (settle_left > 0)
    {
        --settle_left;
        interface_due = true;
    }
    if (moving)
        interface_due = true;
}

bool menu_frame_pacing::world_due() const
{
    if (!has_picture)
        return true;
    // Unsigned, across the wrap of the millisecond clock.
    const uint32_t passed = clock_ms() - world_start_ms;
    // A sixteenth over the processor time used, so that the share stays under one core
    // though the loop looks only once a step.
    const uint64_t used_ms = (cpu_time_ns() - world_start_cpu_ns) / 1000000u;
    const uint64_t wanted_ms = used_ms + used_ms / 16u;
    const uint32_t interval = uint32_t(std::min<uint64_t>(std::max<uint64_t>(world_interval_ms, wanted_ms),
                                                          longest_interval_ms));
    return passed >= interval;
}

void menu_frame_pacing::world_drawn(bool picture_kept)
{
    world_start_ms = clock_ms();
    world_start_cpu_ns = cpu_time_ns();
    has_picture = picture_kept;
    heap_release_pending = true;
    ++world_frames;
}

bool menu_frame_pacing::take_heap_release()
{
    if (!heap_release_pending)
        return false;
    heap_release_pending = false;
    return (cpu_time_ns() - world_start_cpu_ns) / 1000000u >= heap_release_ms;
}

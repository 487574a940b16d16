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
    const uint64_t used_ms = (cpu_time_ns() - world_start_cpu_ns) / 1000000u;
    const uint32_t interval = uint32_t(std::min<uint64_t>(std::max<uint64_t>(world_interval_ms, used_ms),
                                                          longest_interval_ms));
    return passed >= interval;
}

void menu_frame_pacing::world_drawn(bool picture_kept)
{
    world_start_ms = clock_ms();
    world_start_cpu_ns = cpu_time_ns();
    has_picture = picture_kept;
}

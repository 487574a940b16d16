/*
 * Prepares the profiler for an editor: the reset to three sections comes first, because the naming
 * calls then address them as 0 to 2.
 */
#include "game/editors/shared/editor_state_activate.h"

#include "engine/platform/mm_platform.h"
#include "engine/platform/mm_profiler_table.h"

void editor_state_activate(mm_platform& platform)
{
    profiler_sections_reset(platform.profiler, 3);
    profiler_sections_set_name(platform.profiler, 0, mm_string("Editor"));
    profiler_sections_set_name(platform.profiler, 1, mm_string("Logic"));
    profiler_sections_set_name(platform.profiler, 2, mm_string("Graphics"));
    platform.profiler.set_row_count(0);
}

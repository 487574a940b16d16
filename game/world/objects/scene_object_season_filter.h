#pragma once

#include "engine/templates/mm_queue_owned.h"

#include <cstdint>

// Deletes the objects of one list that do not belong to the current seasons; the others
// keep their order. The list gives its storage back as it shrinks.
template <class object_t>
void remove_entries_by_settings_flags(mm_queue_owned<object_t>& list, uint32_t season_flags)
{
    uint32_t i = 0;
    while (i < list.size())
    {
        if (list.get(i)->is_in_season(season_flags))
            ++i;
        else
            list.remove_at(i);
    }
}

#pragma once

#include "engine/templates/mm_queue.h"

#include <cstdint>

class dynamic_object_store;

// What the mission editor removed from the running world and the world has not yet let go:
// the editor fills the list; going into the editor applies it. Changed under the logic lock.
struct scene_editor_removals
{
    // Ids of removed world objects.
    mm_queue<uint32_t> object_ids;

    bool any_pending() const { return object_ids.size() > 0; }
    // Each listed object is marked for destruction and the list emptied.
    void apply(dynamic_object_store& objects);
};

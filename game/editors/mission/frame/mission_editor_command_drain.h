#pragma once

#include "engine/templates/mm_queue.h"

#include <cstdint>

// Hands the codes queued before the call to `handle`, oldest first, then empties the queue
// and frees its storage. The count is read once: a code that a handler queues while the
// codes run goes with the rest, so one press never acts twice in one frame.
template <class handler>
void mission_editor_drain_ui_commands(mm_queue<uint32_t>& queue, handler&& handle)
{
    const uint32_t count = queue.size();
    // A handler may queue codes (moving the storage) or empty the queue.
    for (uint32_t i = 0; i < count && i < queue.size(); ++i)
    {
        const uint32_t code = queue.get(i);
        handle(code);
    }
    queue.clear();
}

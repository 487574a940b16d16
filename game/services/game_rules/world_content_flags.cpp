#include "game/services/game_rules/world_content_flags.h"

#include <atomic>

namespace
{

// Set on the session's start, read from the logic thread and by tests of other threads.
std::atomic<uint32_t> world_content_flags_value{0};

} // namespace

uint32_t world_content_flags_get()
{
    return world_content_flags_value.load(std::memory_order_relaxed);
}

void world_content_flags_set(uint32_t flags)
{
    world_content_flags_value.store(flags, std::memory_order_relaxed);
}

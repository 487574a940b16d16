#pragma once

#include "game/services/game_rules/world_content_flags.h"

#include <cstdint>

// The world's content flags for the life of the object, then the ones before.
struct world_content_flag
{
    explicit world_content_flag(uint32_t flags) : kept(world_content_flags_get()) { world_content_flags_set(flags); }
    ~world_content_flag() { world_content_flags_set(kept); }
    uint32_t kept;
};

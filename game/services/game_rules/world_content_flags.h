#pragma once

#include <cstdint>

// Which optional content the running world has switched on: bit 0 the weapons content, bit
// 1 the arid-mainland content. The session start sets them from the world's saved choice;
// records and spawners of that content read them. Process-wide, off until set.
constexpr uint32_t world_content_weapons = 1u << 0;
constexpr uint32_t world_content_arid = 1u << 1;

uint32_t world_content_flags_get();
void world_content_flags_set(uint32_t flags);

// Creatures and the other arid-mainland objects exist only while this holds.
inline bool world_content_arid_active()
{
    return (world_content_flags_get() & world_content_arid) != 0;
}

#pragma once

#include <cstdint>

// The identity a game object hands each of its physics objects as user pointer: ray casts,
// sphere queries and contact handling name what they touched by it. `kind` is an
// e_physics_owner_kind (0 until the owner is in the world).
struct physics_user_record
{
    int32_t kind = 0;
    // A vehicle's id for its bodies and blocks.
    uint32_t id = 0;
    // A body's index in its group; a tree's index.
    uint32_t index = 0;
    // A character's seated word (1 while seated, else 0); unused by every other kind.
    uint32_t reserved = 0;
    // Vehicle kinds: the block on a block's own physics object (null in a body's record).
    // Characters, props, animals and creatures: their dynamic object record.
    void* owner = nullptr;
    void* extra = nullptr;
};

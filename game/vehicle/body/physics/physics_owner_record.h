#pragma once

#include "game/vehicle/body/vehicle_body_records.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

// What a physics object's user pointer refers to. Every owner record starts with the
// owner's kind and id, as the vehicle bodies' records do.
enum e_physics_owner_kind : int32_t
{
    physics_owner_vehicle = 1,
    physics_owner_character = 2,
    physics_owner_scene_object = 3,
    physics_owner_animal = 4,
    physics_owner_blade = 5,
    physics_owner_tree = 7,
    // A lava body of a tile (its record is the scene object's physics tag).
    physics_owner_lava = 9,
    physics_owner_fish = 10,
    physics_owner_fallen_tree = 11,
    physics_owner_creature = 12,
};

struct physics_owner_head
{
    int32_t kind = 0;
    uint32_t id = 0;
};

static_assert(offsetof(physics_user_record, kind) == 0 && offsetof(physics_user_record, id) == 4);

// The kind and id of the record behind a user pointer; kind 0 for none.
inline physics_owner_head physics_owner_of(const void* user_data)
{
    physics_owner_head head;
    if (user_data != nullptr)
        std::memcpy(&head, user_data, sizeof(head));
    return head;
}

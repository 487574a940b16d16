#pragma once

#include "engine/templates/mm_queue.h"

#include <cstdint>

class mm_physics_scene_object;

// What a block touched this tick that may affect a character. A block in one of its body's
// contact lists (component_phase_lists) fills these during the tick; the container turns
// them into effects on characters once the vehicles have ticked.

// A touch by one part of a group (a rotor blade, say): the part's bit in the group's mask,
// the object touched and the reference id the character compares with its own.
struct vehicle_impact_contact
{
    uint32_t bit = 0;
    mm_physics_scene_object* other = nullptr;
    uint32_t reference_id = 0;
};

// Parts moving together at one speed; only parts whose mask bit is set count.
struct vehicle_impact_group
{
    float speed = 0.0f;
    uint32_t mask = 0;
    mm_queue<vehicle_impact_contact> contacts;
};

// A push or a strike of a given strength.
struct vehicle_value_contact
{
    mm_physics_scene_object* other = nullptr;
    uint32_t reference_id = 0;
    float value = 0.0f;
};

using vehicle_value_contact_list = mm_queue<vehicle_value_contact>;

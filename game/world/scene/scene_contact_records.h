#pragma once

#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"

#include <cstdint>

// What contact processing leaves for the world tick, which sends it to the players.

// A hit on a vehicle: on a block of a body (kind 0) or on a propeller or rotor blade
// (kind 1).
struct vehicle_contact_record
{
    static constexpr uint32_t kind_block = 0;
    static constexpr uint32_t kind_blade = 1;
    // Never more damage from one contact.
    static constexpr float max_damage = 4.0f;

    uint32_t record_kind = kind_block;
    uint32_t vehicle_id = 0;
    uint32_t body_index = 0;
    float damage = 0.0f;
    // Strength times the mass that took it.
    float raw_value = 0.0f;
    // In the body frame, metres.
    mm_vec3 position{0.0f, 0.0f, 0.0f};
    // The contact point in the blade object's own frame; zero for a block hit.
    mm_vec3 blade_local_point{0.0f, 0.0f, 0.0f};
    // Set when the other side of the pair found a block of a vehicle body.
    uint8_t other_side_block = 0;
};

// An impact on a character, creature or other dynamic object.
struct impact_record
{
    uint32_t object_id = 0;
    float strength = 0.0f;
    // 1 for a hazard contact, 0 for a hit.
    uint8_t hazard = 0;
};

// A one-shot particle effect at a contact.
struct effect_request
{
    // The sparks of a contact.
    static constexpr uint32_t contact_effect = 35;

    uint32_t effect_index = contact_effect;
    mm_vec3_f64 position;
    float parameter_a = 1.0f;
    float parameter_b = 1.0f;
};

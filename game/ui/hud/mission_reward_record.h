#pragma once

#include "engine/foundation/mm_string.h"

#include <cstdint>

class component_definition;

// Reward kinds as the mission logic hands them over; any other kind reads as cash.
constexpr int32_t mission_reward_kind_blueprint = 0;
constexpr int32_t mission_reward_kind_cash = 1;
constexpr int32_t mission_reward_kind_research_points = 2;

// One line of a mission reward card.
struct mission_reward_record
{
    int32_t kind = mission_reward_kind_cash;
    // Carried along with the reward; the card does not show it.
    mm_string name;
    // Cash (shown unsigned) or research points.
    int32_t amount = 0;
    // The unlocked block of a blueprint; not owned, null when none.
    component_definition* component = nullptr;
};

#pragma once

#include "engine/foundation/text/mm_string.h"

#include <cstdint>

class component_definition;

// One line of a reward card: a component blueprint, money or research points.
struct mission_reward_record
{
    static constexpr int32_t kind_component = 0;
    static constexpr int32_t kind_money = 1;
    static constexpr int32_t kind_research_points = 2;

    // Other kinds show as money.
    int32_t kind = kind_money;
    // Carried along, not shown.
    mm_string name;
    int32_t amount = 1;
    // The blueprint's definition, or null; it belongs to the definition library, which
    // outlives the session's events.
    const component_definition* component = nullptr;
};

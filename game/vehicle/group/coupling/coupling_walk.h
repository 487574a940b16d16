#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_queue.h"
#include "game/vehicle/framework/c_scene_vehicle_component_dynamic_base.h"
#include "game/vehicle/framework/ports/c_vehicle_component_coupling.h"
#include "game/vehicle/definitions/component_coupling_definition.h"

#include <cstdint>
#include <initializer_list>

// A depth-first walk over joined couplings, in the order a recursive walk takes, kept on
// an explicit stack so that a long chain read from a file cannot overflow the call stack.
// `enter(part)` decides whether the part is entered (and does its work); `step(part,
// coupling)` returns the next part to try through a joined coupling, or null.
template <class part_t, class enter_t, class step_t>
void coupling_walk(part_t* start, enter_t enter, step_t step)
{
    struct frame
    {
        part_t* part;
        uint32_t next;
    };
    if (start == nullptr || !enter(start))
        return;
    mm_queue<frame> stack;
    stack.push_back({start, 0});
    while (!stack.empty())
    {
        frame& top = *stack.at(stack.size() - 1);
        part_t* part = top.part;
        if (top.next >= part->get_coupling_count())
        {
            stack.pop_back();
            continue;
        }
        c_vehicle_component_coupling* coupling = part->get_coupling(top.next++);
        if (coupling == nullptr || coupling->partner == nullptr)
            continue;
        part_t* child = step(part, *coupling);
        if (child != nullptr && enter(child))
            stack.push_back({child, 0});
    }
}

// Whether the coupling's own entry has one of the types, byte for byte.
inline bool coupling_type_in(const c_vehicle_component_coupling& coupling, std::initializer_list<const char*> types)
{
    if (coupling.definition == nullptr)
        return false;
    for (const char* type : types)
        if (coupling.definition->coupling_type.equals_c_string(type))
            return true;
    return false;
}

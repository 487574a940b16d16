// Walks over linked jet engine parts. Links come from vehicle files, so a chain may be very
// long: the walks keep their own stack and a set of visited parts beside it, visiting the
// parts in the order a depth-first recursion (downstream first, then upstream) would.

#include "game/vehicle/components/jet_engine/c_scene_vehicle_component_jet_engine.h"

#include <unordered_set>
#include <vector>

namespace
{

using part = c_scene_vehicle_component_jet_engine;

// Pushes the neighbours so that the first downstream part comes off the stack first.
void push_neighbours(std::vector<part*>& stack, const part& from)
{
    for (uint32_t i = from.previous_parts.size(); i-- > 0;)
        stack.push_back(from.previous_parts.get(i));
    for (uint32_t i = from.next_parts.size(); i-- > 0;)
        stack.push_back(from.next_parts.get(i));
}

} // namespace

void c_scene_vehicle_component_jet_engine::sum_connected_rps(part& start, float& sum, uint32_t& count)
{
    // The start part is not marked: a neighbour linking back to it adds its speed again.
    std::unordered_set<const part*> visited;
    std::vector<part*> stack;
    push_neighbours(stack, start);
    while (!stack.empty())
    {
        part* x = stack.back();
        stack.pop_back();
        if (x == nullptr || x->get_part_type() == jet_engine_part_nozzle || !visited.insert(x).second)
            continue;
        sum += x->rps_prev;
        ++count;
        push_neighbours(stack, *x);
    }
}

void c_scene_vehicle_component_jet_engine::spread_damage(uint32_t value)
{
    std::unordered_set<const part*> visited;
    std::vector<part*> stack{this};
    while (!stack.empty())
    {
        part* x = stack.back();
        stack.pop_back();
        if (x == nullptr || !visited.insert(x).second)
            continue;
        x->set_damage(value > x->damage ? value : x->damage);
        push_neighbours(stack, *x);
    }
}

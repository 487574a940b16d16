#pragma once

#include <cstdint>

class c_vehicle_fluid_slot;
struct component_world_point;
struct fluid_volume;

// The block's side of its fluid exchanges. Directions are the block's: `into_block_only`
// lets fluid only leave the network into the mixture, `out_of_block_only` only the other
// way. An unconnected port moves nothing.
enum e_steam_flow_direction : int32_t
{
    steam_flow_both = 0,
    steam_flow_into_block = 1,
    steam_flow_out_of_block = 2,
};

// Between the port's network and the mixture, at most `limit` (never below 0) out of the
// network; what moved, positive out of the network.
float steam_exchange(c_vehicle_fluid_slot& port, const component_world_point& at, float limit, fluid_volume& mixture,
                     float pressure, float rate, e_steam_flow_direction direction, uint32_t mask);
// Straight from port a's network to port b's; what moved from a to b. Both must be connected.
float steam_pass(c_vehicle_fluid_slot& a, c_vehicle_fluid_slot& b, const component_world_point& at, float rate,
                 bool one_way, uint32_t mask);

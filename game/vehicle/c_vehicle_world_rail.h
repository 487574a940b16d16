#pragma once

#include "engine/foundation/mm_vec3_f64.h"

#include <cstdint>

// The world's rail network as vehicle blocks reach it: its nodes in list order, the links
// each has, and the switch state of junction nodes. The world's rail node list implements it.
class c_vehicle_world_rail
{
public:
    virtual ~c_vehicle_world_rail() = default;

    virtual uint32_t get_node_count() const = 0;
    virtual mm_vec3_f64 get_node_position(uint32_t index) const = 0;
    virtual uint32_t get_node_link_count(uint32_t index) const = 0;
    virtual void set_node_switch_state(uint32_t index, bool state) = 0;
};

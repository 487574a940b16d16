#pragma once

#include "game/vehicle/framework/ports/component_port_block.h"
#include "game/vehicle/framework/ports/component_port_block_list.h"
#include "game/vehicle/framework/ports/component_port_lists.h"

#include <cstddef>
#include <type_traits>

class c_vehicle_component_coupling;

// The list of a component's couplings, the last list of its port block.
using component_coupling_list = component_port_block_list<c_vehicle_component_coupling, 6>;

// A component's port lists and couplings: one pointer to one heap block holding all seven
// lists (none while every list is empty). The lists are empty members laid over the block;
// the static checks below keep each at the block's address.
class component_ports
{
public:
    component_ports() = default;
    component_ports(const component_ports&) = delete;
    component_ports& operator=(const component_ports&) = delete;

    component_port_block port_storage;
    [[no_unique_address]] component_port_lists slots;
    [[no_unique_address]] component_coupling_list couplings;
};

static_assert(std::is_standard_layout_v<component_ports>);
static_assert(sizeof(component_ports) == sizeof(component_port_block));
static_assert(offsetof(component_ports, port_storage) == 0 && offsetof(component_ports, slots) == 0 &&
                  offsetof(component_ports, couplings) == 0,
              "the lists lie at the block's address");

#pragma once

#include "engine/foundation/text/mm_string.h"
#include "game/vehicle/framework/logic/c_vehicle_logic_slot.h"
#include "game/vehicle/framework/ports/component_port_block_list.h"
#include "game/vehicle/framework/ports/c_vehicle_port_slots.h"

#include <cstddef>
#include <type_traits>

class c_scene_vehicle_component_base;

// The six lists through which a vehicle finds a component's ports, in the order logic,
// fluid, torque, electric, rope, sail. The ports belong to the component; the lists hold
// only pointers, kept with the couplings in one heap block (see component_ports, the only
// place these lists are made). A component's `register_slots` clears them and appends its
// ports again.
class component_port_lists
{
public:
    component_port_lists(const component_port_lists&) = delete;
    component_port_lists& operator=(const component_port_lists&) = delete;

    [[no_unique_address]] component_port_block_list<c_vehicle_logic_slot, 0> logic;
    [[no_unique_address]] component_port_block_list<c_vehicle_fluid_slot, 1> fluid;
    [[no_unique_address]] component_port_block_list<c_vehicle_torque_slot, 2> torque;
    [[no_unique_address]] component_port_block_list<c_vehicle_electric_slot, 3> electric;
    [[no_unique_address]] component_port_block_list<c_vehicle_rope_slot, 4> rope;
    [[no_unique_address]] component_port_block_list<c_vehicle_sail_slot, 5> sail;

    // Empties all six (the couplings stay), freeing the block once every list is empty.
    void clear();

    // Every logic port's value back to zero and its connections dropped; every other port
    // unlinked from its network, a fluid port asking 1.0 and granted nothing, a torque
    // port's values zero and its factor and ratio 1.0.
    void reset();
    // Every port but the logic ports unlinked from its network: fluid demand and flow and
    // a torque port's mass, demand and flow become 0.
    void detach_networks();
    // Each electric port's non-zero pulse count one lower.
    void count_down_emp();
    void add_emp(uint32_t ticks);
    // One tooltip line per port bound to a definition logic node (logic, fluid, torque,
    // electric, rope, in list order); see tooltip_substitute_value.
    void append_tooltip_lines(mm_string& out) const;

    // Each sets the port's owner and appends it to its list. (Logic ports have no owner;
    // rope and sail ports are appended directly after their owner is set.)
    void add_fluid_slot(c_vehicle_fluid_slot* slot, c_scene_vehicle_component_base* owner);
    void add_torque_slot(c_vehicle_torque_slot* slot, c_scene_vehicle_component_base* owner);
    // Also sets whether the port stores charge (batteries).
    void add_electric_slot(c_vehicle_electric_slot* slot, c_scene_vehicle_component_base* owner, bool is_storage);

private:
    friend class component_ports;
    component_port_lists() = default;

    // The block the lists lie over.
    component_port_block& block() { return *reinterpret_cast<component_port_block*>(this); }
};

// A tooltip line "###0" + label + "###1" + value + "###1" + node type, the markers
// separating the fields for the tooltip renderer. The label is the template without a
// units marker: the text before " $[" joined to what follows the last "]"; a template that
// starts with "$[" or has none is used whole.
mm_string tooltip_substitute_value(uint32_t node_type, const mm_string& label_template, const mm_string& value);

static_assert(std::is_standard_layout_v<component_port_lists>);
static_assert(offsetof(component_port_lists, logic) == 0 && offsetof(component_port_lists, fluid) == 0 &&
                  offsetof(component_port_lists, torque) == 0 && offsetof(component_port_lists, electric) == 0 &&
                  offsetof(component_port_lists, rope) == 0 && offsetof(component_port_lists, sail) == 0,
              "each list lies at the address of the lists");

#pragma once

#include "engine/templates/mm_queue.h"
#include "game/vehicle/framework/c_scene_vehicle_component_dynamic_base.h"
#include "game/vehicle/framework/ports/component_ports.h"

class c_vehicle_component_coupling;

// The base of nearly every leaf block: the port lists through which the vehicle's networks
// reach the block, and its couplings (`slots` and `couplings`, from component_ports). The
// ports are members of the leaf class, the couplings records it keeps; the lists own only
// their storage.
class c_scene_vehicle_component_extended_base : public c_scene_vehicle_component_dynamic_base, public component_ports
{
public:
    c_scene_vehicle_component_extended_base* as_extended() override { return this; }
    uint32_t get_logic_slot_count() const override { return slots.logic.size(); }
    c_vehicle_logic_slot* get_logic_slot(uint32_t i) override { return slots.logic.get(i); }
    uint32_t get_fluid_slot_count() const override { return slots.fluid.size(); }
    c_vehicle_fluid_slot* get_fluid_slot(uint32_t i) override { return slots.fluid.get(i); }
    uint32_t get_torque_slot_count() const override { return slots.torque.size(); }
    c_vehicle_torque_slot* get_torque_slot(uint32_t i) override { return slots.torque.get(i); }
    uint32_t get_electric_slot_count() const override { return slots.electric.size(); }
    c_vehicle_electric_slot* get_electric_slot(uint32_t i) override { return slots.electric.get(i); }
    uint32_t get_rope_slot_count() const override { return slots.rope.size(); }
    c_vehicle_rope_slot* get_rope_slot(uint32_t i) override { return slots.rope.get(i); }
    uint32_t get_sail_slot_count() const override { return slots.sail.size(); }
    c_vehicle_sail_slot* get_sail_slot(uint32_t i) override { return slots.sail.get(i); }

    void reset_slots() override { slots.reset(); }
    void detach_slot_networks() override { slots.detach_networks(); }
    void count_down_emp() override { slots.count_down_emp(); }
    void add_emp(uint32_t ticks) override { slots.add_emp(ticks); }
    uint32_t get_coupling_count() const override { return couplings.size(); }
    c_vehicle_component_coupling* get_coupling(uint32_t i) override
    {
        return i < couplings.size() ? couplings.get(i) : nullptr;
    }
    void get_slot_tooltip(mm_string& out) const override;

    // Trims the port lists and the couplings to their counts; for after register_slots and
    // build_couplings, which fill them.
    void shrink_port_lists();
    // register_slots and build_couplings, the lists filled in a borrowed roomy block when
    // they start empty, then trimmed: a new block's lists cost one allocation.
    void fill_port_lists();

    // The dynamic keys; then, with the design data, the logic ports as "logic_slots" with
    // one "slot" each. A read lists the ports first, so the saved values have somewhere to
    // go; saved ports beyond the block's own are ignored in XML and fail a binary read.
    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node) override;
};

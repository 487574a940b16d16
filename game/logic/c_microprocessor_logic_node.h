#pragma once

#include "engine/foundation/serialise/mm_document.h"
#include "engine/templates/mm_queue.h"
#include "game/vehicle/definitions/logic/component_logic_node_definition.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"
#include "game/vehicle/framework/ports/component_port_list.h"
#include "game/vehicle/framework/vehicle_serialise_context.h"

#include <cstdint>
#include <span>

class c_microprocessor_component_base;
class c_microprocessor_logic_node_input;
class c_microprocessor_logic_node_output;
class c_vehicle_logic_slot;

// A port of a microcontroller node: one value of one data kind (on/off, number,
// composite, video or audio), facing in or out. Ports are members of their node, which
// sets their owner and index; links and bound vehicle slots never own what they point to.
class c_microprocessor_logic_node
{
public:
    c_microprocessor_component_base* owner = nullptr;
    // Position in the owner's input list (inputs) or output list (outputs).
    uint32_t index = 0;

    c_microprocessor_logic_node() = default;
    c_microprocessor_logic_node(const c_microprocessor_logic_node&) = delete;
    c_microprocessor_logic_node& operator=(const c_microprocessor_logic_node&) = delete;
    virtual ~c_microprocessor_logic_node() = default;

    virtual c_microprocessor_logic_node_input* as_input() { return nullptr; }
    virtual c_microprocessor_logic_node_output* as_output() { return nullptr; }
    virtual e_logic_node_type get_data_type() const = 0;
    virtual e_logic_node_mode get_mode() const = 0;
    // The port itself when it carries that data kind, else null.
    virtual c_microprocessor_logic_node* as_bool() { return nullptr; }
    virtual c_microprocessor_logic_node* as_f32() { return nullptr; }
    virtual c_microprocessor_logic_node* as_composite() { return nullptr; }
    virtual c_microprocessor_logic_node* as_video() { return nullptr; }
    virtual c_microprocessor_logic_node* as_audio() { return nullptr; }
};

// The vehicle logic slots of a microcontroller block, in the block's order: a list made
// apart from a block, and the span through which ports bind to such a list or to the
// block's own (which lies in the block's port storage).
using microprocessor_slot_list = component_port_list<c_vehicle_logic_slot>;
using microprocessor_slot_span = std::span<c_vehicle_logic_slot* const>;

// An input: wired to at most one output of another node by that node's id and output
// index, and latching the output's value once per tick unless disabled.
class c_microprocessor_logic_node_input : public c_microprocessor_logic_node
{
public:
    // The id of the node owning the wired output; 0: not wired.
    uint32_t component_id = 0;
    uint32_t node_index = 0;
    // A disabled input is never latched and keeps its value.
    bool disabled = false;

    c_microprocessor_logic_node_input* as_input() override { return this; }
    e_logic_node_mode get_mode() const override { return logic_node_mode_input; }

    virtual c_microprocessor_logic_node_output* get_link() = 0;
    // Null clears the link; an output of another data kind leaves the link as it was.
    virtual void link(c_microprocessor_logic_node_output* output) = 0;
    // The bound slot's value becomes this value; nothing when unbound.
    virtual void pull_from_vehicle_slot() = 0;
    // The linked output's value becomes this value; nothing when unlinked.
    virtual void latch() = 0;
    // This value becomes the given output's (a bridge passing it through); an output of
    // another data kind is left alone.
    virtual void get_value(c_microprocessor_logic_node_output* output) = 0;
    // Takes the next unclaimed input slot of this data kind: the counter of the kind says
    // how many such slots earlier ports took. No slot left leaves the port unbound and the
    // counter as it was.
    virtual void bind_vehicle_slot(microprocessor_slot_span slots, uint32_t& bools, uint32_t& numbers,
                                   uint32_t& composites, uint32_t& videos, uint32_t& audios) = 0;
    // With the structure flag: "component_id", "node_index", "disabled"; with the run-time
    // flag: the value "v".
    virtual void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node) = 0;
};

// An output: the value its node computed, optionally pushed to a vehicle output slot.
class c_microprocessor_logic_node_output : public c_microprocessor_logic_node
{
public:
    c_microprocessor_logic_node_output* as_output() override { return this; }
    e_logic_node_mode get_mode() const override { return logic_node_mode_output; }

    // This value becomes the bound slot's; nothing when unbound. Handing it on to the
    // inputs wired to the slot is the slot's own update.
    virtual void push_to_vehicle_slot() = 0;
    virtual void bind_vehicle_slot(microprocessor_slot_span slots, uint32_t& bools, uint32_t& numbers,
                                   uint32_t& composites, uint32_t& videos, uint32_t& audios) = 0;
    // With the run-time flag: the value "v".
    virtual void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node) = 0;
};

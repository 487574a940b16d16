#pragma once

#include "game/logic/c_microprocessor_component_base.h"
#include "game/logic/c_microprocessor_logic_node_kinds.h"

#include <cstdint>

// What the SR latch and the JK flip-flop share: two on/off inputs "Set" and
// "Reset", the state Q and its inverse, and the inputs of the last tick, since
// both act only on a change.
class c_microprocessor_component_latch : public c_microprocessor_component_base
{
public:
    c_microprocessor_logic_node_input_bool in1;
    c_microprocessor_logic_node_input_bool in2;
    // "Output" (Q) and "NOT Output".
    c_microprocessor_logic_node_output_bool out1;
    c_microprocessor_logic_node_output_bool out2;
    bool previous_first = false;
    bool previous_second = false;

    c_microprocessor_component_latch();

    // The ports, then "p1", "p2" (running state).
    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node) override;
    // Q follows the rule of the kind when an input changed; then the previous
    // inputs and "NOT Output" follow.
    void update(const vehicle_tick_context* context) override;

protected:
    // The new Q from the inputs, called only in a tick in which one of them
    // changed.
    virtual bool next_state(bool first, bool second, bool q) const = 0;
};

// Reset wins over set.
class c_microprocessor_component_sr_latch final : public c_microprocessor_component_latch
{
public:
    uint32_t get_type() const override { return 24; }

protected:
    bool next_state(bool set, bool reset, bool q) const override { return reset ? false : set ? true : q; }
};

// Both inputs on toggle, once per change.
class c_microprocessor_component_jk_flip_flop final : public c_microprocessor_component_latch
{
public:
    uint32_t get_type() const override { return 25; }

protected:
    bool next_state(bool j, bool k, bool q) const override
    {
        if (j && k)
            return !q;
        if (j)
            return true;
        if (k)
            return false;
        return q;
    }
};

#pragma once

#include "game/logic/c_microprocessor_component_group.h"
#include "game/logic/microprocessor_component_list.h"
#include "game/logic/nodes/c_microprocessor_component_bridge.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <set>
#include <vector>

// One node made by the factory inside a real root group: an input bridge feeds each of its
// inputs and an output bridge takes each of its outputs, so a value set on an input bridge
// crosses the node within one tick, as the design's own inputs do.
class microprocessor_node_rig
{
public:
    static constexpr uint32_t node_id = 1;

    c_microprocessor_component_group root;
    c_microprocessor_component_base* node = nullptr;
    // Per input / output of the node; an input left unwired has no bridge (null).
    std::vector<c_microprocessor_component_base*> in_bridges;
    std::vector<c_microprocessor_component_base*> out_bridges;

    // Inputs whose index is in `unwired` keep component_id 0.
    explicit microprocessor_node_rig(uint32_t type, std::set<uint32_t> unwired = {})
    {
        node = create_microprocessor_node(type);
        if (node == nullptr)
        {
            ADD_FAILURE() << "no node of type " << type;
            return;
        }
        node->id = node_id;
        root.nodes.push_back(node);
        for (uint32_t k = 0; k < node->inputs.size(); ++k)
        {
            c_microprocessor_logic_node_input* input = node->inputs.get(k);
            if (unwired.count(k) != 0)
            {
                in_bridges.push_back(nullptr);
                continue;
            }
            c_microprocessor_component_base* b = create_microprocessor_bridge(bridge_number(input->get_data_type()));
            b->id = 100 + k;
            input->component_id = b->id;
            input->node_index = 0;
            root.bridges.push_back(b);
            in_bridges.push_back(b);
        }
        for (uint32_t j = 0; j < node->outputs.size(); ++j)
        {
            c_microprocessor_component_base* b =
                create_microprocessor_bridge(bridge_number(node->outputs.get(j)->get_data_type()) + 1);
            b->id = 200 + j;
            b->inputs.get(0)->component_id = node_id;
            b->inputs.get(0)->node_index = j;
            root.bridges.push_back(b);
            out_bridges.push_back(b);
        }
        root.refresh();
    }

    template <class node_t>
    node_t& as()
    {
        return *static_cast<node_t*>(node);
    }

    void tick() { evaluate_microprocessor_group(root, nullptr); }

    // On/off inputs take value != 0.
    void set(uint32_t k, double value)
    {
        c_microprocessor_logic_node_input* in = in_bridges.at(k)->inputs.get(0);
        if (auto* b = dynamic_cast<c_microprocessor_logic_node_input_bool*>(in))
            b->value = value != 0.0;
        else if (auto* f = dynamic_cast<c_microprocessor_logic_node_input_f32*>(in))
            f->value = float(value);
        else
            ADD_FAILURE() << "input " << k << " is neither on/off nor a number";
    }
    // On/off outputs read 0 or 1.
    double get(uint32_t j)
    {
        c_microprocessor_logic_node_output* out = out_bridges.at(j)->outputs.get(0);
        if (auto* b = dynamic_cast<c_microprocessor_logic_node_output_bool*>(out))
            return b->value ? 1.0 : 0.0;
        if (auto* f = dynamic_cast<c_microprocessor_logic_node_output_f32*>(out))
            return f->value;
        ADD_FAILURE() << "output " << j << " is neither on/off nor a number";
        return 0.0;
    }

    // The value of a bridge port of another kind (composite, video, audio).
    template <class value_t>
    value_t& in_value(uint32_t k)
    {
        return port_value<value_t>(*in_bridges.at(k)->inputs.get(0));
    }
    template <class value_t>
    value_t& out_value(uint32_t j)
    {
        return port_value<value_t>(*out_bridges.at(j)->outputs.get(0));
    }

private:
    // The input bridge of a data kind; its output bridge is the next number.
    static uint32_t bridge_number(e_logic_node_type type)
    {
        switch (type)
        {
        case logic_node_type_on_off:
            return 0;
        case logic_node_type_number:
            return 2;
        case logic_node_type_composite:
            return 4;
        case logic_node_type_video:
            return 6;
        default:
            return 8;
        }
    }

    template <class value_t>
    static value_t& port_value(c_microprocessor_logic_node& port)
    {
        if constexpr (std::is_same_v<value_t, c_vehicle_logic_data_composite>)
            return port.as_input() ? dynamic_cast<c_microprocessor_logic_node_input_composite&>(port).value
                                   : dynamic_cast<c_microprocessor_logic_node_output_composite&>(port).value;
        else if constexpr (std::is_same_v<value_t, c_vehicle_logic_data_video>)
            return port.as_input() ? dynamic_cast<c_microprocessor_logic_node_input_video&>(port).value
                                   : dynamic_cast<c_microprocessor_logic_node_output_video&>(port).value;
        else
            return port.as_input() ? dynamic_cast<c_microprocessor_logic_node_input_audio&>(port).value
                                   : dynamic_cast<c_microprocessor_logic_node_output_audio&>(port).value;
    }
};

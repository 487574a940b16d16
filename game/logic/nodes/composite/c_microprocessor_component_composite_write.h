#pragma once

#include "game/logic/c_microprocessor_component_base.h"
#include "game/logic/c_microprocessor_logic_node_kinds.h"

// The single-channel composite writers (types 30 and 32, hidden from the node chooser): the
// composite input passed on with one channel replaced by the value input.
template <class input_t, uint32_t type_id>
class c_microprocessor_component_composite_write : public c_microprocessor_component_base
{
public:
    c_microprocessor_logic_node_input_composite in1;
    input_t in2;
    c_microprocessor_logic_node_output_composite out1;
    // The channel index, taken modulo 32.
    uint32_t write_channel = 0;

    c_microprocessor_component_composite_write();

    uint32_t get_type() const override { return type_id; }
    // "in1", "in2", "out1", then with the structure flag "i" (the write channel).
    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node) override;
    void update(const vehicle_tick_context* context) override;
    bool has_properties() const override { return true; }
    void populate_properties(mm_ui_context& context, c_ui_properties_builder& builder) override;
    void describe(microprocessor_describe_rows& rows) override;
};

class c_microprocessor_component_composite_write_bool final
    : public c_microprocessor_component_composite_write<c_microprocessor_logic_node_input_bool, 30>
{
};

class c_microprocessor_component_composite_write_f32 final
    : public c_microprocessor_component_composite_write<c_microprocessor_logic_node_input_f32, 32>
{
};

extern template class c_microprocessor_component_composite_write<c_microprocessor_logic_node_input_bool, 30>;
extern template class c_microprocessor_component_composite_write<c_microprocessor_logic_node_input_f32, 32>;

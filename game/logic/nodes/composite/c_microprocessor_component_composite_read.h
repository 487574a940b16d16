#pragma once

#include "game/logic/c_microprocessor_component_base.h"
#include "game/logic/c_microprocessor_logic_node_kinds.h"

// The composite readers (types 29 and 31): one channel of the composite input on the
// output. The channel is fixed by the setting, or taken from input 1 while the setting is
// negative; input 1 is disabled while the channel is fixed.
template <class output_t, uint32_t type_id>
class c_microprocessor_component_composite_read : public c_microprocessor_component_base
{
public:
    c_microprocessor_logic_node_input_composite in1;
    c_microprocessor_logic_node_input_f32 in2;
    output_t out1;
    // 0 to 31: the channel index; negative (the panel sets -1): the channel number on in2.
    int32_t read_channel = 0;

    c_microprocessor_component_composite_read();

    uint32_t get_type() const override { return type_id; }
    // "in1", "out1", with the structure flag "i" (the read channel), then "in2" only while
    // the channel comes from it (decided after "i" has been read).
    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node) override;
    void update(const vehicle_tick_context* context) override;
    bool has_properties() const override { return true; }
    void populate_properties(mm_ui_context& context, c_ui_properties_builder& builder) override;
    void describe(microprocessor_describe_rows& rows) override;

    // What the panel calls when the read channel changed.
    void on_read_channel_changed() { in2.disabled = read_channel >= 0; }
};

class c_microprocessor_component_composite_read_bool final
    : public c_microprocessor_component_composite_read<c_microprocessor_logic_node_output_bool, 29>
{
};

class c_microprocessor_component_composite_read_f32 final
    : public c_microprocessor_component_composite_read<c_microprocessor_logic_node_output_f32, 31>
{
};

extern template class c_microprocessor_component_composite_read<c_microprocessor_logic_node_output_bool, 29>;
extern template class c_microprocessor_component_composite_read<c_microprocessor_logic_node_output_f32, 31>;

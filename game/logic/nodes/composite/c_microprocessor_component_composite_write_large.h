#pragma once

#include "game/logic/c_microprocessor_component_base.h"
#include "game/logic/c_microprocessor_logic_node_kinds.h"

// The 32-channel composite writers (types 40 and 41): the composite input passed on with
// the channels from the start channel onwards (wrapping past 32 to 1) replaced by the
// value inputs, each only while it is wired. Value inputs beyond the count and the start
// channel input while the start is fixed are disabled.
template <class input_t, uint32_t type_id>
class c_microprocessor_component_composite_write_large : public c_microprocessor_component_base
{
public:
    static constexpr uint32_t value_count = 32;
    // A stored node without "count" has all value inputs.
    static constexpr uint32_t file_default_count = 32;

    c_microprocessor_logic_node_input_composite inc;
    // Value input k is values[k - 1].
    input_t values[value_count];
    c_microprocessor_logic_node_input_f32 inoff;
    c_microprocessor_logic_node_output_composite out1;
    // Value inputs in use, 1 to 32.
    uint32_t count = 1;
    // 0 to 31: the index of the channel value input 1 writes; negative (the panel sets -1):
    // the start channel number comes from inoff.
    int32_t offset = 0;

    c_microprocessor_component_composite_write_large();

    uint32_t get_type() const override { return type_id; }
    // "inc", with the structure flag "count" and "offset", the value inputs 1 to count
    // (at most 32) as "in%u", always written, "inoff" only while the start comes from it,
    // then "out1".
    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node) override;
    void update(const vehicle_tick_context* context) override;
    bool has_properties() const override { return true; }
    void populate_properties(mm_ui_context& context, c_ui_properties_builder& builder) override;
    void describe(microprocessor_describe_rows& rows) override;

    // What the panel calls when the offset or the count changed.
    void on_offset_changed() { inoff.disabled = offset >= 0; }
    void on_count_changed()
    {
        for (uint32_t k = 1; k <= value_count; ++k)
            values[k - 1].disabled = k > count;
    }
};

class c_microprocessor_component_composite_write_f32_large final
    : public c_microprocessor_component_composite_write_large<c_microprocessor_logic_node_input_f32, 40>
{
};

class c_microprocessor_component_composite_write_bool_large final
    : public c_microprocessor_component_composite_write_large<c_microprocessor_logic_node_input_bool, 41>
{
};

extern template class c_microprocessor_component_composite_write_large<c_microprocessor_logic_node_input_f32, 40>;
extern template class c_microprocessor_component_composite_write_large<c_microprocessor_logic_node_input_bool, 41>;

#pragma once

#include "engine/ui/c_editable_float.h"
#include "game/logic/nodes/c_microprocessor_component_binary.h"

// Type 42: on while the inputs differ by strictly less than epsilon, so an epsilon of 0 or
// below, or a NaN input, never gives on.
class c_microprocessor_component_equal final
    : public c_microprocessor_component_binary<c_microprocessor_logic_node_input_f32,
                                               c_microprocessor_logic_node_output_bool>
{
public:
    c_editable_float epsilon = c_editable_float::construct_from_value(0.0001f);

    uint32_t get_type() const override { return 42; }
    // The ports, then with the structure flag the epsilon "e".
    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node) override;
    void update(const vehicle_tick_context* context) override;
    bool has_properties() const override { return true; }
    void populate_properties(mm_ui_context& context, c_ui_properties_builder& builder) override;
    void describe(microprocessor_describe_rows& rows) override;
};

#pragma once

#include "game/logic/c_microprocessor_component_base.h"
#include "game/logic/c_microprocessor_logic_node_kinds.h"

// A number shown in the block's tooltip under a label, optionally only while an error
// input is on or off. It reads its latched inputs; it keeps no value of its own.
class c_microprocessor_component_property_output_number final : public c_microprocessor_component_base
{
public:
    static constexpr uint32_t type = 43;

    // Any other stored value shows the entry always.
    enum e_mode : int32_t
    {
        mode_always = 0,
        mode_if_error = 1,
        mode_if_no_error = 2,
    };

    c_microprocessor_logic_node_input_f32 in1;
    // On: the number shows as an error.
    c_microprocessor_logic_node_input_bool in2;
    mm_string label{"value"};
    e_mode mode = mode_always;

    c_microprocessor_component_property_output_number();

    uint32_t get_type() const override { return type; }
    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node) override;
    bool has_properties() const override { return true; }
    void populate_properties(mm_ui_context& context, c_ui_properties_builder& builder) override;
    void describe(microprocessor_describe_rows& rows) override;

    bool is_shown() const;
    // When shown: "\n" when `entries` is above 0, then "<0>label: " and the number with
    // "<2>", or "<3>" while the error input is on; `entries` counts it.
    void append_tooltip_entry(mm_string& tooltip, uint32_t& entries) const;
};

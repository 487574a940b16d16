#pragma once

#include "game/logic/c_microprocessor_component_base.h"
#include "game/logic/c_microprocessor_logic_node_kinds.h"

// An on/off signal shown in the block's tooltip as one of two labels, optionally only in
// one of its states. It reads its latched input; it keeps no value of its own.
class c_microprocessor_component_property_output_bool final : public c_microprocessor_component_base
{
public:
    static constexpr uint32_t type = 44;

    // Any other stored value shows the entry always.
    enum e_mode : int32_t
    {
        mode_always = 0,
        mode_if_on = 1,
        mode_if_off = 2,
    };

    c_microprocessor_logic_node_input_bool in1;
    mm_string label{"value"};
    mm_string on_label{"on"};
    mm_string off_label{"off"};
    e_mode mode = mode_always;

    c_microprocessor_component_property_output_bool();

    uint32_t get_type() const override { return type; }
    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node) override;
    bool has_properties() const override { return true; }
    void populate_properties(mm_ui_context& context, c_ui_properties_builder& builder) override;
    void describe(microprocessor_describe_rows& rows) override;

    bool is_shown() const;
    // When shown: "\n" when `entries` is above 0, then "<0>label: " and "<2>" with the on
    // label or "<3>" with the off label; `entries` counts it.
    void append_tooltip_entry(mm_string& tooltip, uint32_t& entries) const;
};

#pragma once

#include "game/logic/c_microprocessor_component_base.h"
#include "game/logic/c_microprocessor_logic_node_kinds.h"

// An on/off switch on the placed block with a label for each state; scripts read the label
// of the current state as its text.
class c_microprocessor_component_property_toggle final : public c_microprocessor_component_base
{
public:
    static constexpr uint32_t type = 33;

    c_microprocessor_logic_node_output_bool out1;
    mm_string name{"toggle"};
    mm_string on_label{"on"};
    mm_string off_label{"off"};
    bool value = false;

    c_microprocessor_component_property_toggle();

    uint32_t get_type() const override { return type; }
    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node) override;
    void update(const vehicle_tick_context* context) override;
    bool has_properties() const override { return true; }
    void populate_properties(mm_ui_context& context, c_ui_properties_builder& builder) override;
    void describe(microprocessor_describe_rows& rows) override;

    const mm_string& get_property_label() const override { return name; }
    mm_string get_property_text() const override { return value ? on_label : off_label; }
    bool get_property_bool() const override { return value; }

    // The row of the placed block's panel: the off label first, then the on label.
    void add_block_row(mm_ui_context& context, c_ui_properties_builder& builder);
};

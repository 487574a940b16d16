#pragma once

#include "game/logic/c_microprocessor_component_base.h"

// A text the player types on the placed block, for scripts only: the node has no port.
class c_microprocessor_component_property_text final : public c_microprocessor_component_base
{
public:
    static constexpr uint32_t type = 58;

    mm_string name{"Label"};
    mm_string text;

    uint32_t get_type() const override { return type; }
    // The file's default name is "number", not the "Label" of a new node.
    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node) override;
    bool has_properties() const override { return true; }
    void populate_properties(mm_ui_context& context, c_ui_properties_builder& builder) override;
    void describe(microprocessor_describe_rows& rows) override;

    const mm_string& get_property_label() const override { return name; }
    mm_string get_property_text() const override { return text; }

    void add_block_row(mm_ui_context& context, c_ui_properties_builder& builder);
};

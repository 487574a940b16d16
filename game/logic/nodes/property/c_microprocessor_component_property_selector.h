#pragma once

#include "game/logic/c_microprocessor_component_base.h"
#include "game/logic/c_microprocessor_logic_node_kinds.h"
#include "game/logic/microprocessor_property_selector_item.h"

// A dropdown of labelled numbers on the placed block. The output is the number of the item
// that was selected when the block started; a selected index past the last item means no
// item (output 0, no label).
class c_microprocessor_component_property_selector final : public c_microprocessor_component_base
{
public:
    static constexpr uint32_t type = 20;
    // The items editor of the node's own panel.
    class selector_ui;

    c_microprocessor_logic_node_output_f32 out1;
    mm_queue<microprocessor_property_selector_item> items;
    mm_string name{"value"};
    uint32_t selected_index = 0;
    float current_value = 0.0f;

    c_microprocessor_component_property_selector();

    uint32_t get_type() const override { return type; }
    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node) override;
    // The output takes the selected item's number, or 0 without one.
    void initialize() override;
    void update(const vehicle_tick_context* context) override;
    bool has_properties() const override { return true; }
    void populate_properties(mm_ui_context& context, c_ui_properties_builder& builder) override;
    void describe(microprocessor_describe_rows& rows) override;

    const mm_string& get_property_label() const override { return name; }
    float get_property_number() const override { return current_value; }
    mm_string get_property_text() const override;

    // The selected item, or null when the index is past the last one.
    const microprocessor_property_selector_item* selected_item() const;
    // Appends an item labelled "option " and the new count, with the value 0.
    microprocessor_property_selector_item* add_item();
    // Removes the item; the selection goes to the first item when it was this one, and to 0
    // when none is left.
    void remove_item(uint32_t index);
    // The selected item's label and value text as "label (text)", or `none` without one.
    mm_string selection_text(const mm_string& none) const;

    // The row of the placed block's panel; none without items.
    void add_block_row(mm_ui_context& context, c_ui_properties_builder& builder);
};

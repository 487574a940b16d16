#pragma once

#include "engine/ui/c_editable_float.h"
#include "game/logic/c_microprocessor_component_base.h"
#include "game/logic/c_microprocessor_logic_node_kinds.h"

// A number the player sets with a slider on the placed block, between two bounds and
// snapped to a rounding; output every tick and readable by scripts under its name.
class c_microprocessor_component_property_slider final : public c_microprocessor_component_base
{
public:
    static constexpr uint32_t type = 19;

    c_microprocessor_logic_node_output_f32 out1;
    mm_string name{"value"};
    c_editable_float min = c_editable_float::construct_from_value(0.0f);
    c_editable_float max = c_editable_float::construct_from_value(10.0f);
    c_editable_float rounding = c_editable_float::construct_from_value(1.0f);
    c_editable_float value = c_editable_float::construct_from_value(0.0f);

    c_microprocessor_component_property_slider();

    uint32_t get_type() const override { return type; }
    // After every read the value's number (not its text) lies within the bounds, whichever
    // of them is the larger.
    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node) override;
    void update(const vehicle_tick_context* context) override;
    bool has_properties() const override { return true; }
    void populate_properties(mm_ui_context& context, c_ui_properties_builder& builder) override;
    void describe(microprocessor_describe_rows& rows) override;

    const mm_string& get_property_label() const override { return name; }
    float get_property_number() const override { return value.value; }
    mm_string get_property_text() const override { return value.text_string(); }

    // The row of the placed block's panel: a slider over the ordered bounds.
    void add_block_row(mm_ui_context& context, c_ui_properties_builder& builder);
    float lower_bound() const;
    float upper_bound() const;
};

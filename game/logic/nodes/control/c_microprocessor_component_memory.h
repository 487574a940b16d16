#pragma once

#include "engine/ui/c_editable_float.h"
#include "game/logic/c_microprocessor_component_base.h"
#include "game/logic/c_microprocessor_logic_node_kinds.h"

// Type 13, the memory register: "set" stores the number, "reset" (which wins) stores the
// reset value. The stored value is part of the design, so a saved design keeps it.
class c_microprocessor_component_memory final : public c_microprocessor_component_base
{
public:
    c_microprocessor_logic_node_input_bool in1;
    c_microprocessor_logic_node_input_bool in2;
    c_microprocessor_logic_node_input_f32 in3;
    c_microprocessor_logic_node_output_f32 out1;
    float stored = 0.0f;
    c_editable_float reset_value = c_editable_float::construct_from_value(0.0f);

    c_microprocessor_component_memory();

    uint32_t get_type() const override { return 13; }
    // The ports, "memory" (the stored value) under any flags, then with the structure
    // flag the reset value "r".
    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node) override;
    // The stored value becomes the reset value; the output keeps its value until the next
    // update.
    void reset() override;
    // Puts a stored value read from a design on the output before the first update.
    void initialize() override;
    void update(const vehicle_tick_context* context) override;
    bool has_properties() const override { return true; }
    void populate_properties(mm_ui_context& context, c_ui_properties_builder& builder) override;
    void describe(microprocessor_describe_rows& rows) override;
};

#pragma once

#include "engine/ui/c_editable_float.h"
#include "game/logic/c_microprocessor_component_base.h"
#include "game/logic/c_microprocessor_logic_node_kinds.h"

// Type 15: its set value on the output from its first update on.
class c_microprocessor_component_constant_number final : public c_microprocessor_component_base
{
public:
    c_microprocessor_logic_node_output_f32 out1;
    c_editable_float value = c_editable_float::construct_from_value(0.0f);

    c_microprocessor_component_constant_number() { add_output(out1); }

    uint32_t get_type() const override { return 15; }
    // The port, then with the structure flag the value "n".
    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node) override;
    void update(const vehicle_tick_context*) override { out1.value = value.value; }
    bool has_properties() const override { return true; }
    void populate_properties(mm_ui_context& context, c_ui_properties_builder& builder) override;
    void describe(microprocessor_describe_rows& rows) override;
};

#pragma once

#include "engine/ui/c_editable_float.h"
#include "game/logic/c_microprocessor_component_base.h"
#include "game/logic/c_microprocessor_logic_node_kinds.h"

#include <cstdint>

// Counts by one increment every tick that "Up" or "Down" is held, from and back
// to a reset value, optionally clamped to a range.
class c_microprocessor_component_up_down final : public c_microprocessor_component_base
{
public:
    enum e_mode : int32_t
    {
        mode_disabled = 0,
        mode_enabled = 1,
    };

    // Whether the value is clamped.
    e_mode mode = mode_disabled;
    // "Up", "Down", "Reset".
    c_microprocessor_logic_node_input_bool in1;
    c_microprocessor_logic_node_input_bool in2;
    c_microprocessor_logic_node_input_bool in3;
    // "Value".
    c_microprocessor_logic_node_output_f32 out1;
    // False until the first tick, which starts the count from the reset value.
    bool initialised = false;
    c_editable_float reset_value = c_editable_float::construct_from_value(0.0f);
    // The range's two ends, in either order.
    c_editable_float min = c_editable_float::construct_from_value(0.0f);
    c_editable_float max = c_editable_float::construct_from_value(0.0f);
    c_editable_float increment = c_editable_float::construct_from_value(1.0f);

    c_microprocessor_component_up_down();

    uint32_t get_type() const override { return 37; }
    bool has_properties() const override { return true; }
    // The ports, then "r", "i", "m", "min", "max" (design) and "is" (running
    // state).
    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node) override;
    // "Reset" wins over "Up", which wins over "Down".
    void update(const vehicle_tick_context* context) override;
    void populate_properties(mm_ui_context& context, c_ui_properties_builder& builder) override;
    void describe(microprocessor_describe_rows& rows) override;
};

#pragma once

#include "game/logic/c_microprocessor_component_base.h"
#include "game/logic/c_microprocessor_logic_node_kinds.h"

#include <cstdint>

// While enabled: on for the on duration, then off for the off duration,
// repeating.
class c_microprocessor_component_blinker final : public c_microprocessor_component_base
{
public:
    // "Control Signal".
    c_microprocessor_logic_node_input_bool in1;
    // "Blinking Signal".
    c_microprocessor_logic_node_output_bool out1;
    // Ticks into the current on and off cycle.
    uint32_t counter = 0;
    // Seconds; converted to ticks on every tick, so a panel change takes effect
    // at once.
    float on_duration = 1.0f;
    float off_duration = 1.0f;

    c_microprocessor_component_blinker();

    uint32_t get_type() const override { return 27; }
    bool has_properties() const override { return true; }
    // The ports, then "on", "off" (design) and "c" (running state).
    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node) override;
    void update(const vehicle_tick_context* context) override;
    void populate_properties(mm_ui_context& context, c_ui_properties_builder& builder) override;
    void describe(microprocessor_describe_rows& rows) override;
};

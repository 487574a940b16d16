#pragma once

#include "game/logic/c_microprocessor_component_base.h"
#include "game/logic/c_microprocessor_logic_node_kinds.h"

#include <cstdint>

// Turns on once its input has been on for the charge time and off once it has
// been off for the discharge time; a change of the input restarts both counts.
class c_microprocessor_component_capacitor final : public c_microprocessor_component_base
{
public:
    // "Charge".
    c_microprocessor_logic_node_input_bool in1;
    // "Stored Charge".
    c_microprocessor_logic_node_output_bool out1;
    // Seconds; converted to ticks on every tick, so a panel change takes effect
    // at once.
    float charge_time = 1.0f;
    float discharge_time = 1.0f;
    // Ticks the input has been on (or off) since it last changed. They are
    // compared for equality only: a time lowered below a running count waits for
    // the next change.
    uint32_t charge_counter = 0;
    uint32_t discharge_counter = 0;
    bool previous_input = false;

    c_microprocessor_component_capacitor();

    uint32_t get_type() const override { return 26; }
    bool has_properties() const override { return true; }
    // The ports, then "ct", "dt" (design) and "c1", "c2", "p" (running state).
    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node) override;
    void update(const vehicle_tick_context* context) override;
    void populate_properties(mm_ui_context& context, c_ui_properties_builder& builder) override;
    void describe(microprocessor_describe_rows& rows) override;
};

#pragma once

#include "game/logic/c_microprocessor_component_base.h"
#include "game/logic/c_microprocessor_logic_node_kinds.h"

#include <cstdint>

// On for exactly one tick per change of its input that the mode selects.
class c_microprocessor_component_pulse final : public c_microprocessor_component_base
{
public:
    enum e_mode : int32_t
    {
        mode_on_to_off = 0,
        mode_off_to_on = 1,
        mode_always = 2,
    };

    e_mode mode = mode_off_to_on;
    // "Toggle Signal".
    c_microprocessor_logic_node_input_bool in1;
    // "Pulse".
    c_microprocessor_logic_node_output_bool out1;
    bool previous_input = false;

    c_microprocessor_component_pulse();

    uint32_t get_type() const override { return 48; }
    bool has_properties() const override { return true; }
    // The ports, then "m" (design) and "p" (running state).
    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node) override;
    // A mode outside the three never pulses.
    void update(const vehicle_tick_context* context) override;
    void populate_properties(mm_ui_context& context, c_ui_properties_builder& builder) override;
    void describe(microprocessor_describe_rows& rows) override;
};

#pragma once

#include "game/logic/nodes/c_microprocessor_component_bounded.h"

// Type 12: on while the input lies within the window, both bounds included; off for NaN.
class c_microprocessor_component_threshold final
    : public c_microprocessor_component_bounded<c_microprocessor_logic_node_output_bool>
{
public:
    uint32_t get_type() const override { return 12; }
    void update(const vehicle_tick_context* context) override;
    void populate_properties(mm_ui_context& context, c_ui_properties_builder& builder) override;
    void describe(microprocessor_describe_rows& rows) override;
};

#pragma once

#include "game/logic/nodes/c_microprocessor_component_bounded.h"

// Type 11: the input held within the window; a NaN input gives the low bound.
class c_microprocessor_component_clamp final
    : public c_microprocessor_component_bounded<c_microprocessor_logic_node_output_f32>
{
public:
    uint32_t get_type() const override { return 11; }
    void update(const vehicle_tick_context* context) override;
    void populate_properties(mm_ui_context& context, c_ui_properties_builder& builder) override;
    void describe(microprocessor_describe_rows& rows) override;
};

#pragma once

#include "game/logic/nodes/c_microprocessor_component_unary.h"

// Type 35: the change of its input since the previous tick (not a rate per second); 0 on
// the first tick it sees. A group reset leaves the previous value, so the change across a
// reset is measured from the last value seen.
class c_microprocessor_component_delta final
    : public c_microprocessor_component_unary<c_microprocessor_logic_node_input_f32,
                                              c_microprocessor_logic_node_output_f32>
{
public:
    bool has_previous = false;
    float previous_value = 0.0f;

    uint32_t get_type() const override { return 35; }
    void update(const vehicle_tick_context* context) override;
    // The ports, then with the run-time flag "vp" (previous value) and "ip" (has previous).
    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node) override;
};

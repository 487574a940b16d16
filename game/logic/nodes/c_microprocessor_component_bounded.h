#pragma once

#include "engine/ui/c_editable_float.h"
#include "game/logic/nodes/c_microprocessor_component_unary.h"

#include <algorithm>

// What clamp and threshold share: a number input, one output and a window from "min" to
// "max" that may be given in either order.
template <class output_t>
class c_microprocessor_component_bounded
    : public c_microprocessor_component_unary<c_microprocessor_logic_node_input_f32, output_t>
{
public:
    c_editable_float min = c_editable_float::construct_from_value(0.0f);
    c_editable_float max = c_editable_float::construct_from_value(1.0f);

    bool has_properties() const override { return true; }

    // The ports, then with the structure flag the settings "min" and "max".
    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node) override
    {
        c_microprocessor_component_unary<c_microprocessor_logic_node_input_f32, output_t>::serialise(context, document,
                                                                                                    node);
        if (!context.has(vehicle_serialise_context::flag_structure))
            return;
        document.serialise_child(node, "min", min);
        document.serialise_child(node, "max", max);
    }

protected:
    float low() const { return std::min(min.value, max.value); }
    float high() const { return std::max(min.value, max.value); }
};

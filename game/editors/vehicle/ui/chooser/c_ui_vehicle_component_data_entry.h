#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/ui/widgets/c_ui_element_composite_ext.h"

#include <cstdint>

class c_ui_element_capsule;
class c_ui_element_text;

// One row of a component data table: a coloured label capsule with its name and, beside
// it, the value. The style fields are the table's when the entry is made; init builds the
// parts and grows the entry to the value's height.
class c_ui_vehicle_component_data_entry : public c_ui_element_composite_ext
{
public:
    // Space between the capsule and the value.
    static constexpr float value_gap = 0.025f;

    mm_string label;
    mm_string value;
    uint32_t label_color = 0;
    uint32_t label_text_color = 0;
    float glyph_scale = 0.0f;
    float line_spacing = 0.0f;
    uint32_t part_anchor = 0;
    uint32_t text_anchor = 0;
    float label_width = 0.0f;
    c_ui_element_capsule* capsule = nullptr;
    c_ui_element_text* label_text = nullptr;
    c_ui_element_text* value_text = nullptr;

    c_ui_vehicle_component_data_entry(float x_offset, float y_offset, float box_width, float box_height,
                                      uint32_t anchor_kind, const mm_string& label_value, const mm_string& value_text,
                                      uint32_t capsule_color, uint32_t capsule_text_color);

    // The capsule, its label and the value text fitted to its lines.
    void init(mm_ui_context& ctx) override;
};

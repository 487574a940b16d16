/*
 * Builds one row of a data list: a label centred on a coloured pill, with its value to the right.
 * The constructor only stores the texts and colours, and init creates the child elements from
 * them. The row's final height is known only after init, so code that stacks rows has to read
 * height after that.
 */
#include "game/editors/vehicle/ui/chooser/c_ui_vehicle_component_data_entry.h"

#include "engine/ui/widgets/visuals/c_ui_element_capsule.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"

#include <algorithm>

namespace
{

constexpr uint32_t anchor_centre = 4;
constexpr uint32_t value_color = 0xFFE6E6E6u;

} // namespace

// The parameter value_text hides the member of the same name: the string goes into value, while
// the member is set in init.
c_ui_vehicle_component_data_entry::c_ui_vehicle_component_data_entry(float x_offset, float y_offset, float box_width,
                                                                     float box_height, uint32_t anchor_kind,
                                                                     const mm_string& label_value,
                                                                     const mm_string& value_text,
                                                                     uint32_t capsule_color,
                                                                     uint32_t capsule_text_color)
    : c_ui_element_composite_ext(x_offset, y_offset, box_width, box_height, anchor_kind, mm_color8{}),
      label(label_value), value(value_text), label_color(capsule_color), label_text_color(capsule_text_color)
{
}

void c_ui_vehicle_component_data_entry::init(mm_ui_context& ctx)
{
    // The pill and the label share one box, which keeps the centred text in the middle of the
    // pill.
    capsule = add_child(ctx, new c_ui_element_capsule(0.0f, 0.0f, label_width, height, part_anchor,
                                                      math_color8_from_u32(label_color), mm_string("main_ui_circle")));
    label_text = add_child(ctx, new c_ui_element_text(0.0f, 0.0f, label_width, height, part_anchor, label,
                                                      anchor_centre, math_color8_from_u32(label_text_color),
                                                      glyph_scale, line_spacing, false));
    // The value takes what the label and the gap leave, so its right edge meets the row's. Only
    // the row grows with a taller value; the pill and the label keep the height they were created
    // with.
    value_text = add_child(ctx, new c_ui_element_text(label_width + value_gap, 0.0f, width - value_gap - label_width,
                                                      height, part_anchor, value, text_anchor,
                                                      math_color8_from_u32(value_color), glyph_scale, line_spacing,
                                                      true));
    // A value of several lines makes the row taller.
    height = std::max(height, value_text->height);
}

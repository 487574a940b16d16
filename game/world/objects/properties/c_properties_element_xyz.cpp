/*
 * Edits three floats through the shared vector helpers. write_value gives typed entries and pastes
 * the same route out, one callback with all three components, and does not write to the bound
 * floats itself.
 */
#include "game/world/objects/properties/c_properties_element_xyz.h"

#include "game/world/objects/properties/properties_value_text.h"
#include "game/world/objects/properties/properties_vector_row.h"

c_properties_element_xyz::c_properties_element_xyz(mm_dev_ui_layout_column* row_panel, int32_t event_id,
                                                   const mm_string& label, float* bound, callback_t row_callback,
                                                   void* user)
    : c_properties_element(row_panel, event_id)
{
    value = bound;
    callback = row_callback;
    user_data = user;
    add_vector_items(label, copy_and_paste, boxes);
}

c_properties_element_xyz::~c_properties_element_xyz() = default;

void c_properties_element_xyz::read_value()
{
    properties_values_show(boxes, value, 0.0f, [](float v) { return properties_format_f32(double(v)); });
}

void c_properties_element_xyz::write_value(properties_clipboard& clipboard)
{
    auto call = [this](const float (&v)[3]) {
        if (callback != nullptr)
            callback(user_data, v[0], v[1], v[2]);
    };
    // With {1, 2, 3} bound, entering 5 in the second box calls back with 1, 5, 3. This runs before
    // the copy, so a copy in the same call picks up what the callback stored.
    properties_values_commit(boxes, value, 0.0f, properties_parse_f32, call);
    properties_values_copy_paste(copy_and_paste, boxes, value, clipboard.f32,
                                 [](float v) { return properties_format_f32(double(v)); }, call);
}

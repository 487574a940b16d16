/*
 * Edits four floats as one colour through the shared box helpers. read_value formats the bound
 * floats into the boxes; write_value sends a full colour to the callback for each entered box and
 * leaves storing it to the callback.
 */
#include "game/world/objects/properties/c_properties_element_rgba.h"

#include "game/world/objects/properties/properties_value_text.h"
#include "game/world/objects/properties/properties_vector_row.h"

c_properties_element_rgba::c_properties_element_rgba(mm_dev_ui_layout_column* row_panel, int32_t event_id,
                                                     const mm_string& label, float* bound, callback_t row_callback,
                                                     void* user)
    : c_properties_element(row_panel, event_id)
{
    value = bound;
    callback = row_callback;
    user_data = user;
    // In the order of the bound floats, since box i shows and edits value[i].
    static const char* const channels[4] = {"r", "g", "b", "a"};
    add_text_line(label);
    add_value_columns(channels, boxes, 4);
}

c_properties_element_rgba::~c_properties_element_rgba() = default;

// An unbound colour counts as opaque white.
void c_properties_element_rgba::read_value()
{
    properties_values_show(boxes, value, 1.0f, [](float v) { return properties_format_f32(double(v)); });
}

void c_properties_element_rgba::write_value(properties_clipboard& clipboard)
{
    (void)clipboard;
    // With {1, 0.5, 0, 1} bound, entering 0.25 under "g" calls back with 1, 0.25, 0, 1.
    properties_values_commit(boxes, value, 1.0f, properties_parse_f32, [this](const float (&v)[4]) {
        if (callback != nullptr)
            callback(user_data, v[0], v[1], v[2], v[3]);
    });
}

/*
 * Edits three doubles through the shared vector helpers. The boxes show two decimals, but commits
 * take the other components from the bound doubles and pastes take the clipboard's, so the rounded
 * text is not read back for them.
 */
#include "game/world/objects/properties/c_properties_element_xyz_f64.h"

#include "game/world/objects/properties/properties_value_text.h"
#include "game/world/objects/properties/properties_vector_row.h"

c_properties_element_xyz_f64::c_properties_element_xyz_f64(mm_dev_ui_layout_column* row_panel, int32_t event_id,
                                                           const mm_string& label, double* bound,
                                                           callback_t row_callback, void* user)
    : c_properties_element(row_panel, event_id)
{
    value = bound;
    callback = row_callback;
    user_data = user;
    add_vector_items(label, copy_and_paste, boxes);
}

c_properties_element_xyz_f64::~c_properties_element_xyz_f64() = default;

void c_properties_element_xyz_f64::read_value()
{
    // The unbound value must be a double literal: the helper deduces its type from this and from
    // the pointer, and a plain 0 would not compile.
    properties_values_show(boxes, value, 0.0, properties_format_f32);
}

void c_properties_element_xyz_f64::write_value(properties_clipboard& clipboard)
{
    // Typed entries and pastes both leave through this call.
    auto call = [this](const double (&v)[3]) {
        if (callback != nullptr)
            callback(user_data, v[0], v[1], v[2]);
    };
    // Typed text is read at float precision, then widened.
    properties_values_commit(boxes, value, 0.0, [](const mm_string& text) { return double(properties_parse_f32(text)); },
                             call);
    properties_values_copy_paste(copy_and_paste, boxes, value, clipboard.f64, properties_format_f32, call);
}

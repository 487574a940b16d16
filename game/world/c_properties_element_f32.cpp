/*
 * Ties a row to one float by address, so the row holds no number of its own; the constructor
 * records the pointers, and read_value and write_value do not follow them.
 */
#include "game/world/c_properties_element_f32.h"

c_properties_element_f32::c_properties_element_f32(mm_dev_ui_layout_column* row_panel, int32_t event_id, const mm_string& label,
    float* bound, callback_t row_callback, void* user)
    : c_properties_element(row_panel)
{
    (void)event_id;
    (void)label;
    value = bound;
    callback = row_callback;
    user_data = user;
}

c_properties_element_f32::~c_properties_element_f32() = default;

void c_properties_element_f32::read_value() {}

void c_properties_element_f32::write_value(properties_clipboard& clipboard)
{
    (void)clipboard;
}

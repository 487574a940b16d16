/*
 * Records the address of a string with the callback and user pointer that belong to it; the text
 * itself is not copied, and read_value and write_value leave it alone.
 */
#include "game/world/c_properties_element_string.h"

c_properties_element_string::c_properties_element_string(mm_dev_ui_layout_column* row_panel, int32_t event_id, const mm_string& label,
    mm_string* bound, callback_t row_callback, void* user)
    : c_properties_element(row_panel)
{
    (void)event_id;
    (void)label;
    value = bound;
    callback = row_callback;
    user_data = user;
}

c_properties_element_string::~c_properties_element_string() = default;

void c_properties_element_string::read_value() {}

void c_properties_element_string::write_value(properties_clipboard& clipboard)
{
    (void)clipboard;
}

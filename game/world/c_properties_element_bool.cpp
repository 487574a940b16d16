/*
 * Keeps the address of a bool with a callback and its user pointer, so the row shares the bool
 * instead of copying it; read_value and write_value touch none of them.
 */
#include "game/world/c_properties_element_bool.h"

c_properties_element_bool::c_properties_element_bool(mm_dev_ui_layout_column* row_panel, int32_t event_id, const mm_string& label,
    bool* bound, callback_t row_callback, void* user)
    : c_properties_element(row_panel)
{
    (void)event_id;
    (void)label;
    value = bound;
    callback = row_callback;
    user_data = user;
}

c_properties_element_bool::~c_properties_element_bool() = default;

void c_properties_element_bool::read_value() {}

void c_properties_element_bool::write_value(properties_clipboard& clipboard)
{
    (void)clipboard;
}

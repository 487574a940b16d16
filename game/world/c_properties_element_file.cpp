/*
 * Records the address of a path string with its callback and user pointer; no method here follows
 * the address, so an unbound row needs no special case.
 */
#include "game/world/c_properties_element_file.h"

c_properties_element_file::c_properties_element_file(mm_dev_ui_layout_column* row_panel, int32_t event_id, const mm_string& label,
    mm_string* bound, callback_t row_callback, void* user)
    : c_properties_element(row_panel)
{
    (void)event_id;
    (void)label;
    value = bound;
    callback = row_callback;
    user_data = user;
}

c_properties_element_file::~c_properties_element_file() = default;

void c_properties_element_file::read_value() {}

void c_properties_element_file::write_value(properties_clipboard& clipboard)
{
    (void)clipboard;
}

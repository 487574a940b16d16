/*
 * Records the address of the bound doubles with a callback and its user pointer; no coordinate is
 * copied into the row, and read_value and write_value do not follow the address.
 */
#include "game/world/c_properties_element_xyz_f64.h"

c_properties_element_xyz_f64::c_properties_element_xyz_f64(mm_dev_ui_layout_column* row_panel, int32_t event_id, const mm_string& label,
    double* bound, callback_t row_callback, void* user)
    : c_properties_element(row_panel)
{
    (void)event_id;
    (void)label;
    value = bound;
    callback = row_callback;
    user_data = user;
}

c_properties_element_xyz_f64::~c_properties_element_xyz_f64() = default;

void c_properties_element_xyz_f64::read_value() {}

void c_properties_element_xyz_f64::write_value(properties_clipboard& clipboard)
{
    (void)clipboard;
}

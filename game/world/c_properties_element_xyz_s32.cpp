#include "game/world/c_properties_element_xyz_s32.h"

c_properties_element_xyz_s32::c_properties_element_xyz_s32(mm_dev_ui_layout_column* row_panel, int32_t event_id, const mm_string& label,
    int32_t* bound, callback_t row_callback, void* user)
    : c_properties_element(row_panel)
{
    (void)event_id;
    (void)label;
    value = bound;
    callback = row_callback;
    user_data = user;
}

c_properties_element_xyz_s32::~c_properties_element_xyz_s32() = default;

void c_properties_element_xyz_s32::read_value() {}

void c_properties_element_xyz_s32::write_value(properties_clipboard& clipboard)
{
    (void)clipboard;
}

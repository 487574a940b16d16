#include "game/world/c_properties_element_rgba.h"

c_properties_element_rgba::c_properties_element_rgba(mm_dev_ui_layout_column* row_panel, int32_t event_id, const mm_string& label,
    float* bound, callback_t row_callback, void* user)
    : c_properties_element(row_panel)
{
    (void)event_id;
    (void)label;
    value = bound;
    callback = row_callback;
    user_data = user;
}

c_properties_element_rgba::~c_properties_element_rgba() = default;

void c_properties_element_rgba::read_value() {}

void c_properties_element_rgba::write_value(properties_clipboard& clipboard)
{
    (void)clipboard;
}

/*
 * Records the address of an unsigned 32-bit number with a callback and its user pointer; the
 * number is not copied, and neither read_value nor write_value follows the address.
 */
#include "game/world/c_properties_element_u32.h"

c_properties_element_u32::c_properties_element_u32(mm_dev_ui_layout_column* row_panel, int32_t event_id, const mm_string& label,
    uint32_t* bound, callback_t row_callback, void* user)
    : c_properties_element(row_panel)
{
    (void)event_id;
    (void)label;
    value = bound;
    callback = row_callback;
    user_data = user;
}

c_properties_element_u32::~c_properties_element_u32() = default;

void c_properties_element_u32::read_value() {}

void c_properties_element_u32::write_value(properties_clipboard& clipboard)
{
    (void)clipboard;
}

/*
 * Records a 32-bit word by address and the index of one bit in it, with a callback and user
 * pointer; the index is stored as given, unchecked, so pass 0 to 31.
 */
#include "game/world/c_properties_element_flag.h"

c_properties_element_flag::c_properties_element_flag(mm_dev_ui_layout_column* row_panel, int32_t event_id, const mm_string& label,
    uint32_t* bound, uint32_t bit, callback_t row_callback, void* user)
    : c_properties_element(row_panel)
{
    (void)event_id;
    (void)label;
    value = bound;
    bit_index = bit;
    callback = row_callback;
    user_data = user;
}

c_properties_element_flag::~c_properties_element_flag() = default;

void c_properties_element_flag::read_value() {}

void c_properties_element_flag::write_value(properties_clipboard& clipboard)
{
    (void)clipboard;
}

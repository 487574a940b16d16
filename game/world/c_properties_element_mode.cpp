/*
 * Reaches its value through a getter and a setter instead of a bound pointer, and keeps a list of
 * value and name pairs.
 */
#include "game/world/c_properties_element_mode.h"

c_properties_element_mode::c_properties_element_mode(mm_dev_ui_layout_column* row_panel, int32_t event_id,
    const mm_string& row_label, getter_t row_getter, setter_t row_setter, void* user)
    : c_properties_element(row_panel), label(row_label), getter(row_getter), setter(row_setter), user_data(user)
{
    (void)event_id;
}

c_properties_element_mode::~c_properties_element_mode() = default;

void c_properties_element_mode::add_option(int32_t value, const mm_string& name)
{
    // Options stay in the order they were added, and a value added twice is kept twice.
    options.push_back(option{value, name});
}

void c_properties_element_mode::read_value() {}

void c_properties_element_mode::write_value(properties_clipboard& clipboard)
{
    (void)clipboard;
}

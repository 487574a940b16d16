/*
 * Holds a label, two captions and a single callback that serves both captions; there is no bound
 * value, and the constructor takes its own copies of nothing but what it is passed.
 */
#include "game/world/c_properties_element_prev_next.h"

c_properties_element_prev_next::c_properties_element_prev_next(mm_dev_ui_layout_column* row_panel,
    int32_t event_id, const mm_string& row_label, const mm_string& first, const mm_string& second,
    callback_t row_callback, void* user)
    : c_properties_element(row_panel), label(row_label), first_caption(first), second_caption(second),
      callback(row_callback), user_data(user)
{
    (void)event_id;
}

c_properties_element_prev_next::~c_properties_element_prev_next() = default;

void c_properties_element_prev_next::read_value() {}

void c_properties_element_prev_next::write_value(properties_clipboard& clipboard)
{
    (void)clipboard;
}

/*
 * Puts a label and two captioned buttons in a row and reports clicks as a direction. No value is
 * bound, so read_value has nothing to refresh and write_value does the work.
 */
#include "game/world/objects/properties/c_properties_element_prev_next.h"

#include "engine/ui/dev_ui/mm_dev_ui_layout.h"

c_properties_element_prev_next::c_properties_element_prev_next(mm_dev_ui_layout_column* row_panel,
                                                               int32_t event_id, const mm_string& row_label,
                                                               const mm_string& first, const mm_string& second,
                                                               callback_t row_callback, void* user)
    : c_properties_element(row_panel, event_id), label(row_label), first_caption(first), second_caption(second),
      callback(row_callback), user_data(user)
{
    add_text_line(label);
    mm_dev_ui_layout_row* line = add_row_line(10);
    // The captions come from the members, which live as long as the row, not from the arguments,
    // which may be temporaries.
    add_button(line, first_caption.c_str(), buttons[0]);
    add_button(line, second_caption.c_str(), buttons[1]);
}

c_properties_element_prev_next::~c_properties_element_prev_next() = default;

void c_properties_element_prev_next::read_value() {}

// The button's index is the direction passed on. take_click is tested first, so it is called even
// without a callback.
void c_properties_element_prev_next::write_value(properties_clipboard& clipboard)
{
    (void)clipboard;
    // Both in one call when both raised.
    for (int32_t direction = 0; direction < 2; ++direction)
        if (buttons[direction].take_click() && callback != nullptr)
            callback(user_data, direction);
}

/*
 * Shows a colour of four floats in edit boxes and reports edits through the callback. read_value
 * fills the boxes from the bound array, and write_value turns finished entries into calls. The
 * bound array is only read here, so storing a new colour is left to the callback.
 */
#include "game/world/c_properties_element_rgba.h"

#include "engine/ui/mm_dev_ui_item_editbox.h"
#include "game/world/properties_value_text.h"

c_properties_element_rgba::c_properties_element_rgba(mm_dev_ui_layout_column* row_panel, int32_t event_id,
                                                     const mm_string& label, float* bound, callback_t row_callback,
                                                     void* user)
    : c_properties_element(row_panel, event_id)
{
    value = bound;
    callback = row_callback;
    user_data = user;
    static const char* const channels[4] = {"r", "g", "b", "a"};
    add_text_line(label);
    add_value_columns(channels, boxes, 4);
}

c_properties_element_rgba::~c_properties_element_rgba() = default;

void c_properties_element_rgba::read_value()
{
    for (int i = 0; i < 4; ++i)
        properties_show_text(boxes[i].item, properties_format_f32(value != nullptr ? double(value[i]) : 1.0));
}

void c_properties_element_rgba::write_value(properties_clipboard& clipboard)
{
    (void)clipboard;
    // An unbound colour counts as opaque white.
    float before[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // A bound pointer must lead to four floats in the order r, g, b, a.
    if (value != nullptr)
        for (int i = 0; i < 4; ++i)
            before[i] = value[i];
    for (int i = 0; i < 4; ++i)
    {
        if (!boxes[i].take_entry())
            continue;
        // Each call carries one edited channel beside the others as read above: (0.2, 0.4, 0.6, 1)
        // with 0.9 entered for g gives (0.2, 0.9, 0.6, 1).
        float v[4] = {before[0], before[1], before[2], before[3]};
        v[i] = properties_parse_f32(boxes[i].item->text);
        if (callback != nullptr)
            callback(user_data, v[0], v[1], v[2], v[3]);
    }
}

/*
 * Shows three floats in edit boxes, with buttons to copy and paste the whole vector. read_value
 * fills the boxes; write_value handles finished entries first, then copy, then paste. The bound
 * array is only read, so a new vector takes effect through the callback.
 */
#include "game/world/c_properties_element_xyz.h"

#include "engine/ui/mm_dev_ui_item_editbox.h"
#include "game/world/properties_value_text.h"

c_properties_element_xyz::c_properties_element_xyz(mm_dev_ui_layout_column* row_panel, int32_t event_id,
                                                   const mm_string& label, float* bound, callback_t row_callback,
                                                   void* user)
    : c_properties_element(row_panel, event_id)
{
    value = bound;
    callback = row_callback;
    user_data = user;
    static const char* const buttons[2] = {"c", "p"};
    static const char* const axes[3] = {"x", "y", "z"};
    add_label_with_buttons(label, buttons, copy_and_paste, 2);
    add_value_columns(axes, boxes, 3);
}

c_properties_element_xyz::~c_properties_element_xyz() = default;

void c_properties_element_xyz::read_value()
{
    for (int i = 0; i < 3; ++i)
        properties_show_text(boxes[i].item, properties_format_f32(value != nullptr ? double(value[i]) : 0.0));
}

void c_properties_element_xyz::write_value(properties_clipboard& clipboard)
{
    // An unbound row counts as zero. One entry changes one axis: (1, 2, 3) with 5 entered for y
    // calls back with (1, 5, 3).
    float before[3] = {0.0f, 0.0f, 0.0f};
    if (value != nullptr)
        for (int i = 0; i < 3; ++i)
            before[i] = value[i];
    for (int i = 0; i < 3; ++i)
    {
        if (!boxes[i].take_entry())
            continue;
        float v[3] = {before[0], before[1], before[2]};
        v[i] = properties_parse_f32(boxes[i].item->text);
        if (callback != nullptr)
            callback(user_data, v[0], v[1], v[2]);
    }
    // The bound array is read again instead of using the earlier copy, so a value the callbacks
    // above stored in it is copied too.
    if (copy_and_paste[0].take_click())
        for (int i = 0; i < 3; ++i)
            clipboard.f32[i] = value != nullptr ? value[i] : 0.0f;
    if (copy_and_paste[1].take_click())
    {
        // Paste updates the boxes itself, then reports all three axes in a single call.
        for (int i = 0; i < 3; ++i)
            if (boxes[i].item != nullptr)
                boxes[i].item->set_text(properties_format_f32(double(clipboard.f32[i])));
        if (callback != nullptr)
            callback(user_data, clipboard.f32[0], clipboard.f32[1], clipboard.f32[2]);
    }
}

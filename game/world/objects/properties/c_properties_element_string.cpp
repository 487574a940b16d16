/*
 * Edits a string in one box, with buttons that trade text with the clipboard passed to
 * write_value. The bound string is only read, for display; an entry or a paste reaches the owner
 * through the callback.
 */
#include "game/world/objects/properties/c_properties_element_string.h"

#include "engine/ui/dev_ui/mm_dev_ui_item_editbox.h"

c_properties_element_string::c_properties_element_string(mm_dev_ui_layout_column* row_panel, int32_t event_id,
                                                         const mm_string& label, mm_string* bound,
                                                         callback_t row_callback, void* user)
    : c_properties_element(row_panel, event_id)
{
    value = bound;
    callback = row_callback;
    user_data = user;
    static const char* const captions[2] = {"c", "p"};
    add_label_with_buttons(label, captions, copy_and_paste, 2);
    add_editbox_line(box);
}

c_properties_element_string::~c_properties_element_string() = default;

void c_properties_element_string::read_value()
{
    static const mm_string empty;
    properties_show_text(box.item, value != nullptr ? *value : empty);
}

void c_properties_element_string::write_value(properties_clipboard& clipboard)
{
    if (box.take_entry() && callback != nullptr)
        callback(user_data, box.item->text);
    // Copies what the box holds, which need not equal the bound string.
    if (copy_and_paste[0].take_click() && box.item != nullptr)
        clipboard.text = box.item->text;
    // Handled after copy, so when both were clicked the box gets its own text back.
    if (copy_and_paste[1].take_click() && box.item != nullptr)
    {
        box.item->set_text(clipboard.text);
        if (callback != nullptr)
            callback(user_data, box.item->text);
    }
}

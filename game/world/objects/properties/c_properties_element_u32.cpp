/*
 * Edits one unsigned integer as decimal text. read_value shows the bound number, and write_value
 * parses an entered text and hands the result to the callback without storing it in the bound
 * value.
 */
#include "game/world/objects/properties/c_properties_element_u32.h"

#include "engine/ui/dev_ui/mm_dev_ui_item_editbox.h"
#include "game/world/objects/properties/properties_value_text.h"

c_properties_element_u32::c_properties_element_u32(mm_dev_ui_layout_column* row_panel, int32_t event_id,
                                                   const mm_string& label, uint32_t* bound, callback_t row_callback,
                                                   void* user)
    : c_properties_element(row_panel, event_id)
{
    value = bound;
    callback = row_callback;
    user_data = user;
    add_text_line(label);
    add_editbox_line(box);
}

c_properties_element_u32::~c_properties_element_u32() = default;

void c_properties_element_u32::read_value()
{
    // An unbound row shows 0.
    properties_show_text(box.item, properties_format_u32(value != nullptr ? *value : 0u));
}

// Numbers past the range wrap instead of stopping at the limit: "4294967301" reaches the callback
// as 5.
void c_properties_element_u32::write_value(properties_clipboard& clipboard)
{
    (void)clipboard;
    // The low 32 bits: "-1" is 4294967295.
    if (box.take_entry() && callback != nullptr)
        callback(user_data, uint32_t(uint64_t(properties_parse_integer(box.item->text))));
}

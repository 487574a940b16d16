/*
 * Edits three signed 32-bit integers through text boxes and a copy and paste pair. read_value
 * shows the bound array, or zeros when unbound, and write_value reports changes through the
 * callback without storing them itself. Copied numbers travel in the clipboard's s32 array, while
 * the float rows use f32.
 */
#include "game/world/c_properties_element_xyz_s32.h"

#include "engine/ui/mm_dev_ui_item_editbox.h"
#include "game/world/properties_value_text.h"

c_properties_element_xyz_s32::c_properties_element_xyz_s32(mm_dev_ui_layout_column* row_panel, int32_t event_id,
                                                           const mm_string& label, int32_t* bound,
                                                           callback_t row_callback, void* user)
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

c_properties_element_xyz_s32::~c_properties_element_xyz_s32() = default;

void c_properties_element_xyz_s32::read_value()
{
    for (int i = 0; i < 3; ++i)
        properties_show_text(boxes[i].item, properties_format_s32(value != nullptr ? value[i] : 0));
}

void c_properties_element_xyz_s32::write_value(properties_clipboard& clipboard)
{
    // Read once before the loop, so every entry is combined with the axes as they stood on entry
    // to this method.
    int32_t before[3] = {0, 0, 0};
    if (value != nullptr)
        for (int i = 0; i < 3; ++i)
            before[i] = value[i];
    for (int i = 0; i < 3; ++i)
    {
        if (!boxes[i].take_entry())
            continue;
        // Numbers outside the 32-bit range wrap round: a parsed 4294967295 becomes -1 and
        // 4294967296 becomes 0.
        int32_t v[3] = {before[0], before[1], before[2]};
        // The low 32 bits of the saturated value.
        v[i] = int32_t(uint32_t(uint64_t(properties_parse_integer(boxes[i].item->text))));
        if (callback != nullptr)
            callback(user_data, v[0], v[1], v[2]);
    }
    // Copy is handled before paste, so when both clicks arrive in one call, paste uses the numbers
    // just copied.
    if (copy_and_paste[0].take_click())
        for (int i = 0; i < 3; ++i)
            clipboard.s32[i] = value != nullptr ? value[i] : 0;
    if (copy_and_paste[1].take_click())
    {
        for (int i = 0; i < 3; ++i)
            if (boxes[i].item != nullptr)
                boxes[i].item->set_text(properties_format_s32(clipboard.s32[i]));
        if (callback != nullptr)
            callback(user_data, clipboard.s32[0], clipboard.s32[1], clipboard.s32[2]);
    }
}

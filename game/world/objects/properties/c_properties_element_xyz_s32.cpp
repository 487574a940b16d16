/*
 * Edits three signed integers through the shared vector helpers. Typed entries and pastes both end
 * in one callback that carries all three components, and storing them is left to that callback.
 */
#include "game/world/objects/properties/c_properties_element_xyz_s32.h"

#include "game/world/objects/properties/properties_value_text.h"
#include "game/world/objects/properties/properties_vector_row.h"

c_properties_element_xyz_s32::c_properties_element_xyz_s32(mm_dev_ui_layout_column* row_panel, int32_t event_id,
                                                           const mm_string& label, int32_t* bound,
                                                           callback_t row_callback, void* user)
    : c_properties_element(row_panel, event_id)
{
    value = bound;
    callback = row_callback;
    user_data = user;
    add_vector_items(label, copy_and_paste, boxes);
}

c_properties_element_xyz_s32::~c_properties_element_xyz_s32() = default;

void c_properties_element_xyz_s32::read_value()
{
    properties_values_show(boxes, value, 0, properties_format_s32);
}

void c_properties_element_xyz_s32::write_value(properties_clipboard& clipboard)
{
    auto call = [this](const int32_t (&v)[3]) {
        if (callback != nullptr)
            callback(user_data, v[0], v[1], v[2]);
    };
    // The low 32 bits of the saturated value.
    properties_values_commit(boxes, value, 0,
                             [](const mm_string& text) {
                                 // Going through unsigned types makes the narrowing plain modulo
                                 // arithmetic: "2147483648" becomes -2147483648, and
                                 // "99999999999999999999" first saturates to the largest 64-bit
                                 // value, whose low 32 bits are -1.
                                 return int32_t(uint32_t(uint64_t(properties_parse_integer(text))));
                             },
                             call);
    // Uses the clipboard's integer slot, separate from the slots of the float and double rows.
    properties_values_copy_paste(copy_and_paste, boxes, value, clipboard.s32, properties_format_s32, call);
}

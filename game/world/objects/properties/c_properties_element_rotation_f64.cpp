/*
 * Turns typed angles into a new rotation for a transform. write_value takes the rotation part of
 * the bound matrix, applies the turn of each entered box to it and passes the result to the
 * callback, which has to store it. The bound matrix itself is only read here.
 */
#include "game/world/objects/properties/c_properties_element_rotation_f64.h"

#include "engine/ui/dev_ui/mm_dev_ui_item_editbox.h"
#include "game/world/objects/properties/properties_value_text.h"

c_properties_element_rotation_f64::c_properties_element_rotation_f64(mm_dev_ui_layout_column* row_panel,
                                                                     int32_t event_id, const mm_string& label,
                                                                     mm_mat4_f64* bound, callback_t row_callback,
                                                                     void* user)
    : c_properties_element(row_panel, event_id)
{
    value = bound;
    callback = row_callback;
    user_data = user;
    static const char* const buttons[1] = {"reset"};
    static const char* const axes[3] = {"x", "y", "z"};
    add_label_with_buttons(label, buttons, &reset, 1);
    add_value_columns(axes, boxes, 3);
}

c_properties_element_rotation_f64::~c_properties_element_rotation_f64() = default;

void c_properties_element_rotation_f64::read_value()
{
    // The boxes take turns relative to the current rotation, so they show nothing at rest.
    static const mm_string empty;
    for (properties_editbox& box : boxes)
        properties_show_text(box.item, empty);
}

void c_properties_element_rotation_f64::write_value(properties_clipboard& clipboard)
{
    (void)clipboard;
    // Keeps its default value when unbound, and the turns then apply to that.
    mm_mat3 before;
    if (value != nullptr)
        for (int column = 0; column < 3; ++column)
            for (int row = 0; row < 3; ++row)
                before.m[column * 3 + row] = float(value->m[column * 4 + row]);
    for (int axis = 0; axis < 3; ++axis)
    {
        // Two boxes entered in one call give two callbacks, each turning `before` and not the
        // other's result.
        if (!boxes[axis].take_entry())
            continue;
        // Typed angles are degrees: 90 becomes about 1.5708.
        const float radians = properties_parse_f32(boxes[axis].item->text) * 3.1415927f / 180.0f;
        mm_mat3 turn;
        if (axis == 0)
            math_mat3_rotation_x(turn, radians);
        else if (axis == 1)
            math_mat3_rotation_y(turn, radians);
        else
            math_mat3_rotation_z(turn, radians);
        if (callback != nullptr)
            callback(user_data, math_mat3_mul(turn, before));
    }
    // Comes after the turns, so with both in one call the reset is the last rotation reported.
    if (reset.take_click() && callback != nullptr)
        callback(user_data, mm_mat3{});
}

#include "game/world/objects/properties/c_properties_element_bool.h"

#include "engine/ui/dev_ui/mm_dev_ui_item_button.h"

c_properties_element_bool::c_properties_element_bool(mm_dev_ui_layout_column* row_panel, int32_t event_id,
                                                     const mm_string& label, bool* bound, callback_t row_callback,
                                                     void* user)
    : c_properties_element(row_panel, event_id)
{
    value = bound;
    callback = row_callback;
    user_data = user;
    add_toggle_line(label, toggle);
}

c_properties_element_bool::~c_properties_element_bool() = default;

void c_properties_element_bool::read_value()
{
    if (toggle.item == nullptr)
        return;
    bool state = false;
    if (value != nullptr)
        state = *value;
    else if (getter != nullptr)
        getter(user_data, &state);
    static_cast<mm_dev_ui_item_button_toggle*>(toggle.item)->set_state(state);
}

void c_properties_element_bool::write_value(properties_clipboard& clipboard)
{
    (void)clipboard;
    // The toggle flipped its look on the press; the callback stores the new state.
    if (toggle.take_click() && callback != nullptr)
        callback(user_data, static_cast<mm_dev_ui_item_button_toggle*>(toggle.item)->on != 0);
}

/*
 * Shows one bit of a 32-bit word as a toggle and flips it on a click. read_value pushes the bit
 * into the toggle; write_value stores the flipped word before calling back, so a callback that
 * reads the word sees the new state.
 */
#include "game/world/objects/properties/c_properties_element_flag.h"

#include "engine/ui/dev_ui/mm_dev_ui_item_button.h"

c_properties_element_flag::c_properties_element_flag(mm_dev_ui_layout_column* row_panel, int32_t event_id,
                                                     const mm_string& label, uint32_t* bound, uint32_t bit,
                                                     callback_t row_callback, void* user)
    : c_properties_element(row_panel, event_id)
{
    value = bound;
    bit_index = bit;
    callback = row_callback;
    user_data = user;
    add_toggle_line(label, toggle);
}

c_properties_element_flag::~c_properties_element_flag() = default;

void c_properties_element_flag::read_value()
{
    if (toggle.item == nullptr)
        return;
    const bool set = value != nullptr && (*value & (1u << (bit_index % 32u))) != 0;
    static_cast<mm_dev_ui_item_button_toggle*>(toggle.item)->set_state(set);
}

void c_properties_element_flag::write_value(properties_clipboard& clipboard)
{
    (void)clipboard;
    if (!toggle.take_click())
        return;
    // The modulo keeps the shift below 32, as a larger one is undefined: index 35 gives mask 8, so
    // word 5 becomes 13 and the callback gets 35 and true. Unbound, the word starts at 0, so a
    // click reports true.
    const uint32_t bit = 1u << (bit_index % 32u);
    uint32_t word = value != nullptr ? *value : 0u;
    word ^= bit;
    if (value != nullptr)
        *value = word;
    if (callback != nullptr)
        callback(user_data, bit_index, (word & bit) != 0);
}

#pragma once

#include "game/world/objects/properties/c_properties_element.h"

#include <cstdint>

// One bit of a word shown as a toggle; the row flips the bit itself.
class c_properties_element_flag : public c_properties_element
{
public:
    using callback_t = void (*)(void* user, uint32_t bit_index, bool bit_value);

    // Null for an unbound row.
    uint32_t* value = nullptr;
    uint32_t bit_index = 0;
    callback_t callback = nullptr;
    void* user_data = nullptr;

    c_properties_element_flag(mm_dev_ui_layout_column* row_panel, int32_t event_id, const mm_string& label, uint32_t* value, uint32_t bit,
        callback_t row_callback, void* user);
    ~c_properties_element_flag() override;

    void read_value() override;
    void write_value(properties_clipboard& clipboard) override;

    properties_button toggle;
};

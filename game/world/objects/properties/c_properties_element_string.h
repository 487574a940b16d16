#pragma once

#include "game/world/objects/properties/c_properties_element.h"

#include <cstdint>

// A text value with copy and paste; commits on Enter or paste.
class c_properties_element_string : public c_properties_element
{
public:
    using callback_t = void (*)(void* user, const mm_string& text);

    // Null for an unbound row.
    mm_string* value = nullptr;
    callback_t callback = nullptr;
    void* user_data = nullptr;

    c_properties_element_string(mm_dev_ui_layout_column* row_panel, int32_t event_id, const mm_string& label, mm_string* value,
        callback_t row_callback, void* user);
    ~c_properties_element_string() override;

    void read_value() override;
    void write_value(properties_clipboard& clipboard) override;

    // Items (null without a panel).
    properties_editbox box;
    // "c", "p".
    properties_button copy_and_paste[2];
};

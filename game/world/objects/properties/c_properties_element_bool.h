#pragma once

#include "game/world/objects/properties/c_properties_element.h"

#include <cstdint>

// A bool shown as a toggle.
class c_properties_element_bool : public c_properties_element
{
public:
    using callback_t = void (*)(void* user, bool value);

    // Null for an unbound row.
    bool* value = nullptr;
    // Read when the bound pointer is null; the builder leaves it empty.
    void (*getter)(void* user, bool* out) = nullptr;
    callback_t callback = nullptr;
    void* user_data = nullptr;

    c_properties_element_bool(mm_dev_ui_layout_column* row_panel, int32_t event_id, const mm_string& label, bool* value,
        callback_t row_callback, void* user);
    ~c_properties_element_bool() override;

    void read_value() override;
    void write_value(properties_clipboard& clipboard) override;

    properties_button toggle;
};

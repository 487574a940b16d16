#pragma once

#include "game/world/objects/properties/c_properties_element.h"

#include <cstdint>

// Three floats with copy and paste.
class c_properties_element_xyz : public c_properties_element
{
public:
    using callback_t = void (*)(void* user, float x, float y, float z);

    // Null for an unbound row.
    float* value = nullptr;
    callback_t callback = nullptr;
    void* user_data = nullptr;

    c_properties_element_xyz(mm_dev_ui_layout_column* row_panel, int32_t event_id, const mm_string& label, float* value,
        callback_t row_callback, void* user);
    ~c_properties_element_xyz() override;

    void read_value() override;
    void write_value(properties_clipboard& clipboard) override;

    // Items (null without a panel).
    properties_editbox boxes[3];
    // "c", "p".
    properties_button copy_and_paste[2];
};

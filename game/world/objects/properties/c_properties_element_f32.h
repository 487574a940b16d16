#pragma once

#include "game/world/objects/properties/c_properties_element.h"

#include <cstdint>

// A float edited as text; commits on Enter.
class c_properties_element_f32 : public c_properties_element
{
public:
    using callback_t = void (*)(void* user, float value);

    // Null for an unbound row.
    float* value = nullptr;
    callback_t callback = nullptr;
    void* user_data = nullptr;

    c_properties_element_f32(mm_dev_ui_layout_column* row_panel, int32_t event_id, const mm_string& label, float* value,
        callback_t row_callback, void* user);
    ~c_properties_element_f32() override;

    void read_value() override;
    void write_value(properties_clipboard& clipboard) override;

    // Null without a panel.
    properties_editbox box;
};

#pragma once

#include "game/world/objects/properties/c_properties_element.h"

#include <cstdint>

// An unsigned value edited as text; commits on Enter.
class c_properties_element_u32 : public c_properties_element
{
public:
    using callback_t = void (*)(void* user, uint32_t value);

    // Null for an unbound row.
    uint32_t* value = nullptr;
    callback_t callback = nullptr;
    void* user_data = nullptr;

    c_properties_element_u32(mm_dev_ui_layout_column* row_panel, int32_t event_id, const mm_string& label, uint32_t* value,
        callback_t row_callback, void* user);
    ~c_properties_element_u32() override;

    void read_value() override;
    void write_value(properties_clipboard& clipboard) override;

    // Null without a panel.
    properties_editbox box;
};

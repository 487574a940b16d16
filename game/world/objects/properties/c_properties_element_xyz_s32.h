#pragma once

#include "game/world/objects/properties/c_properties_element.h"

#include <cstdint>

// Three signed integers with copy and paste.
class c_properties_element_xyz_s32 : public c_properties_element
{
public:
    using callback_t = void (*)(void* user, int32_t x, int32_t y, int32_t z);

    // Null for an unbound row.
    int32_t* value = nullptr;
    callback_t callback = nullptr;
    void* user_data = nullptr;

    c_properties_element_xyz_s32(mm_dev_ui_layout_column* row_panel, int32_t event_id, const mm_string& label, int32_t* value,
        callback_t row_callback, void* user);
    ~c_properties_element_xyz_s32() override;

    void read_value() override;
    void write_value(properties_clipboard& clipboard) override;

    // Items (null without a panel).
    properties_editbox boxes[3];
    // "c", "p".
    properties_button copy_and_paste[2];
};

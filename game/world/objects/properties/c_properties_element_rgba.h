/*
 * Declares a row that reads a colour through a pointer and reports edits through a callback.
 */
#pragma once

#include "game/world/objects/properties/c_properties_element.h"

#include <cstdint>

// Four colour channels.
class c_properties_element_rgba : public c_properties_element
{
public:
    using callback_t = void (*)(void* user, float r, float g, float b, float a);

    // Null for an unbound row.
    float* value = nullptr;
    // May be null; entries are then taken without effect.
    callback_t callback = nullptr;
    void* user_data = nullptr;

    // A non-null `value` must point to four floats that stay valid while the row is read or
    // written.
    c_properties_element_rgba(mm_dev_ui_layout_column* row_panel, int32_t event_id, const mm_string& label, float* value,
        callback_t row_callback, void* user);
    ~c_properties_element_rgba() override;

    void read_value() override;
    void write_value(properties_clipboard& clipboard) override;

    // Null without a panel.
    properties_editbox boxes[4];
};

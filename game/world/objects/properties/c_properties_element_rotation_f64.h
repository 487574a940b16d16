#pragma once

#include "engine/foundation/math/mm_mat3.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "game/world/objects/properties/c_properties_element.h"

#include <cstdint>

// Turns about the world axes applied to a transform's rotation, and a reset.
class c_properties_element_rotation_f64 : public c_properties_element
{
public:
    using callback_t = void (*)(void* user, const mm_mat3& rotation);

    // Null for an unbound row.
    mm_mat4_f64* value = nullptr;
    callback_t callback = nullptr;
    void* user_data = nullptr;

    c_properties_element_rotation_f64(mm_dev_ui_layout_column* row_panel, int32_t event_id, const mm_string& label, mm_mat4_f64* value,
        callback_t row_callback, void* user);
    ~c_properties_element_rotation_f64() override;

    void read_value() override;
    void write_value(properties_clipboard& clipboard) override;

    // Items (null without a panel): the turns about x, y and z.
    properties_editbox boxes[3];
    properties_button reset;
};

/*
 * Declares a property row that is bound to no value and hands each click to a callback as a
 * direction.
 */
#pragma once

#include "game/world/objects/properties/c_properties_element.h"

#include <cstdint>

// Two buttons that step something back (0) or forward (1).
class c_properties_element_prev_next : public c_properties_element
{
public:
    using callback_t = void (*)(void* user, int32_t direction);

    mm_string label;
    mm_string first_caption;
    mm_string second_caption;
    // May be null; clicks are then taken without effect.
    callback_t callback = nullptr;
    void* user_data = nullptr;

    c_properties_element_prev_next(mm_dev_ui_layout_column* row_panel, int32_t event_id, const mm_string& row_label,
        const mm_string& first, const mm_string& second, callback_t row_callback, void* user);
    ~c_properties_element_prev_next() override;

    void read_value() override;
    void write_value(properties_clipboard& clipboard) override;

    // The index doubles as the direction given to the callback.
    properties_button buttons[2];
};

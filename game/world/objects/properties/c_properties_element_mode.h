#pragma once

#include "engine/templates/mm_queue.h"
#include "game/world/objects/properties/c_properties_element.h"

#include <cstdint>

class mm_dev_ui_item_text;

// A choice among named values, stepped with "prev" and "next" (wrapping).
class c_properties_element_mode : public c_properties_element
{
public:
    using getter_t = void (*)(void* user, int32_t* out);
    using setter_t = void (*)(void* user, int32_t value);

    struct option
    {
        int32_t value = 0;
        mm_string name;
    };

    mm_string label;
    getter_t getter = nullptr;
    setter_t setter = nullptr;
    void* user_data = nullptr;
    // In the order added; the first of equal values wins.
    mm_queue<option> options;

    c_properties_element_mode(mm_dev_ui_layout_column* row_panel, int32_t event_id, const mm_string& row_label,
        getter_t row_getter, setter_t row_setter, void* user);
    ~c_properties_element_mode() override;

    void add_option(int32_t value, const mm_string& name);
    // The index of the first option holding the getter's value; -1 when none does.
    int32_t current_index();

    void read_value() override;
    void write_value(properties_clipboard& clipboard) override;

    // Items (null without a panel).
    mm_dev_ui_item_text* text = nullptr;
    // "prev", "next".
    properties_button steps[2];
};

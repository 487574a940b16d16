#pragma once

#include "engine/foundation/mm_string.h"

#include <cstdint>

class mm_dev_ui_layout_column;

// What the rows of one panel share for copy and paste: string rows use the text, the vector
// rows the three values of their type.
struct properties_clipboard
{
    mm_string text;
    float f32[3] = {0.0f, 0.0f, 0.0f};
    int32_t s32[3] = {0, 0, 0};
    double f64[3] = {0.0, 0.0, 0.0};
};

// One editor of a property panel: overlay items bound to one value in memory, reporting
// changes through a callback. Rows never own the value they show.
class c_properties_element
{
public:
    // Not owned: the column the row's items go into.
    mm_dev_ui_layout_column* panel = nullptr;

    explicit c_properties_element(mm_dev_ui_layout_column* row_panel) : panel(row_panel) {}
    // Takes the row's items out of the panel.
    virtual ~c_properties_element() = default;
    c_properties_element(const c_properties_element&) = delete;
    c_properties_element& operator=(const c_properties_element&) = delete;

    // Shows the bound value; boxes being edited are left alone.
    virtual void read_value() = 0;
    // Commits what the row's own items say happened (called on every panel event).
    virtual void write_value(properties_clipboard& clipboard) = 0;
};

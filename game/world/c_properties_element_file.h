#pragma once

#include "game/world/c_properties_element.h"

#include <cstdint>

// A file path below "rom/" chosen through the platform's file chooser.
class c_properties_element_file : public c_properties_element
{
public:
    using callback_t = void (*)(void* user, const mm_string& path);

    // Null for an unbound row.
    mm_string* value = nullptr;
    callback_t callback = nullptr;
    void* user_data = nullptr;

    c_properties_element_file(mm_dev_ui_layout_column* row_panel, int32_t event_id, const mm_string& label, mm_string* value,
        callback_t row_callback, void* user);
    ~c_properties_element_file() override;

    void read_value() override;
    void write_value(properties_clipboard& clipboard) override;
};

#pragma once

#include "game/world/objects/properties/c_properties_element.h"

#include <cstdint>

class mm_dev_ui_item_text;

// A file path below "rom/" chosen through the platform's file chooser; shown as it was at
// creation and after each choice.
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
    // A file the chooser gave: its path below the "rom" folder goes to the callback and
    // the value text; a path outside it changes nothing.
    void choose(const mm_string& path);

    // Items (null without a panel).
    mm_dev_ui_item_text* value_text = nullptr;
    properties_button browse;

private:
    static void chosen(void* user, const mm_string* path);
};

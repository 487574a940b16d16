#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_queue.h"
#include "engine/ui/dev_ui/mm_dev_ui_composite.h"

#include <cstdint>

class mm_dev_ui_item_text;

struct mm_dev_ui_selector_option
{
    mm_string name;
    int32_t value = 0;
};

MM_DECLARE_TRIVIALLY_RELOCATABLE(mm_dev_ui_selector_option);

// "-" button, "(index/count) name", "+" button: steps through a list of named values. The
// owner reads the selected index and its option's value.
class mm_dev_ui_item_selector : public mm_dev_ui_composite
{
public:
    mm_dev_ui_item_text* text = nullptr;
    mm_queue<mm_dev_ui_selector_option> options;
    int32_t selected = 0;

    mm_dev_ui_selector_option* selected_option();

    mm_dev_ui_item_selector();

    // Makes the text and both buttons the first time, initialises them, shows the choice.
    void init() override;

    void add_option(int32_t value, const char* name);
    void select_next();
    void select_previous();
    // Nothing without options.
    void refresh_label();

    // Button callbacks; `selector` is the selector.
    static void select_next_callback(void* selector);
    static void select_previous_callback(void* selector);
};

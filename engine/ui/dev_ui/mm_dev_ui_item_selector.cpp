/*
 * Shows one of a list of named values between a minus and a plus button and steps through the list
 * with wrap-around. A click runs a static callback, which gets the selector back from its user
 * pointer, moves the index and rewrites the label. The label is composed from the index and the
 * options, so it must be refreshed whenever one of them changes.
 */
#include "engine/ui/dev_ui/mm_dev_ui_item_selector.h"

#include "engine/ui/dev_ui/mm_dev_ui_item_button.h"
#include "engine/ui/dev_ui/mm_dev_ui_item_text.h"

#include <string>

mm_dev_ui_item_selector::mm_dev_ui_item_selector() : mm_dev_ui_composite(0, 0, 0, 0, 20)
{
}

mm_dev_ui_selector_option* mm_dev_ui_item_selector::selected_option()
{
    if (selected < 0 || uint32_t(selected) >= options.size())
        return nullptr;
    return options.at(uint32_t(selected));
}

void mm_dev_ui_item_selector::init()
{
    // The children are made once and keep the sizes given here, so width and height must be set
    // before the first init. At width 100 the text covers 60 pixels from x 20 and "+" starts at
    // 80.
    if (text == nullptr)
    {
        // Narrower than its two buttons, the text gets no width rather than a wrapped one.
        const uint32_t text_width = width > 40 ? width - 40 : 0;
        text = add_child(new mm_dev_ui_item_text(""));
        text->x = 20;
        text->width = text_width;
        text->height = height;
        text->alignment = 4;

        mm_dev_ui_item_button_press* minus = add_child(new mm_dev_ui_item_button_press("-", 0, 0));
        minus->width = 20;
        minus->callback = select_previous_callback;
        minus->user = this;

        mm_dev_ui_item_button_press* plus = add_child(new mm_dev_ui_item_button_press("+", 0, 0));
        plus->x = int32_t(width > 20 ? width - 20 : 0);
        plus->width = 20;
        plus->callback = select_next_callback;
        plus->user = this;
    }
    mm_dev_ui_composite::init();
    refresh_label();
}

void mm_dev_ui_item_selector::add_option(int32_t value, const char* name)
{
    // The label is not touched, so an option added after init shows in the count only from the
    // next refresh.
    mm_dev_ui_selector_option* option = options.emplace_back();
    option->name = mm_string(name);
    option->value = value;
}

void mm_dev_ui_item_selector::select_next()
{
    // Of three options, index 2 becomes 3 and wraps to 0; an empty list also ends at 0.
    ++selected;
    if (selected < 0 || uint32_t(selected) >= options.size())
        selected = 0;
    refresh_label();
}

void mm_dev_ui_item_selector::select_previous()
{
    --selected;
    if (selected < 0)
        selected = options.empty() ? 0 : int32_t(options.size() - 1);
    refresh_label();
}

void mm_dev_ui_item_selector::refresh_label()
{
    mm_dev_ui_selector_option* option = selected_option();
    if (option == nullptr || text == nullptr)
        return;
    // The shown position counts from 1: index 0 of three gives "(1/3) ".
    std::string label = "(" + std::to_string(uint32_t(selected) + 1) + "/" + std::to_string(options.size()) + ") ";
    mm_string value(label.c_str());
    value.append(option->name);
    text->set_text(value);
}

void mm_dev_ui_item_selector::select_next_callback(void* selector)
{
    static_cast<mm_dev_ui_item_selector*>(selector)->select_next();
}

void mm_dev_ui_item_selector::select_previous_callback(void* selector)
{
    static_cast<mm_dev_ui_item_selector*>(selector)->select_previous();
}

/*
 * Steps a value through a list of named options, reaching it through a getter and a setter instead
 * of a pointer. read_value shows the name of the option current_index finds, and write_value turns
 * clicks into setter calls. Options are added after construction; while there are none, clicks
 * change nothing.
 */
#include "game/world/objects/properties/c_properties_element_mode.h"

#include "engine/ui/dev_ui/mm_dev_ui_item_text.h"

c_properties_element_mode::c_properties_element_mode(mm_dev_ui_layout_column* row_panel, int32_t event_id,
                                                     const mm_string& row_label, getter_t row_getter,
                                                     setter_t row_setter, void* user)
    : c_properties_element(row_panel, event_id), label(row_label), getter(row_getter), setter(row_setter),
      user_data(user)
{
    text = add_text_line(label);
    mm_dev_ui_layout_row* line = add_row_line(10);
    add_button(line, "prev", steps[0]);
    add_button(line, "next", steps[1]);
}

c_properties_element_mode::~c_properties_element_mode() = default;

void c_properties_element_mode::add_option(int32_t value, const mm_string& name)
{
    options.push_back(option{value, name});
}

int32_t c_properties_element_mode::current_index()
{
    // Stays 0 without a getter, so an option of value 0 then counts as current.
    int32_t current = 0;
    if (getter != nullptr)
        getter(user_data, &current);
    for (uint32_t i = 0; i < options.size(); ++i)
        if (options.get(i).value == current)
            return int32_t(i);
    return -1;
}

void c_properties_element_mode::read_value()
{
    if (text == nullptr)
        return;
    mm_string shown = label.concat_c_string(": ");
    if (!options.empty())
    {
        const int32_t index = current_index();
        shown.append(options.get(index < 0 ? 0u : uint32_t(index)).name);
    }
    if (!shown.equals(text->text))
        text->set_text(shown);
}

void c_properties_element_mode::write_value(properties_clipboard& clipboard)
{
    (void)clipboard;
    // Both clicks are taken before the early return, so an empty list does not leave them untaken.
    const bool previous = steps[0].take_click();
    const bool next = steps[1].take_click();
    if ((!previous && !next) || options.empty())
        return;
    const uint32_t count = options.size();
    // Both steps from an unmatched value land on the first option.
    int32_t index = current_index();
    uint32_t chosen = 0;
    if (previous)
    {
        // Adding count first keeps the unsigned sum from passing below zero: with 3 options, index
        // 0 gives (0 + 3 - 1) % 3 = 2.
        chosen = index < 0 ? 0u : (uint32_t(index) + count - 1) % count;
        if (setter != nullptr)
            setter(user_data, options.get(chosen).value);
        // Read again because the setter may have moved the value, and a next click in the same
        // call steps from there.
        index = current_index();
    }
    if (next)
    {
        chosen = index < 0 ? 0u : (uint32_t(index) + 1) % count;
        if (setter != nullptr)
            setter(user_data, options.get(chosen).value);
    }
}

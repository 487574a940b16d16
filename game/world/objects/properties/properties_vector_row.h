#pragma once

#include "engine/ui/dev_ui/mm_dev_ui_item_editbox.h"
#include "game/world/objects/properties/c_properties_element.h"

#include <cstdint>

// The shared work of the rows that edit several values of one type in a line of boxes
// (the vector rows and the colour row). `format(value)` gives a box's text, `parse(text)`
// a value, `call(values)` hands a whole set of values to the row's callback.

// Each box shows its bound value (or `unbound` without a bound pointer).
template <class value_t, uint32_t count, class format_t>
void properties_values_show(properties_editbox (&boxes)[count], const value_t* value, value_t unbound,
                            format_t&& format)
{
    for (uint32_t i = 0; i < count; ++i)
        properties_show_text(boxes[i].item, format(value != nullptr ? value[i] : unbound));
}

// Each box Enter was pressed in, in order, commits all values: its own parsed from its
// text, the others as bound when the commit began (`unbound` without a bound pointer).
template <class value_t, uint32_t count, class parse_t, class call_t>
void properties_values_commit(properties_editbox (&boxes)[count], const value_t* value, value_t unbound,
                              parse_t&& parse, call_t&& call)
{
    value_t before[count];
    for (uint32_t i = 0; i < count; ++i)
        before[i] = value != nullptr ? value[i] : unbound;
    for (uint32_t i = 0; i < count; ++i)
    {
        if (!boxes[i].take_entry())
            continue;
        value_t values[count];
        for (uint32_t j = 0; j < count; ++j)
            values[j] = before[j];
        values[i] = parse(boxes[i].item->text);
        call(values);
    }
}

// "c" copies the bound values (zeros when unbound) into the clipboard's slot of the type;
// "p" shows the slot's values in the boxes and commits them.
template <class value_t, class format_t, class call_t>
void properties_values_copy_paste(properties_button (&copy_and_paste)[2], properties_editbox (&boxes)[3],
                                  const value_t* value, value_t (&slot)[3], format_t&& format, call_t&& call)
{
    if (copy_and_paste[0].take_click())
        for (uint32_t i = 0; i < 3; ++i)
            slot[i] = value != nullptr ? value[i] : value_t{};
    if (copy_and_paste[1].take_click())
    {
        for (uint32_t i = 0; i < 3; ++i)
            if (boxes[i].item != nullptr)
                boxes[i].item->set_text(format(slot[i]));
        call(slot);
    }
}

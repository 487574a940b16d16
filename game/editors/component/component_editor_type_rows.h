#pragma once

#include "game/world/objects/properties/c_properties_element_mode.h"

#include <cstdint>

class c_application_state_component_editor;

// Shared by the pages of the property panel.
namespace component_editor_rows
{

struct option
{
    int32_t value;
    const char* label;
};

// The options in the order given, which is the order "prev" and "next" step through.
template <uint32_t n>
void add_options(c_properties_element_mode& row, const option (&options)[n])
{
    for (const option& o : options)
        row.add_option(o.value, mm_string(o.label));
}

// Options whose values are their places in the list.
template <uint32_t n>
void add_labels(c_properties_element_mode& row, const char* const (&labels)[n])
{
    for (uint32_t i = 0; i < n; ++i)
        row.add_option(int32_t(i), mm_string(labels[i]));
}

// The rows of the definition's component type, between the definition page's head and tail;
// a type without rows of its own adds none.
void add_type_rows(c_application_state_component_editor& editor);

} // namespace component_editor_rows

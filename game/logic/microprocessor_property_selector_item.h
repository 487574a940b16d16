#pragma once

#include "engine/foundation/serialise/mm_document.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/ui/c_editable_float.h"

// One entry of a property dropdown node: the label shown and the number it outputs. A new
// entry has an empty label and the value 0; the node names the entries it adds itself.
struct microprocessor_property_selector_item
{
    // Label length, value text length and value.
    static constexpr uint32_t min_binary_size = 2 + 2 + 4;

    mm_string label;
    c_editable_float value = c_editable_float::construct_from_value(0.0f);

    // "l" (default "label"), then the value as the child "v". Binary: the label, then the
    // value's text and number.
    void serialise(mm_document& document, mm_xml_node* node);
};

#pragma once

#include "engine/foundation/mm_string.h"
#include "engine/ui/c_editable_float.h"

// One entry of a property dropdown node: the label shown and the number it outputs. A new
// entry has an empty label and the value 0; the node names the entries it adds itself.
struct microprocessor_property_selector_item
{
    mm_string label;
    c_editable_float value = c_editable_float::construct_from_value(0.0f);
};

#pragma once

#include "engine/foundation/serialise/mm_document.h"
#include "engine/ui/c_editable_float.h"
#include "game/vehicle/framework/vehicle_serialise_context.h"

// A typed number as the child `key`; a child that is missing reads as the empty text and 0.
inline void microprocessor_serialise_editable_float(mm_document& document, mm_xml_node* node, const char* key,
                                                    c_editable_float& value)
{
    if (!document.writing)
        value = c_editable_float();
    document.serialise_child(node, key, value);
}

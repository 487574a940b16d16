#pragma once

#include "engine/foundation/serialise/mm_document.h"
#include "engine/ui/c_editable_float.h"

// A typed number of a block as the child element `key`, dropped when empty.
inline void serialise_editable_float(mm_document& document, mm_xml_node* node, const char* key,
                                     c_editable_float& number)
{
    document.serialise_child_with(node, key, true, [&number](mm_document& doc, mm_xml_node* element) {
        number.serialise(doc, element);
    });
}

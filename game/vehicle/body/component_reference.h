#pragma once

#include "engine/foundation/serialise/mm_document.h"
#include "engine/foundation/text/mm_string.h"

#include <cstdint>

// Names a component's definition in a vehicle file's component list: the definition file's
// name and the variant (its mirror flags).
struct component_reference
{
    mm_string definition;
    uint32_t trans_index = 0;

    // "d" (default "01_block") and "t"; a data-version-0 document is read with "definition"
    // (default empty) and "trans_index".
    void serialise(mm_document& document, mm_xml_node* node, uint32_t data_version);
};

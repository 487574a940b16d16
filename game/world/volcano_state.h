#pragma once

#include "engine/foundation/mm_document.h"

// The state of one volcano of the world. Its keys arrive with the volcanoes themselves;
// until then a record saves nothing of its own.
struct volcano_state
{
    void serialise(mm_document& document, mm_xml_node* node);
};

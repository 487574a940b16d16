#pragma once

#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/serialise/mm_document.h"
#include "engine/templates/mm_array.h"

// A fixed array of colours (paintable surfaces, instrument segments): element `list_key`
// with "size" and one element `item_key` per entry holding the colour as its child
// "value", default white, so a white entry is an empty item. Binary: u16 count, then four
// bytes an entry; entries read start white.
void serialise_color_array(mm_document& document, mm_xml_node* parent, const char* list_key, const char* item_key,
                           mm_array<mm_color8>& colors);

#pragma once

#include "engine/foundation/serialise/mm_document.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_queue.h"

// A list of texts (names of playlists, components, missions): element `list_key` with one
// element `item_key` per text in its attribute "value" (left out when empty). Binary: a
// u16 count, then each text as its u16 byte count and bytes.
void serialise_text_list(mm_document& document, mm_xml_node* parent, const char* list_key, const char* item_key,
                         mm_queue<mm_string>& texts);

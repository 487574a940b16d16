#pragma once

#include "engine/foundation/serialise/mm_document.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_queue.h"

// The folders of a world's addons as a save keeps them, one element `item_key` per folder
// in the list element `list_key`, its folder in the attribute "value". The game's own addons
// are held with this machine's prefix of the read-only data (as the new-game choice names
// them); a save writes such a folder relative to that root with "store" 1, so that it moves
// between machines, and reading turns it back into the folder under this machine's root.
// Other folders, and every folder of a save without "store", are kept as written. Binary:
// as serialise_text_list.
void serialise_addon_folders(mm_document& document, mm_xml_node* parent, const char* list_key, const char* item_key,
                             mm_queue<mm_string>& folders);

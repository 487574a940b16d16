/*
 * Passes the selected slot and the item slots to the document, each item under a key built from
 * its index.
 */
#include "game/app/services/c_character_inventory.h"

#include "engine/foundation/mm_c_locale.h"

void c_character_inventory::serialise(mm_document& document, mm_xml_node* node)
{
    document.serialise_u32(node, "character_active_item_index", selected_slot, 0);
    for (uint32_t i = 1; i < slot_count; ++i)
    {
        // Large enough for any index: 15 characters of prefix, at most 10 digits and the
        // terminator make 26.
        char key[32];
        mm_c_snprintf(key, sizeof key, "character_item_%u", i);
        document.serialise_child(node, key, slots[i]);
    }
}

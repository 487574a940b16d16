/*
 * Moves the fish list and its id counter through one routine, used for both reading and writing.
 */
#include "game/world/c_wildlife_manager.h"

void wildlife_fish::serialise(mm_document&, mm_xml_node*)
{
}

void c_wildlife_manager::serialise(mm_document& document, mm_xml_node* node)
{
    if (!document.writing)
        fish.clear();
    document.serialise_u32(node, "fish_uid", fish_uid, 0u);
    document.serialise_queue(node, "fish", "f", fish);
}

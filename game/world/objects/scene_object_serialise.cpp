/*
 * Hands an object's own serialise method to the document as a callback, so the document chooses
 * the node it works on.
 */
#include "game/world/objects/scene_object_serialise.h"

#include "engine/foundation/serialise/mm_document.h"
#include "game/world/objects/c_scene_object.h"

void serialise_scene_object(mm_document& document, mm_xml_node* parent, c_scene_object& object)
{
    document.serialise_child_with(parent, "", true,
                                  [&object](mm_document& d, mm_xml_node* node) { object.serialise(d, node); });
}

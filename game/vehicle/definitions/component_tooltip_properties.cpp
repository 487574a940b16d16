/*
 * Passes both texts to the archive under their own names, with one shared empty string as default.
 */
#include "game/vehicle/definitions/component_tooltip_properties.h"

void component_tooltip_properties::serialise(mm_xml_archive& archive, mm_xml_node* node)
{
    static const mm_string empty;
    archive.serialise_string(node, "description", description, empty);
    archive.serialise_string(node, "short_description", short_description, empty);
}

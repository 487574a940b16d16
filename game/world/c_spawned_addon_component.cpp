#include "game/world/c_spawned_addon_component.h"

void c_spawned_addon_component::serialise(mm_document& document, mm_xml_node* node)
{
    document.serialise_enum(node, "component_type", component_type, 0);
    document.serialise_enum(node, "zone_type", zone_type, 0);
}

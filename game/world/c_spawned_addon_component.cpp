/*
 * Saves an addon component's two kinds and searches its tags, which are not saved and so must be
 * set again after loading.
 */
#include "game/world/c_spawned_addon_component.h"

void c_spawned_addon_component::serialise(mm_document& document, mm_xml_node* node)
{
    document.serialise_enum(node, "component_type", component_type, 0);
    document.serialise_enum(node, "zone_type", zone_type, 0);
}

bool c_spawned_addon_component::has_tag(const char* text) const
{
    // Built once, before the loop, so each tag is compared with a ready string. An empty tag list
    // gives false.
    const mm_string wanted(text);
    for (const mm_string& tag : tags)
        if (tag == wanted)
            return true;
    return false;
}

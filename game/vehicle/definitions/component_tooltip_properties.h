#pragma once

#include "engine/foundation/serialise/mm_xml_archive.h"
#include "engine/foundation/text/mm_string.h"

// The two description texts of a block type, as its definition file holds them.
struct component_tooltip_properties
{
    mm_string short_description;
    mm_string description;

    // "description", then "short_description"; each empty by default.
    void serialise(mm_xml_archive& archive, mm_xml_node* node);
};

#pragma once

#include "engine/foundation/text/mm_string.h"

#include <cstdint>

class component_definition;
class microprocessor_definition;
struct microprocessor_node_description;

enum e_component_chooser_entry_kind : int32_t
{
    component_chooser_entry_component = 0,
    component_chooser_entry_node_type = 1,
    component_chooser_entry_microcontroller = 2,
};

// One item the player can pick to place: a block definition, a microcontroller node type or
// a saved design. The chooser owns its entries; the hotbar and the dragged ghost point at
// them. What it shows is not owned either: definitions, node types and designs outlive it.
struct component_chooser_entry
{
    int32_t kind = component_chooser_entry_component;
    const component_definition* definition = nullptr;
    // Index of the node type in the node catalogue.
    uint32_t node_type_index = 0;
    const microprocessor_node_description* node_type = nullptr;
    const microprocessor_definition* design = nullptr;
    // The design's file as the library addresses it.
    mm_string design_path;
};

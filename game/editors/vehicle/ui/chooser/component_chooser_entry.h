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

class c_ui_element_icon_rectangle;
class c_ui_element_image;
class mm_ui_context;

// The entry's picture on an image and an icon: a node type's own picture, otherwise the
// block pictogram until the icon pass draws the definitions' and designs' pictures.
void component_chooser_entry_show_picture(mm_ui_context& ctx, const component_chooser_entry& entry,
                                          c_ui_element_image& image, c_ui_element_icon_rectangle& icon);

// The hotbar key that finds the entry again: the block's file name, the design's path or the
// node type index + 1; empty when what the entry shows is missing.
mm_string component_chooser_entry_hotbar_key(const component_chooser_entry& entry);

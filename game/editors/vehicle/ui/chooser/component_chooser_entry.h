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
    // The definition's price; 0 for the other kinds.
    uint32_t value = 0;
    // A design whose file has gone; nothing else is ever hidden.
    uint8_t hidden = 0;
    // A copy of the definition's unlocked flag.
    uint8_t unlocked = 0;
    // Index of the node type in the node catalogue.
    uint32_t node_type_index = 0;
    const microprocessor_node_description* node_type = nullptr;
    // The node type's key ("mp_not" ...), which also names its sprite.
    mm_string node_type_key;
    const microprocessor_definition* design = nullptr;
    // The design's file as the library addresses it.
    mm_string design_path;
    // The one entry chosen for placement.
    uint8_t selected = 0;

    // The name the player sees; "Unknown" when what the entry shows is missing.
    mm_string get_display_name() const;
    // Whether a search text, already made by component_chooser_search_text, finds the entry.
    bool matches_search(const mm_string& search) const;
    // Whether the entry may be shown at all, the search aside: what it shows is present and
    // not hidden, and a block is unlocked or every block is.
    bool is_available() const;
    // The grouping key of the chooser's category headings: a block's category, a node
    // type's category, or 0 for saved and 1 for Workshop designs.
    int32_t group_number() const;
};

// Text as the search compares it: ASCII lower case, keeping only letters, digits and blanks.
mm_string component_chooser_search_text(const mm_string& text);

class c_ui_element_icon_rectangle;
class c_ui_element_image;
class mm_ui_context;

// The entry's picture on an image and an icon: a node type's own picture, otherwise the
// block pictogram until the icon pass draws the definitions' and designs' pictures.
void component_chooser_entry_show_picture(mm_ui_context& ctx, const component_chooser_entry& entry,
                                          c_ui_element_image& image, c_ui_element_icon_rectangle& icon);

// The picture once it is there: the editor's UI is built while the pictures' targets are
// still queued for the main thread, so a button shows the pictogram until its update sees
// the target made (the icon pass draws every picture in the frame its targets exist).
void component_chooser_entry_follow_picture(mm_ui_context& ctx, const component_chooser_entry& entry,
                                            c_ui_element_image& image, c_ui_element_icon_rectangle& icon);

// The hotbar key that finds the entry again: the block's file name, the design's path or the
// node type index + 1; empty when what the entry shows is missing.
mm_string component_chooser_entry_hotbar_key(const component_chooser_entry& entry);

#pragma once

#include "engine/foundation/mm_document.h"
#include "engine/foundation/mm_string.h"
#include "engine/foundation/mm_vec.h"
#include "engine/foundation/mm_vec_int.h"
#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_queue_owned.h"

#include <cstdint>

// A link of an authored path node to another node, by index; 0xFFFFFFFF is none.
struct addon_node_link
{
    static constexpr uint32_t min_binary_size = 4;

    uint32_t index = 0xFFFFFFFF;

    // "index" (default 0xFFFFFFFF, so a link to no node is an empty element).
    void serialise(mm_document& document, mm_xml_node* node);
};

// A path node placed by an addon: its position, its links and its tags.
struct addon_node
{
    // pos 8, an empty link list 2, empty tags 2.
    static constexpr uint32_t min_binary_size = 12;

    mm_vec2 pos;
    mm_queue<addon_node_link> links;
    mm_string tags;

    // "pos", the list "links"/"l", "tags".
    void serialise(mm_document& document, mm_xml_node* node);
};

// The bulk stock of one tile cell's workbench.
struct tile_inventory
{
    static constexpr uint32_t min_binary_size = 24;

    mm_vec2_s32 cell;
    uint32_t coal = 0;
    uint32_t uranium = 0;
    float diesel = 0.0f;
    float jet_fuel = 0.0f;

    // The cell as the child element "c", then the attributes "c" (coal), "u", "d" and
    // "j"; every default is 0, not the starting stock.
    void serialise(mm_document& document, mm_xml_node* node);
};

// The workbench stocks of the world, at most one per cell, in creation order.
class c_tile_inventory_list
{
public:
    mm_queue<tile_inventory> records;

    // The list "inventories"/"i"; items read start zeroed.
    void serialise(mm_document& document, mm_xml_node* node);
};

// What the world's tile layout saves: the world seed, the discovered and purchased cells,
// the authored path nodes and the workbench stocks.
class c_world_tile_layout
{
public:
    uint32_t seed = 0;
    mm_queue<mm_vec2_s32> discovered_cells;
    mm_queue<mm_vec2_s32> purchased_cells;
    mm_queue_owned<addon_node> path_nodes;
    c_tile_inventory_list workbench_inventories;

    // "seed", the cell lists "discovered_tiles" and "purchased_tiles" (one "tile" per
    // cell, holding it as its child "value"), the list "addon_nodes"/"node", then the
    // child record "workbench".
    void serialise_state(mm_document& document, mm_xml_node* node);
};

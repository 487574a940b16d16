#pragma once

#include "engine/foundation/mm_document.h"
#include "engine/foundation/mm_string.h"
#include "engine/foundation/mm_vec.h"
#include "engine/foundation/mm_vec_int.h"
#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_queue_owned.h"
#include "game/world/tiles/tile_library_entry.h"

#include <cstdint>

class c_resource_manager_deferred;
class c_tree_manager;
class mm_file_system;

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

// The world's grid of tiles: the library of every tile the world can hold, and what the
// layout saves (the world seed, the discovered and purchased cells, the authored path
// nodes and the workbench stocks).
class c_world_tile_layout
{
public:
    // One entry per tile file, in the order the folder listed them; only appended.
    mm_queue_owned<tile_library_entry> library;
    uint32_t seed = 0;
    mm_queue<mm_vec2_s32> discovered_cells;
    mm_queue<mm_vec2_s32> purchased_cells;
    mm_queue_owned<addon_node> path_nodes;
    c_tile_inventory_list workbench_inventories;

    // "seed", the cell lists "discovered_tiles" and "purchased_tiles" (one "tile" per
    // cell, holding it as its child "value"), the list "addon_nodes"/"node", then the
    // child record "workbench".
    void serialise_state(mm_document& document, mm_xml_node* node);

    // Every file "rom/data/tiles/*.xml" (the extension exactly, in listing order) becomes
    // an entry named "data/tiles/" + name + ".xml": its definition as read (unfiltered,
    // numbered, repeated tracks renamed), its map layers and contour lines queued for the
    // GPU. A file that cannot be read makes no entry; one that does not parse, an empty one.
    void load_tile_library(mm_file_system& files, c_resource_manager_deferred& resources);
    // The entry whose file name is exactly `file_name` (case counts), or null.
    tile_library_entry* find_library_entry(const mm_string& file_name);
    c_scene_tile_definition* find_tile_definition(const mm_string& file_name);
};

// The trees of a tile's instances file placed in the tree store at the tile's cell.
void load_tile_tree_instances(mm_file_system& files, c_tree_manager& trees, const mm_string& instances_path,
                              int32_t cell_x, int32_t cell_z);

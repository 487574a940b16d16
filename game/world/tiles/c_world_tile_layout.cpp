/*
 * Saves and restores the changing state of the world's tiles: the seed, the discovered and
 * purchased cells, the addon path nodes and the fuel stocks per cell. One entry point walks them,
 * and each record type reads or writes its own fields, with the document's mode deciding the
 * direction. Stocks are found by cell and created on first request.
 */
#include "game/world/tiles/c_world_tile_layout.h"

#include <cstring>

namespace
{

// Stores each cell as a "tile" item with one "value", the form that the discovered and purchased
// lists share.
void serialise_cell_list(mm_document& document, mm_xml_node* node, const char* key, mm_queue<mm_vec2_s32>& cells)
{
    static const mm_vec2_s32 origin;
    document.serialise_queue_with(node, key, "tile", cells, [](mm_document& doc, mm_vec2_s32& cell, mm_xml_node* item) {
        doc.serialise_vec2_s32(item, "value", cell, origin);
    });
}

} // namespace

void addon_node_link::serialise(mm_document& document, mm_xml_node* node)
{
    document.serialise_u32(node, "index", index, 0xFFFFFFFFu);
}

void addon_node::serialise(mm_document& document, mm_xml_node* node)
{
    static const mm_vec2 zero;
    static const mm_string empty;
    document.serialise_vec2(node, "pos", pos, zero);
    document.serialise_queue(node, "links", "l", links);
    document.serialise_string(node, "tags", tags, empty);
}

void tile_inventory::serialise(mm_document& document, mm_xml_node* node)
{
    static const mm_vec2_s32 origin;
    document.serialise_vec2_s32(node, "c", cell, origin);
    document.serialise_u32(node, "c", coal, 0u);
    document.serialise_u32(node, "u", uranium, 0u);
    document.serialise_float(node, "d", diesel, 0.0f);
    document.serialise_float(node, "j", jet_fuel, 0.0f);
}

// Searches linearly and compares the cell's y with the z coordinate, since the two-part cell has
// no z of its own. A cell asked for the first time starts with 100 coal, no uranium, 500 diesel
// and 200 jet fuel; later calls return the same record with whatever is left in it.
tile_inventory& c_tile_inventory_list::get_or_create(int32_t cell_x, int32_t cell_z)
{
    for (tile_inventory& record : records)
        if (record.cell.x == cell_x && record.cell.y == cell_z)
            return record;
    tile_inventory& record = records.push_back(tile_inventory{});
    record.cell = {cell_x, cell_z};
    record.coal = 100;
    record.uranium = 0;
    record.diesel = 500.0f;
    record.jet_fuel = 200.0f;
    return record;
}

void c_tile_inventory_list::serialise(mm_document& document, mm_xml_node* node)
{
    document.serialise_queue(node, "inventories", "i", records);
}

c_world_tile_layout::c_world_tile_layout()
{
    // memset works on bytes, so every byte of the map becomes 255, whatever the width of its
    // elements.
    std::memset(island_distance_map, 255, sizeof(island_distance_map));
}

void c_world_tile_layout::serialise_state(mm_document& document, mm_xml_node* node)
{
    document.serialise_u32(node, "seed", seed, 0u);
    // The set is saved as the list it was before it became a tree; only grid cells return.
    mm_queue<mm_vec2_s32> discovered;
    // Filled from the tree only when writing. When reading, the list must start empty so that it
    // holds just the cells from the document.
    if (document.writing != 0)
        discovered_cells.query_cells(discovered, {-256, -256}, {256, 256});
    serialise_cell_list(document, node, "discovered_tiles", discovered);
    // Loaded cells are added to the tree, and nothing here empties it first, so cells already
    // discovered remain.
    if (document.writing == 0)
        for (const mm_vec2_s32& cell : discovered)
            discovered_cells.get_or_create(cell);
    serialise_cell_list(document, node, "purchased_tiles", purchased_cells);
    document.serialise_queue(node, "addon_nodes", "node", path_nodes);
    document.serialise_child(node, "workbench", workbench_inventories);
}

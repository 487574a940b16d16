#include "game/world/tiles/c_world_tile_layout.h"

namespace
{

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

void c_tile_inventory_list::serialise(mm_document& document, mm_xml_node* node)
{
    document.serialise_queue(node, "inventories", "i", records);
}

void c_world_tile_layout::serialise_state(mm_document& document, mm_xml_node* node)
{
    document.serialise_u32(node, "seed", seed, 0u);
    serialise_cell_list(document, node, "discovered_tiles", discovered_cells);
    serialise_cell_list(document, node, "purchased_tiles", purchased_cells);
    document.serialise_queue(node, "addon_nodes", "node", path_nodes);
    document.serialise_child(node, "workbench", workbench_inventories);
}

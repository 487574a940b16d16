/*
 * Saves and loads a body's fires as a tree of maps, cells and fires, the same functions serving
 * both directions. The cell pointers and the active list are not part of the saved form, so after
 * a read collect_active derives them from the loaded fires.
 */
#include "game/vehicle/c_vehicle_body_fires.h"

#include "engine/foundation/mm_c_locale.h"

#include <memory>

void c_vehicle_fire::serialise(mm_document& document, mm_xml_node* node)
{
    document.serialise_enum(node, "type", type, 0u);
    document.serialise_u32(node, "timer", timer, 0);
    document.serialise_bool(node, "active", active, false);
}

void c_vehicle_fire_cell::serialise(mm_document& document, mm_xml_node* node)
{
    static const mm_vec3_s32 origin;
    document.serialise_queue(node, "nodes", "f", fires);
    // The coordinates pass through a local vector, and copying it back afterwards is what makes a
    // read reach x, y and z.
    mm_vec3_s32 position{x, y, z};
    document.serialise_vec3_s32(node, "pos", position, origin);
    x = position.x;
    y = position.y;
    z = position.z;
}

void c_vehicle_fire_map::serialise(mm_document& document, mm_xml_node* node)
{
    uint32_t count = document.writing ? cells.size() : 0;
    if (document.writing)
    {
        document.serialise_u32(node, "count", count, 0);
        for (uint32_t i = 0; i < count; ++i)
        {
            char key[32];
            mm_c_snprintf(key, sizeof key, "active_fire%u", i);
            document.serialise_child(node, key, **cells.at(i));
        }
        return;
    }

    cells.clear();
    document.serialise_u32(node, "count", count, 0);
    uint32_t readable = 0;
    // A binary count is held against the bytes left at 14 per cell. The product is taken in 64
    // bits because in 32 a count of 306,783,379 would wrap to 10 and pass.
    if (document.format == mm_document_binary)
    {
        // Checked against the bytes left before any cell is made.
        if (uint64_t(count) * c_vehicle_fire_cell::min_binary_size > document.stream->remaining)
        {
            document.stream->fail_to_end();
            return;
        }
        readable = count;
    }
    else if (node != nullptr)
    {
        // Only as many cells as the element has children can be present.
        for (mm_xml_node* child = node->first_node(); child != nullptr && readable < count;
             child = child->next_sibling())
            readable += child->type() == rapidxml::node_element ? 1 : 0;
    }
    for (uint32_t i = 0; i < readable; ++i)
    {
        char key[32];
        mm_c_snprintf(key, sizeof key, "active_fire%u", i);
        // A key absent from the XML is skipped, so no blank cell is made for it.
        if (document.format == mm_document_xml && document.archive->child_element(node, key) == nullptr)
            continue;
        auto cell = std::make_unique<c_vehicle_fire_cell>();
        document.serialise_child(node, key, *cell);
        cells.push_back(cell.get());
        // Given up only once the queue holds the pointer; if the read or the push throws, the cell
        // is still freed.
        cell.release();
    }
}

void c_vehicle_fire_map::collect_active(mm_queue<c_vehicle_fire*>& list)
{
    for (c_vehicle_fire_cell* cell : cells)
    {
        for (c_vehicle_fire* fire : cell->fires)
        {
            // Set for inactive fires too, since the pointer is not saved.
            fire->cell = cell;
            if (fire->active)
                list.push_back(fire);
        }
    }
}

void c_vehicle_body_fires::serialise(const vehicle_serialise_context& context, mm_document& document,
                                     mm_xml_node* node)
{
    // Without the flag a read leaves the present fires and active list as they were.
    if (!context.has(vehicle_serialise_context::flag_runtime_state))
        return;
    document.serialise_child(node, "outer_compartment_fires", outer);
    document.serialise_array_with(node, "compartment_fires", "f", compartments,
                                  [](mm_document& doc, c_vehicle_fire_map& map, mm_xml_node* item) {
                                      doc.serialise_child(item, "f", map);
                                  });
    if (document.writing)
        return;
    // The read has replaced the fires, so the old pointers must go before the list is filled
    // again.
    active.clear();
    outer.collect_active(active);
    for (uint32_t i = 0; i < compartments.count; ++i)
        compartments.at(i)->collect_active(active);
}

#include "game/logic/microprocessor_definition.h"

#include <cstdio>

void microprocessor_io_node::serialise(mm_document& document, mm_xml_node* element)
{
    document.serialise_child(element, "node", node);
    document.serialise_u32(element, "id", id, 0);
    document.serialise_u32(element, "component_id", component_id, 0);
    document.serialise_u32(element, "built_slot_index", built_slot_index, 0);
}

void microprocessor_definition::serialise(const vehicle_serialise_context& context, mm_document& document,
                                          mm_xml_node* node)
{
    serialise_with(context, document, node, microprocessor_standard_factories());
}

void microprocessor_definition::serialise_with(const vehicle_serialise_context& context, mm_document& document,
                                               mm_xml_node* node, const microprocessor_component_factories& factories)
{
    static const mm_string empty;
    if (context.has(vehicle_serialise_context::flag_structure))
    {
        document.serialise_string(node, "name", name, empty);
        document.serialise_string(node, "description", description, empty);
        document.serialise_u32(node, "width", width, 0);
        document.serialise_u32(node, "length", length, 0);
        document.serialise_u32(node, "id_counter", id_counter, 0);
        const uint32_t same_as_id_counter = id_counter;
        document.serialise_u32(node, "id_counter_node", id_counter_node, same_as_id_counter);
        document.serialise_u8(node, "transform_index", transform_index, 0);
        for (uint32_t row = 0; row < symbol_rows; ++row)
        {
            char key[16];
            std::snprintf(key, sizeof key, "sym%u", row);
            document.serialise_u32(node, key, symbol[row], 0);
        }
        document.serialise_queue(node, "nodes", "n", nodes);
    }
    document.serialise_child_with(node, "group", true, [&](mm_document& d, mm_xml_node* n) {
        group.serialise_with(context, d, n, factories);
    });
}

/*
 * Fills and clears the storage_definition pointers of the shared item table by looking up each
 * kind's id_name in a block definition library.
 */
#include "game/world/dynamic/item_data_link.h"

#include "game/services/items/c_item_data.h"
#include "game/vehicle/definitions/library/component_definition_library.h"

void item_data_link_definitions(const component_definition_library& library)
{
    for (uint32_t kind = 0; kind < c_item_data::item_count; ++kind)
    {
        c_item_data& record = c_item_data::get(kind);
        record.storage_definition = record.id_name.empty() ? nullptr : library.find_by_name(record.id_name);
    }
}

void item_data_unlink_definitions(const component_definition_library& library)
{
    for (uint32_t kind = 0; kind < c_item_data::item_count; ++kind)
    {
        c_item_data& record = c_item_data::get(kind);
        // A record that has since been linked to another library's definition does not match this
        // lookup and keeps its pointer.
        if (record.storage_definition != nullptr && !record.id_name.empty() &&
            library.find_by_name(record.id_name) == record.storage_definition)
            record.storage_definition = nullptr;
    }
}

/*
 * Serialises an item record in two forms, a document with named keys and defaults and a bare
 * stream in fixed order, and chooses the text shown for it. The item type decides how uses is
 * understood when a name is asked for.
 */
#include "engine/net/records/c_inventory_item.h"

#include "engine/net/records/resource_kind.h"

void c_inventory_item::serialise(mm_document& document, mm_xml_node* node)
{
    // The colour's default is opaque white, matching the member's initial value, so an untouched
    // colour counts as default.
    static const mm_color8 white{255, 255, 255, 255};
    document.serialise_enum(node, "item", item, 0u);
    document.serialise_float(node, "oxygen", oxygen, 0.0f);
    document.serialise_int(node, "uses", uses, 0);
    document.serialise_bool(node, "is_active", is_active, false);
    document.serialise_color8(node, "color", color, white);
    document.serialise_u32(node, "vehicle_inventory_id", vehicle_inventory_id, 0);
    document.serialise_bool(node, "is_surpressed", is_surpressed, false);
}

void c_inventory_item::serialise(mm_stream& stream)
{
    // With 3 bytes left the 4-byte item cannot be read; clearing it first gives an empty slot, not
    // the type the record held before.
    if (!stream.writing && stream.remaining < sizeof(item))
        item = 0;
    stream.serialise(item);
    stream.serialise(oxygen);
    stream.serialise(uses);
    stream.serialise_bool(is_active);
    stream.serialise(color);
    stream.serialise(vehicle_inventory_id);
    stream.serialise_bool(is_surpressed);
}

mm_string c_inventory_item::get_display_name(const mm_string& item_type_name) const
{
    // Bulk resources share one item type, so its name would not tell them apart; uses picks the
    // kind.
    return item == item_type_bulk_resource ? resource_kind_name(uint32_t(uses)) : item_type_name;
}

mm_string c_inventory_item::get_display_description(const mm_string& item_type_description) const
{
    return item == item_type_bulk_resource ? mm_string() : item_type_description;
}

void serialise_item_data(mm_document& document, mm_xml_node* parent, c_inventory_item& item)
{
    document.serialise_child(parent, "item_data", item);
}

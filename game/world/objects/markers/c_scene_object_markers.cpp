/*
 * Moves the marker kinds' own fields to and from tile files, with the direction left to the
 * archive. The object overrides call the base first, then name their keys with a default for each
 * value. Tile markers share most of their keys between files and documents through one template,
 * where order matters because the type is settled before the keys that depend on it. Track links
 * travel as ids, so their pointers have to be resolved afterwards.
 */
#include "game/world/objects/markers/c_scene_object_markers.h"

namespace
{

const mm_string empty;

// The keys that tile files (mm_xml_archive) and documents (mm_document) share.
template <class archive_t>
void tile_marker_keys(c_scene_object_tile_marker& marker, archive_t& archive, mm_xml_node* node)
{
    // Must stay first: when reading, the loot test below and the fluid test in serialise_xml look
    // at the value this line sets.
    archive.serialise_enum(node, "marker_type", marker.marker_type, 0);
    archive.serialise_bool(node, "is_in_ocean", marker.is_in_ocean, false);
    archive.serialise_string(node, "string_data", marker.string_data, empty);
    archive.serialise_enum(node, "icon", marker.icon, 0);
    if (marker.marker_type == c_scene_object_tile_marker::marker_type_loot)
        archive.serialise_enum(node, "loot_type", marker.loot_type, 0);
}

} // namespace

void c_scene_object_tile_marker::serialise_xml(mm_xml_archive& archive, mm_xml_node* node)
{
    c_scene_object::serialise_xml(archive, node);
    tile_marker_keys(*this, archive, node);
    // Decided by the type just read, so a file's own type says which keys it holds.
    if (marker_type == marker_type_fluid)
    {
        archive.serialise_enum(node, "fluid_type", fluid_type, 0);
        archive.serialise_bool(node, "fluid_is_sell", fluid_is_sell, false);
    }
}

void c_scene_object_tile_marker::serialise(mm_document& document, mm_xml_node* node)
{
    c_scene_object::serialise(document, node);
    // After the base's keys, a fluid marker (14) has four keys here and a loot marker (9) has
    // five.
    tile_marker_keys(*this, document, node);
}

c_scene_object_tile_marker* scene_object_create_tile_marker(mm_queue_owned<c_scene_object_tile_marker>& list,
                                                            const mm_vec3_f64& position, uint32_t numeric_id,
                                                            const mm_string& id, int32_t marker_type)
{
    auto* marker = new c_scene_object_tile_marker;
    marker->construct_with_params(position, numeric_id, id);
    marker->marker_type = marker_type;
    marker->radius = c_scene_object_tile_marker::display_radius;
    marker->loot_type = 0;
    // A new marker starts with icon 1 and fluid type 1, although the fields and their keys default
    // to 0.
    marker->icon = 1;
    marker->is_in_ocean = false;
    marker->fluid_type = 1;
    marker->fluid_is_sell = false;
    list.push_back_owned(marker);
    return marker;
}

void c_scene_object_dynamic_marker::serialise_xml(mm_xml_archive& archive, mm_xml_node* node)
{
    c_scene_object::serialise_xml(archive, node);
    archive.serialise_int(node, "item_type", item_type, 0);
}

void c_scene_object_ladder::serialise_xml(mm_xml_archive& archive, mm_xml_node* node)
{
    c_scene_object::serialise_xml(archive, node);
    // The height is taken as given; the range of 1 to 100 belongs to the editor's setter.
    archive.serialise_float(node, "height", height, 0.0f);
}

void c_scene_object_perch::serialise_xml(mm_xml_archive& archive, mm_xml_node* node)
{
    c_scene_object::serialise_xml(archive, node);
    // The key is "type" although the field is perch_type. bird_occupied and perched_animal are
    // left out because they describe the running world.
    archive.serialise_enum(node, "type", perch_type, 0);
}

void c_scene_object_fire::serialise_xml(mm_xml_archive& archive, mm_xml_node* node)
{
    c_scene_object::serialise_xml(archive, node);
    archive.serialise_float(node, "magnitude", magnitude, 0.0f);
    archive.serialise_float(node, "size", size, 0.0f);
}

void train_track_link::serialise_xml(mm_xml_archive& archive, mm_xml_node* node)
{
    // The id alone is kept, since a pointer means nothing in a file; resolve_train_track_links
    // sets track from it.
    archive.serialise_string(node, "id", id, empty);
}

void train_track_link::serialise(mm_document& document, mm_xml_node* node)
{
    document.serialise_string(node, "id", id, empty);
}

void c_scene_object_train_track::serialise_xml(mm_xml_archive& archive, mm_xml_node* node)
{
    c_scene_object::serialise_xml(archive, node);
    // The callback runs for each link with that link's own node, so the ids do not collide under
    // one parent.
    archive.serialise_queue_with(node, "links", "link", links,
                                 [&](train_track_link& link, mm_xml_node* n) { link.serialise_xml(archive, n); });
}

void c_scene_object_mineral_rock::serialise_xml(mm_xml_archive& archive, mm_xml_node* node)
{
    c_scene_object::serialise_xml(archive, node);
    archive.serialise_int(node, "ore_type", ore_type, 0);
}

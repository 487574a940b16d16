/*
 * Reads a sprite atlas description from XML into a list of named rectangles and looks them up by
 * name. Both types give the archive their fields with a default for each.
 */
#include "engine/ui/draw/mm_ui_atlas.h"

void mm_ui_atlas_sprite::serialise(mm_xml_archive& archive, mm_xml_node* node)
{
    static const mm_string empty;
    archive.serialise_string(node, "name", name, empty);
    archive.serialise_float(node, "l", l, 0.0f);
    archive.serialise_float(node, "r", r, 0.0f);
    archive.serialise_float(node, "b", b, 0.0f);
    archive.serialise_float(node, "t", t, 0.0f);
}

mm_ui_atlas mm_ui_atlas::construct()
{
    return mm_ui_atlas();
}

void mm_ui_atlas::load(mm_file_system& files, const mm_string& path)
{
    // The reset must come first: serialise appends to regions, so a second load would otherwise
    // keep the old sprites.
    name.assign_c_string("");
    width = 1;
    height = 1;
    regions.clear();
    mm_xml_archive::load_object(path, files, *this, "atlas");
}

const mm_ui_atlas_sprite* mm_ui_atlas::find_sprite(const mm_string& sprite_name) const
{
    // With duplicate names the first wins. The result points into regions, so don't hold it across
    // a load.
    for (const mm_ui_atlas_sprite& region : regions)
        if (region.name.equals(sprite_name))
            return &region;
    return nullptr;
}

void mm_ui_atlas::serialise(mm_xml_archive& archive, mm_xml_node* node)
{
    static const mm_string empty;
    archive.serialise_string(node, "name", name, empty);
    archive.serialise_u32(node, "width", width, 1);
    archive.serialise_u32(node, "height", height, 1);
    archive.serialise_queue(node, "regions", "region", regions);
}

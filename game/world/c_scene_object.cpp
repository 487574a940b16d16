#include "game/world/c_scene_object.h"

void c_scene_object::serialise_xml(mm_xml_archive& archive, mm_xml_node* node)
{
    static const mm_string empty;
    static const mm_mat4_f64 identity;
    archive.serialise_string(node, "id", id, empty);
    archive.serialise_string(node, "parent_id", parent_id, empty);
    archive.serialise_string(node, "purchase_interactable_id", purchase_interactable_id, empty);
    archive.serialise_u32(node, "seasonal_flags", seasonal_flags, 0);
    if (!archive.writing)
    {
        archive.serialise_mat4_f64(node, "transform", transform, identity);
        return;
    }
    // Files hold positions relative to the tile; a placed object is offset by its cell.
    mm_mat4_f64 relative = transform;
    relative.m[12] -= double(tile_x) * 1000.0;
    relative.m[14] -= double(tile_z) * 1000.0;
    archive.serialise_mat4_f64(node, "transform", relative, identity);
}

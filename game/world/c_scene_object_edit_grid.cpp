/*
 * Stores the keys of build areas and screens after those every scene object shares. The default
 * passed with each key equals the member's initial value, so change the two together.
 */
#include "game/world/c_scene_object_edit_grid.h"

void c_scene_object_edit_grid::serialise_xml(mm_xml_archive& archive, mm_xml_node* node)
{
    static const mm_string empty;
    // The base returns early when reading, but only from its own method, so the keys below are
    // still read.
    c_scene_object::serialise_xml(archive, node);
    archive.serialise_vec3(node, "size", size, mm_vec3{});
    archive.serialise_enum(node, "grid_size", grid_size, 0);
    archive.serialise_bool(node, "is_static", is_static, false);
    archive.serialise_string(node, "default_vehicle", default_vehicle, empty);
    archive.serialise_u32(node, "spawned_static_vehicle_id", spawned_static_vehicle_id, 0);
    archive.serialise_bool(node, "is_invisible_vehicle", is_invisible_vehicle, false);
}

void c_scene_object_screen::serialise_xml(mm_xml_archive& archive, mm_xml_node* node)
{
    // The shared keys come first, as in the other kinds.
    c_scene_object::serialise_xml(archive, node);
    archive.serialise_enum(node, "type", type, 0);
    archive.serialise_float(node, "width", width, 0.0f);
    archive.serialise_float(node, "height", height, 0.0f);
    archive.serialise_u32(node, "resolution_x", resolution_x, 0);
    archive.serialise_u32(node, "resolution_y", resolution_y, 0);
    archive.serialise_vec4(node, "background_color", background_color, mm_vec4{0, 0, 0, 1});
}

/*
 * Passes the three placed light kinds through a tile record, one method per kind: the base class
 * handles the shared keys first, then the light's own fields follow with a default each. The is_on
 * switch is in none of the records, so loading a tile never changes it here.
 */
#include "game/world/c_scene_object_lights.h"

void c_scene_object_light_omni::serialise_xml(mm_xml_archive& archive, mm_xml_node* node)
{
    // The qualified name picks the base's method; a plain call would come back to this override
    // without end.
    c_scene_object::serialise_xml(archive, node);
    archive.serialise_vec3(node, "color", color, mm_vec3{});
    archive.serialise_float(node, "radius", radius, 0.0f);
    archive.serialise_bool(node, "is_render_halo", is_render_halo, false);
}

void c_scene_object_light_spot::serialise_xml(mm_xml_archive& archive, mm_xml_node* node)
{
    // Made once, on the first call, and shared by all spot lights.
    static const mm_string empty;
    c_scene_object::serialise_xml(archive, node);
    archive.serialise_vec3(node, "color", color, mm_vec3{});
    archive.serialise_float(node, "range", range, 0.0f);
    archive.serialise_float(node, "fov", fov, 0.0f);
    archive.serialise_string(node, "texture", texture, empty);
}

void c_scene_object_light_tube::serialise_xml(mm_xml_archive& archive, mm_xml_node* node)
{
    c_scene_object::serialise_xml(archive, node);
    archive.serialise_vec3(node, "color", color, mm_vec3{});
    archive.serialise_float(node, "length", length, 0.0f);
    archive.serialise_float(node, "radius", radius, 0.0f);
}

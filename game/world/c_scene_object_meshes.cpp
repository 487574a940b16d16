#include "game/world/c_scene_object_meshes.h"

#include "engine/foundation/mm_path.h"

namespace
{

const mm_string empty;

void serialise_material(mm_xml_archive& archive, mm_xml_node* node, uint32_t& material)
{
    int32_t value = int32_t(material);
    archive.serialise_enum(node, "physics_material_type", value, 0);
    material = uint32_t(value);
}

} // namespace

void c_scene_object_static_mesh::serialise_xml(mm_xml_archive& archive, mm_xml_node* node)
{
    c_scene_object::serialise_xml(archive, node);
    path_to_forward_slashes(file_name);
    archive.serialise_string(node, "file_name", file_name, empty);
    path_to_forward_slashes(file_name);
    archive.serialise_bool(node, "is_volcanic_additive", is_volcanic_additive, false);
    archive.serialise_float(node, "additive_factor", additive_factor, 1.0f);
}

void c_scene_object_physics_static::serialise_xml(mm_xml_archive& archive, mm_xml_node* node)
{
    c_scene_object::serialise_xml(archive, node);
    archive.serialise_string(node, "file_name", file_name, empty);
    serialise_material(archive, node, physics_material_type);
    archive.serialise_bool(node, "is_kinematic", is_kinematic, false);
}

void c_scene_object_physics_mesh_static::serialise_xml(mm_xml_archive& archive, mm_xml_node* node)
{
    c_scene_object::serialise_xml(archive, node);
    archive.serialise_string(node, "file_name", file_name, empty);
    serialise_material(archive, node, physics_material_type);
    archive.serialise_bool(node, "is_volcanic", is_volcanic, false);
}

void c_scene_object_physics_dynamic::serialise_xml(mm_xml_archive& archive, mm_xml_node* node)
{
    c_scene_object::serialise_xml(archive, node);
    archive.serialise_vec3(node, "size", size, mm_vec3{});
    archive.serialise_float(node, "mass", mass, 0.0f);
}

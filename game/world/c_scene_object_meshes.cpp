/*
 * Saves and loads the four mesh and collision kinds by two routes: an mm_xml_archive for tile
 * files and an mm_document for documents. Both routes call the base class first and then pass the
 * same keys in the same order, so a field added to one method usually belongs in its twin as well.
 * The physics material goes through a small helper on each route, and the drawn mesh also tidies
 * its file name around the call. The routes differ in the default of additive_factor.
 */
#include "game/world/c_scene_object_meshes.h"

#include "engine/foundation/mm_document.h"
#include "engine/foundation/mm_path.h"

namespace
{

const mm_string scene_object_meshes_empty;

// The material is unsigned but the enumeration call works on an int32_t by reference, so the value
// goes through a local copy. When loading, the copy back is what stores the result; when saving it
// puts the same number back, as 1 for material_lava.
void scene_object_meshes_serialise_xml_material(mm_xml_archive& archive, mm_xml_node* node, uint32_t& material)
{
    int32_t value = int32_t(material);
    archive.serialise_enum(node, "physics_material_type", value, 0);
    material = uint32_t(value);
}

} // namespace

void c_scene_object_static_mesh::serialise_xml(mm_xml_archive& archive, mm_xml_node* node)
{
    c_scene_object::serialise_xml(archive, node);
    // This pass is for saving: a name set with backslashes goes out with "/". It changes the field
    // itself, so saving also alters the object in memory.
    path_to_forward_slashes(file_name);
    archive.serialise_string(node, "file_name", file_name, scene_object_meshes_empty);
    // This pass is for loading: the name just read may hold backslashes from an older record.
    // Without it "meshes\rock" and "meshes/rock" would count as different names.
    path_to_forward_slashes(file_name);
    archive.serialise_bool(node, "is_volcanic_additive", is_volcanic_additive, false);
    // The default equals a new mesh's factor, so an untouched mesh adds no key, while a factor of
    // 0 is written.
    archive.serialise_float(node, "additive_factor", additive_factor, 1.0f);
}

void c_scene_object_physics_static::serialise_xml(mm_xml_archive& archive, mm_xml_node* node)
{
    c_scene_object::serialise_xml(archive, node);
    archive.serialise_string(node, "file_name", file_name, scene_object_meshes_empty);
    scene_object_meshes_serialise_xml_material(archive, node, physics_material_type);
    archive.serialise_bool(node, "is_kinematic", is_kinematic, false);
}

void c_scene_object_physics_mesh_static::serialise_xml(mm_xml_archive& archive, mm_xml_node* node)
{
    c_scene_object::serialise_xml(archive, node);
    archive.serialise_string(node, "file_name", file_name, scene_object_meshes_empty);
    scene_object_meshes_serialise_xml_material(archive, node, physics_material_type);
    archive.serialise_bool(node, "is_volcanic", is_volcanic, false);
}

void c_scene_object_physics_dynamic::serialise_xml(mm_xml_archive& archive, mm_xml_node* node)
{
    c_scene_object::serialise_xml(archive, node);
    archive.serialise_vec3(node, "size", size, mm_vec3{});
    archive.serialise_float(node, "mass", mass, 0.0f);
}

namespace
{

// The same detour through a signed copy as in the archive helper, repeated because mm_document is
// a separate type with its own serialise_enum.
void scene_object_meshes_serialise_material(mm_document& document, mm_xml_node* node, uint32_t& material)
{
    int32_t value = int32_t(material);
    document.serialise_enum(node, "physics_material_type", value, 0);
    material = uint32_t(value);
}

} // namespace

void c_scene_object_static_mesh::serialise(mm_document& document, mm_xml_node* node)
{
    c_scene_object::serialise(document, node);
    // As on the tile route, the slashes are turned both before and after, since the same call may
    // save or load.
    path_to_forward_slashes(file_name);
    document.serialise_string(node, "file_name", file_name, scene_object_meshes_empty);
    path_to_forward_slashes(file_name);
    document.serialise_bool(node, "is_volcanic_additive", is_volcanic_additive, false);
    // Documents leave out a factor of 0 where tile files leave out 1.
    document.serialise_float(node, "additive_factor", additive_factor, 0.0f);
}

void c_scene_object_physics_static::serialise(mm_document& document, mm_xml_node* node)
{
    c_scene_object::serialise(document, node);
    document.serialise_string(node, "file_name", file_name, scene_object_meshes_empty);
    scene_object_meshes_serialise_material(document, node, physics_material_type);
    document.serialise_bool(node, "is_kinematic", is_kinematic, false);
}

void c_scene_object_physics_mesh_static::serialise(mm_document& document, mm_xml_node* node)
{
    c_scene_object::serialise(document, node);
    document.serialise_string(node, "file_name", file_name, scene_object_meshes_empty);
    scene_object_meshes_serialise_material(document, node, physics_material_type);
    document.serialise_bool(node, "is_volcanic", is_volcanic, false);
}

void c_scene_object_physics_dynamic::serialise(mm_document& document, mm_xml_node* node)
{
    // The base's document method, not serialise_xml: the two routes must not be mixed within one
    // object.
    c_scene_object::serialise(document, node);
    document.serialise_vec3(node, "size", size, mm_vec3{});
    document.serialise_float(node, "mass", mass, 0.0f);
}

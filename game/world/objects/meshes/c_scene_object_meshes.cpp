/*
 * Loads and saves the fields of the four mesh and physics object kinds. Each kind has one template
 * routine for its own keys, and its two entry points call the base first and then that routine
 * with a tile archive or a document. The same calls serve both directions, so the routines must
 * suit loading and saving alike. Only fields are handled here; no mesh or body is created.
 */
#include "game/world/objects/meshes/c_scene_object_meshes.h"

#include "engine/foundation/files/mm_path.h"
#include "engine/foundation/serialise/mm_document.h"

// The kinds' keys after the base keys, one routine for both paths: `archive_t` is the tile
// file's mm_xml_archive or an mm_document (XML or binary).
namespace
{

const mm_string scene_object_meshes_empty;

template <class archive_t>
void scene_object_meshes_material(archive_t& archive, mm_xml_node* node, uint32_t& material)
{
    // The archive works on an int32_t while the field is a uint32_t, so the value goes through a
    // local. Without the copy back below, a loaded material, such as 1 for lava, would never reach
    // the object.
    int32_t value = int32_t(material);
    archive.serialise_enum(node, "physics_material_type", value, 0);
    material = uint32_t(value);
}

// Documents leave out a factor of 0 where tile files leave out 1.
template <class archive_t>
void scene_object_meshes_static_mesh_keys(c_scene_object_static_mesh& object, archive_t& archive, mm_xml_node* node,
                                          float factor_default)
{
    // This pass is for a name about to be saved; the one after the call does the same for a name
    // just loaded. Either way "rocks\a.mesh" becomes "rocks/a.mesh".
    path_to_forward_slashes(object.file_name);
    archive.serialise_string(node, "file_name", object.file_name, scene_object_meshes_empty);
    path_to_forward_slashes(object.file_name);
    archive.serialise_bool(node, "is_volcanic_additive", object.is_volcanic_additive, false);
    // With the tile file's default of 1, a factor of 0 is written out; with the document's default
    // of 0, it is the factor of 1 that gets written.
    archive.serialise_float(node, "additive_factor", object.additive_factor, factor_default);
}

template <class archive_t>
void scene_object_meshes_physics_static_keys(c_scene_object_physics_static& object, archive_t& archive,
                                             mm_xml_node* node)
{
    // The name passes through unchanged here; in these routines only the static mesh converts
    // backslashes.
    archive.serialise_string(node, "file_name", object.file_name, scene_object_meshes_empty);
    scene_object_meshes_material(archive, node, object.physics_material_type);
    archive.serialise_bool(node, "is_kinematic", object.is_kinematic, false);
}

template <class archive_t>
void scene_object_meshes_physics_mesh_static_keys(c_scene_object_physics_mesh_static& object, archive_t& archive,
                                                  mm_xml_node* node)
{
    archive.serialise_string(node, "file_name", object.file_name, scene_object_meshes_empty);
    scene_object_meshes_material(archive, node, object.physics_material_type);
    archive.serialise_bool(node, "is_volcanic", object.is_volcanic, false);
}

template <class archive_t>
void scene_object_meshes_physics_dynamic_keys(c_scene_object_physics_dynamic& object, archive_t& archive,
                                              mm_xml_node* node)
{
    // Full edge lengths are saved, not the half extents that the physics body is given.
    archive.serialise_vec3(node, "size", object.size, mm_vec3{});
    archive.serialise_float(node, "mass", object.mass, 0.0f);
}

} // namespace

void c_scene_object_static_mesh::serialise_xml(mm_xml_archive& archive, mm_xml_node* node)
{
    c_scene_object::serialise_xml(archive, node);
    scene_object_meshes_static_mesh_keys(*this, archive, node, 1.0f);
}

void c_scene_object_static_mesh::serialise(mm_document& document, mm_xml_node* node)
{
    c_scene_object::serialise(document, node);
    scene_object_meshes_static_mesh_keys(*this, document, node, 0.0f);
}

void c_scene_object_physics_static::serialise_xml(mm_xml_archive& archive, mm_xml_node* node)
{
    c_scene_object::serialise_xml(archive, node);
    scene_object_meshes_physics_static_keys(*this, archive, node);
}

void c_scene_object_physics_static::serialise(mm_document& document, mm_xml_node* node)
{
    c_scene_object::serialise(document, node);
    scene_object_meshes_physics_static_keys(*this, document, node);
}

void c_scene_object_physics_mesh_static::serialise_xml(mm_xml_archive& archive, mm_xml_node* node)
{
    c_scene_object::serialise_xml(archive, node);
    scene_object_meshes_physics_mesh_static_keys(*this, archive, node);
}

void c_scene_object_physics_mesh_static::serialise(mm_document& document, mm_xml_node* node)
{
    c_scene_object::serialise(document, node);
    scene_object_meshes_physics_mesh_static_keys(*this, document, node);
}

void c_scene_object_physics_dynamic::serialise_xml(mm_xml_archive& archive, mm_xml_node* node)
{
    c_scene_object::serialise_xml(archive, node);
    scene_object_meshes_physics_dynamic_keys(*this, archive, node);
}

// Changes only the fields: a body that already exists keeps its box until `set_size` runs.
void c_scene_object_physics_dynamic::serialise(mm_document& document, mm_xml_node* node)
{
    c_scene_object::serialise(document, node);
    scene_object_meshes_physics_dynamic_keys(*this, document, node);
}

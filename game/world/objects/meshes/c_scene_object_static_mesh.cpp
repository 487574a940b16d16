/*
 * Handles a scene object that is drawn but has no collision body. Its mesh is requested from the
 * resource manager when the object is attached to a tile, and the shared mesh's bounds then serve
 * for picking. Two additive settings are offered to the property panel, which writes them back
 * through the callbacks.
 */
#include "game/world/objects/meshes/c_scene_object_meshes.h"

#include "engine/foundation/files/mm_file_system.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "game/world/objects/properties/c_properties_element_container.h"
#include "game/world/objects/scene_object_pick.h"
#include "game/world/objects/scene_object_state_transforms.h"

namespace
{

// user is the object that populate_properties passed as this, so the cast has to name that same
// class.
void static_mesh_set_volcanic_additive(void* user, bool value)
{
    static_cast<c_scene_object_static_mesh*>(user)->is_volcanic_additive = value;
}

void static_mesh_set_additive_factor(void* user, float value)
{
    static_cast<c_scene_object_static_mesh*>(user)->additive_factor = value;
}

} // namespace

void c_scene_object_static_mesh::attach_to_parent(mm_file_system* files, c_resource_manager_deferred* resources,
                                                  c_scene_object_container* tile)
{
    c_scene_object::attach_to_parent(files, resources, tile);
    // With either one missing the object is still attached, and its mesh handle stays as it was.
    if (files != nullptr && resources != nullptr)
        resources->load_mesh(*files, file_name, mesh);
}

void c_scene_object_static_mesh::populate_properties(c_properties_element_container& container)
{
    c_scene_object::populate_properties(container);
    container.add_bool(mm_string("Is Volcanic Additive"), &is_volcanic_additive, static_mesh_set_volcanic_additive,
                       this);
    container.add_f32(mm_string("Additive Factor"), &additive_factor, static_mesh_set_additive_factor, this);
}

void c_scene_object_static_mesh::serialise_state(mm_physics_scene* physics, mm_stream& stream)
{
    (void)physics;
    // There is no body to move, so transforms that have been read need no further step.
    scene_object_serialise_transforms(*this, stream);
}

void c_scene_object_static_mesh::pick(mm_queue<scene_object_hit>& hits, const mm_ray& ray)
{
    const c_resource_mesh* held = mesh.get();
    // A file that could not be read still gives a shared mesh, with no parts: nothing to hit.
    if (held == nullptr || !held->is_loaded() || held->parts.count == 0)
        return;
    // Tests the box around the mesh, so a ray through a gap in the model can still hit.
    scene_object_pick_box(this, hits, ray, held->bounds);
}

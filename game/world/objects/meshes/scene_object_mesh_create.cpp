/*
 * Makes scene objects complete with their mesh or body and appends them to lists that own them.
 * Each path runs in the same order: construct, fill in the fields that the resource step reads,
 * make the resource, append. A missing service or an unreadable file does not stop an object from
 * being made, listed and returned, so callers get a non-null pointer even when it has no mesh or
 * body.
 */
#include "game/world/objects/meshes/scene_object_mesh_create.h"

#include "engine/render/c_resource_manager_deferred.h"

c_scene_object_static_mesh* scene_object_create_static_mesh(mm_queue_owned<c_scene_object_static_mesh>& list,
                                                            mm_file_system* files,
                                                            c_resource_manager_deferred* resources,
                                                            const mm_string& file_name, uint32_t numeric_id,
                                                            const mm_string& id, const mm_vec3_f64& position)
{
    auto* object = new c_scene_object_static_mesh();
    object->construct_with_params(position, numeric_id, id);
    // Has to be set before loading, because the load takes the name from the object.
    object->file_name = file_name;
    if (files != nullptr && resources != nullptr)
        resources->load_mesh(*files, object->file_name, object->mesh);
    // The list owns the object from here. The returned pointer is borrowed and holds only as long
    // as the list keeps the object.
    list.push_back_owned(object);
    return object;
}

namespace
{

// Both static collision kinds: read the mesh file, then into the scene at once.
template <class object_t>
object_t* scene_object_create_static_collision(mm_queue_owned<object_t>& list, mm_physics_scene* physics,
                                               mm_file_system* files, const mm_string& file_name,
                                               uint32_t numeric_id, const mm_string& id, const mm_vec3_f64& position)
{
    // Any object_t needs a file_name, a create_physics that can be called with the files alone,
    // and an add_to_physics_scene.
    auto* object = new object_t();
    object->construct_with_params(position, numeric_id, id);
    object->file_name = file_name;
    // Must follow the position and the name: the body is placed at the one and read from the
    // other.
    object->create_physics(files);
    // Does nothing when the read above failed or physics is null. In the second case the object
    // keeps its body and can be added later.
    object->add_to_physics_scene(physics);
    list.push_back_owned(object);
    return object;
}

} // namespace

c_scene_object_physics_static* scene_object_create_physics_static(mm_queue_owned<c_scene_object_physics_static>& list,
                                                                  mm_physics_scene* physics, mm_file_system* files,
                                                                  const mm_string& file_name, uint32_t numeric_id,
                                                                  const mm_string& id, const mm_vec3_f64& position)
{
    // The type of the list picks the template's object_t, here the convex kind.
    return scene_object_create_static_collision(list, physics, files, file_name, numeric_id, id, position);
}

c_scene_object_physics_mesh_static* scene_object_create_physics_mesh_static(
    mm_queue_owned<c_scene_object_physics_mesh_static>& list, mm_physics_scene* physics, mm_file_system* files,
    const mm_string& file_name, uint32_t numeric_id, const mm_string& id, const mm_vec3_f64& position)
{
    // Same path as the convex kind, but each part of the file becomes its own triangle mesh
    // object.
    return scene_object_create_static_collision(list, physics, files, file_name, numeric_id, id, position);
}

c_scene_object_physics_dynamic* scene_object_create_physics_dynamic(mm_queue_owned<c_scene_object_physics_dynamic>& list,
                                                                    mm_physics_scene* physics, float size_x,
                                                                    float size_y, float size_z,
                                                                    const mm_vec3_f64& position, uint32_t numeric_id,
                                                                    const mm_string& id, float mass)
{
    auto* object = new c_scene_object_physics_dynamic();
    object->construct_with_params(position, numeric_id, id);
    // Size and mass go in before create_physics makes the box, so that it is made with them in
    // place. No mesh file is involved, and the scene is passed straight to that one call.
    object->size = {size_x, size_y, size_z};
    object->mass = mass;
    object->create_physics(physics);
    list.push_back_owned(object);
    return object;
}

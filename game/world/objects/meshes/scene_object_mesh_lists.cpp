/*
 * Runs the steps of entering and leaving the world over whole lists of static objects. Going in,
 * each object joins the physics scene before it is attached to its tile. Going out, shared
 * resources and bodies are handed back first and the lists are cleared last, because clearing
 * deletes the objects that hold them.
 */
#include "game/world/objects/meshes/scene_object_mesh_lists.h"

#include "engine/physics/mm_physics_scene.h"
#include "engine/render/c_resource_manager_deferred.h"

void scene_object_list_release_static_meshes(mm_queue_owned<c_scene_object_static_mesh>& list,
                                             c_resource_manager_deferred* resources)
{
    // The mesh handles live in the objects, so they are handed back before the list is cleared.
    if (resources != nullptr)
        for (c_scene_object_static_mesh* object : list)
            resources->release_mesh(object->mesh);
    list.clear();
}

void scene_object_lists_add_static_physics(mm_queue_owned<c_scene_object_physics_static>& statics,
                                           mm_queue_owned<c_scene_object_physics_mesh_static>& mesh_statics,
                                           mm_file_system* files, c_resource_manager_deferred* resources,
                                           c_scene_object_container* tile, mm_physics_scene* physics)
{
    for (c_scene_object_physics_static* object : statics)
    {
        object->add_to_physics_scene(physics);
        object->attach_to_parent(files, resources, tile);
    }
    for (c_scene_object_physics_mesh_static* object : mesh_statics)
    {
        object->add_to_physics_scene(physics);
        object->attach_to_parent(files, resources, tile);
    }
}

void scene_object_lists_remove_static_physics(mm_queue_owned<c_scene_object_physics_static>& statics,
                                              mm_queue_owned<c_scene_object_physics_mesh_static>& mesh_statics,
                                              mm_physics_scene* physics)
{
    // Lava bodies carry a pointer into their scene object, and a destructor leaves a body alone
    // while it is in a scene. Both lists are therefore taken out of the scene before either is
    // cleared.
    for (c_scene_object_physics_static* object : statics)
        object->remove_from_physics_scene(physics);
    for (c_scene_object_physics_mesh_static* object : mesh_statics)
        object->remove_from_physics_scene(physics);
    statics.clear();
    mesh_statics.clear();
}

#pragma once

#include "engine/templates/mm_queue_owned.h"
#include "game/world/objects/meshes/c_scene_object_meshes.h"

class c_resource_manager_deferred;
class c_scene_object_container;
class mm_camera;
class mm_file_system;
class mm_physics_scene;
class mm_platform_api;

// What a tile does with its mesh and collision lists when it is placed, released or shown
// in the editor.

// attach_to_parent on every object of the list, in order.
template <class object_t>
void scene_object_list_attach_all(mm_queue_owned<object_t>& list, mm_file_system* files,
                                  c_resource_manager_deferred* resources, c_scene_object_container* tile)
{
    for (object_t* object : list)
        object->attach_to_parent(files, resources, tile);
}

// Hands every render mesh back to the resource manager, then deletes the objects.
void scene_object_list_release_static_meshes(mm_queue_owned<c_scene_object_static_mesh>& list,
                                             c_resource_manager_deferred* resources);

// Every physics static, then every physics mesh static: into the scene, then attached.
void scene_object_lists_add_static_physics(mm_queue_owned<c_scene_object_physics_static>& statics,
                                           mm_queue_owned<c_scene_object_physics_mesh_static>& mesh_statics,
                                           mm_file_system* files, c_resource_manager_deferred* resources,
                                           c_scene_object_container* tile, mm_physics_scene* physics);

// Takes every body and group out of the scene, then deletes the objects of both lists.
void scene_object_lists_remove_static_physics(mm_queue_owned<c_scene_object_physics_static>& statics,
                                              mm_queue_owned<c_scene_object_physics_mesh_static>& mesh_statics,
                                              mm_physics_scene* physics);

// The editor's physics view: the convex bodies' triangle edges, then, over a cleared depth
// buffer with depth on, the triangle meshes filled (only when `shaded`); the selected
// object also gets a yellow box of its bounds. Objects out of season are skipped. Main
// thread, with the context current.
void scene_object_lists_draw_static_physics(mm_queue_owned<c_scene_object_physics_static>& statics,
                                            mm_queue_owned<c_scene_object_physics_mesh_static>& mesh_statics,
                                            mm_platform_api& platform, const mm_camera& camera,
                                            const c_scene_object* selected, bool shaded);

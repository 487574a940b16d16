#pragma once

#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_queue_owned.h"
#include "game/world/objects/meshes/c_scene_object_meshes.h"

#include <cstdint>

class c_resource_manager_deferred;
class mm_file_system;
class mm_physics_scene;

// The editor's way to make mesh and collision objects (new ones, or again on undo): each
// builds the object at the position with no rotation, gives it its resources at once,
// appends it to the list and returns it.

// The render mesh is looked up or loaded now; the name is kept as given.
c_scene_object_static_mesh* scene_object_create_static_mesh(mm_queue_owned<c_scene_object_static_mesh>& list,
                                                            mm_file_system* files,
                                                            c_resource_manager_deferred* resources,
                                                            const mm_string& file_name, uint32_t numeric_id,
                                                            const mm_string& id, const mm_vec3_f64& position);

// Default material, not kinematic; the body is read and put into the scene now (an
// unreadable file leaves the object without one).
c_scene_object_physics_static* scene_object_create_physics_static(mm_queue_owned<c_scene_object_physics_static>& list,
                                                                  mm_physics_scene* physics, mm_file_system* files,
                                                                  const mm_string& file_name, uint32_t numeric_id,
                                                                  const mm_string& id, const mm_vec3_f64& position);

c_scene_object_physics_mesh_static* scene_object_create_physics_mesh_static(
    mm_queue_owned<c_scene_object_physics_mesh_static>& list, mm_physics_scene* physics, mm_file_system* files,
    const mm_string& file_name, uint32_t numeric_id, const mm_string& id, const mm_vec3_f64& position);

// The box body is made now.
c_scene_object_physics_dynamic* scene_object_create_physics_dynamic(mm_queue_owned<c_scene_object_physics_dynamic>& list,
                                                                    mm_physics_scene* physics, float size_x,
                                                                    float size_y, float size_z,
                                                                    const mm_vec3_f64& position, uint32_t numeric_id,
                                                                    const mm_string& id, float mass);

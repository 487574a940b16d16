#pragma once

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/templates/mm_queue_owned.h"

struct mm_physics_triangle_mesh_set;
class mm_physics_scene;

// One collision mesh of a loaded tile, its triangle shapes built ahead of time by the
// tile's loading task.
struct tile_collision_mesh_entry
{
    // Owned (with its bodies) until handed to the scene.
    mm_physics_triangle_mesh_set* prepared = nullptr;
    // The scene's, once handed over.
    mm_physics_triangle_mesh_set* group = nullptr;
    // World transform of the mesh.
    mm_mat4_f64 transform;

    tile_collision_mesh_entry() = default;
    ~tile_collision_mesh_entry();
    tile_collision_mesh_entry(const tile_collision_mesh_entry&) = delete;
    tile_collision_mesh_entry& operator=(const tile_collision_mesh_entry&) = delete;
};

// Hands every entry's prepared group to the scene (its bodies are created at the next
// step), places each body at the entry's transform with friction 0.8 and recomputes the
// group's bounds. Once per loaded tile.
void tile_collision_meshes_add_to_world(mm_queue_owned<tile_collision_mesh_entry>& entries, mm_physics_scene& physics);

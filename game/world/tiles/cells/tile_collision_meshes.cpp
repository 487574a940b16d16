/*
 * Passes prepared triangle meshes from a tile's entries to the physics scene, then places them. An
 * entry's prepared pointer marks ownership: while it is set, the destructor deletes the bodies and
 * their set.
 */
#include "game/world/tiles/cells/tile_collision_meshes.h"

#include "engine/physics/mm_physics_scene.h"

namespace
{
constexpr float tile_collision_mesh_friction = 0.8f;
} // namespace

tile_collision_mesh_entry::~tile_collision_mesh_entry()
{
    if (prepared == nullptr)
        return;
    for (mm_physics_scene_object_triangle_mesh* object : prepared->objects)
        delete object;
    delete prepared;
}

void tile_collision_meshes_add_to_world(mm_queue_owned<tile_collision_mesh_entry>& entries, mm_physics_scene& physics)
{
    for (tile_collision_mesh_entry* entry : entries)
    {
        mm_physics_triangle_mesh_set* handed = entry->prepared;
        // Cleared before the call, so the entry's destructor cannot delete bodies that were handed
        // over, even when no group comes back.
        entry->prepared = nullptr;
        entry->group = physics.create_triangle_mesh_prebuilt(handed);
        if (entry->group == nullptr)
            continue;
        for (mm_physics_scene_object_triangle_mesh* object : entry->group->objects)
        {
            physics.set_transform(object, entry->transform);
            physics.set_friction(object, tile_collision_mesh_friction);
        }
        // Comes after the loop because the bodies have just been moved.
        entry->group->update_bounds();
    }
}

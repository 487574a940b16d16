#pragma once

#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_queue_owned.h"
#include "game/world/environment/ocean/c_terrain_physics_mesh.h"
#include "game/world/tiles/cells/tile_collision_meshes.h"
#include "game/world/tiles/definition/c_scene_tile_definition.h"
#include "game/world/tiles/cells/tile_cell_world.h"

#include <cstdint>

class mm_physics_constraint;
class mm_physics_scene;
struct volcano_state;
class volcano_manager;

// What a live tile put into the physics world beyond its definition's objects.
struct tile_activation_record
{
    uint8_t flag = 1;
    float first_value = 1024.0f;
    float second_value = 4.0f;
    // The prepared static collision, handed to the scene at activation.
    mm_queue_owned<tile_collision_mesh_entry> static_bodies;
    // Fixed constraints the tile made; destroyed when it parks.
    mm_queue<mm_physics_constraint*> fixed_constraints;
    int32_t cell_x = 0;
    int32_t cell_z = 0;
};

// The world's simulated copy of one grid cell's tile: its definition placed at the cell,
// and the sea floor or ground of its four 500 m quarters.
class c_world_tile
{
public:
    static constexpr uint32_t noise_seed_first = 83547384u;
    static constexpr uint32_t noise_seed_second = 13454268u;
    static constexpr double cell_size = 1000.0;

    mm_string tile_file_name;
    c_scene_tile_definition definition;
    // Quarter (qx, qz) is element qx + 2 qz.
    c_terrain_physics_mesh terrain[4];
    tile_activation_record activation;
    int32_t cell_x = 0;
    int32_t cell_z = 0;
    // Two fixed values of the cell; the second picks the birds of its perches.
    float noise_values[2] = {};
    // The cell's resource store entry while the tile is active; not owned.
    void* store_entry = nullptr;
    uint8_t flag = 0;
    // The cell's volcano while the tile is active; not owned.
    volcano_state* volcano = nullptr;

    // Links the tile to its cell's volcano, if the world has one, and gives it to the
    // tile's lava bodies (volcanic meshes only).
    void link_volcano(volcano_manager* volcanoes);

    c_world_tile(int32_t x, int32_t z);
    c_world_tile(const c_world_tile&) = delete;
    c_world_tile& operator=(const c_world_tile&) = delete;

    // Places the definition at the cell and binds its logic, captures the objects' state
    // as the initial state and restores a saved state of the same size, shelters the wind
    // in its type-0 zones, puts the terrain and the prepared static collision into the
    // scene, gives every island as bought when the setting says so, and tells the world.
    void activate(const tile_cell_world& world);
    // Takes everything the tile put into the world out again.
    void deactivate(const tile_cell_world& world);
    // A bought island: the terminal goes off, and the meshes and physics meshes hung on it
    // (the barriers) drop 1000 m out of the way.
    void apply_island_purchase(mm_physics_scene* physics, c_scene_object_interactable& interactable);
    // Writes the tile file name and the objects' whole running state to `path` in the
    // user folder. Nothing is written, and false returned, when the objects have no state;
    // a failed write keeps the previous file and is logged.
    bool save_state_file(mm_file_system& files, const mm_string& path);
};

// A bought island on a placed definition: the terminal goes off, and the meshes and physics
// meshes hung on it (the barriers) drop 1000 m out of the way.
void tile_definition_apply_purchase(c_scene_tile_definition& definition, mm_physics_scene* physics,
                                    c_scene_object_interactable& interactable);

// The ground (land or sea floor) under world (x, z) from the tile's quarters, in single
// precision; points outside the tile read its nearest edge.
float tile_get_terrain_height(const c_world_tile& tile, double x, double z);

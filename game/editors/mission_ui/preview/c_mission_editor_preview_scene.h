#pragma once

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/render/c_resource_mesh.h"
#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_shared_data.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/world/environment/ocean/c_scene_ocean.h"
#include "game/world/environment/ocean/c_terrain_physics_mesh.h"
#include "game/world/tiles/definition/c_scene_tile_definition.h"

#include <cstdint>
#include <memory>

class c_resource_manager_deferred;
class component_definition_library;
class mm_platform_base;

// One vehicle the preview owns, under the key it was added with (0 for a static vehicle).
struct mission_editor_preview_vehicle
{
    std::unique_ptr<c_scene_vehicle_group> vehicle;
    uint32_t key = 0;
};

// The mission editor's small world: the open location's tile with its static objects,
// trees, sea floor and standing vehicles, a calm ocean under the sky, and the addon's
// vehicles placed in the location. The editor state owns one and decides when to load,
// clear and draw it; everything here runs on the main thread. Bodies and GPU resources are
// created and destroyed through the physics scene's and the resource manager's queues, so
// they take effect when those run.
class c_mission_editor_preview_scene
{
public:
    // The standing vehicles of the tile's static edit areas.
    mm_queue<mission_editor_preview_vehicle> static_vehicles;
    // The addon's vehicles, at most one per key (the addon component's id).
    mm_queue<mission_editor_preview_vehicle> placed_vehicles;
    // One transform per tree of the tile: no rotation, uniform scale, translation.
    mm_queue<mm_mat4_f64> tree_transforms;
    mm_physics_scene physics;
    c_scene_tile_definition tile_definition;
    // The cells (-2, -2), (-2, 0), (0, -2) and (0, 0) around the tile.
    c_terrain_physics_mesh sea_floor[4];
    c_scene_ocean ocean;
    // The world's library, used to build vehicles; not owned.
    component_definition_library* definitions = nullptr;
    mm_shared_data<c_resource_mesh> sky_mesh;
    // The tile file last asked for; kept through a clear so the same path loads anew.
    mm_string tile_path;
    bool tile_loaded = false;

    c_mission_editor_preview_scene() = default;
    // Frees what is left without a resource manager: the owner calls clear_tile first so
    // that the GPU resources go back through its queue.
    ~c_mission_editor_preview_scene();
    c_mission_editor_preview_scene(const c_mission_editor_preview_scene&) = delete;
    c_mission_editor_preview_scene& operator=(const c_mission_editor_preview_scene&) = delete;

    // Once, while the editor state is created: the physics world, the ocean with its fixed
    // colours and calm wave targets, the sky mesh, and the library to build vehicles with.
    // Makes no GL call.
    void setup(mm_platform_base& platform, c_resource_manager_deferred& resources,
               component_definition_library& library);
    // Shows the tile file at `path` (read from the game's data): nothing when that path is
    // already loaded; otherwise the previous tile and every vehicle go, and the tile's
    // objects in season, its trees, the sea floor and the static edit areas' vehicles come.
    // A path that cannot be read or leaves the data folder gives an empty tile.
    void load_tile(mm_platform_base& platform, c_resource_manager_deferred& resources, const mm_string& path);
    // Takes the tile, the sea floor's bodies and every vehicle out; nothing when no tile is
    // loaded.
    void clear_tile(c_resource_manager_deferred& resources);
    // Replaces the tree transforms with those of the instances file at `path`; none when
    // it cannot be read.
    void load_tree_instances(mm_platform_base& platform, const mm_string& path);
    // Takes ownership of `vehicle` (already loaded into `physics`) under `key`; when the key
    // is taken the new vehicle leaves the world and is deleted instead.
    void add_vehicle(c_resource_manager_deferred& resources, uint32_t key,
                     std::unique_ptr<c_scene_vehicle_group> vehicle);
    // Takes the first vehicle of `key` out of the world and deletes it; the others keep
    // their order. Nothing for an unknown key.
    void remove_vehicle(c_resource_manager_deferred& resources, uint32_t key);
};


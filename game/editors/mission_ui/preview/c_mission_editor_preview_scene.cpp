/*
 * Loads one tile at a time into a private physics world and keeps two vehicle lists beside it, one
 * filled from the tile and one by the caller. setup has to come first, because tile objects, sea
 * floor and vehicles all register with the physics world it creates. load_tile clears the previous
 * tile, reads the new definition, filters it by season and only then creates bodies and meshes.
 * clear_tile walks those same lists to undo this, so they must not change in between. Vehicles
 * leave through release_vehicle, which takes their bodies out of the world before the group is
 * deleted.
 */
#include "game/editors/mission_ui/preview/c_mission_editor_preview_scene.h"

#include "engine/platform/mm_platform_base.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/group/name_count_list.h"
#include "game/world/environment/weather/color_srgb_to_linear.h"
#include "game/world/objects/meshes/scene_object_mesh_lists.h"
#include "game/world/objects/scene_object_season_filter.h"
#include "game/world/tiles/c_world_tile_layout.h"
#include "game/world/tiles/map/c_tile_map_geometry.h"

namespace
{

// Root kind of the game's read-only data.
constexpr uint8_t root_game_data = 1;

// The sea-floor cells around the tile, in grid units of 250 m: four 500 m cells.
constexpr int32_t sea_floor_cells[4][2] = {{-2, -2}, {-2, 0}, {0, -2}, {0, 0}};

// Maps 8-bit sRGB channels to 0..1 before converting them to linear: 255 becomes 1.0 and 100 about
// 0.392 going into the conversion.
mm_vec3 linear_colour(uint8_t r, uint8_t g, uint8_t b)
{
    return color_srgb_to_linear(float(r) / 255.0f, float(g) / 255.0f, float(b) / 255.0f);
}

// Out of the world and emptied; deleting the group afterwards frees the rest.
void release_vehicle(c_scene_vehicle_group& vehicle, c_resource_manager_deferred& resources,
                     mm_physics_scene& physics)
{
    // The bodies are taken out while the group still lists them; after the clear below there may
    // be nothing left to walk.
    for (c_scene_vehicle_body* body : vehicle.bodies)
        body->remove_from_world(resources, physics, nullptr);
    vehicle.clear(resources);
    vehicle.links.clear();
    vehicle.authors.clear();
}

} // namespace

c_mission_editor_preview_scene::~c_mission_editor_preview_scene()
{
    // The vehicles' bodies point into the physics world: they go before it does.
    static_vehicles.clear();
    // Members are destroyed in reverse order of declaration, and physics is declared after both
    // lists, so without these two calls it would go first.
    placed_vehicles.clear();
}

void c_mission_editor_preview_scene::setup(mm_platform_base& platform, c_resource_manager_deferred& resources,
                                           component_definition_library& library)
{
    physics.create_world(nullptr, nullptr);
    uint32_t ocean_random = 0;
    ocean.init(&platform.profiler, resources, ocean_random);
    ocean.water_colors[0] = linear_colour(100, 200, 255);
    ocean.water_colors[1] = linear_colour(20, 40, 50);
    // A calm sea: light wind, barely any swell.
    ocean.set_wave_targets(1.2f, 3.0f, 0.00005f);
    resources.load_mesh(platform.file_system, mm_string("meshes/sky_sphere.mesh"), sky_mesh);
    // Until this is set, load_tile gives static edit areas an empty group and loads no vehicle
    // into it.
    definitions = &library;
}

void c_mission_editor_preview_scene::load_tile(mm_platform_base& platform, c_resource_manager_deferred& resources,
                                               const mm_string& path)
{
    // The path alone is not enough: after clear_tile it is still stored, but the tile has to be
    // loaded again.
    if (tile_loaded && path.equals(tile_path))
        return;
    tile_path = path;
    // This has to run before load_file below, since clear_tile finds the old bodies and meshes
    // through tile_definition.
    clear_tile(resources);

    mm_file_system& files = platform.file_system;
    // The file system refuses a path that leaves the data folder: such a tile reads as
    // missing and the definition stays empty.
    tile_definition.load_file(files, path, false, 0);
    load_tree_instances(platform, tile_instances_path(path));

    const uint32_t seasons = game_settings_get_season_flags();
    // Filtering comes before anything is attached, so objects out of season never get a body or a
    // mesh, and clear_tile later sees just the entries that did.
    remove_entries_by_settings_flags(tile_definition.meshes, seasons);
    remove_entries_by_settings_flags(tile_definition.physics_objects, seasons);
    remove_entries_by_settings_flags(tile_definition.physics_meshes, seasons);
    // Set even when the file could not be read: the empty tile counts as loaded, and asking for
    // the same path again returns early.
    tile_loaded = true;

    scene_object_lists_add_static_physics(tile_definition.physics_objects, tile_definition.physics_meshes, &files,
                                          &resources, &tile_definition, &physics);
    scene_object_list_attach_all(tile_definition.meshes, &files, &resources, &tile_definition);

    // An island pins the floor at its own depth under the tile's centre.
    const terrain_control_point island{0, 0, 0.0f, 0.0f, tile_definition.sea_floor_height};
    // The span holds one point for an island and none otherwise. It refers to the local above,
    // which outlives the loop that uses it.
    const std::span<const terrain_control_point> points(&island, tile_definition.is_island ? 1 : 0);
    for (uint32_t i = 0; i < 4; ++i)
    {
        // At 250 m per unit, -2 and 0 are -500 m and 0 m, so the four 500 m cells reach from -500
        // m to 500 m on both axes.
        sea_floor[i].generate(sea_floor_cells[i][0], sea_floor_cells[i][1], points);
        sea_floor[i].create_physics(&resources, physics);
    }

    for (c_scene_object_edit_grid* area : tile_definition.edit_areas)
    {
        if (!area->is_static || area->default_vehicle.empty())
            continue;
        mission_editor_preview_vehicle* entry = static_vehicles.emplace_back();
        // The group is made before the path is checked, so an entry whose path is refused still
        // holds a valid, empty group at the area's transform. Its key stays 0.
        entry->vehicle = std::make_unique<c_scene_vehicle_group>(area->transform);
        // A name that would leave "data/debris/" loads nothing, like a missing file.
        mm_string vehicle_path;
        if (definitions == nullptr || !area->get_vehicle_path(vehicle_path))
            continue;
        // Collected because load_file asks for it; the preview shows no warnings and drops the
        // list at the end of the pass.
        mm_queue<name_count> warnings;
        entry->vehicle->load_file(files, resources, vehicle_path, &physics, *definitions, warnings, root_game_data);
        entry->vehicle->rebuild_render_meshes(resources, 0);
    }
}

void c_mission_editor_preview_scene::clear_tile(c_resource_manager_deferred& resources)
{
    if (!tile_loaded)
        return;
    // Undoes load_tile with the same two lists that were used to add the bodies.
    scene_object_lists_remove_static_physics(tile_definition.physics_objects, tile_definition.physics_meshes,
                                             &physics);
    scene_object_list_release_static_meshes(tile_definition.meshes, &resources);
    for (c_terrain_physics_mesh& cell : sea_floor)
        cell.destroy_physics(&resources, physics);
    for (auto* list : {&static_vehicles, &placed_vehicles})
    {
        // Each group gives up its bodies and resources before list->clear() deletes it, as
        // deletion alone would leave the bodies in the world.
        for (mission_editor_preview_vehicle& entry : *list)
            if (entry.vehicle != nullptr)
                release_vehicle(*entry.vehicle, resources, physics);
        list->clear();
    }
    tile_loaded = false;
}

void c_mission_editor_preview_scene::load_tree_instances(mm_platform_base& platform, const mm_string& path)
{
    // Cleared before reading, so a file that gives no trees leaves none of the last tile's behind.
    tree_transforms.clear();
    mm_queue<mm_vec4> trees;
    tile_instances_load_trees(platform.file_system, path, trees);
    for (const mm_vec4& tree : trees)
    {
        mm_mat4_f64 transform;
        math_mat4_f64_set_identity(transform);
        // The fourth component is the tree's uniform scale. A tree (10, 2, 20, 1.5) gets 1.5 at
        // diagonal elements 0, 5 and 10 and the translation (10, 2, 20).
        const double scale = tree.w;
        transform.m[0] = scale;
        transform.m[5] = scale;
        transform.m[10] = scale;
        math_mat4_f64_translation(transform) = mm_vec3_f64{tree.x, tree.y, tree.z};
        tree_transforms.push_back(transform);
    }
}

void c_mission_editor_preview_scene::add_vehicle(c_resource_manager_deferred& resources, uint32_t key,
                                                 std::unique_ptr<c_scene_vehicle_group> vehicle)
{
    if (vehicle == nullptr)
        return;
    // This check keeps keys unique, which lets remove_vehicle stop at its first match. Static
    // vehicles sit in their own list, so their key 0 does not collide here.
    for (const mission_editor_preview_vehicle& entry : placed_vehicles)
        if (entry.key == key)
        {
            // Its bodies are already in the world; deleting it alone would leave them there.
            release_vehicle(*vehicle, resources, physics);
            return;
        }
    placed_vehicles.push_back(mission_editor_preview_vehicle{std::move(vehicle), key});
}

void c_mission_editor_preview_scene::remove_vehicle(c_resource_manager_deferred& resources, uint32_t key)
{
    for (uint32_t i = 0; i < placed_vehicles.size(); ++i)
    {
        mission_editor_preview_vehicle& entry = placed_vehicles.get(i);
        if (entry.key != key)
            continue;
        // The release has to come before the erase, which destroys the group and ends the use of
        // the reference `entry`.
        if (entry.vehicle != nullptr)
            release_vehicle(*entry.vehicle, resources, physics);
        placed_vehicles.erase(i);
        return;
    }
}

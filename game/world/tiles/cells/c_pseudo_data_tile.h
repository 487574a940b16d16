#pragma once

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_queue_owned.h"
#include "engine/templates/mm_shared_data.h"
#include "engine/templates/mm_thread_task.h"
#include "game/world/environment/ocean/c_terrain_physics_mesh.h"
#include "game/world/tiles/cells/c_world_tile.h"
#include "game/world/tiles/cells/tile_cell_world.h"
#include "game/world/tiles/cells/tile_placement_record.h"
#include "game/world/tiles/e_tile_type.h"
#include "game/world/tiles/cells/tile_registration_records.h"

#include <cstdint>
#include <memory>
#include <vector>

class c_mineral_manager;
class c_rail_network;
class volcano_manager;
class c_resource_mesh;
class dynamic_object_store;

// Where a cell stands in streaming.
enum e_tile_cell_state : int32_t
{
    tile_parked = 0,
    tile_live = 1,
    tile_loading = 2,
    tile_saving = 3,
    tile_client_loading = 4,
    tile_awaiting_state = 5,
    tile_removing = 6,
};

// A static mesh of the cell drawn while the cell is visible, without its tile being live.
struct tile_display_mesh
{
    mm_shared_data<c_resource_mesh> mesh;
    mm_string file_name;
    mm_mat4_f64 transform;
    bool is_volcanic_additive = false;
    float additive_factor = 1.0f;
};

// One grid cell's record: the tile placed there, and the streaming that takes its simulated
// copy live and parks it again. The copy moves record -> load task -> record -> save task,
// so the worker never touches a tile the logic thread is using.
class c_pseudo_data_tile
{
public:
    // Reads the cell's tile file and state file and builds its four terrain quarters.
    class thread_task_load_file_to_simulating : public mm_thread_task
    {
    public:
        std::unique_ptr<c_world_tile> tile;
        mm_file_system* files = nullptr;
        mm_string state_path;
        mm_string tile_file_name;
        std::vector<terrain_control_point> control_points;
        uint32_t season_flags = 0;
        // The world's shared mesh shapes, when it has a physics scene.
        mm_physics_triangle_mesh_shapes* shapes = nullptr;

        ~thread_task_load_file_to_simulating() override;
        void execute() override;
    };

    // Writes the parked tile's state file.
    class thread_task_save_simulating_to_file : public mm_thread_task
    {
    public:
        std::unique_ptr<c_world_tile> tile;
        mm_file_system* files = nullptr;
        mm_string state_path;

        ~thread_task_save_simulating_to_file() override;
        void execute() override;
    };

    e_tile_cell_state state = tile_parked;
    e_tile_cell_state requested_state = tile_parked;
    bool meshes_loaded = false;
    int32_t x = 0;
    int32_t z = 0;
    std::unique_ptr<c_world_tile> tile;
    std::unique_ptr<thread_task_load_file_to_simulating> load_task;
    std::unique_ptr<thread_task_save_simulating_to_file> save_task;
    mm_queue<tile_map_marker> map_markers;
    mm_queue<tile_workbench> workbenches;
    mm_queue<tile_named_point> named_points;
    mm_queue<tile_fuel_point> fuel_points;
    mm_queue_owned<tile_placement_record> placements;
    bool wants_meshes = false;
    mm_queue_owned<tile_display_mesh> display_meshes;
    int32_t visible_countdown = 0;
    bool is_island = false;
    bool is_volcanic = false;
    float sea_floor_height = c_scene_tile_definition::default_sea_floor_height;
    uint32_t tile_type = e_tile_type_none;
    bool is_purchasable = false;
    bool purchased = false;
    uint32_t purchase_cost = 0;
    // Under "data/tiles/"; empty for open ocean, which still streams its sea floor.
    mm_string tile_file_name;
    // A name the host sent that the library does not hold: kept, but never opened.
    bool tile_file_unlisted = false;

    c_pseudo_data_tile(int32_t cell_x, int32_t cell_z) : x(cell_x), z(cell_z) {}
    // Waits for a task still on the worker before its tile goes.
    ~c_pseudo_data_tile();
    c_pseudo_data_tile(const c_pseudo_data_tile&) = delete;
    c_pseudo_data_tile& operator=(const c_pseudo_data_tile&) = delete;

    bool is_live() const { return state == tile_live; }
    mm_string state_file_path() const;

    // One host tick. `settled` admits a finished load or save; without it the cell waits.
    void update_host(tile_cell_world& world, bool settled);
    // One client tick: loads without a state file, then asks the host for the state.
    void update_client(tile_cell_world& world);

    // Once per placed cell while the host builds or restores the world, from the library's
    // template of the tile: copies its settings and builds the map markers, named points,
    // fuel points and workbenches at the cell; on a new world spawns its loose objects and
    // registers its ore deposits; always gives a cell without a volcano the volcano of its
    // first marker (a restored world gets its volcanoes back; the heightmap is read through
    // `files`) and adds its track pieces to the rail network. Null registries are skipped.
    void register_with_world(volcano_manager* volcanoes, dynamic_object_store* objects, c_mineral_manager* minerals,
                             c_rail_network* rails, c_scene_tile_definition& definition, bool new_world,
                             mm_file_system* files = nullptr, c_resource_manager_deferred* resources = nullptr);
    // The template's static meshes that are in `season_flags`' seasons, to draw from afar.
    void build_display_meshes(c_scene_tile_definition& definition, uint32_t season_flags);

    // What the host adds as a tile goes live, each time it does: the parked vehicle of every
    // static edit area exactly once, the fuel points' links to the parked vehicles, and sea
    // animals drawn from the process generator.
    void apply_activation_extras(tile_cell_world& world);
    // The live tile's fuel points, each host tick: a station trades rate x 0.1 with the
    // largest tank of its linked vehicle, told to every peer.
    void update_fuel_points(tile_cell_world& world);

private:
    // The steps of apply_activation_extras, in its order.
    void spawn_static_vehicles(tile_cell_world& world);
    void link_fuel_points(tile_cell_world& world);
    void spawn_animals(tile_cell_world& world);
    void update_display_meshes(tile_cell_world& world);
    void start_load(tile_cell_world& world, const mm_string& state_path);
    void remove_client_tile(tile_cell_world& world);
    void update_live_tile(tile_cell_world& world);
};

#pragma once

#include "engine/foundation/serialise/mm_document.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec_int.h"
#include "engine/foundation/system/mm_ticket_lock.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/net/records/event_item_records.h"
#include "engine/render/c_resource_handle.h"
#include "engine/templates/mm_aabb_quadtree.h"
#include "engine/templates/mm_quadtree.h"
#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_queue_owned.h"
#include "game/world/tiles/cells/c_pseudo_data_tile.h"
#include "game/world/tiles/generation/rail_network_builder.h"
#include "game/world/tiles/tile_library_entry.h"
#include "game/world/tiles/tile_world_services.h"
#include "game/world/tiles/paths/world_path_node.h"

#include <cstdint>

class c_network_peer;
class mm_camera;
class mm_platform_api;
class c_resource_manager_deferred;
class c_world_source_registry;
class dynamic_object_store;
class c_tree_manager;
class c_vehicle_local_container_entry;
class mm_file_system;

// The world is 256 x 256 cells of 1000 m, cells -128..127 on both axes.
using tile_cell_index = mm_quadtree<c_pseudo_data_tile, 256>;
using tile_cell_set = mm_quadtree<void, 256>;

// The cell of a world point: floor(X * 0.001 + 0.5) in double.
mm_vec2_s32 tile_cell_of(double x, double z);
bool tile_cell_is_on_grid(int32_t x, int32_t z);

// A link of an authored path node to another node, by index; 0xFFFFFFFF is none.
struct addon_node_link
{
    static constexpr uint32_t min_binary_size = 4;

    uint32_t index = 0xFFFFFFFF;

    // "index" (default 0xFFFFFFFF, so a link to no node is an empty element).
    void serialise(mm_document& document, mm_xml_node* node);
};

// A path node placed by an addon: its position, its links and its tags.
struct addon_node
{
    // pos 8, an empty link list 2, empty tags 2.
    static constexpr uint32_t min_binary_size = 12;

    mm_vec2 pos;
    mm_queue<addon_node_link> links;
    mm_string tags;

    // "pos", the list "links"/"l", "tags".
    void serialise(mm_document& document, mm_xml_node* node);
};

// The bulk stock of one tile cell's workbench.
struct tile_inventory
{
    static constexpr uint32_t min_binary_size = 24;

    mm_vec2_s32 cell;
    uint32_t coal = 0;
    uint32_t uranium = 0;
    float diesel = 0.0f;
    float jet_fuel = 0.0f;

    // The cell as the child element "c", then the attributes "c" (coal), "u", "d" and
    // "j"; every default is 0, not the starting stock.
    void serialise(mm_document& document, mm_xml_node* node);
};

// The workbench stocks of the world, at most one per cell, in creation order.
class c_tile_inventory_list
{
public:
    mm_queue<tile_inventory> records;

    // The first record of the cell, else a new one with the starting stock (100 coal, 0
    // uranium, 500 diesel, 200 jet fuel). Valid until the next record is appended.
    tile_inventory& get_or_create(int32_t cell_x, int32_t cell_z);

    // The list "inventories"/"i"; items read start zeroed.
    void serialise(mm_document& document, mm_xml_node* node);
};

// A client waiting for a tile's object states (host).
struct tile_state_request
{
    uint16_t peer_id = 0;
    int32_t x = 0;
    int32_t z = 0;
};

// What `place_tile_near` is asked: a free cell near the centre cell, drawn from `seed`.
struct placement_request
{
    mm_vec2_s32 result;
    tile_world_services services;
    int32_t min_radius = 0;
    int32_t max_radius = 0;
    mm_string tile_file_name;
    bool new_world = false;
    uint32_t seed = 0;
    // In and out: the generator's state after the last draw.
    uint32_t* generator_state = nullptr;
    int32_t spacing = 0;
    int32_t centre_x = 0;
    int32_t centre_z = 0;
};

// The world's grid of tiles: the library of every tile the world can hold, one record per
// touched cell, what streaming works on, the island records and distance map, and what the
// layout saves (the world seed, the discovered and purchased cells, the authored path
// nodes and the workbench stocks).
class c_world_tile_layout
{
public:
    static constexpr int32_t island_distance_size = 256;

    // One entry per tile file, in the order the folder listed them; only appended.
    mm_queue_owned<tile_library_entry> library;
    // Owns the records: taking a cell out of it destroys its record.
    tile_cell_index cell_index;
    mm_queue<c_pseudo_data_tile*> visible_cells;
    mm_queue<c_pseudo_data_tile*> active_cells;
    // Every record, in creation order (owned by the cell index).
    mm_queue<c_pseudo_data_tile*> all_cells;
    mm_queue<tile_island_record> island_records;
    mm_aabb_quadtree<world_path_node> node_index{1024.0f, 4.0f};
    mm_queue_owned<addon_node> path_nodes;
    mm_queue<mm_vec2_s32> coastal_cells;
    tile_cell_set discovered_cells;
    uint32_t seed = 0;
    c_resource_handle island_distance_texture;
    uint8_t island_distance_map[island_distance_size * island_distance_size];
    mm_queue<tile_state_request> pending_state_requests;
    mm_queue<mm_vec2_s32> purchased_cells;
    c_tile_inventory_list workbench_inventories;
    int32_t settle_countdown = 0;
    mm_queue<mm_vec2_s32> removal_queue;
    mm_ticket_lock removal_lock;
    float merge_radius = 10.0f;
    float merge_radius_squared = 100.0f;

    // The empty layout; every byte of the distance map 255.
    c_world_tile_layout();
    c_world_tile_layout(const c_world_tile_layout&) = delete;
    c_world_tile_layout& operator=(const c_world_tile_layout&) = delete;

    // "seed", the cell lists "discovered_tiles" and "purchased_tiles" (one "tile" per
    // cell, holding it as its child "value"), the list "addon_nodes"/"node", then the
    // child record "workbench".
    void serialise_state(mm_document& document, mm_xml_node* node);

    // Every file "rom/data/tiles/*.xml" (the extension exactly, in listing order) becomes
    // an entry named "data/tiles/" + name + ".xml": its definition as read (unfiltered,
    // numbered, repeated tracks renamed), its map layers and contour lines queued for the
    // GPU. A file that cannot be read makes no entry; one that does not parse, an empty one.
    void load_tile_library(mm_file_system& files, c_resource_manager_deferred& resources);
    // The entry whose file name is exactly `file_name` (case counts), or null.
    tile_library_entry* find_library_entry(const mm_string& file_name);
    c_scene_tile_definition* find_tile_definition(const mm_string& file_name);

    // The record of the cell holding the world point, or null (empty or off the grid).
    c_pseudo_data_tile* find_tile_at(double x, double z) const;
    c_pseudo_data_tile* find_tile_at_cell(int32_t x, int32_t z) const;
    // A new empty record in the cell index and at the end of `all_cells`; null off the grid
    // or when the cell already holds one.
    c_pseudo_data_tile* create_cell(int32_t x, int32_t z);

    // Places one tile at an empty cell: its record registered with the world, its display
    // meshes, its trees and its island record. Null for a null definition, an off-grid cell
    // or a cell that already holds a record (which is kept).
    c_pseudo_data_tile* place_tile(const tile_world_services& services, int32_t x, int32_t z,
                                   const mm_string& tile_file_name, c_scene_tile_definition* definition,
                                   bool new_world);
    c_pseudo_data_tile* place_tile_by_name(const tile_world_services& services, int32_t x, int32_t z,
                                           const mm_string& tile_file_name, bool new_world);
    // The seeded placer: a free cell up to `max_radius` + 1 cells from the centre, at least
    // `min_radius` on one axis, away from other records by `spacing`; (0, 0) after 1000
    // tries. The chosen cell is reported even when the library lacks the file.
    mm_vec2_s32 place_tile_near(placement_request& request);
    // One record per island cell of `all_cells`, in order, appended.
    void collect_island_positions(mm_queue<tile_island_record>& out) const;
    void add_purchased_cell(const mm_vec2_s32& cell);

    // A cell near the centre free in both grids with nothing within 2 cells; (0, 0) after
    // 1000 tries.
    mm_vec2_s32 find_free_rail_cell(const rail_grid& rails, const mm_vec2_s32& centre, int32_t radius,
                                    mm_random& generator) const;
    // A station node of the named row at a free cell near the centre; returns the cell.
    mm_vec2_s32 place_rail_station(const mm_queue<rail_track_piece>& table, rail_grid& rails, const mm_string& name,
                                   const mm_vec2_s32& centre, int32_t radius, mm_random& generator) const;
    // Lays one line by a random walk with back-off; true when it reached the target cell.
    // The nodes of a failed line stay in the grid.
    bool lay_rail_track(const rail_step& start, const mm_vec2_s32& target, const mm_queue<rail_track_piece>& table,
                        rail_grid& rails, mm_random& generator) const;
    // The stations and seven lines, retried up to 128 times; then every placed piece whose
    // tile the library holds becomes a tile of the world.
    void build_rail_network(const tile_world_services& services, bool new_world, const mm_vec2_s32& arctic_centre,
                            mm_random& generator);
    // Every fuel point's rate from its fluid and its distance to the last oil refinery tile:
    // points that buy pay less, points that sell cost more, 5 km adding the base once.
    // Host: the whole world from its seed, the same world for the same seed and data: the
    // base island, the fixed groups, the arctic, the railway, the seeded islands, fillers,
    // wind turbines and ice shelves; then fuel rates and, for a new world, the reservoirs
    // (a restored world marks its purchased cells instead).
    void generate_world(mm_file_system& files, c_resource_manager_deferred* resources, uint32_t world_seed,
                        const mm_string& base_island_file, const tile_world_services& services,
                        c_world_source_registry* sources, bool new_world);
    void apply_refinery_fuel_rates();
    // New game: up to two of each tile's loot markers filled, and loot scattered over one in
    // ten empty cells, drawn from the layout's seed.
    void spawn_initial_loot(dynamic_object_store& objects) const;
    // The player base's reservoir, four fixed ones and up to a hundred random ones (those
    // under a named tile are dropped), drawn from the layout's seed.
    void seed_oil_reservoirs(c_world_source_registry& sources, const mm_vec2_s32& arctic_centre,
                             const mm_vec2_s32& player_base_cell);

    // The record named `tile_file_name` nearest to the position in the square of
    // trunc(|radius| / 1000) cells around its cell, skipping `excluded`; the out distance is
    // the squared 3D distance to the cell centre at height 0.
    bool find_nearest_tile(const mm_vec3_f64& position, const mm_string& tile_file_name, float radius,
                           const mm_queue<mm_vec2_s32>& excluded, c_pseudo_data_tile*& out_record,
                           float& out_distance_squared) const;
    // A random cell without a tile whose centre lies between the two distances (mm_rand).
    bool find_empty_cell_in_range(const mm_vec3_f64& position, float min_distance, float max_distance,
                                  const mm_queue<mm_vec2_s32>& excluded, mm_vec2_s32& out_cell,
                                  float& out_distance_squared) const;

    // Lowers the distance map in the 13 x 13 texels around the cell.
    void stamp_island_distance(int32_t x, int32_t z);
    // Host: the map from every island record of the grid, the shallow fill, the texture.
    // Without a resource manager the texture is left alone.
    void rebuild_island_distance_map(c_resource_manager_deferred* resources);
    uint8_t island_distance_at(int32_t x, int32_t z) const;

    // Every logic tick, host and client: the settle countdown, the client's removals, then
    // each record's step in creation order (a client's removed open-ocean cell is destroyed).
    void update(const tile_cell_world& world);
    // Host: the cell's record requested live and announced to every remote peer. Off the
    // grid nothing is created or sent (null).
    c_pseudo_data_tile* stream_in_cell(int32_t x, int32_t z, mm_queue_owned<c_network_peer>& peers);
    // Host: a client asks for a tile's object states. Off-grid cells and repeats are refused.
    void queue_state_request(uint16_t peer_id, int32_t x, int32_t z);
    // Marks the cells within `radius` metres visible for 60 ticks; `decay` ages the rest.
    void mark_visible_around(const mm_vec3_f64& position, float radius, bool decay);

    // Client appliers of the host's events; cells off the grid are ignored.
    void apply_add_tile(int32_t x, int32_t z, bool purchased);
    void queue_remove_tile(int32_t x, int32_t z);
    void apply_island_positions(const mm_queue<tile_island_record>& records, c_resource_manager_deferred* resources);
    // The name is used as a file only when the library holds exactly that name.
    c_pseudo_data_tile* apply_init_tile(int32_t x, int32_t z, const mm_string& tile_file_name, bool purchased,
                                        uint32_t season_flags);
    // Makes an awaiting tile live with the host's object states, a delta against the
    // tile's own initial state; a delta that does not apply leaves the initial state.
    void apply_tile_state(int32_t x, int32_t z, const mm_byte_buffer& delta, const tile_cell_world& world);

    bool is_active(const c_pseudo_data_tile* record) const;

    // When the world lets go of its resources: every cell's tile leaves the world (tasks on
    // the worker finished first), the distance texture is released and the records freed.
    // The saved lists stay.
    void release_resources(const tile_cell_world& world);

    // Once per session, after the world has loaded: the authored path nodes with their
    // links, then an "ocean_path" node at each corner of every cell without a record in
    // the records' box (0 included, widened by one), the corners of a cell linked pairwise.
    // A link index beyond `path_nodes` is skipped.
    void build_path_graph();
    // The first node (index order) closer than `merge_radius` to the point, or null.
    world_path_node* find_path_node_near(const mm_vec2& point);
    // That node, else a new empty one at the point (null only for a non-finite point).
    world_path_node* find_or_add_path_node(const mm_vec2& point);
    // The strictly nearest node within 10 km on each axis, the first found on ties; or null.
    world_path_node* find_nearest_path_node(const mm_vec2& point);

    // Developer view of the live tile the camera stands in: its objects' debug drawing, with
    // flag 0x800 also its four terrain quarters.
    void draw_debug(mm_platform_api& platform, const mm_camera& camera, uint32_t debug_flags);

private:
    void fill_island_distance_map();
    void recreate_island_distance_texture(c_resource_manager_deferred* resources);
};

// Host, every server and session tick: parks cells no window covers (when `park_unused`),
// moves the players' and no-sleep vehicles' 5 x 5 windows with a 50 m hysteresis, reveals
// and streams in their cells, and answers pending state requests of live tiles.
void world_tiles_update_streaming(c_world_tile_layout& layout, mm_queue_owned<c_network_peer>& peers,
                                  const tile_cell_world& world,
                                  mm_queue_owned<c_vehicle_local_container_entry>* vehicles, bool park_unused);

// The tiles that scripts search in a far larger radius.
bool tile_name_is_special_case(const mm_string& tile_file_name);

// The tile file with its last extension replaced: "x/y.xml" -> "x/y_instances.xml".
mm_string tile_instances_path(const mm_string& tile_file_name);
// The trees of a tile's instances file placed in the tree store at the tile's cell.
void load_tile_tree_instances(mm_file_system& files, c_tree_manager& trees, const mm_string& instances_path,
                              int32_t cell_x, int32_t cell_z);

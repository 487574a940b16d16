#pragma once

#include "engine/foundation/memory/mm_byte_buffer.h"
#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/geometry/mm_geometry_types.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/serialise/mm_xml_archive.h"
#include "engine/templates/mm_aabb_octree.h"
#include "engine/templates/mm_queue_owned.h"
#include "game/world/objects/zones/c_scene_object_edit_grid.h"
#include "game/world/objects/zones/c_scene_object_interactable.h"
#include "game/world/objects/lights/c_scene_object_lights.h"
#include "game/world/objects/logic/c_scene_object_logic.h"
#include "game/world/objects/markers/c_scene_object_markers.h"
#include "game/world/objects/c_scene_object_container.h"
#include "game/world/objects/meshes/c_scene_object_meshes.h"
#include "game/world/objects/zones/c_scene_object_tile_zone.h"
#include "game/world/tiles/e_tile_type.h"
#include "game/world/tiles/definition/seabed_rock.h"

#include <cstdint>

class mm_camera;
class mm_platform_api;
class c_audio_positional_manager;
class c_audio_sound_bank;
class c_ladder_registry;
class c_particle_system;
class c_scene_ocean;
class c_vehicle_local_container_base;
class c_world_source_registry;
class mm_stream;

// Everything the designers placed on one tile, by kind, and the tile's own settings.
class c_scene_tile_definition : public c_scene_object_container
{
public:
    static constexpr float default_sea_floor_height = -6.0f;
    // The rock tree spans the world, as the world's own object tree does.
    static constexpr float seabed_rock_extent = 256000.0f;
    static constexpr float seabed_rock_min_size = 128.0f;

    uint32_t last_numeric_id = 0;
    mm_queue_owned<c_scene_object_static_mesh> meshes;
    mm_queue_owned<c_scene_object_physics_static> physics_objects;
    mm_queue_owned<c_scene_object_physics_mesh_static> physics_meshes;
    mm_queue_owned<c_scene_object_physics_dynamic> physics_dynamics;
    mm_queue_owned<c_scene_object_light_omni> lights_omni;
    mm_queue_owned<c_scene_object_light_spot> lights_spot;
    mm_queue_owned<c_scene_object_light_tube> lights_tube;
    mm_queue_owned<c_scene_object_screen> screens;
    mm_queue_owned<c_scene_object_edit_grid> edit_areas;
    mm_queue_owned<c_scene_object_interactable> interactables;
    mm_queue_owned<c_scene_object_logic_two_pos> door_logic_nodes;
    mm_queue_owned<c_scene_object_logic_light> light_logic_nodes;
    mm_queue_owned<c_scene_object_logic_rotation> rotation_logic_nodes;
    mm_queue_owned<c_scene_object_logic_multi_switch> hangar_door_logic_nodes;
    mm_queue_owned<c_scene_object_logic_audio> audio_logic_nodes;
    mm_queue_owned<c_scene_object_tile_marker> tile_markers;
    mm_queue_owned<c_scene_object_tile_zone> mission_zones;
    mm_queue_owned<c_scene_object_dynamic_marker> dynamic_markers;
    mm_queue_owned<c_scene_object_ladder> ladders;
    mm_queue_owned<c_scene_object_perch> perches;
    mm_queue_owned<c_scene_object_fire> fires;
    mm_queue_owned<c_scene_object_train_track> train_tracks;
    mm_queue_owned<c_scene_object_volcano_marker> volcano_markers;
    mm_queue_owned<c_scene_object_mineral_rock> mineral_rocks;
    // The objects' running state right after the tile was placed.
    mm_byte_buffer initial_state;
    // The running state read from the tile's state file, for the host to restore.
    mm_byte_buffer saved_state;
    bool is_island = false;
    bool is_volcanic = false;
    float sea_floor_height = default_sea_floor_height;
    // An e_tile_type value.
    uint32_t tile_type = 0;
    bool is_purchasable = false;
    uint32_t purchase_cost = 0;
    // The sea-floor rocks by their boxes, in the world's frame as the placed tile's other
    // objects; the renderer keeps those its clip planes allow.
    mm_aabb_octree<seabed_rock> seabed_rocks{seabed_rock_extent, seabed_rock_min_size};

    c_scene_tile_definition() = default;
    // The member order gives the teardown: the saved state, the initial state, then the
    // lists from the last declared to the first, each in list order.
    ~c_scene_tile_definition() override = default;
    c_scene_tile_definition(const c_scene_tile_definition&) = delete;
    c_scene_tile_definition& operator=(const c_scene_tile_definition&) = delete;

    // Lists searched in the order of the declarations, the logic lists excepted (door,
    // light, hangar door, audio, rotation); objects parent and bind through it.
    c_scene_object* find_object(const mm_string& object_id, int32_t unused) override;
    // Lets go of what the object holds outside the tile (render mesh, physics bodies, the
    // links of other tracks), deletes it and moves the list's last object into its slot.
    // False when the object is in none of the lists.
    bool remove_object(c_scene_object* object, c_resource_manager_deferred* resources,
                       mm_physics_scene* physics) override;
    // "tile type", "Tile Has Island", "Tile Is Volcanic", "Island Sea Floor Height",
    // "Tile Is Purchasable", "Tile Purchase Cost".
    void populate_properties(c_properties_element_container& container) override;

    uint32_t get_tile_type() const { return tile_type; }
    void set_tile_type(uint32_t value) { tile_type = value; }
    void set_is_island(bool value) { is_island = value; }
    void set_is_volcanic(bool value) { is_volcanic = value; }
    void set_sea_floor_height(float value) { sea_floor_height = value; }
    void set_is_purchasable(bool value) { is_purchasable = value; }
    void set_purchase_cost(uint32_t value) { purchase_cost = value; }

    // The first object with the numeric id, in lookup order (the order numbering follows).
    c_scene_object* find_object_by_id(uint32_t numeric_id);
    // The first object whose id equals `object_id` byte for byte, in lookup order.
    c_scene_object* find_object_by_name(mm_string object_id);
    // Numbers every object 1..n in lookup order; every peer numbers a tile alike, and
    // messages name tile objects by these numbers.
    void renumber_objects();

    // New objects for the editors: each takes the next numeric id and the id of its list's
    // prefix and count ("mesh0", "omni2", ...), is built with the kind's defaults, appended
    // to its list and returned.
    c_scene_object_static_mesh* add_static_mesh(mm_file_system* files, c_resource_manager_deferred* resources,
                                                const mm_string& file_name, const mm_vec3_f64& position);
    c_scene_object_physics_static* add_physics_object(mm_physics_scene* physics, mm_file_system* files,
                                                      const mm_string& file_name, const mm_vec3_f64& position);
    c_scene_object_physics_mesh_static* add_physics_mesh(mm_physics_scene* physics, mm_file_system* files,
                                                         const mm_string& file_name, const mm_vec3_f64& position);
    c_scene_object_physics_dynamic* add_physics_dynamic(mm_physics_scene* physics, const mm_vec3_f64& position);
    c_scene_object_light_omni* add_light_omni(const mm_vec3_f64& position);
    c_scene_object_light_spot* add_light_spot(const mm_vec3_f64& position);
    c_scene_object_light_tube* add_light_tube(const mm_vec3_f64& position);
    c_scene_object_screen* add_screen(const mm_vec3_f64& position);
    c_scene_object_edit_grid* add_edit_area(const mm_vec3_f64& position);
    c_scene_object_interactable* add_interactable(const mm_mat4_f64& transform);
    c_scene_object_logic_two_pos* add_door_logic(const mm_mat4_f64& transform);
    c_scene_object_logic_light* add_light_logic(const mm_mat4_f64& transform);
    c_scene_object_logic_rotation* add_rotation_logic(const mm_mat4_f64& transform);
    c_scene_object_logic_multi_switch* add_hangar_door_logic(const mm_mat4_f64& transform);
    c_scene_object_logic_audio* add_audio_logic(const mm_mat4_f64& transform);
    c_scene_object_tile_marker* add_tile_marker(const mm_vec3_f64& position, int32_t marker_type);
    c_scene_object_tile_zone* add_mission_zone(const mm_mat4_f64& transform);
    c_scene_object_ladder* add_ladder(c_ladder_registry& registry, const mm_vec3_f64& position, float height);
    c_scene_object_perch* add_perch(const mm_mat4_f64& transform);
    c_scene_object_dynamic_marker* add_dynamic_marker(const mm_vec3_f64& position, int32_t item_type);
    c_scene_object_fire* add_fire(const mm_vec3_f64& position);
    // Named "train_" + its numeric id; when a track already has that name, "duplicate_"
    // and a random number from 1000 to 33767.
    c_scene_object_train_track* add_train_track(const mm_mat4_f64& transform);
    c_scene_object_volcano_marker* add_volcano_marker(const mm_vec3_f64& position);
    c_scene_object_mineral_rock* add_mineral_rock(const mm_vec3_f64& position);

    // Deletes every object and frees both state buffers, then resets the settings; the id
    // counter stays.
    void clear();

    // The 24 lists (each written even when empty; reading appends), then "is_island",
    // "is_volcanic", "tile_type", "is_purchasable", "purchase_cost", "sea_floor_height".
    void serialise(mm_xml_archive& archive, mm_xml_node* node);

    // Clears the definition and reads the tile file at `path` under "rom/" from its
    // "definition" element; with `filter_seasonal` the objects out of `season_flags`'
    // seasons are dropped; the physics statics and mesh statics then read their collision
    // meshes (not yet in a scene). False when the file cannot be read or parsed: the
    // definition is then empty.
    bool load_file(mm_file_system& files, const mm_string& path, bool filter_seasonal, uint32_t season_flags);

    // The load of a simulated tile: clears, reads the tile file when `tile_path` is not
    // empty (a file that cannot be read or parsed leaves the lists empty), drops the
    // objects out of `season_flags`' seasons and reads the collision meshes. On the host
    // only, the user file `state_path` (the tile path as a u16-counted string, then the
    // payload) gives `saved_state` when it holds a non-zero byte, names exactly this tile
    // and has bytes after the name; otherwise `saved_state` stays empty. The mesh statics
    // take their shapes from `shapes` when given.
    void load_for_simulation(mm_file_system& files, const mm_string& state_path, const mm_string& tile_path,
                             uint32_t season_flags, mm_physics_triangle_mesh_shapes* shapes = nullptr);

    // Drops, from every list, the objects that are not in the given seasons.
    void remove_out_of_season(uint32_t season_flags);

    // Editor picks: one hit per object the ray meets, appended unsorted. Spheres give the
    // squared distance to the nearest hit ahead (the far one from inside); the kinds' own
    // picks give their own values.
    void pick(mm_queue<scene_object_hit>& hits, const mm_ray& ray);
    // The editor's debug view of every object. Flag 0x40 draws the objects (the meshes'
    // boxes only while something is selected), with `draw_lights` also the lights and the
    // tile's square, then the collision (its shapes filled with flag 0x100); flag 0x100
    // alone draws only the static collision. Objects out of the game's seasons are skipped
    // where the editor hides them (meshes, omni lights, volcanoes).
    void draw_debug(mm_platform_api& platform, const mm_camera& camera, c_scene_object* selected, bool draw_lights,
                    uint32_t debug_flags);
    // Moves every object by the offset; the objects' tile cells stay.
    void translate_objects(mm_physics_scene* physics, const mm_vec3_f64& offset);

    // The tile editor's overlay: the gizmo of every spot and tube light.
    void draw_editor_view(mm_platform_api& platform, const mm_camera& camera, const c_scene_object* selected);
    // Places the tile at grid cell (x, z), 1000 m a cell: every object moves by the cell
    // and joins the running world (bodies, ladders, heat volumes, fires); then the tracks'
    // duplicate ids are repaired and the objects renumbered. Once per definition: a second
    // call would add the cell again.
    void instantiate(c_resource_manager_deferred* resources, mm_physics_scene* physics, c_ladder_registry* ladders,
                     c_particle_system* particles, c_world_source_registry* sources, mm_file_system* files,
                     int32_t cell_x, int32_t cell_z);
    // Takes the placed tile out of the world before it is dropped: deletes the perches, the
    // meshes, the bodies, the lights and screens, the ladders (box and record), the fires and
    // the zones, giving back what each holds outside the tile. The logic nodes, edit areas,
    // interactables, markers, tracks, volcanoes and rocks stay.
    void release_world_resources(c_resource_manager_deferred* resources, mm_physics_scene* physics,
                                 c_ladder_registry* ladders);
    // Once the tile is in the world: the logic objects find their targets (and the audio
    // objects their sounds, when a bank is given) and put their targets in their state.
    void bind_logic_targets(mm_physics_scene* physics, mm_file_system* files, c_audio_sound_bank* bank,
                            c_audio_positional_manager* pool);
    // Once per logic tick while the tile is simulated: the logic objects first, each rotation
    // after its wind input is set from the horizontal wind (x, z), then every other list,
    // then the fires. A fire record that names a vehicle rides on it, found in `vehicles`
    // (null where the world holds no vehicles, as in the tile editor).
    void update(mm_physics_scene* physics, const mm_vec2& wind,
                const c_vehicle_local_container_base* vehicles = nullptr);
    // The same with the ocean's current wind.
    void update(mm_physics_scene* physics, const c_scene_ocean& ocean,
                const c_vehicle_local_container_base* vehicles = nullptr);
    // The running state of the objects, list by list, written or read by the stream's
    // direction; a stream reads back only into a tile holding the same objects.
    void serialise_object_states(mm_physics_scene* physics, mm_stream& stream);

private:
    // Calls fn(list key, item key, list) for each list in file order.
    template <class fn_t>
    void for_each_list(fn_t&& fn);
    // Calls fn(list) for each list in find_object's order until fn returns true; true when
    // it did.
    template <class fn_t>
    bool for_each_list_in_find_order(fn_t&& fn);
    // The same in lookup order (the ids, the names and the numbering).
    template <class fn_t>
    bool for_each_list_in_lookup_order(fn_t&& fn);
    // Clears nothing: reads the tile file's "definition" element. False when the file
    // cannot be read or parsed.
    bool read_tile_file(mm_file_system& files, const mm_string& path);
    // The collision of the physics statics and mesh statics, not yet in a scene; the mesh
    // statics share the shapes kept in `shapes` when given.
    void create_static_physics(mm_file_system& files, mm_physics_triangle_mesh_shapes* shapes = nullptr);
    // The fires' world records follow them (or their vehicle), and a fire burning above 0.5
    // lights the unlit fires near it.
    void update_fires(mm_physics_scene* physics, const c_vehicle_local_container_base* vehicles);
    // The next numeric id, counted on.
    uint32_t take_numeric_id() { return ++last_numeric_id; }
};

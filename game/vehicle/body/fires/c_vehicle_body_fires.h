#pragma once

#include "engine/foundation/serialise/mm_document.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec_int.h"
#include "engine/templates/mm_array.h"
#include "engine/templates/mm_counted_octree.h"
#include "engine/templates/mm_octree.h"
#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_queue_owned.h"
#include "engine/templates/mm_shared_data.h"
#include "game/vehicle/world/c_vehicle_world_fire_effect.h"
#include "game/vehicle/group/container/fire_ignition_request.h"
#include "game/vehicle/framework/vehicle_serialise_context.h"

#include <cstdint>

class c_client_to_server_request_queue;
class c_scene_vehicle_component_base;
class c_vehicle_fire_cell;
class c_vehicle_hull_model;
class c_vehicle_world_particles;
class mm_physics_scene_object;
class mm_camera;
class mm_platform_api;
struct c_vehicle_compartment;
struct c_vehicle_voxel_entry;
struct water_surface_patch;

// One burning surface kind at a voxel.
class c_vehicle_fire
{
public:
    // type, timer and the active byte.
    static constexpr uint32_t min_binary_size = 9;

    // The surface kind.
    uint32_t type = 0;
    // Ticks since it became active.
    uint32_t timer = 0;
    c_vehicle_fire_cell* cell = nullptr;
    // Set while it is on the active list and may still spread.
    bool active = false;

    // "type" (enumeration form), "timer" (u32), "active" (bool), all default 0.
    void serialise(mm_document& document, mm_xml_node* node);
    // The surface kind for lookups in the face-kind table: a type read from a file is kept
    // as read, and one beyond the table counts as kind 0.
    uint32_t table_kind() const;
};

// The fires of one voxel.
class c_vehicle_fire_cell
{
public:
    // An empty fire list's count and the position.
    static constexpr uint32_t min_binary_size = 14;

    mm_queue_owned<c_vehicle_fire> fires;
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;

    // The list "nodes" / "f" of fires, then the position "pos".
    void serialise(mm_document& document, mm_xml_node* node);
};

// The burning cells of one compartment, or of the outside of the hull, by voxel.
class c_vehicle_fire_map
{
public:
    // The cell count.
    static constexpr uint32_t min_binary_size = 4;

    using cell_octree = mm_counted_octree<c_vehicle_fire_cell>;

    cell_octree cells;
    int32_t particle_accumulator = 0;
    // Body metres relative to the centre of mass.
    mm_vec3 effect_centre;

    uint32_t count() const { return cells.get_count(); }
    c_vehicle_fire_cell* find_cell(const mm_vec3_s32& voxel) const { return cells.find(voxel); }
    // The cell at the voxel, made when missing; null outside the octree.
    c_vehicle_fire_cell* find_or_add_cell(const mm_vec3_s32& voxel);
    // Every cell in the inclusive box, in the octree's walk order.
    void cells_in_box(mm_queue<c_vehicle_fire_cell*>& out, const mm_vec3_s32& min, const mm_vec3_s32& max) const;
    // Deletes every cell and fire.
    void clear();

    // "count" (u32), then each cell as the child record "active_fire" followed by its
    // index from 0. Reading replaces the cells; a count the document cannot hold reads
    // no cells and fails it. A cell outside the octree or on a voxel already read is
    // dropped with its fires.
    void serialise(mm_document& document, mm_xml_node* node);
    // Points every fire at its cell and appends the fires whose active flag is set.
    void collect_active(mm_queue<c_vehicle_fire*>& list);
    // About one particle per burning cell per second into the effect object (made on first
    // use from `particles`), fewer and larger where cells are dense; then the object's
    // anchor follows the smoothed centre.
    void emit_particles(mm_shared_data<c_vehicle_world_fire_effect>& effect,
                        const mm_physics_scene_object* physics_object, const mm_vec3& center_of_mass,
                        c_vehicle_world_particles* particles);
    // Sets `flag` when a cell lies within 10 voxels on every axis and takes 0.1 from
    // `score` for every cell within 5.
    void query_near(const mm_vec3_s32& voxel, float& score, bool& flag) const;
    // Every fire of the map as its surface in red, filled on both sides and outlined, under
    // the body's world transform, writing no depth; face culling, depth test and depth
    // writes are on afterwards.
    void draw_debug(mm_platform_api& platform, const mm_camera& camera, const mm_mat4_f64& body_to_world) const;
};

// A body's fires: one map per compartment, one for the outside, and the fires that may
// still spread.
class c_vehicle_body_fires
{
public:
    using voxel_map_type = mm_octree<c_vehicle_voxel_entry, 512>;

    // A fire spreads once its timer passes this many ticks.
    static constexpr uint32_t spread_ticks = 299;
    // Fires that may spread in one tick.
    static constexpr uint32_t spreads_per_tick = 3;

    mm_array<c_vehicle_fire_map> compartments;
    c_vehicle_fire_map outer;
    mm_queue<c_vehicle_fire*> active;
    // Voxel positions gathered by the walks under water.
    mm_queue<mm_vec3_s32> scratch;
    // Components the fire reached this tick (emptied by each update); the body damages them.
    mm_queue<c_scene_vehicle_component_base*> damaged;
    // The particle objects of the compartment maps (same order) and of the outer map.
    mm_array<mm_shared_data<c_vehicle_world_fire_effect>> compartment_effects;
    mm_shared_data<c_vehicle_world_fire_effect> outer_effect;
    int32_t previous_count = 0;

    // One map and one particle object per compartment; the maps are rebuilt (emptied) when
    // the count changes, and fires of dropped maps leave the active list.
    void resize_compartments(uint32_t count);
    // Number of burning cells of all maps.
    uint32_t count() const;
    // Sets the kind burning at the voxel in every compartment whose surfaces hold that
    // voxel and on the outer map; true when a new fire became active anywhere.
    bool ignite(const c_vehicle_hull_model& hull, const mm_vec3_s32& voxel, uint32_t kind);
    // Ignites every hull surface of the component, and each one's back side.
    void ignite_component(const c_vehicle_hull_model& hull, const c_scene_vehicle_component_base& component);
    // The fire tick: the extinguish request when the last cell went out, spreading of due
    // fires (at most three), then the particles. Spreading to the partner part of a jointed
    // block appends to `ignitions` when vehicle damage is on; either list may be null.
    void update(const c_vehicle_hull_model& hull, const voxel_map_type& voxel_map,
                const mm_physics_scene_object* physics_object, const mm_vec3& center_of_mass,
                fire_ignition_request_list* ignitions, c_vehicle_world_particles* particles,
                c_client_to_server_request_queue* requests, uint32_t vehicle_id, uint32_t body_unique_id);
    // The near-fire test of a world point against every map.
    void query_point(const mm_vec3_f64& point, const mm_physics_scene_object* physics_object,
                     const mm_vec3& center_of_mass, float& score, bool& flag) const;
    // Empties every map and the active list.
    void clear();

    // Appends the position of every cell under the node (extent halves per level; the
    // cells sit in the nodes of extent 2).
    void collect_cells(const mm_counted_octree_node& node, int32_t extent, int32_t depth);
    // The walks under water: cells below the sea, or below a compartment's water line,
    // gathered into `scratch`. `half` is the node's half size in metres and `centre` its
    // walk centre in body metres.
    void collect_below_sea(double half, const mm_counted_octree_node& node, const mm_vec3_f64& centre,
                           const water_surface_patch& water, const mm_mat4_f64& body_to_world, int32_t extent,
                           int32_t depth);
    void collect_below_compartment_water(double half, const mm_counted_octree_node& node, const mm_vec3_f64& centre,
                                         const c_vehicle_compartment& compartment,
                                         const mm_mat4_f64& body_to_world, int32_t extent, int32_t depth);
    // Puts out every fire under the sea and under each compartment's water line.
    void extinguish_under_water(c_vehicle_hull_model& hull, const water_surface_patch& water,
                                const mm_mat4_f64& body_to_world);
    // Puts out the cell at the voxel and wakes the cells around it.
    void extinguish_cell(c_vehicle_fire_map& map, const mm_vec3_s32& voxel);
    // Puts out every cell within 8 voxels of the voxel in every map and wakes those at 9.
    void extinguish_box(const mm_vec3_s32& voxel);
    // Whether a compartment map, or else the outer map, has a cell within one voxel.
    bool has_fire_near(const mm_vec3_s32& voxel) const;
    // The fires that may still spread, in orange, each triangle pulled a fifth of the way
    // toward its centroid so that they show inside the map's red.
    void draw_active_debug(mm_platform_api& platform, const mm_camera& camera, const mm_mat4_f64& body_to_world) const;

    // Only with the run-time flag: "outer_compartment_fires", then "compartment_fires"
    // with "size" and per compartment an element "f" holding the child record "f".
    // Reading rebuilds the active list from the outer map and the compartments in order.
    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node);
};

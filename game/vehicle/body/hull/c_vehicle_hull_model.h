#pragma once

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec_int.h"
#include "engine/templates/mm_octree.h"
#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_queue_owned.h"
#include "engine/templates/mm_record_octree.h"
#include "game/vehicle/body/hull/c_hull_sample_node.h"
#include "game/vehicle/body/hull/c_surface_loop.h"
#include "game/vehicle/body/hull/c_vehicle_compartment.h"
#include "game/vehicle/body/hull/hull_cell_grid.h"
#include "game/vehicle/body/voxels/c_vehicle_voxel_entry.h"
#include "engine/foundation/geometry/mm_geometry_types.h"
#include "engine/templates/mm_shared_data.h"
#include "game/vehicle/body/hull/hull_force_records.h"
#include "game/vehicle/body/hull/water_walk.h"
#include "game/vehicle/definitions/hull_geometry/water_surface_patch.h"
#include "game/vehicle/definitions/hull_geometry/voxel_face_kind.h"
#include "game/vehicle/definitions/hull_geometry/voxel_face_mask.h"
#include "game/vehicle/definitions/hull_geometry/voxel_mesh.h"

#include <cstdint>

class c_resource_manager_deferred;
class mm_camera;
class mm_physics_scene;
class mm_physics_scene_object;
class mm_platform_api;
struct vehicle_world;
class c_scene_vehicle_component_base;
class c_scene_vehicle_component_dynamic_base;
class component_surface_definition;
struct vehicle_door_seal;
struct vehicle_turret_ring;

// A node of the hull volume octree: a leaf's weight is the displacement of its voxel.
struct c_hull_volume_node : mm_record_octree_node<c_hull_volume_node>
{
};

// Kind sets of the graph and of the volume scans.
namespace hull_kinds
{
inline constexpr uint64_t bit(uint32_t kind)
{
    return uint64_t(1) << kind;
}
// Normal with z = -1.
inline constexpr uint64_t down_facing = bit(5) | bit(11) | bit(17) | bit(23) | bit(29) | bit(30) | bit(34) | bit(35) |
                                        bit(38) | bit(42) | bit(43) | bit(48) | bit(49) | bit(52) | bit(53) |
                                        bit(54) | bit(55);
inline constexpr uint64_t up_axis = bit(4) | bit(10) | bit(16) | bit(22) | bit(28);
inline constexpr uint64_t down_axis = bit(5) | bit(11) | bit(17) | bit(23) | bit(29);
inline constexpr uint64_t up_slope = bit(32) | bit(36) | bit(40) | bit(41) | bit(44) | bit(45) | bit(46) | bit(47) |
                                     bit(50) | bit(51) | bit(56) | bit(57);
inline constexpr uint64_t down_slope = bit(30) | bit(34) | bit(35) | bit(38) | bit(42) | bit(43) | bit(48) | bit(49) |
                                       bit(52) | bit(53) | bit(54) | bit(55);
} // namespace hull_kinds

// The pipe-mask bit of a unit grid direction (-x, -y, -z, +x, +y, +z); 0 for anything else.
inline uint32_t hull_pipe_bit(const mm_vec3_s32& d)
{
    const int32_t v[3] = {d.x, d.y, d.z};
    uint32_t bit = 0;
    int nonzero = 0;
    for (uint32_t a = 0; a < 3; ++a)
    {
        if (v[a] == 0)
            continue;
        ++nonzero;
        if (v[a] == -1)
            bit = 1u << a;
        else if (v[a] == 1)
            bit = 1u << (a + 3);
        else
            return 0;
    }
    return nonzero == 1 ? bit : 0;
}

// Up to two face kinds of a definition surface of that shape whose normal, turned into
// body axes, is `normal`; `rotation` carries the surface's own frame into body axes (row i
// is the image of its axis i). Returns how many were written.
uint32_t surface_shape_to_kinds(const mm_mat3_s32& rotation, int32_t shape, const mm_vec3_s32& normal,
                                uint32_t (&kinds)[2]);

// A body's hull: the graph of the surfaces its blocks declare for buoyancy on the voxel
// grid, walked over shared edges to find the outer shell (with its force samples and
// displacement) and the compartments inside, with the door panels between them.
class c_vehicle_hull_model
{
public:
    using surface_octree = mm_octree<voxel_face_mask, 1024>;
    using voxel_map_type = mm_octree<c_vehicle_voxel_entry, 512>;

    // A diagonal edge met while adding surfaces.
    struct diagonal_edge
    {
        mm_vec3_s32 voxel;
        const voxel_face_edge* edge = nullptr;
    };
    // A door panel surface and the door-seal record it belongs to.
    struct door_record
    {
        vehicle_door_seal* door = nullptr;
        mm_vec3_s32 voxel;
        uint32_t kind = 0;
    };

    c_vehicle_hull_model();
    ~c_vehicle_hull_model();
    c_vehicle_hull_model(const c_vehicle_hull_model&) = delete;
    c_vehicle_hull_model& operator=(const c_vehicle_hull_model&) = delete;

    // Back to the state of a hull that was never built.
    void clear();

    // The surface graph.
    void add_surface(int32_t x, int32_t y, int32_t z, uint32_t kind, bool door, vehicle_door_seal* record);
    void add_component_surface(const c_scene_vehicle_component_base& component,
                               const component_surface_definition& surface);
    // The face kinds (up to two; the count is returned) and the voxel at which a buoyancy
    // surface of the component enters the graph.
    static uint32_t component_surface_kinds(const c_scene_vehicle_component_base& component,
                                            const component_surface_definition& surface, mm_vec3_s32& out_voxel,
                                            uint32_t (&kinds)[2]);
    void build_surfaces(const mm_queue<c_scene_vehicle_component_base*>& components, const voxel_map_type& voxel_map,
                        mm_queue_owned<vehicle_door_seal>& door_seals, mm_queue_owned<vehicle_turret_ring>& turrets);
    // One step of the outer walk; true when it is finished.
    bool step_outer_walk();
    void walk_through_pipes(const mm_vec3_s32& cell, uint32_t kind, bool outer, c_surface_loop_stack& stack,
                            c_vehicle_compartment* compartment);
    void note_door_surface(const mm_vec3_s32& voxel, uint32_t kind, c_vehicle_compartment* compartment);
    void add_door_surface_mesh(const mm_vec3_s32& voxel, uint32_t kind);

    // The whole build: graph, outer walk, samples, volume, compartments, binding, openings.
    // Voxels of solid compartments are appended to `fill_positions`, which the caller makes
    // full collision cubes.
    void build(const mm_queue<c_scene_vehicle_component_base*>& components,
               const mm_queue<c_scene_vehicle_component_dynamic_base*>& dynamic_components,
               const voxel_map_type& voxel_map, mm_queue_owned<vehicle_door_seal>& door_seals,
               mm_queue_owned<vehicle_turret_ring>& turrets, mm_queue<mm_vec3_s32>& fill_positions);
    // The volume scan of the outer hull: displacement and the cells inside, with the seeds
    // of compartments appended.
    struct seed
    {
        uint32_t kind = 0;
        mm_vec3_s32 surface;
        mm_vec3_s32 inside;
    };
    void scan_interior(const voxel_map_type& voxel_map, mm_queue<seed>& seeds);
    // One step of a compartment walk on its own stack; true when the stack is empty.
    bool step_compartment_walk(c_surface_loop_stack& stack, c_vehicle_compartment& compartment);
    void upload_meshes(c_resource_manager_deferred& resources, mm_queue_owned<vehicle_door_seal>& door_seals);

    // Summed displacement of the outer hull, cubic metres.
    float get_hull_volume() const { return volume_octree.root().weight; }
    uint32_t get_compartment_count() const { return compartments.size(); }
    c_vehicle_compartment* get_compartment(uint32_t index)
    {
        return index < compartments.size() ? compartments.get(index) : nullptr;
    }
    // The voxel-to-compartment value at the voxel, or null.
    const int32_t* find_voxel_compartment(const mm_vec3_s32& voxel) const { return voxel_compartments.find(voxel); }
    const voxel_face_mask* find_surface_cell(const mm_vec3_s32& voxel) const { return surfaces.find(voxel); }
    const c_hull_sample_node* find_sample(const mm_vec3_s32& voxel) const
    {
        return const_cast<mm_record_octree<c_hull_sample_node>&>(samples).find(voxel);
    }

    // 2: diagonal edges collected while adding.
    mm_queue<diagonal_edge> diagonal_edges;
    // 3: displacement per voxel.
    mm_record_octree<c_hull_volume_node> volume_octree{1024};
    // 4: force samples of the outer hull.
    mm_record_octree<c_hull_sample_node> samples{1024};
    // Flat copies of the two trees for the force descents, rebuilt with them.
    water_walk<c_hull_volume_node> volume_walk;
    water_walk<c_hull_sample_node> sample_walk;
    // 5: world transform of the last force evaluation and its inverse.
    mm_mat4_f64 evaluated_transform;
    mm_mat4_f64 evaluated_inverse;
    // 6: the column where the outer walk starts.
    mm_vec3_s32 seed_column;
    uint8_t has_seed_column = 0;
    // 7
    mm_vec3_s32 cell_min;
    mm_vec3_s32 cell_max;
    // 8: every surface cell in insertion order (owned by `surfaces`).
    mm_queue<voxel_face_mask*> cells;
    // 9
    mm_queue<c_vehicle_door_note> door_notes;
    // 10: owned cells; the pipe octree holds six-bit face masks (-x, -y, -z, +x, +y, +z).
    surface_octree surfaces;
    surface_octree doors;
    mm_octree<uint32_t, 1024> pipes;
    // 11
    c_surface_loop_stack outer_loops;
    // 12
    float outer_area = 0.0f;
    float area_threshold = 0.0f;
    // 13
    mm_queue<door_record> door_records;
    // 15
    mm_queue_owned<c_vehicle_compartment_opening> openings;
    mm_queue_owned<c_vehicle_compartment> compartments;
    mm_octree<int32_t, 512> voxel_compartments;
    // 16
    voxel_mesh outer_mesh;
    // 18
    int32_t step_count = 0;
    // 19
    int32_t sample_depth = 8;
    // 21: 0 visited faces, 1 every face, 2 the outer loops.
    uint32_t debug_mode = 0;

    // The graph drawn by debug_mode under the body's world transform.
    void draw_debug(mm_platform_api& platform, const mm_camera& camera, const mm_mat4_f64& transform) const;
    // The debug view of the hull under the body's world transform, by flag: 1 the volume
    // descent, 4 the sample needles with the outer and compartment meshes, 8 the water patch
    // around the body, 2 the forces of the last evaluation; always the door panels, lit in
    // `colour`. Depth limits follow the largest extent of the body's mesh bounds. Nothing
    // before the hull has been walked.
    void draw_volume_debug(mm_platform_api& platform, const mm_camera& camera, const mm_mat4_f64& transform,
                           const mm_aabb_f64& mesh_bounds, uint32_t debug_flags,
                           const mm_queue_owned<vehicle_door_seal>& door_seals, const mm_color8& colour) const;

    // Water and air forces, three steps around the body's task. prepare_forces copies the
    // body's state (logic thread); compute_forces fills the force list and moves water
    // through the openings (the task); apply_forces sets damping and queues the summed
    // force and torque (logic thread, after the task).
    void prepare_forces(float containing_water_level, bool host, bool contained, const mm_vec3& wind,
                        mm_physics_scene_object* object, const mm_aabb_f64& hull_bounds,
                        const mm_mat4_f64& world_transform, const mm_vec3& centre_of_mass, uint8_t no_water_effects,
                        const vehicle_world& world);
    // compute_water_forces, then compute_compartment_forces.
    void compute_forces(const vehicle_world& world);
    // The water and air forces of the hull's surfaces and volume, the splashes and the
    // damping. Reads only what prepare_forces copied into the hull, so the hulls of
    // different bodies may run it at the same time on different threads.
    void compute_water_forces();
    // The weight of the compartments' contents and the water moved through the openings,
    // which may reach the compartments of another body and the world's oil: run for one
    // body after another, in a fixed order, after that body's compute_water_forces.
    void compute_compartment_forces(const vehicle_world& world);
    void apply_forces(mm_physics_scene& scene, bool host, uint8_t no_water_effects);
    // Water moved through one opening this tick.
    void exchange_opening(c_vehicle_compartment_opening& opening, uint32_t index, const vehicle_world& world);

    // Foam and spray of the last evaluation.
    mm_queue<hull_water_effect> splashes;
    mm_queue<hull_water_effect> wakes;
    mm_queue<hull_water_effect> sprays;
    mm_physics_scene_object* physics_object = nullptr;
    // The last force the physics object was woken for, shared with the physics events.
    mm_shared_data<mm_vec3> last_force;
    mm_vec3 summed_force{};
    mm_vec3 summed_torque{};
    float mass = 0.0f;
    float gravity = 0.0f;
    uint8_t simulate = 0;
    // Body metres.
    mm_vec3_f64 hull_min;
    mm_vec3_f64 hull_max;
    mm_mat4_f64 world_transform;
    mm_mat4_f64 physics_transform;
    mm_vec3 linear_velocity{};
    mm_vec3 angular_velocity{};
    mm_vec3 wind_velocity{};
    mm_vec3 centre_of_mass{};
    mm_queue<c_hull_force_record> forces;
    float damping_angular_base = 0.0f;
    float damping_linear = 0.0f;
    float damping_high_speed = 0.0f;
    // The sea around the body, sampled once per evaluation.
    water_surface_patch water;
    // Depth limits of the last evaluation: buoyancy, and the depth from which the sample
    // descent decides whole nodes.
    int32_t buoyancy_depth = 10;
    int32_t sample_whole_depth = 7;
    // Whose water state this is, for the world's readers: the vehicle id and the body's
    // unique id while the body is in the world, 0 otherwise.
    uint32_t vehicle_id = 0;
    uint32_t body_unique_id = 0;

private:
    // The build's flat indexes of `surfaces` and of the leaves of `samples`, made by
    // build_surfaces over the body's box and dropped at the end of build.
    hull_cell_grid<voxel_face_mask> surface_grid;
    hull_cell_grid<c_hull_sample_node> sample_grid;
    // The surface cell at p, through the index where it covers p.
    voxel_face_mask* surface_at(const mm_vec3_s32& p)
    {
        if (voxel_face_mask** slot = surface_grid.slot(p))
            return *slot;
        return surfaces.find(p);
    }
    c_hull_sample_node* sample_at(const mm_vec3_s32& p)
    {
        if (c_hull_sample_node** slot = sample_grid.slot(p))
            return *slot;
        return samples.find(p);
    }
    voxel_face_mask* find_or_add_cell(surface_octree& octree, const mm_vec3_s32& voxel, bool track);
    // One step of the boundary-loop walk on `stack`, visiting for the outer hull when
    // `compartment` is null.
    bool step_walk(c_surface_loop_stack& stack, c_vehicle_compartment* compartment);
    void visit_outer(const mm_vec3_s32& cell, uint32_t kind);
    // Mesh, sample, area and door note of a surface of the outer hull.
    void add_outer_surface(const mm_vec3_s32& cell, uint32_t kind);
    void visit_compartment(const mm_vec3_s32& cell, uint32_t kind, c_vehicle_compartment& compartment,
                           c_surface_loop_stack& stack);
    void add_sample(const mm_vec3_s32& cell, uint32_t kind);
    c_vehicle_compartment* new_compartment_walk(const mm_vec3_s32& cell, uint32_t kind);
    void measure(c_vehicle_compartment& compartment, int32_t index);
    void build_door_panels(mm_queue_owned<vehicle_door_seal>& door_seals);
    void bind_components(const mm_queue<c_scene_vehicle_component_dynamic_base*>& dynamic_components);
    void build_openings();
    void walk_panel(c_vehicle_compartment_opening& opening, const mm_vec3_s32& cell, uint32_t kind);
};

// A new loop of the kind's edges, in table order, at the voxel.
c_surface_loop* surface_loop_of_kind(uint32_t kind, const mm_vec3_s32& voxel);

// Where the debug view draws an end point (half-voxel units about the voxel centre) of a
// loop edge: pulled in toward the voxel centre and lifted off the surface along its normal.
mm_vec3_f64 surface_kind_debug_point(const mm_vec3_s32& voxel, uint32_t edge_id, const mm_vec3_s32& end_point);

/*
 * Finds the enclosed spaces of a hull and ties them to the components that use them. build runs
 * the outer walk over the surfaces, then scan_interior sweeps the cells along z, adds up enclosed
 * volume and collects seeds: wall faces that look into empty interior cells. A seed that is still
 * unclaimed starts a walk that gathers one compartment. voxel_compartments holds a compartment's
 * position in the compartments list, or -1, and bind_components reads it once the seeds are used
 * up. upload_meshes is a separate step for the finished mesh chunks.
 */
#include "game/vehicle/framework/c_scene_vehicle_component_dynamic_base.h"
#include "game/vehicle/body/hull/c_vehicle_hull_model.h"
#include "game/vehicle/framework/placement/component_cells.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/components/nuclear/c_scene_vehicle_component_nuclear.h"
#include "game/vehicle/components/water/c_scene_vehicle_component_water.h"
#include "game/vehicle/body/vehicle_body_records.h"

#include <algorithm>
#include <cstdlib>

namespace
{

mm_vec3_s32 add(const mm_vec3_s32& a, const mm_vec3_s32& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

// The component's local y axis in body axes, turned back when its variant mirrors y.
mm_vec3_s32 up_axis(const c_scene_vehicle_component_base& component)
{
    // These three values are where local (0, 1, 0) ends up. The definition is read without a test,
    // so callers check it for null first.
    mm_vec3_s32 u{component.rotation[3], component.rotation[4], component.rotation[5]};
    if ((component.definition->mirror_flags & 2u) != 0)
        u = {-u.x, -u.y, -u.z};
    return u;
}

uint32_t face_of(const mm_vec3_s32& u)
{
    // Kinds 0 to 5 are tried for an exact match. A vector that is no axis normal yields 0, which
    // looks the same as a match on kind 0, so u has to be a unit axis.
    for (uint32_t f = 0; f < 6; ++f)
    {
        const mm_vec3_s32 n = voxel_face_kind_normal_int(f);
        if (n.x == u.x && n.y == u.y && n.z == u.z)
            return f;
    }
    return 0;
}

bool has_type(int32_t type, std::initializer_list<int32_t> types)
{
    return std::find(types.begin(), types.end(), type) != types.end();
}

} // namespace

// Carries one flag, inside, along z for each x and y; the surface kinds of three neighbouring
// cells switch it. A cell found wholly or half enclosed gets its share of volume and the mark -1.
// Seeds are only collected here; build starts the walks from them.
void c_vehicle_hull_model::scan_interior(const voxel_map_type& voxel_map, mm_queue<seed>& seeds)
{
    if (surfaces.get_count() == 0)
        return;
    // A leaf's kinds are those with area.
    auto kinds_at = [this](int32_t x, int32_t y, int32_t z) -> uint64_t {
        const c_hull_sample_node* leaf = sample_at({x, y, z});
        return leaf != nullptr ? leaf->kinds : 0;
    };
    for (int32_t x = cell_min.x; x <= cell_max.x; ++x)
    {
        for (int32_t y = cell_min.y; y <= cell_max.y; ++y)
        {
            bool inside = false;
            // The kinds below, at and above z, each looked up once as the column rises.
            uint64_t below = kinds_at(x, y, cell_min.z - 3);
            uint64_t here = kinds_at(x, y, cell_min.z - 2);
            // The range reaches past the box at both ends because an entry is seen one cell early,
            // through above, and a top one cell late, through below.
            for (int32_t z = cell_min.z - 2; z <= cell_max.z + 1; ++z)
            {
                const uint64_t above = kinds_at(x, y, z + 1);
                // An upward face on the previous cell means the hull closed there. entry is the
                // opposite: a downward face on the next cell, which makes that cell the first one
                // inside.
                const bool top = (below & hull_kinds::up_axis) != 0;
                const bool neg_z_slope = (here & hull_kinds::down_slope) != 0;
                const bool pos_z_slope = (here & hull_kinds::up_slope) != 0;
                const bool entry = (above & hull_kinds::down_axis) != 0;
                below = here;
                here = above;
                const mm_vec3_s32 at{x, y, z};
                if (inside || top)
                {
                    if (top)
                    {
                        inside = false;
                    }
                    else if (!neg_z_slope && !pos_z_slope && !entry && voxel_map.find(at) == nullptr)
                    {
                        // The cell is empty and enclosed, so a wall is a neighbour whose face j
                        // points at it: for n = (1, 0, 0) it lies at x - 1. A cell in a corner
                        // gives several seeds with the same inside cell, and build drops the
                        // surplus.
                        for (uint32_t j = 0; j < 6; ++j)
                        {
                            const mm_vec3_s32 n = voxel_face_kind_normal_int(j);
                            const mm_vec3_s32 wall{x - n.x, y - n.y, z - n.z};
                            const voxel_face_mask* cell = surface_at(wall);
                            if (cell != nullptr && cell->has(j))
                                seeds.push_back({j, wall, at});
                        }
                    }
                }
                // Weight counts half cells: the lower half if the column arrives enclosed, the
                // upper half if it goes on enclosed.
                float weight = inside ? 0.5f : 0.0f;
                bool upper = false;
                if (!pos_z_slope)
                {
                    upper = neg_z_slope || inside;
                    if (inside || neg_z_slope)
                        weight += 0.5f;
                }
                // With a downward face at z = 2 and an upward face at z = 6, entry at z = 1 sets
                // inside, cells 2 to 6 weigh 1 each, and top at z = 7 clears it. A downward slope
                // met from outside weighs 0.5 and opens the column. An upward slope met from
                // inside weighs 0.5 and closes it, unless the next cell is an entry.
                inside = entry || upper;
                if (weight > 0.0f)
                {
                    c_hull_volume_node* leaf = volume_octree.find(at);
                    // The insert can fail, so the leaf is looked up again; without one, the cell's
                    // volume is not counted.
                    if (leaf == nullptr &&
                        volume_octree.insert(at, volume_octree.root(), volume_octree.root_corner(),
                                             volume_octree.get_extent(), 0))
                        leaf = volume_octree.find(at);
                    // 0.015625 is 0.25 cubed, the volume of a cell on the 0.25 m grid, so a half
                    // cell adds 0.0078125.
                    if (leaf != nullptr)
                        leaf->weight += weight * 0.015625f;
                    // build reads -1 as enclosed but unclaimed. The root test comes before the
                    // new, so nothing is allocated for a cell the octree does not cover.
                    int32_t* mark = voxel_compartments.find(at);
                    if (mark == nullptr && voxel_compartments.is_inside_root(at))
                        voxel_compartments.insert(mark = new int32_t(-1), at);
                    else if (mark != nullptr)
                        *mark = -1;
                }
            }
        }
    }
}

// Grows one compartment from a single face and returns when its walk has ended. The list takes
// ownership at once, so the compartment's index is the size the list had before the call.
c_vehicle_compartment* c_vehicle_hull_model::new_compartment_walk(const mm_vec3_s32& cell, uint32_t kind)
{
    auto* compartment = new c_vehicle_compartment();
    compartments.push_back_owned(compartment);
    voxel_face_mask* mask = surface_at(cell);
    compartment->surfaces.add_face(cell.x, cell.y, cell.z, kind);
    // The start face is marked before the walk, and build skips later seeds on visited faces.
    if (mask != nullptr)
        mask->set_visited(kind);
    c_surface_loop_stack stack;
    stack.push_back_owned(surface_loop_of_kind(kind, cell));
    note_door_surface(cell, kind, compartment);
    walk_through_pipes(cell, kind, false, stack, compartment);
    // The condition does all the work: each call advances the walk until one returns true.
    while (!step_compartment_walk(stack, *compartment))
    {
    }
    return compartment;
}

void c_vehicle_hull_model::measure(c_vehicle_compartment& compartment, int32_t index)
{
    // index must be the compartment's position in compartments, because bind_components uses the
    // octree's values to index that list.
    compartment.surfaces.scan_interior(voxel_compartments, index);
}

void c_vehicle_hull_model::bind_components(
    const mm_queue<c_scene_vehicle_component_dynamic_base*>& dynamic_components)
{
    // Gives null for a cell without an entry, for -1 and for a number past the end of the list;
    // index is written only on success.
    auto lookup = [this](const mm_vec3_s32& at, int32_t& index) -> c_vehicle_compartment* {
        const int32_t* value = voxel_compartments.find(at);
        if (value == nullptr || *value < 0 || uint32_t(*value) >= compartments.size())
            return nullptr;
        index = *value;
        return compartments.get(uint32_t(*value));
    };
    for (c_scene_vehicle_component_dynamic_base* component : dynamic_components)
    {
        if (component->definition == nullptr || !component->is_rotation_valid())
            continue;
        const component_definition& definition = *component->definition;
        if (c_scene_vehicle_component_water* water = component->as_water())
        {
            if (!c_scene_vehicle_component_water::kind_uses_compartment(definition.water_component_type))
                continue;
            // The sample cell is mirrored in the definition's axes first and turned afterwards;
            // swapping the two would flip the wrong body axis. If the turn takes local x to body
            // z, (1, 0, 0) with flag 1 becomes (-1, 0, 0) and then (0, 0, -1).
            mm_vec3_s32 p = definition.compartment_sample_pos;
            if ((definition.mirror_flags & 1u) != 0)
                p.x = -p.x;
            if ((definition.mirror_flags & 2u) != 0)
                p.y = -p.y;
            if ((definition.mirror_flags & 4u) != 0)
                p.z = -p.z;
            const int32_t* r = component->rotation;
            const mm_vec3_s32 turned{r[0] * p.x + r[3] * p.y + r[6] * p.z, r[1] * p.x + r[4] * p.y + r[7] * p.z,
                                     r[2] * p.x + r[5] * p.y + r[8] * p.z};
            int32_t index = -1;
            // When the lookup fails, the component's index and pointer stay as they were.
            if (c_vehicle_compartment* compartment = lookup(add(component->voxel_position, turned), index))
            {
                water->compartment_index = index;
                water->compartment = compartment;
                // The solid flag makes build hand this compartment's full voxels to
                // fill_positions.
                if (definition.water_component_type == 19)
                    compartment->solid = 1;
            }
        }
        else if (c_scene_vehicle_component_nuclear* nuclear = component->as_nuclear())
        {
            int32_t index = -1;
            // There is no sample position in this case: the cell one step along the component's up
            // axis decides.
            if (c_vehicle_compartment* compartment = lookup(add(component->voxel_position, up_axis(*component)), index))
            {
                nuclear->compartment_index = index;
                nuclear->compartment = compartment;
                if (definition.water_component_type == 19)
                    compartment->solid = 1;
            }
        }
    }
}

void c_vehicle_hull_model::build(const mm_queue<c_scene_vehicle_component_base*>& components,
                                 const mm_queue<c_scene_vehicle_component_dynamic_base*>& dynamic_components,
                                 const voxel_map_type& voxel_map, mm_queue_owned<vehicle_door_seal>& door_seals,
                                 mm_queue_owned<vehicle_turret_ring>& turrets, mm_queue<mm_vec3_s32>& fill_positions)
{
    for (c_vehicle_compartment* compartment : compartments)
        compartment->empty();

    build_surfaces(components, voxel_map, door_seals, turrets);
    while (!step_outer_walk())
    {
    }
    samples.compute_bounds(samples.root(), samples.root_corner(), samples.get_extent());
    sample_walk.build(samples.root());

    mm_queue<seed> seeds;
    scan_interior(voxel_map, seeds);
    // scan_interior adds leaves and weights to this octree, so its bounds and walk are made only
    // after the scan.
    volume_octree.compute_bounds(volume_octree.root(), volume_octree.root_corner(), volume_octree.get_extent());
    volume_walk.build(volume_octree.root());

    for (c_scene_vehicle_component_dynamic_base* component : dynamic_components)
    {
        c_scene_vehicle_component_water* water = component->as_water();
        if (water == nullptr || component->definition == nullptr || !component->is_rotation_valid())
            continue;
        const component_definition& definition = *component->definition;
        if (definition.buoyancy_surfaces.size() == 0 || !has_type(definition.water_component_type, {0, 1, 7}))
            continue;
        // A component can supply a wall itself: the face on its own voxel that looks along its up
        // axis. At (4, 2, 7), unturned and unmirrored, the inside cell is (4, 3, 7). These seeds
        // come after the scanned ones, which therefore get the first claim.
        const mm_vec3_s32 u = up_axis(*component);
        seeds.push_back({face_of(u), component->voxel_position, add(component->voxel_position, u)});
    }

    for (const seed& s : seeds)
    {
        // Component seeds were not compared with the surfaces when made, so a missing face is
        // dropped here, as is one already visited.
        const voxel_face_mask* cell = surface_at(s.surface);
        if (cell == nullptr || !cell->has(s.kind) || cell->is_visited(s.kind))
            continue;
        int32_t* value = voxel_compartments.find(s.inside);
        // A value other than -1 means that an earlier seed's compartment holds this cell.
        if (value != nullptr && *value != -1)
            continue;
        if (value == nullptr)
        {
            if (!voxel_compartments.is_inside_root(s.inside))
                continue;
            // value still points at the int given to the octree, so the write of the index below
            // changes the stored mark.
            voxel_compartments.insert(value = new int32_t(-1), s.inside);
        }
        // Read before new_compartment_walk appends to the list, so it is the position the new
        // compartment will get.
        const int32_t index = int32_t(compartments.size());
        *value = index;
        c_vehicle_compartment* compartment = new_compartment_walk(s.surface, s.kind);
        measure(*compartment, index);
    }

    // Runs after the last seed, when the compartments exist, and before the loop below, which
    // reads the solid flags set here.
    bind_components(dynamic_components);

    for (c_vehicle_compartment* compartment : compartments)
    {
        if (compartment->solid != 0)
            for (const mm_vec3_s32& voxel : compartment->surfaces.full_voxels)
                fill_positions.push_back(voxel);
        // Emptied for compartments that are not solid too; the voxels are needed only for the copy
        // above.
        compartment->surfaces.full_voxels.clear();
    }

    build_openings();
    // The grids serve lookups during the build only, so they are dropped last.
    surface_grid.clear();
    sample_grid.clear();
}

// Handles the outer hull, the compartments and the door seals alike. build takes no resource
// manager, so its meshes reach the resources only through this call.
void c_vehicle_hull_model::upload_meshes(c_resource_manager_deferred& resources,
                                         mm_queue_owned<vehicle_door_seal>& door_seals)
{
    for (voxel_mesh_chunk* chunk : outer_mesh.chunks)
        chunk->upload(resources);
    for (c_vehicle_compartment* compartment : compartments)
        for (voxel_mesh_chunk* chunk : compartment->surfaces.mesh.chunks)
            chunk->upload(resources);
    for (vehicle_door_seal* seal : door_seals)
        for (voxel_mesh_chunk* chunk : seal->mesh.chunks)
            chunk->upload(resources);
}

/*
 * Turns the surfaces, pipes, door panels and turret rings of a body into face kinds on the voxel
 * grid, ready for the outer walk. build_surfaces drives it: each component surface is matched to
 * kinds by its turned normal and entered through add_surface and find_or_add_cell, once for each
 * side. The order of the passes matters, since door panels and turret rings are checked against
 * surfaces already present, and neighbours across diagonal edges are merged only when all are in.
 * The `surfaces` octree owns the cells; `cells` and surface_grid only point into it, so the three
 * must change together.
 */
#include "game/vehicle/body/hull/c_vehicle_hull_model.h"

#include "game/vehicle/definitions/block_rotation.h"
#include "game/vehicle/framework/c_scene_vehicle_component_base.h"
#include "game/vehicle/framework/placement/component_cells.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/surfaces/component_surface_definition.h"
#include "game/vehicle/body/vehicle_body_records.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>

namespace
{

// Panels wider than any body are refused: the loops below would otherwise run for as long
// as a definition or a file says.
constexpr int32_t panel_length_limit = 511;

bool equal(const mm_vec3_s32& a, const mm_vec3_s32& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

mm_vec3_s32 add(const mm_vec3_s32& a, const mm_vec3_s32& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

mm_vec3_s32 scaled(const mm_vec3_s32& a, int32_t s)
{
    return {a.x * s, a.y * s, a.z * s};
}

// The first kind of [first, last) whose normal is `normal`, or -1.
int32_t kind_with_normal(uint32_t first, uint32_t last, const mm_vec3_s32& normal)
{
    for (uint32_t k = first; k < last; ++k)
        if (equal(voxel_face_kind_normal_int(k), normal))
            return int32_t(k);
    return -1;
}

} // namespace

// Looks for the normal only within the kinds the shape allows; a return of 0 leaves `kinds`
// unwritten. Below 30 the kinds come in groups of six, and adding a multiple of 6 to a face keeps
// its normal.
uint32_t surface_shape_to_kinds(const mm_mat3_s32& rotation, int32_t shape, const mm_vec3_s32& normal,
                                uint32_t (&kinds)[2])
{
    switch (shape)
    {
    case 1:
    case 4:
    case 5: {
        int32_t f = kind_with_normal(0, 6, normal);
        if (f < 0)
            return 0;
        kinds[0] = uint32_t(f);
        return 1;
    }
    case 2: {
        int32_t f = kind_with_normal(0, 6, normal);
        if (f < 0)
            return 0;
        // The face's in-plane reference axis: where its turn-0 frame carries the surface's
        // own z axis. A triangle at turn t then covers quarters t and t + 1.
        const mm_mat3_s32 face = block_rotation_matrix_from_face_and_turn(uint32_t(f), 0);
        const int32_t* ref = &face.m[6];
        const int32_t* m = rotation.m;
        int64_t h = int64_t(m[6]) * ref[0] + int64_t(m[7]) * ref[1] + int64_t(m[8]) * ref[2];
        int64_t g = int64_t(m[0]) * ref[0] + int64_t(m[1]) * ref[1] + int64_t(m[2]) * ref[2];
        uint32_t t, u;
        // h and g tell how the surface's z and x axes lie against the reference axis. With f = 2,
        // h = 0 and g = -1 the kinds are 2 + 12 = 14 and 2 + 18 = 20; in the last case the pair
        // wraps round from 24 to 6.
        if (h == 1)
            t = 6, u = 12;
        else if (h == -1)
            t = 18, u = 24;
        else if (g == -1)
            t = 12, u = 18;
        else
            t = 24, u = 6;
        kinds[0] = uint32_t(f) + t;
        kinds[1] = uint32_t(f) + u;
        return 2;
    }
    case 6:
    case 7:
    case 8: {
        const uint32_t first = shape == 6 ? 30 : shape == 7 ? 42 : 50;
        const uint32_t last = shape == 6 ? 42 : shape == 7 ? 50 : 58;
        int32_t k = kind_with_normal(first, last, normal);
        if (k < 0)
            return 0;
        kinds[0] = uint32_t(k);
        return 1;
    }
    default:
        return 0;
    }
}

c_vehicle_hull_model::c_vehicle_hull_model() = default;

c_vehicle_hull_model::~c_vehicle_hull_model()
{
    clear();
}

// Touches only what a build makes; debug_mode, the force list and the state copied for the forces
// keep their values.
void c_vehicle_hull_model::clear()
{
    diagonal_edges.clear();
    volume_octree.clear();
    volume_octree.root() = c_hull_volume_node{};
    samples.clear();
    samples.root() = c_hull_sample_node{};
    volume_walk.clear();
    sample_walk.clear();
    has_seed_column = 0;
    seed_column = {};
    cell_min = cell_max = {};
    cells.clear();
    door_notes.clear();
    surfaces.clear();
    surface_grid.clear();
    sample_grid.clear();
    doors.clear();
    pipes.clear();
    outer_loops.clear();
    outer_area = 0.0f;
    area_threshold = 0.0f;
    door_records.clear();
    openings.clear();
    compartments.clear();
    voxel_compartments.clear();
    outer_mesh.clear();
    step_count = 0;
    sample_depth = 8;
}

// Returns null for a voxel outside the octree, so callers must test the result. `track` is for
// `surfaces` alone: it lists a new cell in `cells` and widens the bounds. A cell that already
// exists returns early, so none is listed twice.
voxel_face_mask* c_vehicle_hull_model::find_or_add_cell(surface_octree& octree, const mm_vec3_s32& voxel, bool track)
{
    // The grid indexes `surfaces` only. Where it covers the voxel, an empty slot is taken as no
    // cell without asking the octree, so each insertion has to fill the slot as well.
    voxel_face_mask** slot = &octree == &surfaces ? surface_grid.slot(voxel) : nullptr;
    voxel_face_mask* cell = slot != nullptr ? *slot : octree.find(voxel);
    if (cell != nullptr)
        return cell;
    if (!octree.is_inside_root(voxel))
        return nullptr;
    // clear() leaves the bounds at zero, so the first cell sets both: a lone cell at (5, 5, 5)
    // would otherwise give 0 to 5. This must come before the insert, which raises the count.
    if (track && octree.get_count() == 0)
        cell_min = cell_max = voxel;
    cell = new voxel_face_mask();
    cell->position = voxel;
    octree.insert(cell, voxel);
    if (slot != nullptr)
        *slot = cell;
    if (track)
    {
        cells.push_back(cell);
        cell_min = {std::min(cell_min.x, voxel.x), std::min(cell_min.y, voxel.y), std::min(cell_min.z, voxel.z)};
        cell_max = {std::max(cell_max.x, voxel.x), std::max(cell_max.y, voxel.y), std::max(cell_max.z, voxel.z)};
    }
    return cell;
}

void c_vehicle_hull_model::add_surface(int32_t x, int32_t y, int32_t z, uint32_t kind, bool door,
                                       vehicle_door_seal* record)
{
    if (kind >= voxel_face_kind_count)
        return;
    const mm_vec3_s32 voxel{x, y, z};
    voxel_face_mask* cell = find_or_add_cell(surfaces, voxel, true);
    if (cell == nullptr)
        return;
    cell->faces |= hull_kinds::bit(kind);
    cell->merge_face(kind);

    const voxel_face_kind& entry = voxel_face_kind_table_get().kinds[kind];
    for (const voxel_face_edge& edge : entry.edges)
    {
        // An edge along an axis differs in one coordinate, one across a square face in two: (-1,
        // -1, 1) to (1, 1, 1) counts 1 + 1 + 0 = 2 and is kept for the merge at the end of
        // build_surfaces.
        int differing = int(edge.start.x != edge.end.x) + int(edge.start.y != edge.end.y) +
                        int(edge.start.z != edge.end.z);
        if (differing == 2)
            diagonal_edges.push_back({voxel, &edge});
    }

    // The first down-facing surface fixes the column. Door panels are added after the components,
    // so in build_surfaces they give the column only if no component surface faces down.
    if (has_seed_column == 0 && (hull_kinds::down_facing & hull_kinds::bit(kind)) != 0)
    {
        seed_column = voxel;
        has_seed_column = 1;
    }
    if (door)
    {
        if (voxel_face_mask* door_cell = find_or_add_cell(doors, voxel, false))
        {
            door_cell->faces |= hull_kinds::bit(kind);
            door_cell->merge_face(kind);
        }
    }
    if (record != nullptr)
        door_records.push_back({record, voxel, kind});
}

uint32_t c_vehicle_hull_model::component_surface_kinds(const c_scene_vehicle_component_base& component,
                                                       const component_surface_definition& surface,
                                                       mm_vec3_s32& out_voxel, uint32_t (&kinds)[2])
{
    // Only a triangle's kinds depend on its turn within the face.
    mm_mat3_s32 combined;
    if (surface.shape == 2)
    {
        mm_mat3_s32 component_rotation;
        for (int i = 0; i < 9; ++i)
            component_rotation.m[i] = component.rotation[i];
        combined = math_mat3_s32_mul(component_rotation, surface.rotation_matrix);
    }

    // The surface's unit normal turned into body axes; slanted normals are scaled back to
    // small integers before rounding.
    const mm_vec3 n = surface.get_normal_f32();
    const int32_t* r = component.rotation;
    float v[3] = {float(r[0]) * n.x + float(r[3]) * n.y + float(r[6]) * n.z,
                  float(r[1]) * n.x + float(r[4]) * n.y + float(r[7]) * n.z,
                  float(r[2]) * n.x + float(r[5]) * n.y + float(r[8]) * n.z};
    // The first component strictly between 0 and 1 in size becomes the divisor, and dividing by
    // its size keeps the signs: (0.7071, -0.7071, 0) becomes (1, -1, 0). `f` is a copy, so it
    // stays the same while v changes.
    for (float f : v)
    {
        float a = std::fabs(f);
        if (a > 0.0f && a < 1.0f)
        {
            for (float& c : v)
                c /= f < 0.0f ? -f : f;
            break;
        }
    }
    // Adding a half and flooring rounds negatives to the nearest integer too; a plain cast would
    // turn -0.9999 into 0.
    const mm_vec3_s32 normal{int32_t(std::floor(v[0] + 0.5f)), int32_t(std::floor(v[1] + 0.5f)),
                             int32_t(std::floor(v[2] + 0.5f))};

    out_voxel = add(component.voxel_position, component_rotate(component, surface.position));
    return surface_shape_to_kinds(combined, surface.shape, normal, kinds);
}

void c_vehicle_hull_model::add_component_surface(const c_scene_vehicle_component_base& component,
                                                 const component_surface_definition& surface)
{
    uint32_t kinds[2] = {};
    mm_vec3_s32 voxel;
    const uint32_t count = component_surface_kinds(component, surface, voxel, kinds);
    for (uint32_t i = 0; i < count; ++i)
    {
        const uint32_t k = kinds[i];
        add_surface(voxel.x, voxel.y, voxel.z, k, false, nullptr);
        // Kinds below 30 lie on the border between two voxels, so the back belongs to the
        // neighbour: a face with normal (0, 0, 1) at (2, 3, 4) has its back at (2, 3, 5). The
        // other kinds have both sides in the same voxel.
        const mm_vec3_s32 back = k < 30 ? add(voxel, voxel_face_kind_normal_int(k)) : voxel;
        add_surface(back.x, back.y, back.z, voxel_face_kind_opposite(k), false, nullptr);
    }
}

void c_vehicle_hull_model::build_door_panels(mm_queue_owned<vehicle_door_seal>& door_seals)
{
    for (vehicle_door_seal* seal : door_seals)
    {
        // Done before any test, so a refused seal does not keep the mesh of an earlier build.
        seal->mesh.clear();
        const int32_t f = kind_with_normal(0, 6, seal->normal);
        const auto small = [](const mm_vec3_s32& v, int32_t limit) {
            return std::abs(int64_t(v.x)) <= limit && std::abs(int64_t(v.y)) <= limit && std::abs(int64_t(v.z)) <= limit;
        };
        // Records come from definitions and files: a panel reaching beyond the octree's
        // cells, or steps other than single cells, adds nothing.
        if (f < 0 || seal->length_1 > panel_length_limit || seal->length_2 > panel_length_limit ||
            seal->length_1 < -panel_length_limit || seal->length_2 < -panel_length_limit ||
            !small(seal->corner, 1024) || !small(seal->edge_1, 1) || !small(seal->edge_2, 1))
            continue;
        const mm_vec3_s32 far = add(add(add(seal->corner, scaled(seal->edge_1, seal->length_1)),
                                        scaled(seal->edge_2, seal->length_2)),
                                    seal->normal);
        if (seal->check_clearance != 0)
        {
            // Doubled coordinates put voxel centres on even numbers and leave edge ends whole. For
            // corner (0, 0, 0), steps +x and +y, lengths 2 and 1 and normal +z, `far` is (2, 1, 1)
            // and the box runs from (0, 0, 0) to (4, 2, 2).
            const mm_vec3_s32 lo{2 * std::min(seal->corner.x, far.x), 2 * std::min(seal->corner.y, far.y),
                                 2 * std::min(seal->corner.z, far.z)};
            const mm_vec3_s32 hi{2 * std::max(seal->corner.x, far.x), 2 * std::max(seal->corner.y, far.y),
                                 2 * std::max(seal->corner.z, far.z)};
            bool blocked = false;
            for (int32_t i = 0; i <= seal->length_1 && !blocked; ++i)
            {
                for (int32_t w = 0; w <= seal->length_2 && !blocked; ++w)
                {
                    const mm_vec3_s32 cell = add(add(seal->corner, scaled(seal->edge_1, i)), scaled(seal->edge_2, w));
                    for (const mm_vec3_s32& at : {cell, add(cell, seal->normal)})
                    {
                        const voxel_face_mask* mask = surface_at(at);
                        if (mask == nullptr)
                            continue;
                        for (uint32_t k = 0; k < voxel_face_kind_count && !blocked; ++k)
                        {
                            if (!mask->has(k))
                                continue;
                            for (const voxel_face_edge& edge : voxel_face_kind_table_get().kinds[k].edges)
                            {
                                const mm_vec3_s32 p{2 * at.x + edge.start.x, 2 * at.y + edge.start.y,
                                                    2 * at.z + edge.start.z};
                                // Strict on all sides, so a point that only touches the box does
                                // not block: in the box above (1, 1, 1) blocks and (0, 1, 1) does
                                // not. On an axis where corner and `far` agree nothing can be
                                // inside.
                                if (p.x > lo.x && p.x < hi.x && p.y > lo.y && p.y < hi.y && p.z > lo.z &&
                                    p.z < hi.z)
                                {
                                    blocked = true;
                                    break;
                                }
                            }
                        }
                    }
                }
            }
            if (blocked)
                continue;
        }
        const uint32_t back = voxel_face_kind_opposite(uint32_t(f));
        // The lengths count steps, not cells: lengths 2 and 1 give 3 x 2 = 6 cells, each with a
        // surface on both sides, so 12 surfaces. A negative length gives none.
        for (int32_t i = 0; i <= seal->length_1; ++i)
        {
            for (int32_t w = 0; w <= seal->length_2; ++w)
            {
                const mm_vec3_s32 cell = add(add(seal->corner, scaled(seal->edge_1, i)), scaled(seal->edge_2, w));
                const mm_vec3_s32 front = add(cell, seal->normal);
                add_surface(cell.x, cell.y, cell.z, uint32_t(f), true, seal);
                add_surface(front.x, front.y, front.z, back, true, seal);
            }
        }
    }
}

void c_vehicle_hull_model::build_surfaces(const mm_queue<c_scene_vehicle_component_base*>& components,
                                          const voxel_map_type& voxel_map,
                                          mm_queue_owned<vehicle_door_seal>& door_seals,
                                          mm_queue_owned<vehicle_turret_ring>& turrets)
{
    clear();
    // Surfaces lie on the body's cells and their neighbours; door panels and turret rings
    // may reach further, into the octree alone.
    mm_vec3_s32 body_min;
    mm_vec3_s32 body_max;
    if (voxel_map.get_bounds(body_min, body_max))
    {
        surface_grid.reset(body_min, body_max, 2);
        sample_grid.reset(body_min, body_max, 2);
    }

    uint32_t voxel_count = 0;
    for (const c_scene_vehicle_component_base* component : components)
    {
        if (!component->is_rotation_valid())
            continue;
        if (const auto* list = component_buoyancy_surface_list(*component))
            for (const component_surface_definition* surface : *list)
                add_component_surface(*component, *surface);
        const auto* voxels = component_cell_list(*component);
        if (voxels == nullptr)
            continue;
        for (const component_voxel_definition& voxel : *voxels)
        {
            ++voxel_count;
            if ((voxel.buoy_pipes & 63u) == 0)
                continue;
            const mm_vec3_s32 at = add(component->voxel_position, component_rotate(*component, voxel.position));
            uint32_t mask = 0;
            for (uint32_t i = 0; i < 6; ++i)
            {
                if ((voxel.buoy_pipes >> i & 1u) == 0)
                    continue;
                // Bits 0 to 2 are the negative directions and 3 to 5 the positive ones, as in
                // hull_pipe_bit. Bit 4 is +y; in a component whose rotation carries +y to -x it
                // comes out as bit 0.
                mm_vec3_s32 d{};
                (&d.x)[i % 3] = i < 3 ? -1 : 1;
                mask |= hull_pipe_bit(component_rotate(*component, d));
            }
            if (!pipes.is_inside_root(at))
                continue;
            uint32_t* entry = pipes.find(at);
            if (entry == nullptr)
            {
                entry = new uint32_t(0);
                pipes.insert(entry, at);
            }
            *entry |= mask;
        }
    }

    // Below 2 voxels the unsigned subtraction would wrap, and at 2 it would give 0, so 1 is used.
    // The threshold is nine tenths of the surface of a cube with the volume of m voxels of side
    // 0.25: 29 voxels give m = 27, side 0.75 and 0.9 * 6 * 0.5625 = 3.0375.
    const float m = voxel_count < 3 ? 1.0f : float(voxel_count - 2);
    const float side = 0.25f * std::cbrt(m);
    area_threshold = 0.9f * 6.0f * side * side;

    build_door_panels(door_seals);

    for (vehicle_turret_ring* ring : turrets)
    {
        const int32_t f = kind_with_normal(0, 6, ring->normal);
        const auto unit = [](const mm_vec3_s32& v) {
            return std::abs(int64_t(v.x)) <= 1 && std::abs(int64_t(v.y)) <= 1 && std::abs(int64_t(v.z)) <= 1;
        };
        // Negative extents must be refused here: the loops below would not run and `all` would
        // stay true, sealing a ring for which no cell was tested.
        if (f < 0 || ring->extent_1 < 0 || ring->extent_2 < 0 || ring->extent_1 > panel_length_limit ||
            ring->extent_2 > panel_length_limit || !unit(ring->step_1) || !unit(ring->step_2) ||
            std::abs(int64_t(ring->base_corner.x)) > 1024 || std::abs(int64_t(ring->base_corner.y)) > 1024 ||
            std::abs(int64_t(ring->base_corner.z)) > 1024)
            continue;
        bool all = true;
        for (int32_t i = 0; i <= ring->extent_1 && all; ++i)
            for (int32_t w = 0; w <= ring->extent_2 && all; ++w)
            {
                const voxel_face_mask* cell =
                    surface_at(add(add(ring->base_corner, scaled(ring->step_1, i)), scaled(ring->step_2, w)));
                all = cell != nullptr && cell->has(uint32_t(f));
            }
        if (all)
            ring->sealed = 1;
    }

    for (const diagonal_edge& entry : diagonal_edges)
    {
        for (const voxel_face_neighbour& candidate : entry.edge->neighbours)
        {
            // Only kinds 6 to 29, the quarters of a face, are merged again. By now every surface
            // is in, so a neighbour added after the edge is found as well; a missing cell is
            // passed over, not created.
            if (candidate.kind < 6 || candidate.kind >= 30)
                continue;
            if (voxel_face_mask* cell = surface_at(add(entry.voxel, candidate.offset)))
                cell->merge_face(uint32_t(candidate.kind));
        }
    }
    diagonal_edges.clear();

    // With no down-facing surface at all, no loop is pushed here.
    if (has_seed_column != 0)
    {
        // Going up from the lowest cell, the first down-facing surface has no other below it in
        // the column, so it is taken as part of the outer shell. One starting loop is enough, as
        // the walk spreads over shared edges.
        for (int32_t z = cell_min.z; z <= cell_max.z; ++z)
        {
            const mm_vec3_s32 at{seed_column.x, seed_column.y, z};
            const voxel_face_mask* cell = surface_at(at);
            const uint64_t down = cell != nullptr ? cell->faces & hull_kinds::down_facing : 0;
            if (down == 0)
                continue;
            const uint32_t kind = uint32_t(std::countr_zero(down));
            outer_loops.push_back_owned(surface_loop_of_kind(kind, at));
            visit_outer(at, kind);
            break;
        }
    }
    ++step_count;
}

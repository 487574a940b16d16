#include "game/editors/vehicle/c_game_state_vehicle_editor.h"

#include "game/editors/vehicle/checks/vehicle_grid.h"
#include "game/logic/microprocessor_definition.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/definitions/block_rotation.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/library/component_definition_library.h"
#include "game/vehicle/framework/c_scene_vehicle_component_base.h"
#include "game/vehicle/framework/placement/component_cells.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/world/scene/c_scene.h"

namespace
{
// The rotated offset of a definition cell, negated along the mirrored axis.
struct placed_offset
{
    mm_mat3_s32 rotation;
    mm_vec3_s32 signs{1, 1, 1};

    mm_vec3_s32 operator()(const mm_vec3_s32& v) const
    {
        const mm_vec3_s32 r = math_mat3_s32_mul_vec3_s32(rotation, v);
        return {r.x * signs.x, r.y * signs.y, r.z * signs.z};
    }
};

mm_vec3_s32 plus(const mm_vec3_s32& a, const mm_vec3_s32& b)
{
    return {int32_t(int64_t(a.x) + b.x), int32_t(int64_t(a.y) + b.y), int32_t(int64_t(a.z) + b.z)};
}

bool is_microprocessor(const component_definition& definition)
{
    return definition.file_name == mm_string("microprocessor");
}

const mm_queue<component_voxel_definition>& placed_cells(const component_definition& definition,
                                                         const microprocessor_definition* design)
{
    return design != nullptr && is_microprocessor(definition) ? design->voxels : definition.voxels;
}

const mm_queue_owned<component_surface_definition>& placed_surfaces(const component_definition& definition,
                                                                    const microprocessor_definition* design)
{
    return design != nullptr && is_microprocessor(definition) ? design->surfaces : definition.surfaces;
}

// The placed rotation (the player's turn after the base), mirrored along the symmetry axis.
placed_offset make_offset(const placement_orientation& placement, int32_t symmetry_axis, bool mirrored)
{
    placed_offset offset{placement.placed_rotation()};
    if (mirrored)
    {
        if (symmetry_axis == 1)
            offset.signs.x = -1;
        else if (symmetry_axis == 2)
            offset.signs.y = -1;
        else if (symmetry_axis == 3)
            offset.signs.z = -1;
    }
    return offset;
}
}

bool c_game_state_vehicle_editor::vehicle_editor_is_voxel_inside_workbench(const vehicle_voxel_address& voxel) const
{
    if (voxel.body == nullptr)
        return false;
    const mm_vec3 p = vehicle_grid_point(*voxel.body, voxel.voxel_position);
    const double q[3] = {(double(p.x) + vehicle_centre_offset.x) * 4.0, (double(p.y) + vehicle_centre_offset.y) * 4.0,
                         (double(p.z) + vehicle_centre_offset.z) * 4.0};
    const float extent[3] = {workbench_size.x, workbench_size.y, workbench_size.z};
    for (int axis = 0; axis < 3; ++axis)
    {
        const double half = (double(extent[axis]) - 2.0) * 0.5;
        if (!(q[axis] > -half && q[axis] < half))
            return false;
    }
    return true;
}

bool c_game_state_vehicle_editor::vehicle_editor_placement_attaches(const component_definition& definition,
                                                                    const microprocessor_definition* design,
                                                                    const vehicle_voxel_address& at,
                                                                    bool mirrored) const
{
    if (at.body == nullptr)
        return false;
    const placed_offset offset = make_offset(placement, symmetry_plane_active, mirrored);
    for (const component_surface_definition* surface : placed_surfaces(definition, design))
    {
        const mm_vec3_s32 w = plus(at.voxel_position, offset(surface->position));
        const mm_vec3_s32 n = plus(w, offset(voxel_direction_from_index(uint32_t(surface->orientation))));
        const c_scene_vehicle_component_base* neighbour = at.body->find_component_at_voxel(n);
        if (neighbour == nullptr)
            continue;
        const mm_vec3_s32 back = {w.x - n.x, w.y - n.y, w.z - n.z};
        // The neighbour's own cell at N, facing back toward W.
        const mm_vec3_s32 local = component_unrotate(
            *neighbour, {n.x - neighbour->voxel_position.x, n.y - neighbour->voxel_position.y,
                         n.z - neighbour->voxel_position.z});
        const component_surface_definition* facing =
            neighbour->find_surface(local, int32_t(voxel_index_from_direction(back)));
        if (component_surfaces_can_connect(surface, facing))
            return true;
    }
    return false;
}

bool c_game_state_vehicle_editor::vehicle_editor_is_placement_blocked(const vehicle_voxel_address& at,
                                                                      const component_definition& definition,
                                                                      const microprocessor_definition* design,
                                                                      bool mirrored) const
{
    if (at.body == nullptr)
        return true;
    const placed_offset offset = make_offset(placement, symmetry_plane_active, mirrored);
    const mm_vec3 p = vehicle_grid_point(*at.body, at.voxel_position);
    const mm_queue<component_voxel_definition>& cells = placed_cells(definition, design);

    for (const c_scene_vehicle_body* body : vehicle->bodies)
    {
        const mm_vec3_s32 base = vehicle_grid_body_voxel(*body, p);
        for (const component_voxel_definition& cell : cells)
            if (body->find_component_at_voxel(plus(base, offset(cell.position))) != nullptr)
                return true;
    }

    const uint32_t jointed = component_definition::flag_multibody_parent | component_definition::flag_multibody_child;
    if ((definition.flags & jointed) != 0 && !cells.empty())
    {
        const component_definition* child = component_definition_library::find_variant(
            &scene->components, definition.child_name, definition.mirror_flags);
        if (child != nullptr)
        {
            const mm_vec3_s32 child_origin = offset(definition.voxel_location_child);
            for (const c_scene_vehicle_body* body : vehicle->bodies)
            {
                const mm_vec3_s32 base = plus(vehicle_grid_body_voxel(*body, p), child_origin);
                for (const component_voxel_definition& cell : child->voxels)
                    if (body->find_component_at_voxel(plus(base, offset(cell.position))) != nullptr)
                        return true;
            }
        }
    }
    return !vehicle_editor_placement_attaches(definition, design, at, mirrored);
}

/*
 * Decides whether a part may be placed at a voxel of the edited vehicle and, for the preview,
 * gathers what stands in the way. Each placement check builds a placed_offset from the editor's
 * placement rotation and carries the definition's cells and surfaces through it into the body's
 * grid. Occupation is tested against the bodies of the whole vehicle by way of a shared point in
 * metres, while attachment looks only in the target body. The yes-or-no checks can mirror the
 * part; the collected problems are unmirrored.
 */
#include "game/editors/vehicle/c_game_state_vehicle_editor.h"

#include "game/editors/vehicle/checks/vehicle_editor_placement_problems.h"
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

    // Turn first, then mirror: the signs apply to the body's axes, not the definition's. If the
    // rotation takes (1, 0, 0) to (0, 1, 0), signs of (1, -1, 1) give (0, -1, 0); mirroring first
    // would leave it at (0, 1, 0).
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

// A microprocessor takes its cells from the design when one is given; for other definitions a
// design is ignored.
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
        // Axis 1, 2 or 3 negates x, y or z; with another value, such as 0, `mirrored` has no
        // effect.
        if (symmetry_axis == 1)
            offset.signs.x = -1;
        else if (symmetry_axis == 2)
            offset.signs.y = -1;
        else if (symmetry_axis == 3)
            offset.signs.z = -1;
    }
    return offset;
}

// The neighbour's surface at N that faces back toward W, with the neighbour; null surface
// when N is empty or the neighbour has none there.
const component_surface_definition* facing_surface(const c_scene_vehicle_body& body, const mm_vec3_s32& w,
                                                   const mm_vec3_s32& n,
                                                   const c_scene_vehicle_component_base*& neighbour)
{
    // Written before the early return, so the caller can tell an empty cell (null neighbour) from
    // a neighbour with no surface on that side.
    neighbour = body.find_component_at_voxel(n);
    if (neighbour == nullptr)
        return nullptr;
    // For W = (2, 0, 0) and N = (3, 0, 0) this is (-1, 0, 0). The two must be adjacent cells, as
    // the step is turned into a direction index.
    const mm_vec3_s32 back = {w.x - n.x, w.y - n.y, w.z - n.z};
    const mm_vec3_s32 local = component_unrotate(
        *neighbour,
        {n.x - neighbour->voxel_position.x, n.y - neighbour->voxel_position.y, n.z - neighbour->voxel_position.z});
    return neighbour->find_surface(local, int32_t(voxel_index_from_direction(back)));
}

// A component of some body of the vehicle holds the cell at offset `o` from the point `p`
// (metres in the vehicle's frame); each body's base is the point rounded on its grid.
bool occupied_in_any_body(const c_scene_vehicle_group& vehicle, const mm_vec3& p, const mm_vec3_s32& o)
{
    for (const c_scene_vehicle_body* body : vehicle.bodies)
        if (body->find_component_at_voxel(plus(vehicle_grid_body_voxel(*body, p), o)) != nullptr)
            return true;
    return false;
}

// The child part of a jointed definition in the variant of the parent's mirror bits; null
// for a definition without one or a child the library lacks.
const component_definition* jointed_child(const c_scene& scene, const component_definition& definition,
                                          const mm_queue<component_voxel_definition>& cells)
{
    const uint32_t jointed = component_definition::flag_multibody_parent | component_definition::flag_multibody_child;
    if ((definition.flags & jointed) == 0 || cells.empty())
        return nullptr;
    return component_definition_library::find_variant(&scene.components, definition.child_name,
                                                      definition.mirror_flags);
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
        // The bounds are strict: for a size of 10, half is 4, so whole positions run from -3 to 3.
        // A voxel at 0.75 m with no centre offset gives 3 and passes; one at 1 m gives 4 and
        // fails.
        const double half = (double(extent[axis]) - 2.0) * 0.5;
        // Written as a negated test so that a NaN coordinate counts as outside.
        if (!(q[axis] > -half && q[axis] < half))
            return false;
    }
    return true;
}

// One surface that connects is enough, so the search stops at the first; a part without surfaces,
// or without a target body, does not attach. Whether the part's cells are free is not looked at
// here.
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
        // For `at` (5, 0, 0) and an unturned surface at (1, 0, 0) looking along +x, w is (6, 0, 0)
        // and n is (7, 0, 0).
        const mm_vec3_s32 w = plus(at.voxel_position, offset(surface->position));
        const mm_vec3_s32 n = plus(w, offset(voxel_direction_from_index(uint32_t(surface->orientation))));
        const c_scene_vehicle_component_base* neighbour = nullptr;
        const component_surface_definition* facing = facing_surface(*at.body, w, n, neighbour);
        // `facing` may be null here: a neighbour with no surface on that side is still put to
        // component_surfaces_can_connect.
        if (neighbour != nullptr && component_surfaces_can_connect(surface, facing))
            return true;
    }
    return false;
}

// Blocked means no target body, an occupied cell of the part or its jointed child, or no surface
// that attaches. The workbench bounds are not part of the answer. With a target body set,
// `vehicle` and `scene` must be non-null, as both are dereferenced.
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

    for (const component_voxel_definition& cell : cells)
        if (occupied_in_any_body(*vehicle, p, offset(cell.position)))
            return true;

    if (const component_definition* child = jointed_child(*scene, definition, cells))
    {
        // The child's origin is turned and mirrored once, then its cells are added turned the same
        // way; the result equals offset(origin + cell), the form used when collecting problems.
        const mm_vec3_s32 child_origin = offset(definition.voxel_location_child);
        for (const component_voxel_definition& cell : child->voxels)
            if (occupied_in_any_body(*vehicle, p, plus(child_origin, offset(cell.position))))
                return true;
    }
    return !vehicle_editor_placement_attaches(definition, design, at, mirrored);
}

// Appends to `out` without clearing it, so pass an empty one for a fresh answer; with a missing
// body, vehicle or scene nothing is added.
void vehicle_editor_collect_placement_problems(const c_game_state_vehicle_editor& editor,
                                               const vehicle_voxel_address& at,
                                               const component_definition& definition,
                                               const microprocessor_definition* design,
                                               vehicle_editor_placement_problems& out)
{
    if (at.body == nullptr || editor.vehicle == nullptr || editor.scene == nullptr)
        return;
    const placed_offset offset = make_offset(editor.placement, editor.symmetry_plane_active, false);
    const mm_vec3 p = vehicle_grid_point(*at.body, at.voxel_position);
    const mm_queue<component_voxel_definition>& cells = placed_cells(definition, design);
    auto test_cell = [&](const mm_vec3_s32& cell) {
        const mm_vec3_s32 o = offset(cell);
        // The cell is recorded as given, before turning, while both tests use the turned offset.
        if (occupied_in_any_body(*editor.vehicle, p, o) ||
            !editor.vehicle_editor_is_voxel_inside_workbench({plus(at.voxel_position, o), at.body}))
            out.blocked_cells.push_back(cell);
    };
    for (const component_voxel_definition& cell : cells)
        test_cell(cell.position);
    if (const component_definition* child = jointed_child(*editor.scene, definition, cells))
        for (const component_voxel_definition& cell : child->voxels)
            test_cell(plus(definition.voxel_location_child, cell.position));

    // Whether the new part attaches is asked at the editor's attach voxel, the free voxel
    // beside the hovered face, as for its attach marker: every preview of a drag shares it.
    const vehicle_voxel_address attach{editor.cursor_front_voxel,
                                       editor.cursor_body_index < editor.vehicle->bodies.size()
                                           ? editor.vehicle->bodies.get(editor.cursor_body_index)
                                           : nullptr};
    // One attaching surface is enough to report no faces at all. If cursor_body_index is out of
    // range the body is null, the test fails and the faces are gathered.
    if (editor.vehicle_editor_placement_attaches(definition, design, attach, false))
        return;
    for (const component_surface_definition* surface : placed_surfaces(definition, design))
    {
        const mm_vec3_s32 direction = voxel_direction_from_index(uint32_t(surface->orientation));
        const mm_vec3_s32 w = plus(at.voxel_position, offset(surface->position));
        const mm_vec3_s32 n = plus(w, offset(direction));
        const c_scene_vehicle_component_base* neighbour = nullptr;
        const component_surface_definition* facing = facing_surface(*at.body, w, n, neighbour);
        // A face looking into an empty cell is no problem in itself; only a present neighbour that
        // refuses the connection is recorded.
        if (neighbour != nullptr && !component_surfaces_can_connect(surface, facing))
            out.unconnectable_faces.push_back({surface->position, direction});
    }
}

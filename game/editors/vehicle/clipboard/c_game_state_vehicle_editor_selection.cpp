/*
 * Keeps the editor's selection box, its voxel corners and its pivot in agreement. The box is held
 * in metres in the frame of selection_transform, while the corners are voxels of the vehicle's
 * grid, with A inclusive and B one past the end. While no clipboard is held, the corners follow
 * from the box and a change takes the selection anew; while one is held they are left alone, and a
 * reset undoes its turns and flips instead. Fitting goes the other way and derives box, corners
 * and pivot from the clipboard's components.
 */
#include "game/editors/vehicle/c_game_state_vehicle_editor.h"
#include "game/editors/vehicle/preview/placement_geometry.h"

#include "game/editors/vehicle/checks/vehicle_grid.h"
#include "game/editors/vehicle/clipboard/component_voxel_box.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/components/multibody/c_scene_vehicle_component_multibody.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/placement/component_cells.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double quarter_metre = 0.25;

int32_t nearest(double v)
{
    return int32_t(std::floor(v + 0.5));
}

// Takes a corner from the selection's frame to the nearest voxel boundary, at four voxels to the
// metre.
mm_vec3_s32 corner_voxel(const mm_mat4_f64& transform, const mm_vec3_f64& corner)
{
    const mm_vec3_f64 p = math_mat4_f64_transform_point(transform, corner);
    return {nearest(4.0 * p.x), nearest(4.0 * p.y), nearest(4.0 * p.z)};
}

bool same(const mm_vec3_s32& a, const mm_vec3_s32& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
}

void c_game_state_vehicle_editor::vehicle_editor_update_selection_voxels()
{
    if (clipboard_state != 0)
        return;
    const mm_vec3_s32 a = corner_voxel(selection_transform, selection_box.min);
    const mm_vec3_s32 b = corner_voxel(selection_transform, selection_box.max);
    selection_corners[0] = a;
    selection_corners[1] = b;
    // Entries 2 and 3 hold the corners the selection was last taken for. A drag from 1.05 m to 1.1
    // m rounds to 4 both times, so nothing is taken again.
    if (same(a, selection_corners[2]) && same(b, selection_corners[3]))
        return;
    selection_corners[2] = a;
    selection_corners[3] = b;
    vehicle_editor_take_selection(false);
}

void c_game_state_vehicle_editor::vehicle_editor_update_selection_pivot()
{
    const mm_vec3_s32& a = selection_corners[0];
    const mm_vec3_s32& b = selection_corners[1];
    const int32_t lo[3] = {a.x, a.y, a.z};
    const int32_t hi[3] = {b.x, b.y, b.z};
    float pivot[3];
    bool odd[3];
    for (int axis = 0; axis < 3; ++axis)
    {
        // The middle between the first and last voxel, B being exclusive: A = 0 and B = 4 give
        // 1.5.
        pivot[axis] = float(double(lo[axis]) + double(std::max(lo[axis], hi[axis] - 1))) * 0.5f;
        // With B exclusive, this flag is set when the side holds an even number of voxels, the
        // case where the middle falls on a half.
        odd[axis] = ((int64_t(hi[axis]) - lo[axis] + 1) & 1) != 0;
    }
    // A side of odd count turns about a voxel centre only while the other two sides let
    // the quarter turns land on the grid.
    for (int axis = 0; axis < 3; ++axis)
        if (odd[axis] && !(odd[(axis + 1) % 3] && odd[(axis + 2) % 3]))
            pivot[axis] -= 0.5f;
    selection_pivot = {pivot[0], pivot[1], pivot[2]};
}

mm_aabb_f64 c_game_state_vehicle_editor::vehicle_editor_component_box(
    const c_scene_vehicle_component_base& component) const
{
    const c_scene_vehicle_component_base* parent = &component;
    // Either half of a jointed block gives the box of the whole, measured from the parent's
    // position.
    if (auto* part = const_cast<c_scene_vehicle_component_base&>(component).as_multibody(); part && part->parent)
        parent = part->parent;
    mm_vec3_s32 lo;
    mm_vec3_s32 hi;
    component_voxel_box(*parent, {}, lo, hi);
    auto* jointed = const_cast<c_scene_vehicle_component_base*>(parent)->as_multibody();
    if (jointed != nullptr && jointed->child != nullptr && parent->definition != nullptr)
    {
        mm_vec3_s32 child_lo;
        mm_vec3_s32 child_hi;
        // The child's place is stored in the parent's unturned frame, so it is rotated along with
        // the parent before the boxes are joined.
        component_voxel_box(*jointed->child, component_rotate(*parent, parent->definition->voxel_location_child),
                            child_lo, child_hi);
        lo = {std::min(lo.x, child_lo.x), std::min(lo.y, child_lo.y), std::min(lo.z, child_lo.z)};
        hi = {std::max(hi.x, child_hi.x), std::max(hi.y, child_hi.y), std::max(hi.z, child_hi.z)};
    }
    mm_aabb_f64 box{};
    box.min = {lo.x * quarter_metre, lo.y * quarter_metre, lo.z * quarter_metre};
    // The upper side is the last voxel itself, not one past it, so a single voxel gives a box of
    // no size and callers add the missing layer.
    box.max = {hi.x * quarter_metre, hi.y * quarter_metre, hi.z * quarter_metre};
    return box;
}

void c_game_state_vehicle_editor::vehicle_editor_reset_selection()
{
    if (clipboard_state == 1)
    {
        // Turns are undone before flips, because the flip signs are kept in the frame the
        // clipboard was taken in.
        vehicle_editor_rotate_clipboard(mat3_s32_transpose(clipboard_orientation));
        math_mat3_s32_identity(clipboard_orientation);
        // Copied first, since each flip below negates the member it is undoing.
        const int32_t signs[3] = {clipboard_flip_signs.x, clipboard_flip_signs.y, clipboard_flip_signs.z};
        for (uint32_t axis = 0; axis < 3; ++axis)
            if (signs[axis] == -1)
                vehicle_editor_flip_clipboard(axis);
        clipboard_flip_signs = {1, 1, 1};
        clipboard_transform = mm_mat4_f64{};
        vehicle_editor_rebuild_paste_conflicts();
        return;
    }
    reset_selection_region();
    // The vehicle's own frame, as edited now: the selection's voxels are the vehicle's.
    mm_aabb_f64 bounds{};
    // Refreshed before reading, so that the bounds take in the latest edits.
    vehicle->refresh_body_bounds();
    vehicle->get_bounds(bounds);
    // Puts the centre on the voxel grid: 1.3 m becomes 1.25 m.
    const auto snap = [](double v) { return std::floor(v / quarter_metre + 0.5) * quarter_metre; };
    selection_transform.m[12] = snap((bounds.min.x + bounds.max.x) * 0.5);
    selection_transform.m[13] = snap((bounds.min.y + bounds.max.y) * 0.5);
    selection_transform.m[14] = snap((bounds.min.z + bounds.max.z) * 0.5);
    vehicle_editor_update_selection_voxels();
}

void c_game_state_vehicle_editor::vehicle_editor_fit_selection_to_clipboard()
{
    math_mat3_s32_identity(clipboard_orientation);
    clipboard_flip_signs = {1, 1, 1};
    clipboard_transform = mm_mat4_f64{};
    clipboard_external_links.clear();
    // The clipboard's voxels are the vehicle's: the box takes in every voxel of every part.
    bool any = false;
    mm_vec3_s32 lo{};
    mm_vec3_s32 hi{};
    for (c_scene_vehicle_body* body : clipboard_vehicle->bodies)
        for (c_scene_vehicle_component_base* component : body->components)
        {
            mm_vec3_s32 c_lo;
            mm_vec3_s32 c_hi;
            component_voxel_box(*component, vehicle_grid_voxel(*body, component->voxel_position), c_lo, c_hi);
            // The first component sets the box outright; starting from zero would stretch it to
            // the grid's origin.
            if (!any)
            {
                lo = c_lo;
                hi = c_hi;
                any = true;
                continue;
            }
            lo = {std::min(lo.x, c_lo.x), std::min(lo.y, c_lo.y), std::min(lo.z, c_lo.z)};
            hi = {std::max(hi.x, c_hi.x), std::max(hi.y, c_hi.y), std::max(hi.z, c_hi.z)};
        }
    // The box bounds include their last voxel, so one is added to get the exclusive corner B.
    const mm_vec3_s32 end{hi.x + 1, hi.y + 1, hi.z + 1};
    // The corners in the selection's own frame, so that its transform puts them there.
    selection_box.min = math_mat4_f64_inverse_transform_point(
        selection_transform, {lo.x * quarter_metre, lo.y * quarter_metre, lo.z * quarter_metre});
    selection_box.max = math_mat4_f64_inverse_transform_point(
        selection_transform, {end.x * quarter_metre, end.y * quarter_metre, end.z * quarter_metre});
    // Held clipboards keep their corners: set them here rather than through the update.
    selection_corners[0] = selection_corners[2] = lo;
    selection_corners[1] = selection_corners[3] = end;
    // Reads the corners, so it must come after they are set.
    vehicle_editor_update_selection_pivot();
    vehicle_editor_rebuild_paste_conflicts();
}

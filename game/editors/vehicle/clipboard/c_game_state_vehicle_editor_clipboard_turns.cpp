/*
 * Turns and mirrors the clipboard held in the vehicle editor, in whole voxels about
 * selection_pivot. Both methods hand move_clipboard two functions: one maps a voxel position, the
 * other alters a component's rotation or its mirrored definition. Components, links, inner ends of
 * external links and the selection corners all pass through the same mapping and so stay in step.
 * The running clipboard_orientation and clipboard_flip_signs are what
 * vehicle_editor_reset_selection later undoes.
 */
#include "game/editors/vehicle/c_game_state_vehicle_editor.h"

#include "game/logic/c_scene_vehicle_component_microprocessor.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

namespace
{
int32_t nearest(double v)
{
    return int32_t(std::floor(v + 0.5));
}

// Every position the clipboard holds goes through `move`, with the body voxel maps laid
// anew around it; the selection's voxels follow as a box.
void move_clipboard(c_game_state_vehicle_editor& editor, const std::function<mm_vec3_s32(const mm_vec3_s32&)>& move,
                    const std::function<void(c_scene_vehicle_component_base&)>& change)
{
    for (c_scene_vehicle_body* body : editor.clipboard_vehicle->bodies)
    {
        // The components leave the voxel map before the first one moves, while their positions
        // still tell which voxels they hold. Moving them one by one could clear a voxel that a
        // moved neighbour had just taken.
        for (c_scene_vehicle_component_base* component : body->components)
            body->remove_component_voxels(*component);
        for (c_scene_vehicle_component_base* component : body->components)
        {
            component->voxel_position = move(component->voxel_position);
            change(*component);
        }
        for (c_scene_vehicle_component_base* component : body->components)
            body->place_component_voxels(*component);
    }
    for (vehicle_link& link : editor.clipboard_vehicle->links)
    {
        link.voxel_pos_0 = move(link.voxel_pos_0);
        link.voxel_pos_1 = move(link.voxel_pos_1);
    }
    for (vehicle_editor_external_link& record : editor.clipboard_external_links)
        record.inside_end = move(record.inside_end);

    // The held voxels A to B - 1 are what moves; B stays one past them.
    const mm_vec3_s32 a = move(editor.selection_corners[0]);
    // With A = 0 and B = 4 flipped about 1.5, voxels 0 and 3 swap and the corners come out as 0
    // and 4 again. Moving B itself would give -1 and stretch the box.
    const mm_vec3_s32 last = move({editor.selection_corners[1].x - 1, editor.selection_corners[1].y - 1,
                                   editor.selection_corners[1].z - 1});
    editor.set_selection_corners({std::min(a.x, last.x), std::min(a.y, last.y), std::min(a.z, last.z)},
                                 {std::max(a.x, last.x) + 1, std::max(a.y, last.y) + 1, std::max(a.z, last.z) + 1});
}
}

void c_game_state_vehicle_editor::vehicle_editor_rotate_clipboard(const mm_mat3_s32& turn)
{
    animation_frame = 0;
    const mm_vec3 c = selection_pivot;
    const auto move = [&](const mm_vec3_s32& p) -> mm_vec3_s32 {
        const double d[3] = {p.x - double(c.x), p.y - double(c.y), p.z - double(c.z)};
        double r[3];
        // The matrix is stored by columns. With the pivot at 1.5 on two axes, voxel (0, 0) lies
        // (-1.5, -1.5) away, a quarter turn makes that (1.5, -1.5), and the result is (3, 0).
        for (int row = 0; row < 3; ++row)
            r[row] = turn.m[row] * d[0] + turn.m[3 + row] * d[1] + turn.m[6 + row] * d[2];
        return {nearest(c.x + r[0]), nearest(c.y + r[1]), nearest(c.z + r[2])};
    };
    const auto change = [&](c_scene_vehicle_component_base& component) {
        mm_mat3_s32 axes;
        std::memcpy(axes.m, component.rotation, sizeof(axes.m));
        const mm_mat3_s32 turned = math_mat3_s32_mul(turn, axes);
        std::memcpy(component.rotation, turned.m, sizeof(component.rotation));
    };
    move_clipboard(*this, move, change);
    // The new turn multiplies from the left, so the transpose of the product undoes the turns made
    // so far in one go.
    clipboard_orientation = math_mat3_s32_mul(turn, clipboard_orientation);
}

void c_game_state_vehicle_editor::vehicle_editor_flip_clipboard(uint32_t axis)
{
    if (axis > 2)
        return;
    animation_frame = 0;
    const float pivot[3] = {selection_pivot.x, selection_pivot.y, selection_pivot.z};
    const auto move = [&](const mm_vec3_s32& p) -> mm_vec3_s32 {
        int32_t q[3] = {p.x, p.y, p.z};
        q[axis] = nearest(2.0 * double(pivot[axis]) - double(q[axis]));
        return {q[0], q[1], q[2]};
    };
    const auto change = [&](c_scene_vehicle_component_base& component) {
        const component_definition* definition = component.definition;
        if (definition == nullptr)
            return;
        uint32_t bits = 0;
        // Finds which of the component's own axes lies along the flip axis. For an unturned
        // component and axis 0 that gives bits = 1, so mirror flags 0 pick variants[1].
        for (uint32_t row = 0; row < 3; ++row)
            if (component.rotation[row * 3 + axis] != 0)
                bits |= 1u << row;
        const component_definition* mirrored = definition->variants[(definition->mirror_flags ^ bits) & 7u];
        // The position has already been moved here: a component without that variant changes place
        // but keeps its definition.
        if (mirrored == nullptr)
            return;
        if (c_scene_vehicle_component_microprocessor* block = component.as_microprocessor())
            block->design.set_mirror_flags(mirrored->mirror_flags);
        component.set_definition(mirrored);
    };
    move_clipboard(*this, move, change);
    // The signs are kept in the frame the clipboard was taken in, where the reset undoes
    // them after turning back: a flip along this axis after the turns O flips that frame
    // along the axis O takes onto this one.
    const int32_t* o = clipboard_orientation.m;
    int32_t* signs[3] = {&clipboard_flip_signs.x, &clipboard_flip_signs.y, &clipboard_flip_signs.z};
    // After a turn that takes x onto z, o[2] is non-zero, so a flip along z negates the sign of x.
    for (uint32_t k = 0; k < 3; ++k)
        if (o[k * 3 + axis] != 0)
            *signs[k] = -*signs[k];
}

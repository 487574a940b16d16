/*
 * Turns the block being placed so that one of its own ports joins an open port next to the front
 * voxel. It first finds the open end to join, then tries the 24 axis-aligned orientations and
 * keeps the fitting one closest to the present orientation. The trials borrow the live placement
 * base, which is put back before the result is judged. Only a real change restarts the preview's
 * turn.
 */
#include "game/editors/vehicle/c_game_state_vehicle_editor.h"

#include "game/editors/vehicle/preview/placement_geometry.h"
#include "game/editors/vehicle/preview/vehicle_editor_port_marks.h"
#include "game/logic/microprocessor_definition.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/definitions/block_rotation.h"
#include "game/vehicle/definitions/component_definition.h"

#include <climits>

namespace
{
constexpr mm_vec3_s32 neighbour_directions[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};

mm_vec3_s32 add(const mm_vec3_s32& a, const mm_vec3_s32& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
mm_vec3_s32 neg(const mm_vec3_s32& a)
{
    return {-a.x, -a.y, -a.z};
}

// The open end of `component` on the cell `cell` looking along `direction`, if it has one.
bool open_end_at(const c_scene_vehicle_body& body, const c_scene_vehicle_component_base* component,
                 const mm_vec3_s32& cell, const mm_vec3_s32& direction, port_face& out)
{
    if (component == nullptr)
        return false;
    // Ports are listed as placed, so cells and directions compare directly with those of the body.
    // An end already met by something is passed over.
    mm_queue<port_face> ends;
    placed_port_faces(*component, ends);
    for (const port_face& end : ends)
        if (math_vec3_s32_equal(end.cell, cell) && math_vec3_s32_equal(end.direction, direction) &&
            port_face_meets(body, end.cell, end.direction, end.kind, component) == port_face_open)
        {
            out = end;
            return true;
        }
    return false;
}

// How far two turns agree: 3 for the same turn, less the more they differ.
int32_t agreement(const mm_mat3_s32& a, const mm_mat3_s32& b)
{
    // Summing the products of matching entries gives 1 + 2 cos of the angle between the turns: 3
    // for none, 1 for a quarter turn, -1 for a half turn.
    int32_t sum = 0;
    for (uint32_t i = 0; i < 9; ++i)
        sum += a.m[i] * b.m[i];
    return sum;
}
} // namespace

void c_game_state_vehicle_editor::orient_placement_to_open_end(c_scene_vehicle_component_base* hit_component,
                                                               const mm_vec3_s32& h, const mm_vec3_s32& f,
                                                               c_scene_vehicle_body& body)
{
    const component_definition* definition = selected_definition;
    if (definition == nullptr)
        return;
    // The hovered face's end first, then a neighbour's looking into the front voxel.
    port_face open{};
    // The direction runs from the hovered voxel h to the front voxel f, so only an end facing f
    // counts.
    bool found = open_end_at(body, hit_component, h, {f.x - h.x, f.y - h.y, f.z - h.z}, open);
    const mm_vec3_s32 back{h.x - f.x, h.y - f.y, h.z - f.z};
    for (uint32_t i = 0; !found && i < 6; ++i)
    {
        const mm_vec3_s32& d = neighbour_directions[i];
        // This neighbour is the hovered voxel, which has been tried already.
        if (math_vec3_s32_equal(d, back))
            continue;
        const mm_vec3_s32 voxel = add(f, d);
        // The neighbour lies along d from the front voxel, so its end must look along -d to face
        // into it.
        found = open_end_at(body, body.find_component_at_voxel(voxel), voxel, neg(d), open);
    }
    if (!found)
        return;

    const microprocessor_definition* design = microcontroller_definition.get();
    mm_queue<port_face> own;
    vehicle_editor_definition_port_faces(*definition, design, own);
    // Two joined ends look at each other, so the block's own end must point the opposite way.
    const mm_vec3_s32 wanted = neg(open.direction);
    const mm_mat3_s32 kept = placement.base;
    const mm_mat3_s32 now = placement.placed_rotation();
    // R = U · B: the base that gives R under the player's turn U is Uᵀ · R.
    const mm_mat3_s32 undo_turn = mat3_s32_transpose(placement.rotation);
    // This value lasts only while no orientation has fitted; real scores lie between -1 and 3.
    int32_t best_agreement = INT_MIN;
    mm_mat3_s32 best = kept;
    for (uint32_t face = 0; face < 6; ++face)
        for (uint32_t turn = 0; turn < 4; ++turn)
        {
            const mm_mat3_s32 r = block_rotation_matrix_from_face_and_turn(face, turn);
            const int32_t score = agreement(r, now);
            // Ties keep the earlier orientation, and turns that cannot win skip the costlier
            // placement checks.
            if (score <= best_agreement)
                continue;
            for (const port_face& end : own)
            {
                if (end.kind != open.kind || !math_vec3_s32_equal(math_mat3_s32_mul_vec3_s32(r, end.direction), wanted))
                    continue;
                // The anchor follows the turn; the end must land in the front voxel.
                placement.base = math_mat3_s32_mul(r, undo_turn);
                // Neither this call nor the blocked test is passed an orientation, so the trial
                // base has to be in the placement beforehand.
                const mm_vec3_s32 at = vehicle_editor_anchor_placement(h, f, *definition);
                if (!math_vec3_s32_equal(add(at, math_mat3_s32_mul_vec3_s32(r, end.cell)), f) ||
                    vehicle_editor_is_placement_blocked({at, &body}, *definition, design, false))
                    continue;
                best_agreement = score;
                best = placement.base;
                // The score depends on the orientation alone, so another end of the block could
                // not improve it.
                break;
            }
        }
    // Undoes the last trial, so that finding no fit leaves the player's orientation untouched.
    placement.base = kept;
    if (best_agreement == INT_MIN || math_mat3_s32_equal(best, kept))
        return;
    placement.base = best;
    // The turn eases from the current target to the new base; without this call the preview would
    // keep its old end.
    placement.start();
}

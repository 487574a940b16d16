/*
 * Works out where a new piece's anchor goes against a hovered face, and turns the piece on
 * request. Both use the placed rotation, which combines placement.rotation with placement.base;
 * only placement.rotation is changed here.
 */
#include "game/editors/vehicle/c_game_state_vehicle_editor.h"

#include "game/editors/vehicle/preview/placement_geometry.h"
#include "game/vehicle/definitions/component_definition.h"

// Shifts the anchor so that the piece's nearest cells touch the hovered face. Unturned, with
// hovered x 4, front x 5 and voxel_min.x -1, the offset is 1 and the anchor x is 6, so the lowest
// cell lands on 5. A normal that is not a unit axis leaves the anchor on the front voxel.
mm_vec3_s32 c_game_state_vehicle_editor::vehicle_editor_anchor_placement(const mm_vec3_s32& hovered,
                                                                         const mm_vec3_s32& front,
                                                                         const component_definition& definition) const
{
    const mm_vec3_s32 n{front.x - hovered.x, front.y - hovered.y, front.z - hovered.z};
    const mm_mat3_s32 r = placement.placed_rotation();
    // The face normal in the piece's own axes.
    int32_t local[3];
    for (int32_t k = 0; k < 3; ++k)
    {
        const mm_vec3_s32 row = mat3_s32_row(r, k);
        local[k] = n.x * row.x + n.y * row.y + n.z * row.z;
    }
    const mm_vec3_s32& lo = definition.voxel_min;
    const mm_vec3_s32& hi = definition.voxel_max;
    mm_vec3_s32 offset{0, 0, 0};
    if (local[0] == 1 && local[1] == 0 && local[2] == 0)
        offset.x = -lo.x;
    else if (local[0] == -1 && local[1] == 0 && local[2] == 0)
        offset.x = -hi.x;
    else if (local[0] == 0 && local[1] == 1 && local[2] == 0)
        offset.y = -lo.y;
    else if (local[0] == 0 && local[1] == -1 && local[2] == 0)
        offset.y = -hi.y;
    else if (local[0] == 0 && local[1] == 0 && local[2] == 1)
        offset.z = -lo.z;
    else if (local[0] == 0 && local[1] == 0 && local[2] == -1)
        offset.z = -hi.z;
    const mm_vec3_s32 turned = math_mat3_s32_mul_vec3_s32(r, offset);
    return {front.x + turned.x, front.y + turned.y, front.z + turned.z};
}

// The transposed base cancels the base that placed_rotation applies again, so the piece ends up
// turned by q in body axes while the base stays. This needs the base to be a pure rotation.
void c_game_state_vehicle_editor::vehicle_editor_rotate_placement(const mm_mat3_s32& q)
{
    // U · B · Q · Bᵀ in the row form, where math_mat3_s32_mul (y, x) is x · y.
    const mm_mat3_s32 placed = placement.placed_rotation();
    const mm_mat3_s32 turned = math_mat3_s32_mul(q, placed);
    placement.rotation = math_mat3_s32_mul(mat3_s32_transpose(placement.base), turned);
    placement.start();
}

/*
 * Draws wireframe aids for one component: a box for each voxel, a line for each open pipe
 * direction of a voxel, and a square on each surface. The voxel part runs only when the switch is
 * set, while the surface markers are drawn on every call. Positions are stored in whole cells and
 * scaled by 0.25 here, so half a cell is 0.125.
 */
#include "engine/platform/mm_gl_state.h"
#include "engine/platform/mm_platform_api.h"
#include "game/vehicle/definitions/component_definition.h"

namespace
{

// The face directions in pipe-bit order: -x, -y, -z, +x, +y, +z.
constexpr mm_vec3_f64 pipe_directions[6] = {{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

mm_color8 voxel_color(uint32_t flags)
{
    // The physics bit is tested first, so a voxel with both bits set gets the physics colour.
    if (flags & component_voxel_definition::flag_physics)
        return {127, 127, 64, 255};
    // Clickable always.
    if (flags & 2u)
        return {64, 127, 127, 255};
    return {127, 64, 127, 255};
}

uint32_t marker_color(int32_t transmission)
{
    if (transmission == 1)
        return 0xFF40407Fu;
    if (transmission == 2)
        return 0xFFFF407Fu;
    return 0xFF7F4040u;
}

} // namespace

void component_definition::draw_voxels_debug(mm_platform_api& platform, const mm_camera& camera,
                                             const mm_mat4_f64& transform, bool voxel_switch) const
{
    if (voxel_switch)
    {
        constexpr double half = 0.125;
        for (const component_voxel_definition& voxel : voxels)
        {
            // Cells are 0.25 apart: a voxel at x = 3 has its centre at 0.75, and with a half size
            // of 0.125 neighbouring boxes touch.
            const mm_vec3_f64 local = {voxel.position.x * 0.25, voxel.position.y * 0.25, voxel.position.z * 0.25};
            const mm_vec3_f64 centre = math_mat4_f64_transform_point(transform, local);
            // Only the translation is replaced; the rotation of the transform stays, so the box
            // turns with the component.
            mm_mat4_f64 at = transform;
            math_mat4_f64_translation(at) = centre;
            platform.draw_box_wire(camera, at, {-half, -half, -half}, {half, half, half}, voxel_color(voxel.flags));
            for (uint32_t i = 0; i < 6; ++i)
            {
                // Bit i belongs to entry i of the direction table, so a mask of 9 (bits 0 and 3)
                // draws the -x and +x lines.
                if ((voxel.buoy_pipes & (1u << i)) == 0)
                    continue;
                const mm_vec3_f64& d = pipe_directions[i];
                const mm_vec3_f64 end = {centre.x + d.x * half, centre.y + d.y * half, centre.z + d.z * half};
                platform.draw_line(camera, centre, end, {0, 255, 255, 255});
            }
        }
        gl_set_depth_state(true, true);
    }
    draw_surface_markers(platform, camera);
}

void component_definition::draw_surface_markers(mm_platform_api& platform, const mm_camera& camera) const
{
    // Three quarters of half a cell (0.125), which leaves a border between the square and the edge
    // of the face.
    constexpr float half = 0.09375f;
    // Turns the face's plane (normal along local y) into the square's XY plane.
    mm_mat4_f64 quarter_turn_x;
    // Just four entries are written; the others rely on a new matrix being the identity.
    quarter_turn_x.m[5] = 0.0;
    quarter_turn_x.m[6] = 1.0;
    quarter_turn_x.m[9] = -1.0;
    quarter_turn_x.m[10] = 0.0;
    for (const component_surface_definition* surface : surfaces)
    {
        // Rows of the integer rotation are the images of the axes: the columns of the
        // column-vector form.
        mm_mat4_f64 rotation;
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column)
                rotation.m[4 * row + column] = surface->rotation_matrix.m[3 * row + column];
        mm_mat4_f64 at = math_mat4_f64_mul(rotation, quarter_turn_x);
        // The second row is the image of local y, the face normal. Moving half a cell along it
        // goes from the cell centre to the face: x = 2 with normal +x gives 0.5 + 0.125 = 0.625.
        const double* normal = rotation.m + 4;
        math_mat4_f64_translation(at) = {surface->position.x * 0.25 + 0.125 * normal[0],
                                         surface->position.y * 0.25 + 0.125 * normal[1],
                                         surface->position.z * 0.25 + 0.125 * normal[2]};
        platform.draw_rect_wire(camera, at, -half, half, -half, half,
                                math_color8_from_u32(marker_color(surface->trans_type)));
    }
}

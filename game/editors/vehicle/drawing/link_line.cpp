/*
 * Builds the matrix in three steps: shift the end toward the camera, derive three perpendicular
 * axes from the line's direction, then scale them and store them as columns with the start as
 * translation.
 */
#include "game/editors/vehicle/drawing/link_line.h"

#include <cmath>

bool link_line_transform(const mm_vec3_f64& camera_position, const mm_vec3_f64& a, const mm_vec3_f64& b, float width,
                         mm_mat4_f64& out)
{
    mm_vec3_f64 to_camera;
    math_vec3_f64_sub(to_camera, camera_position, b);
    const double camera_distance = math_vec3_f64_length(to_camera);
    mm_vec3_f64 end = b;
    // A camera exactly on b gives no direction to shift in, and dividing by the distance would
    // fail, so the end stays put.
    if (camera_distance > 0.0)
    {
        math_vec3_f64_mul_assign_scalar(to_camera, 0.1 / camera_distance);
        math_vec3_f64_add_assign(end, to_camera);
    }
    mm_vec3_f64 along;
    math_vec3_f64_sub(along, end, a);
    const double length = math_vec3_f64_length(along);
    // Written as a negated comparison so that a NaN length is refused too. With a = (0,0,0), b =
    // (0,0,2) and the camera at (0,0,5), the end becomes (0,0,2.1) and the length 2.1.
    if (!(length > 0.0))
        return false;
    math_vec3_f64_mul_assign_scalar(along, 1.0 / length);

    // Any two axes across the line will do: the prism is the same all round.
    const mm_vec3_f64 helper = std::fabs(along.y) < 0.9 ? mm_vec3_f64{0.0, 1.0, 0.0} : mm_vec3_f64{1.0, 0.0, 0.0};
    mm_vec3_f64 across;
    math_vec3_f64_cross(across, helper, along);
    math_vec3_f64_normalize(across);
    mm_vec3_f64 third;
    math_vec3_f64_cross(third, across, along);

    const double thickness = double(width) * 0.006;
    const mm_vec3_f64 columns[3] = {across, along, third};
    const double scales[3] = {thickness, length, thickness};
    out = mm_mat4_f64{};
    for (int column = 0; column < 3; ++column)
    {
        out.m[column * 4 + 0] = columns[column].x * scales[column];
        out.m[column * 4 + 1] = columns[column].y * scales[column];
        out.m[column * 4 + 2] = columns[column].z * scales[column];
        out.m[column * 4 + 3] = 0.0;
    }
    out.m[12] = a.x;
    out.m[13] = a.y;
    out.m[14] = a.z;
    out.m[15] = 1.0;
    return true;
}

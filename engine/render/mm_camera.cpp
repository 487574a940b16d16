/*
 * Derives view and projection matrices from a camera's world transform and turns screen points
 * into world rays. Each update first rebuilds the basis and views, then the projection, and last
 * the combined products, which need both. Positions stay in double so that places far from the
 * origin keep their precision, while the axes are rounded to float. The ray and near-plane methods
 * use the axes stored by the last update but read the position from the transform directly, so
 * update must follow a change of transform.
 */
#include "engine/render/mm_camera.h"

#include <array>
#include <cmath>

namespace
{
// Like the sines and cosines of the math library: taken in double, rounded to float, so
// the result does not depend on the float maths library.
float tan_f32(float x)
{
    return float(std::tan(double(x)));
}

// Matrices are stored column by column: column c starts at element 4 * c, so c = 2 reads elements
// 8, 9 and 10.
mm_vec3 column_f32(const mm_mat4_f64& m, int c)
{
    return {float(m.m[4 * c]), float(m.m[4 * c + 1]), float(m.m[4 * c + 2])};
}

mm_vec3_f64 widen(const mm_vec3& v)
{
    mm_vec3_f64 out;
    return math_vec3_f64_from_vec3(out, v);
}
}

void mm_camera::update_view()
{
    forward = column_f32(transform, 2);
    up = column_f32(transform, 1);
    right = column_f32(transform, 0);

    const mm_vec3_f64& position = math_mat4_f64_translation(transform);
    mm_vec3 position_f32;
    math_vec3_from_vec3_f64(position_f32, position);
    math_mat4_view_from_basis(view, position_f32, forward, up, right);

    mm_vec3 back;
    // View space looks down -Z, so its third axis is the reverse of forward.
    math_vec3_negate(back, forward);
    const mm_vec3 rows[3] = {right, up, back};
    view_f64 = mm_mat4_f64{};
    // The axes become the rows of the rotation, which inverts it as long as they are unit length
    // and perpendicular. The last column moves the camera to the origin, computed in double from
    // the unrounded position.
    for (int i = 0; i < 3; ++i)
    {
        mm_vec3_f64 row = widen(rows[i]);
        view_f64.m[i] = row.x;
        view_f64.m[4 + i] = row.y;
        view_f64.m[8 + i] = row.z;
        view_f64.m[12 + i] = -math_vec3_f64_dot(row, position);
    }
}

void mm_camera::update_view_projection()
{
    view_projection = math_mat4_mul(projection, view);
    view_projection_f64 = math_mat4_f64_mul(math_mat4_f64_from_mat4(projection), view_f64);
}

mm_vec2 mm_camera::project_point(const mm_vec3_f64& point) const
{
    std::array<double, 4> clip = math_mat4_f64_mul_vec4(view_projection_f64, {point.x, point.y, point.z, 1.0});
    return {float(clip[0] / clip[3]), float(clip[1] / clip[3])};
}

bool mm_camera::is_behind_near_plane(const mm_vec3_f64& point) const
{
    mm_vec3_f64 axis = widen(forward);
    mm_vec3_f64 on_plane;
    // The plane's point is near_plane along forward from the camera. With near_plane 0.1, a point
    // 0.05 ahead gives -0.05 and counts as behind; one exactly on the plane gives 0 and counts
    // too.
    math_vec3_f64_mul_scalar(on_plane, axis, double(near_plane));
    math_vec3_f64_add_assign(on_plane, math_mat4_f64_translation(transform));
    mm_vec3_f64 offset;
    math_vec3_f64_sub(offset, point, on_plane);
    return math_vec3_f64_dot(offset, axis) <= 0.0;
}

void mm_camera_perspective::update(float aspect)
{
    update_view();
    float n = near_plane;
    float f = far_plane;
    float t = tan_f32(field_of_view * 0.5f);
    projection = mm_mat4{};
    // Every element is cleared first, as element 15 must be 0 for w to be the distance ahead
    // alone.
    for (float& e : projection.m)
        e = 0.0f;
    // Near cancels out, leaving 1 / (t * aspect) here and 1 / t below, but it must not be 0. An
    // angle of 1 radian gives t of about 0.546 and so about 1.83 for element 5.
    projection.m[0] = (2.0f * n) / (2.0f * t * n * aspect);
    projection.m[5] = (2.0f * n) / (2.0f * t * n);
    projection.m[10] = -(f + n) / (f - n);
    // Together with element 14 this maps the near plane to depth -1 and the far plane to 1; the
    // two distances must differ.
    projection.m[11] = -1.0f;
    projection.m[14] = -2.0f * f * n / (f - n);
    update_view_projection();
}

void mm_camera_perspective::screen_to_ray(const mm_vec2& screen, mm_ray& out, float aspect)
{
    float t = tan_f32(field_of_view * 0.5f);
    out.origin = math_mat4_f64_translation(transform);
    mm_vec3 across;
    mm_vec3 along_up;
    // Offsets on a plane one unit ahead: screen y = -1 is the top edge and gives +t along up, half
    // the field of view. The aspect must be the one given to update.
    math_vec3_mul_scalar(across, right, t * screen.x * aspect);
    math_vec3_mul_scalar(along_up, up, t * -screen.y);
    mm_vec3 direction;
    math_vec3_add(direction, across, along_up);
    math_vec3_add_assign(direction, forward);
    float length = math_vec3_length(direction);
    // The length is zero only if the summed axes cancel, as when all are still zero; the ray then
    // gets a zero direction instead of a division by zero.
    if (length > 0.0f)
        math_vec3_div_scalar(out.direction, direction, length);
    else
        out.direction = {0.0f, 0.0f, 0.0f};
}

void mm_camera_orthographic::set_extents(float l, float r, float b, float t)
{
    extent_left = l;
    extent_right = r;
    extent_bottom = b;
    extent_top = t;
}

void mm_camera_orthographic::update(float)
{
    update_view();
    float l = extent_left;
    float r = extent_right;
    float b = extent_bottom;
    float t = extent_top;
    float n = near_plane;
    float f = far_plane;
    projection = mm_mat4{};
    // Maps the extents to [-1, 1], so opposite extents must differ. With left 0 and right 4 the
    // scale is 0.5 and element 12 is -1: x = 0 lands on -1 and x = 4 on 1.
    projection.m[0] = 2.0f / (r - l);
    projection.m[5] = 2.0f / (t - b);
    projection.m[10] = -2.0f / (f - n);
    projection.m[12] = -(r + l) / (r - l);
    projection.m[13] = -(t + b) / (t - b);
    projection.m[14] = -(f + n) / (f - n);
    update_view_projection();
}

void mm_camera_orthographic::screen_to_ray(const mm_vec2& screen, mm_ray& out, float)
{
    // Turns [-1, 1] into a place between the extents: -1 gives left, 1 gives right, 0 the middle.
    float u = extent_left + (extent_right - extent_left) * (screen.x * 0.5f + 0.5f);
    float v = extent_bottom + (extent_top - extent_bottom) * (screen.y * 0.5f + 0.5f);
    mm_vec3_f64 origin = math_mat4_f64_translation(transform);
    mm_vec3_f64 offset;
    // Rays are parallel here, so the screen point shifts the origin across the camera's plane and
    // the direction is always forward.
    math_vec3_f64_mul_scalar(offset, widen(right), double(u));
    math_vec3_f64_add_assign(origin, offset);
    math_vec3_f64_mul_scalar(offset, widen(up), double(v));
    math_vec3_f64_add_assign(origin, offset);
    out.origin = origin;
    out.direction = forward;
}

void mm_camera_orthographic_inside::update(float aspect)
{
    float horizontal = size;
    float vertical = size * aspect;
    if (aspect > 1.0f)
    {
        horizontal = size * aspect;
        vertical = size;
    }
    // The extents must be set before the base update, which builds the projection from them;
    // screen_to_ray reads the same values afterwards.
    set_extents(-horizontal / 2.0f, horizontal / 2.0f, -vertical / 2.0f, vertical / 2.0f);
    mm_camera_orthographic::update(aspect);
}

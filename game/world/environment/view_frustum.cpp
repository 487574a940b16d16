/*
 * Builds the six planes that bound a perspective or orthographic camera's view, tests boxes
 * against them and draws the volume. A plane holds the points p with normal · p = distance, which
 * frustum_set_plane derives from a normal and one point on it. The box test needs the planes
 * alone; the debug drawing recovers the corners by intersecting them three at a time.
 */
#include "game/world/environment/view_frustum.h"

#include "engine/foundation/geometry/mm_geometry_box.h"
#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/platform/mm_platform_api.h"
#include "engine/render/mm_camera.h"

#include <cmath>

namespace
{

mm_vec3 frustum_normalised(mm_vec3 v)
{
    return math_vec3_normalize(v);
}

mm_vec3 frustum_cross(const mm_vec3& a, const mm_vec3& b)
{
    mm_vec3 out;
    return math_vec3_cross(out, a, b);
}

mm_vec3 frustum_negated(const mm_vec3& v)
{
    return {-v.x, -v.y, -v.z};
}

// Distances keep single precision, whatever the point's.
void frustum_set_plane(mm_plane& plane, const mm_vec3& normal, const mm_vec3_f64& point)
{
    plane.normal = normal;
    // Only the sum is rounded: near 100000 a float steps by 1/128, so a plane there can sit about
    // 0.004 off.
    const double d = double(normal.x) * point.x + double(normal.y) * point.y + double(normal.z) * point.z;
    plane.distance = double(float(d));
}

mm_vec3_f64 frustum_along(const mm_vec3_f64& origin, const mm_vec3& direction, double length)
{
    return {origin.x + double(direction.x) * length, origin.y + double(direction.y) * length,
            origin.z + double(direction.z) * length};
}

// The unit direction from the eye to a point, rounded to single precision.
mm_vec3 frustum_edge(const mm_vec3_f64& point, const mm_vec3_f64& eye)
{
    mm_vec3_f64 d{point.x - eye.x, point.y - eye.y, point.z - eye.z};
    const double length = math_vec3_f64_length(d);
    // Negated so that a NaN length takes the fallback too, as does a point equal to the eye.
    if (!(length > 0.0))
        return {1.0f, 0.0f, 0.0f};
    return {float(d.x / length), float(d.y / length), float(d.z / length)};
}

mm_vec3_f64 frustum_cross_f64(const mm_vec3_f64& a, const mm_vec3_f64& b)
{
    mm_vec3_f64 out;
    return math_vec3_f64_cross(out, a, b);
}

mm_vec3_f64 frustum_widened(const mm_vec3& v)
{
    return {double(v.x), double(v.y), double(v.z)};
}

} // namespace

// Every side plane passes through the eye, so it needs only one edge direction besides the
// camera's right or up axis. near_plane must be above zero, or the edge points fall on the eye and
// have no direction.
void frustum_from_camera(view_frustum& out, float aspect_ratio, const mm_camera_perspective& camera)
{
    const mm_vec3_f64 eye = math_mat4_f64_translation(camera.transform);
    const mm_vec3 f = frustum_normalised(camera.forward);
    const mm_vec3_f64 near_point = frustum_along(eye, camera.forward, double(camera.near_plane));
    const mm_vec3_f64 far_point = frustum_along(eye, camera.forward, double(camera.far_plane));
    frustum_set_plane(out.planes[0], f, near_point);
    frustum_set_plane(out.planes[1], frustum_normalised(frustum_negated(camera.forward)), far_point);

    // Height of the near rectangle for a vertical angle in radians: 90 degrees and a near plane of
    // 0.1 give 1 × 2 × 0.1 = 0.2.
    const float h = std::tan(camera.field_of_view / 2.0f) * 2.0f * camera.near_plane;
    const float w = h * aspect_ratio;
    const mm_vec3 t = frustum_edge(frustum_along(near_point, camera.up, double(h / 2.0f)), eye);
    const mm_vec3 l = frustum_edge(frustum_along(near_point, camera.right, -double(w / 2.0f)), eye);
    const mm_vec3 b = frustum_edge(frustum_along(near_point, camera.up, -double(h / 2.0f)), eye);
    const mm_vec3 r = frustum_edge(frustum_along(near_point, camera.right, double(w / 2.0f)), eye);
    // The operand order turns the normals inwards, given right × up = forward: in that 90 degree
    // view right × t is (forward - up) / √2. Swapped operands would cull what is in view.
    frustum_set_plane(out.planes[2], frustum_normalised(frustum_cross(camera.right, t)), eye);
    frustum_set_plane(out.planes[3], frustum_normalised(frustum_cross(camera.up, l)), eye);
    frustum_set_plane(out.planes[4], frustum_normalised(frustum_cross(b, camera.right)), eye);
    frustum_set_plane(out.planes[5], frustum_normalised(frustum_cross(r, camera.up)), eye);
}

void frustum_from_orthographic_camera(view_frustum& out, const mm_camera_orthographic& camera)
{
    const mm_vec3_f64 eye = math_mat4_f64_translation(camera.transform);
    frustum_set_plane(out.planes[0], frustum_normalised(camera.forward),
                      frustum_along(eye, camera.forward, double(camera.near_plane)));
    frustum_set_plane(out.planes[1], frustum_normalised(frustum_negated(camera.forward)),
                      frustum_along(eye, camera.forward, double(camera.far_plane)));
    // Extents are signed offsets from the eye, so a volume centred on it has a negative
    // extent_bottom and extent_left.
    frustum_set_plane(out.planes[2], frustum_normalised(frustum_negated(camera.up)),
                      frustum_along(eye, camera.up, double(camera.extent_top)));
    frustum_set_plane(out.planes[3], frustum_normalised(frustum_negated(camera.right)),
                      frustum_along(eye, camera.right, double(camera.extent_right)));
    frustum_set_plane(out.planes[4], frustum_normalised(camera.up),
                      frustum_along(eye, camera.up, double(camera.extent_bottom)));
    frustum_set_plane(out.planes[5], frustum_normalised(camera.right),
                      frustum_along(eye, camera.right, double(camera.extent_left)));
}

// Each plane is tested alone, so a box outside near a corner, but wholly behind no single plane,
// still counts as seen.
bool frustum_overlaps_box(const view_frustum& frustum, const mm_aabb_f64& box)
{
    for (const mm_plane& plane : frustum.planes)
        if (math_aabb_f64_behind_plane(box, plane))
            return false;
    return true;
}

// Cramer's rule: each distance weighs the cross product of the other two normals. The planes x =
// 1, y = 2 and z = 3 have denominator 1 and meet at (1, 2, 3).
void plane_intersection_point(mm_vec3_f64& out, const mm_plane& a, const mm_plane& b, const mm_plane& c)
{
    const mm_vec3_f64 na = frustum_widened(a.normal);
    const mm_vec3_f64 nb = frustum_widened(b.normal);
    const mm_vec3_f64 nc = frustum_widened(c.normal);
    const mm_vec3_f64 bc = frustum_cross_f64(nb, nc);
    const mm_vec3_f64 ca = frustum_cross_f64(nc, na);
    const mm_vec3_f64 ab = frustum_cross_f64(na, nb);
    // With unit normals this lies between -1 and 1 and depends on the angles alone, so the
    // threshold holds at any distance.
    const double denominator = math_vec3_f64_dot(na, bc);
    if (std::fabs(denominator) <= 1.1920929e-7)
    {
        out = {0.0, 0.0, 0.0};
        return;
    }
    out = {(a.distance * bc.x + b.distance * ca.x + c.distance * ab.x) / denominator,
           (a.distance * bc.y + b.distance * ca.y + c.distance * ab.y) / denominator,
           (a.distance * bc.z + b.distance * ca.z + c.distance * ab.z) / denominator};
}

// Fits both plane orders: the builders swap left and right between 3 and 5, but 3 stays opposite 5
// and 2 opposite 4, so each corner pair is of adjacent sides.
void draw_frustum_debug(const view_frustum& frustum, mm_platform_api& platform, const mm_camera& camera)
{
    const mm_plane* p = frustum.planes;
    // Corner order round each end: (5, 2), (3, 2), (3, 4), (5, 4), so the outline closes.
    const int pairs[4][2] = {{5, 2}, {3, 2}, {3, 4}, {5, 4}};
    mm_vec3_f64 near_corners[4];
    mm_vec3_f64 far_corners[4];
    for (int i = 0; i < 4; ++i)
    {
        plane_intersection_point(near_corners[i], p[pairs[i][0]], p[pairs[i][1]], p[0]);
        plane_intersection_point(far_corners[i], p[pairs[i][0]], p[pairs[i][1]], p[1]);
    }
    const mm_mat4_f64 identity = math_mat4_f64_make_identity();
    const mm_color8 bright{255, 0, 255, 255};
    const mm_color8 faint{100, 0, 100, 100};
    platform.draw_quad_wire(camera, identity, near_corners[0], near_corners[1], near_corners[2], near_corners[3],
                            bright);
    platform.draw_quad_wire(camera, identity, far_corners[0], far_corners[1], far_corners[2], far_corners[3], bright);
    // Slices crowd towards the near end: 0.01, 0.015, 0.0225 and so on to about 0.865, twelve in
    // all. The start must be above zero, or multiplying never moves it on.
    for (float x = 0.01f; x < 0.95f; x *= 1.5f)
    {
        mm_vec3_f64 slice[4];
        for (int i = 0; i < 4; ++i)
            math_vec3_f64_lerp(slice[i], near_corners[i], far_corners[i], x);
        platform.draw_quad_wire(camera, identity, slice[0], slice[1], slice[2], slice[3], faint);
    }
    for (int i = 0; i < 4; ++i)
        platform.draw_line(camera, near_corners[i], far_corners[i], bright);
}

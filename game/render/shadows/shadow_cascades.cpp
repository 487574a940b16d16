/*
 * Builds the sun's camera, cuts the view range into four slices and fits an orthographic camera to
 * each, then selects the atlas quadrant a slice is drawn into. The sun camera must be built first,
 * since each fit copies it and measures along its axes. A slice passes through its eight corners
 * to a bounding sphere, whose radius sets the extents and whose centre, moved to whole texels,
 * sets the position. Positions are worked out in double precision.
 */
#include "game/render/shadows/shadow_cascades.h"

#include "engine/foundation/geometry/mm_geometry_sphere.h"
#include "engine/foundation/geometry/mm_geometry_types.h"
#include "engine/foundation/math/mm_mat3.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/render/mm_gl.h"
#include "game/vehicle/definitions/render/c_render_draw_lists.h"

#include <algorithm>
#include <cmath>

namespace
{

mm_vec3_f64 widen(const mm_vec3& v)
{
    return {double(v.x), double(v.y), double(v.z)};
}

mm_vec3_f64 along(const mm_vec3_f64& p, const mm_vec3_f64& axis, double distance)
{
    return {p.x + axis.x * distance, p.y + axis.y * distance, p.z + axis.z * distance};
}

double dot(const mm_vec3_f64& a, const mm_vec3_f64& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// The four corners of the view's cross-section at `distance`, into `out`.
void slice_corners(const mm_camera_perspective& camera, float aspect, float distance, mm_vec3_f64* out)
{
    // The field of view is the vertical angle in radians. At 1.0 and a distance of 100 the section
    // is about 109.3 high, and an aspect of 16:9 makes it about 194.2 wide.
    const double h = 2.0 * std::tan(double(camera.field_of_view) / 2.0) * double(distance);
    const double w = h * double(aspect);
    const mm_vec3_f64 centre = along(math_mat4_f64_translation(camera.transform), widen(camera.forward), distance);
    const mm_vec3_f64 u = widen(camera.up);
    const mm_vec3_f64 v = widen(camera.right);
    const double signs[4][2] = {{1, -1}, {1, 1}, {-1, -1}, {-1, 1}};
    for (int i = 0; i < 4; ++i)
        out[i] = along(along(centre, u, signs[i][0] * h / 2.0), v, signs[i][1] * w / 2.0);
}

// Rounds to the nearest multiple: 10.3 on a grid of 0.25 gives 10.25. Using floor keeps the steps
// even across zero, where truncation would make one step twice as wide.
double snap(double value, double texel)
{
    return std::floor(value / texel + 0.5) * texel;
}

void fit_cascade(c_shadow_cascade& cascade, const mm_camera_orthographic& sun, uint32_t quadrant_size)
{
    mm_sphere sphere;
    // A sphere has the same width from every direction, so the extents do not depend on how the
    // slice lies to the sun.
    math_bounding_sphere_of_points8(cascade.corners, sphere);
    const double r = double(sphere.radius);
    // The tenth of margin leaves room for the centre to shift when it is snapped. A radius of 50
    // gives a half-extent of 55, and 1024 texels across make each about 0.107; the lower bound of
    // 1 avoids dividing by a quadrant size of 0.
    const double e = 1.1 * r;
    const double texel = 2.0 * e / double(std::max<uint32_t>(quadrant_size, 1));

    // The centre in the sun's axes, on the texel grid, then pulled back towards the sun so
    // that casters before the slice still fall in the map.
    const mm_vec3_f64 right = widen(sun.right);
    const mm_vec3_f64 up = widen(sun.up);
    const mm_vec3_f64 forward = widen(sun.forward);
    const double x = snap(dot(sphere.centre, right), texel);
    const double y = snap(dot(sphere.centre, up), texel);
    const double z = snap(dot(sphere.centre, forward), texel) - 300.0;

    // The copy supplies the sun's rotation; position, extents and planes are then replaced, and
    // update runs last so that it works from the finished values.
    cascade.camera = sun;
    math_mat4_f64_translation(cascade.camera.transform) = along(along(along({0, 0, 0}, right, x), up, y), forward, z);
    cascade.camera.set_extents(float(-e), float(e), float(-e), float(e));
    cascade.camera.near_plane = 0.1f;
    // The camera stands 300 before the centre, so a radius of 50 puts the sphere between 250 and
    // 350, inside the far plane at 400.
    cascade.camera.far_plane = float(2.0 * r + 300.0);
    cascade.camera.update(1.0f);
}

} // namespace

void sun_camera_build(mm_camera_orthographic& sun, const c_render_draw_lists& lists, const mm_camera& render_camera)
{
    mm_mat3 rotation;
    if ((lists.render_flags & render_frame_flag_world_light) != 0)
        rotation = lists.sun_rotation;
    else
    {
        const bool character = (lists.render_flags & render_frame_flag_local_character) != 0;
        mm_mat3 rx;
        mm_mat3 ry;
        math_mat3_rotation_x(rx, character ? 1.2f : 2.0f);
        math_mat3_rotation_y(ry, character ? 0.4f : 0.2f);
        rotation = math_mat3_mul(rx, ry);
    }
    sun.set_extents(-128.0f, 128.0f, -128.0f, 128.0f);
    sun.near_plane = 30.0f;
    sun.far_plane = 250.0f;
    math_mat4_f64_set_rotation(sun.transform, rotation);
    const mm_vec3_f64 forward = widen(math_mat3_column(rotation, 2));
    // With planes at 30 and 250, standing 200 back covers from 170 before the render camera to 50
    // beyond it along the sun's axis.
    math_mat4_f64_translation(sun.transform) =
        along(math_mat4_f64_translation(render_camera.transform), forward, -200.0);
    sun.update(1.0f);
}

void shadow_cascades_compute_splits(c_shadow_cascade (&cascades)[4], const mm_camera_perspective& render_camera,
                                    const mm_camera_orthographic& sun_camera, const uint32_t (&quadrant_sizes)[4],
                                    float aspect)
{
    // The near distance must be above 0, because the logarithmic split divides by it.
    const double n = double(render_camera.near_plane);
    const double f = double(std::min(render_camera.far_plane, shadow_cascades_max_distance));
    double split[5] = {n, 0.0, 0.0, 0.0, f};
    // Mostly logarithmic, so the near slices stay sharp; a tenth uniform keeps the far ones
    // from growing too coarse.
    for (int i = 1; i <= 3; ++i)
    {
        const double log_split = n * std::pow(f / n, double(i) / 4.0);
        const double uniform_split = n + (f - n) * double(i) / 4.0;
        // With a range of 0.5 to 350 the three inner splits fall at about 11.1, 29.4 and 87.5.
        split[i] = 0.9 * log_split + 0.1 * uniform_split;
    }
    for (int j = 0; j < 4; ++j)
    {
        c_shadow_cascade& cascade = cascades[j];
        // Each slice ends at the value where the next begins, so there is no gap between them.
        cascade.near = float(split[j]);
        cascade.far = float(split[j + 1]);
        slice_corners(render_camera, aspect, cascade.near, cascade.corners);
        slice_corners(render_camera, aspect, cascade.far, cascade.corners + 4);
        fit_cascade(cascade, sun_camera, quadrant_sizes[j]);
    }
}

void shadow_atlas_select_quadrant(const c_shadow_atlas& atlas, uint32_t cascade)
{
    if (atlas.target == nullptr)
        return;
    // The clear covers the whole target, so cascade 0 has to be selected first; clearing for a
    // later one would wipe the quadrants already drawn.
    if (cascade == 0)
        atlas.target->bind_and_clear(mm_color8{255, 255, 255, 255}, true);
    else
        glBindFramebuffer(GL_FRAMEBUFFER, atlas.target->gl_framebuffer);
    const GLint half = GLint(atlas.target->width / 2);
    glViewport(GLint(cascade & 1u) * half, GLint(cascade / 2u) * half, half, half);
}

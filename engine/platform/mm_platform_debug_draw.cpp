/*
 * Breaks debug shapes into world-space segments and draws each one with draw_line, which stretches
 * a single shared two-vertex buffer by a matrix. Wire shapes carry their local points into the
 * world before that call, while filled faces and discs go to the debug_draw helpers together with
 * the transform. Larger shapes are built from smaller ones: rectangles and cylinder sides from
 * quads, spheres from ellipses. The code here sets no depth or blend state of its own, so lines
 * appear under whatever is in force.
 */
#include "engine/platform/mm_debug_draw.h"
#include "engine/platform/mm_debug_draw_ring.h"
#include "engine/platform/mm_platform_api.h"
#include "engine/render/mm_camera.h"
#include "engine/render/mm_gl.h"

#include <cmath>
#include <numbers>

namespace
{
constexpr float pi_f32 = std::numbers::pi_v<float>;

// Angle 0 lies on +X and growing angles turn towards +Y, so radius 2 gives (2, 0, z) at 0 and
// about (0, 2, z) at a quarter turn.
mm_vec3_f64 point_on_circle(float angle, float radius, double z)
{
    return {std::cos(double(angle)) * radius, std::sin(double(angle)) * radius, z};
}

// The eight corners of a box: bit 0 picks the maximum x, bit 1 y, bit 2 z.
void box_corners(mm_vec3_f64 (&corners)[8], const mm_vec3_f64& min, const mm_vec3_f64& max)
{
    for (int i = 0; i < 8; ++i)
        corners[i] = {(i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z};
}
}

void mm_platform_api::draw_line(const mm_camera& camera, const mm_vec3_f64& from, const mm_vec3_f64& to,
                                const mm_color8& color)
{
    // Without a usable program or a buffer the line is silently skipped, so the wire shapes built
    // on it draw nothing either.
    if (!line_program.usable() || line_buffer.gl_name == 0)
        return;
    // Scales the unit segment (0, 0, 0)-(1, 1, 1) onto from-to.
    mm_mat4 world;
    for (float& e : world.m)
        e = 0.0f;
    // The diagonal holds the extent and elements 12 to 14 the start, in column-major order. From x
    // = 2 to x = 5, m[0] is 3 and m[12] is 2, so the unit segment's ends land at 3 · 0 + 2 = 2 and
    // 3 · 1 + 2 = 5. The subtraction runs in double and is narrowed only afterwards.
    world.m[0] = float(to.x - from.x);
    world.m[5] = float(to.y - from.y);
    world.m[10] = float(to.z - from.z);
    world.m[12] = float(from.x);
    world.m[13] = float(from.y);
    world.m[14] = float(from.z);
    world.m[15] = 1.0f;

    // Must come before the uniform calls, which write to the program currently in use.
    line_program.bind();
    glUniformMatrix4fv(line_view_projection->location, 1, GL_FALSE, camera.view_projection.m);
    glUniform4f(line_color->location, color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f);
    glUniformMatrix4fv(line_world->location, 1, GL_FALSE, world.m);
    // The attribute call below records the buffer bound at that moment and reads its null pointer
    // as offset 0, so this binding has to come first.
    glBindBuffer(GL_ARRAY_BUFFER, line_buffer.gl_name);
    // OpenGL ignores a uniform location of -1, but an attribute index of -1 cast to unsigned would
    // be an error, hence the test here alone. The stride of 12 bytes is three floats.
    if (line_position->location >= 0)
        glVertexAttribPointer(GLuint(line_position->location), 3, GL_FLOAT, GL_FALSE, 12, nullptr);
    glDrawArrays(GL_LINES, 0, 2);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    line_program.unbind();
}

void mm_platform_api::draw_line_alias(const mm_camera& camera, const mm_vec3_f64& from, const mm_vec3_f64& to,
                                      const mm_color8& color)
{
    draw_line(camera, from, to, color);
}

void mm_platform_api::draw_line_transformed(const mm_camera& camera, const mm_mat4_f64& transform,
                                            const mm_vec3_f64& from, const mm_vec3_f64& to, const mm_color8& color)
{
    draw_line(camera, math_mat4_f64_transform_point(transform, from), math_mat4_f64_transform_point(transform, to),
              color);
}

void mm_platform_api::draw_quad_wire(const mm_camera& camera, const mm_mat4_f64& transform, const mm_vec3_f64& p0,
                                     const mm_vec3_f64& p1, const mm_vec3_f64& p2, const mm_vec3_f64& p3,
                                     const mm_color8& color)
{
    const mm_vec3_f64 corners[4] = {
        math_mat4_f64_transform_point(transform, p0), math_mat4_f64_transform_point(transform, p1),
        math_mat4_f64_transform_point(transform, p2), math_mat4_f64_transform_point(transform, p3)};
    // The modulo closes the outline: the last pass joins corner 3 to corner (3 + 1) % 4 = 0.
    for (int i = 0; i < 4; ++i)
        draw_line(camera, corners[i], corners[(i + 1) % 4], color);
}

void mm_platform_api::draw_rect_wire(const mm_camera& camera, const mm_mat4_f64& transform, float x0, float x1,
                                     float y0, float y1, const mm_color8& color)
{
    draw_quad_wire(camera, transform, {x0, y0, 0.0}, {x1, y0, 0.0}, {x1, y1, 0.0}, {x0, y1, 0.0}, color);
}

void mm_platform_api::draw_box_wire(const mm_camera& camera, const mm_mat4_f64& transform, const mm_vec3_f64& min,
                                    const mm_vec3_f64& max, const mm_color8& color)
{
    mm_vec3_f64 corners[8];
    box_corners(corners, min, max);
    for (mm_vec3_f64& c : corners)
        c = math_mat4_f64_transform_point(transform, c);
    // An edge joins two corners that differ in one axis.
    for (int i = 0; i < 8; ++i)
    {
        // The axis takes the values 1, 2 and 4, the bits of a corner's index. Starting only from
        // the corner whose bit is clear draws each of the 12 edges once: corner 1 leads to 3 and
        // 5, and corner 7 starts none.
        for (int axis = 1; axis < 8; axis <<= 1)
        {
            if ((i & axis) == 0)
                draw_line(camera, corners[i], corners[i | axis], color);
        }
    }
}

void mm_platform_api::draw_box_wire_centered(const mm_camera& camera, const mm_mat4_f64& transform,
                                             const mm_vec3_f64& size, const mm_color8& color)
{
    // Half the size on either side of the local origin: a size of (2, 4, 6) spans (-1, -2, -3) to
    // (1, 2, 3).
    mm_vec3_f64 half;
    math_vec3_f64_mul_scalar(half, size, 0.5);
    mm_vec3_f64 min;
    draw_box_wire(camera, transform, math_vec3_f64_negate(min, half), half, color);
}

void mm_platform_api::draw_box_solid(const mm_camera& camera, const mm_mat4_f64& transform, const mm_vec3_f64& min,
                                     const mm_vec3_f64& max, const mm_color8& color)
{
    draw_box_wire(camera, transform, min, max, color);
    mm_vec3_f64 c[8];
    // These corners stay in local space because the quad helper is handed the transform as well.
    box_corners(c, min, max);
    // Counter-clockwise seen from outside.
    static constexpr int faces[6][4] = {{0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                        {2, 6, 7, 3}, {0, 2, 3, 1}, {4, 5, 7, 6}};
    // The winding order decides which faces survive culling, so keep it when editing the table.
    // Face {0, 4, 6, 2} is the minimum x side and its normal points to -X.
    for (const auto& f : faces)
        debug_draw_quad_solid(camera, transform, c[f[0]], c[f[1]], c[f[2]], c[f[3]], color);
}

void mm_platform_api::draw_box_solid_centered(const mm_camera& camera, const mm_mat4_f64& transform,
                                              const mm_vec3_f64& size, const mm_color8& color)
{
    mm_vec3_f64 half;
    math_vec3_f64_mul_scalar(half, size, 0.5);
    mm_vec3_f64 min;
    draw_box_solid(camera, transform, math_vec3_f64_negate(min, half), half, color);
}

void mm_platform_api::draw_ellipse(const mm_camera& camera, const mm_mat4_f64& transform, float radius_x,
                                   float radius_y, int32_t segments, const mm_color8& color)
{
    mm_queue<mm_vec3_f64> ring;
    debug_draw_ring(ring, transform, radius_x, radius_y, segments, true);
    // Joins neighbouring points, so n points give n - 1 lines and no extra closing line. Adding to
    // i instead of subtracting from the unsigned size keeps an empty ring from wrapping round to a
    // huge count.
    for (uint32_t i = 0; i + 1 < ring.size(); ++i)
        draw_line(camera, ring.get(i), ring.get(i + 1), color);
}

void mm_platform_api::draw_disc_solid_oriented(const mm_camera& camera, const mm_vec3_f64& centre, float radius,
                                               const mm_color8& color)
{
    // The camera's own rotation puts the disc in the plane of its right and up axes.
    mm_mat4_f64 facing = camera.transform;
    // Only the copy's translation is replaced, so the camera itself does not move.
    math_mat4_f64_translation(facing) = centre;
    debug_draw_disc_solid(camera, facing, radius, 8, color);
}

void mm_platform_api::draw_cylinder_wire(const mm_camera& camera, const mm_mat4_f64& transform, float radius,
                                         float height, int32_t segments, const mm_color8& color)
{
    // The clamp keeps the divisor at 1 or more, even for a segment count of zero or below. Four
    // segments give a step of a quarter turn.
    float step = 2.0f * pi_f32 / float(debug_draw_clamp_segments(segments));
    double z = height / 2.0;
    for (float a = 0.0f; a <= 2.0f * pi_f32; a += step)
    {
        draw_quad_wire(camera, transform, point_on_circle(a, radius, -z), point_on_circle(a + step, radius, -z),
                       point_on_circle(a + step, radius, z), point_on_circle(a, radius, z), color);
    }
}

void mm_platform_api::draw_cylinder_solid(const mm_camera& camera, const mm_mat4_f64& transform, float radius,
                                          float height, const mm_color8& color)
{
    // The open ends let the inner side of the walls be seen, which culling would remove.
    glDisable(GL_CULL_FACE);
    float step = pi_f32 / 6.0f;
    double z = height / 2.0;
    for (float a = 0.0f; a <= 2.0f * pi_f32; a += step)
    {
        debug_draw_quad_solid(camera, transform, point_on_circle(a, radius, -z), point_on_circle(a + step, radius, -z),
                              point_on_circle(a + step, radius, z), point_on_circle(a, radius, z), color);
    }
    glEnable(GL_CULL_FACE);
}

void mm_platform_api::draw_cone_wire(const mm_camera& camera, const mm_mat4_f64& transform, float angle, float length,
                                     const mm_color8& color)
{
    const mm_vec3_f64 apex = {0.0, 0.0, 0.0};
    // The axis line is capped at 5 units: a length of 3 draws 3, a length of 12 draws 5.
    draw_line_transformed(camera, transform, apex, {0.0, 0.0, length < 5.0f ? length : 5.0f}, color);
    float base_radius = 2.0f * length * float(std::tan(double(angle / 2.0f)));
    auto base_point = [&](int i) {
        // Fifteen steps make the full turn, so index 15 comes back to the angle of index 0 and the
        // last side closes the base.
        float a = float(i) / 15.0f * 2.0f * pi_f32;
        return point_on_circle(a, base_radius, length);
    };
    for (int i = 0; i < 15; ++i)
    {
        mm_vec3_f64 here = base_point(i);
        mm_vec3_f64 next = base_point(i + 1);
        draw_line_transformed(camera, transform, apex, here, color);
        draw_line_transformed(camera, transform, here, next, color);
        draw_line_transformed(camera, transform, next, apex, color);
    }
}

void mm_platform_api::draw_sphere(const mm_camera& camera, const mm_mat4_f64& transform, float radius,
                                  int32_t segments, const mm_color8& color)
{
    // Half a turn is enough, because a circle through the Y axis already covers both sides of it.
    float step = pi_f32 / float(debug_draw_clamp_segments(segments));
    mm_mat4_f64 quarter_about_x;
    math_mat4_f64_set_rotation_x(quarter_about_x, std::numbers::pi / 2.0);
    // The rotation is the right-hand factor, so it acts on local points before the transform. A
    // quarter turn about X lays the XY circle into the XZ plane, around the Y axis.
    mm_mat4_f64 equator = math_mat4_f64_mul(transform, quarter_about_x);
    for (float a = 0.0f; a <= pi_f32; a += step)
    {
        mm_mat4_f64 about_y;
        math_mat4_f64_set_rotation_y(about_y, double(a));
        draw_ellipse(camera, math_mat4_f64_mul(transform, about_y), radius, radius, segments, color);
        draw_ellipse(camera, equator, radius, radius, segments, color);
    }
}

/*
 * Draws filled debug shapes in immediate mode, all of them ending in debug_draw_triangle. A
 * rectangle becomes a quad and a quad two triangles, while a disc takes its rim from
 * debug_draw_ring and fans it around the centre. Points are brought into world space before the
 * triangle call, which applies only the camera.
 */
#include "engine/platform/mm_debug_draw.h"

#include "engine/platform/mm_debug_draw_ring.h"
#include "engine/render/mm_camera.h"
#include "engine/render/mm_gl.h"

void debug_draw_triangle(const mm_camera& camera, const mm_vec3_f64& p0, const mm_vec3_f64& p1,
                         const mm_vec3_f64& p2, const mm_color8& color)
{
    // Both matrices are overwritten, not pushed, and the mode stays at GL_MODELVIEW afterwards.
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(camera.projection.m);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(camera.view.m);
    glLineWidth(1.0f);
    glColor4f(color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f);
    glBegin(GL_TRIANGLES);
    glVertex3d(p0.x, p0.y, p0.z);
    glVertex3d(p1.x, p1.y, p1.z);
    glVertex3d(p2.x, p2.y, p2.z);
    glEnd();
}

void debug_draw_quad_solid(const mm_camera& camera, const mm_mat4_f64& transform, const mm_vec3_f64& p0,
                           const mm_vec3_f64& p1, const mm_vec3_f64& p2, const mm_vec3_f64& p3,
                           const mm_color8& color)
{
    mm_vec3_f64 a = math_mat4_f64_transform_point(transform, p0);
    mm_vec3_f64 b = math_mat4_f64_transform_point(transform, p1);
    mm_vec3_f64 c = math_mat4_f64_transform_point(transform, p2);
    mm_vec3_f64 d = math_mat4_f64_transform_point(transform, p3);
    // Both triangles share the diagonal a to c and keep the corner order, so they face the same
    // way under culling. The corners must therefore follow the outline.
    debug_draw_triangle(camera, a, b, c, color);
    debug_draw_triangle(camera, a, c, d, color);
}

void debug_draw_rect_solid_centered(const mm_camera& camera, const mm_mat4_f64& transform, float width, float height,
                                    const mm_color8& color)
{
    double x = width / 2.0;
    double y = height / 2.0;
    // Counter-clockwise seen from +Z: width 2 and height 1 give (-1, -0.5), (1, -0.5), (1, 0.5),
    // (-1, 0.5).
    debug_draw_quad_solid(camera, transform, {-x, -y, 0.0}, {x, -y, 0.0}, {x, y, 0.0}, {-x, y, 0.0}, color);
}

void debug_draw_disc_solid(const mm_camera& camera, const mm_mat4_f64& transform, float radius, int32_t segments,
                           const mm_color8& color)
{
    mm_queue<mm_vec3_f64> ring;
    debug_draw_ring(ring, transform, radius, radius, segments, false);
    // The ring closes on its first point, so four segments give five points and four triangles.
    mm_vec3_f64 centre = math_mat4_f64_translation(transform);
    for (uint32_t i = 0; i + 1 < ring.size(); ++i)
        debug_draw_triangle(camera, centre, ring.get(i), ring.get(i + 1), color);
}

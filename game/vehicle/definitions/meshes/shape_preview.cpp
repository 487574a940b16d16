/*
 * Draws a small solid or wireframe figure chosen by a physics shape number. construct has to run
 * before draw, since it builds both the triangle meshes, indexed by surface kind, and the surface
 * lists of the figures. draw then picks a figure, turns each surface's mesh by that surface's
 * integer matrix, places it by the caller's transform and passes the triangles to
 * shape_preview_draw_triangle, which drops those facing away and shades the rest.
 */
#include "game/vehicle/definitions/meshes/shape_preview.h"

#include "engine/platform/mm_debug_draw.h"
#include "engine/platform/mm_platform_api.h"
#include "engine/render/mm_camera.h"

#include <cmath>

namespace
{

// (face, turn, surface shape kind) of each figure's surfaces.
struct figure_surface
{
    int32_t face;
    int32_t turn;
    int32_t kind;
};

// The entry {1, 0, 1} is face 1 with turn 0 and surface kind 1; draw later uses the kind as an
// index into meshes.
const figure_surface cube[] = {{1, 0, 1}, {3, 0, 1}, {5, 0, 1}, {0, 0, 1}, {2, 0, 1}, {4, 0, 1}};
const figure_surface wedge[] = {{3, 1, 2}, {0, 2, 2}, {4, 2, 2}, {5, 0, 7}};
const figure_surface slope[] = {{4, 0, 1}, {3, 0, 1}, {0, 2, 2}, {1, 1, 2}, {5, 0, 6}};
const figure_surface corner[] = {{0, 0, 1}, {2, 2, 2}, {4, 0, 1}, {1, 1, 2}, {3, 0, 1}, {5, 3, 2}, {2, 3, 8}};

template <size_t n>
void fill(shape_preview::figure& figure, uint32_t number, const figure_surface (&surfaces)[n])
{
    figure.number = number;
    // Clearing first lets construct run again without doubling the surfaces. The queue takes
    // ownership of each definition pushed below.
    figure.surfaces.clear();
    for (const figure_surface& s : surfaces)
        figure.surfaces.push_back_owned(new component_surface_definition({0, 0, 0}, s.face, s.turn, s.kind));
}

mm_vec3_f64 normalised_or_x(const mm_vec3_f64& v)
{
    const double length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // The negated comparison sends a NaN length to the fallback as well as a zero one, so the
    // division never sees either. The vector (3, 0, 4) has length 5 and becomes (0.6, 0, 0.8).
    if (!(length > 0.0))
        return {1.0, 0.0, 0.0};
    return {v.x / length, v.y / length, v.z / length};
}

} // namespace

void shape_preview::construct()
{
    const mm_mat4 identity = math_mat4_make_identity();
    for (uint32_t k = 0; k < mesh_count; ++k)
        meshes[k].build_shape(k, 0, identity, false);
    fill(figures[0], 0, cube);
    // Place and number differ for two figures: the wedge sits at 1 with number 2, the slope at 2
    // with number 1. figure_for_shape goes by place, so reordering these calls would change which
    // figure a shape gets.
    fill(figures[1], 2, wedge);
    fill(figures[2], 1, slope);
    fill(figures[3], 3, corner);
}

const shape_preview::figure& shape_preview::figure_for_shape(int32_t physics_shape) const
{
    switch (physics_shape)
    {
    case 1:
    case 4:
    case 7:
        return figures[2];
    case 2:
    case 5:
    case 8:
    case 10:
    case 11:
    case 12:
        return figures[1];
    case 3:
    case 6:
    case 9:
    case 13:
    case 14:
    case 15:
        return figures[3];
    default:
        return figures[0];
    }
}

void shape_preview::draw(mm_platform_api& platform, const mm_camera& camera, int32_t physics_shape,
                         const mm_mat4_f64& transform, const mm_color8& colour, bool filled) const
{
    for (const component_surface_definition* surface : figure_for_shape(physics_shape).surfaces)
    {
        // Kind 0 is skipped although its mesh is built, and so are kinds past the table; those
        // drawn run from 1 to 66.
        if (surface->shape < 1 || surface->shape >= int32_t(mesh_count))
            continue;
        const c_triangle_buffer& mesh = meshes[surface->shape];
        const int32_t* r = surface->rotation_matrix.m;
        // The surface's turn as in its own geometry: p ↦ p · R.
        auto place = [&](const mm_vf_pos_clr_normal& v) {
            const float p[3] = {v.x, v.y, v.z};
            mm_vec3_f64 turned{};
            double* out[3] = {&turned.x, &turned.y, &turned.z};
            // The point is a row vector, so each result column sums p[row] times the matrix entry
            // in that column. With rows (0, 1, 0), (-1, 0, 0) and (0, 0, 1), the point (1, 0, 0)
            // becomes (0, 1, 0). Swapping row and column would turn the surface the other way.
            for (int column = 0; column < 3; ++column)
            {
                float sum = 0.0f;
                for (int row = 0; row < 3; ++row)
                    sum += p[row] * float(r[3 * row + column]);
                *out[column] = sum;
            }
            return math_mat4_f64_transform_point(transform, turned);
        };
        const uint32_t count = mesh.vertices.size();
        for (uint32_t i = 0; i + 2 < mesh.indices.size(); i += 3)
        {
            const uint16_t a = mesh.indices.get(i);
            const uint16_t b = mesh.indices.get(i + 1);
            const uint16_t c = mesh.indices.get(i + 2);
            if (a >= count || b >= count || c >= count)
                continue;
            shape_preview_draw_triangle(platform, camera, place(mesh.vertices.get(a)), place(mesh.vertices.get(b)),
                                        place(mesh.vertices.get(c)), colour, filled);
        }
    }
}

void shape_preview_draw_triangle(mm_platform_api& platform, const mm_camera& camera, const mm_vec3_f64& p0,
                                 const mm_vec3_f64& p1, const mm_vec3_f64& p2, const mm_color8& colour, bool filled)
{
    const mm_vec3_f64 e1{p1.x - p0.x, p1.y - p0.y, p1.z - p0.z};
    const mm_vec3_f64 e2{p2.x - p0.x, p2.y - p0.y, p2.z - p0.z};
    // The cross product of two edges follows the winding, so swapping two corners reverses n. A
    // triangle without area has a zero product and gets the x axis instead.
    const mm_vec3_f64 n = normalised_or_x({e1.y * e2.z - e1.z * e2.y, e1.z * e2.x - e1.x * e2.z,
                                           e1.x * e2.y - e1.y * e2.x});
    const mm_vec3_f64& eye = math_mat4_f64_translation(camera.transform);
    // This points from the eye to the triangle's centre, so a positive dot product with n means
    // that n points away from the camera. For this winding, that is the visible front.
    const mm_vec3_f64 v = normalised_or_x({(p0.x + p1.x + p2.x) / 3.0 - eye.x, (p0.y + p1.y + p2.y) / 3.0 - eye.y,
                                           (p0.z + p1.z + p2.z) / 3.0 - eye.z});
    const double facing = v.x * n.x + v.y * n.y + v.z * n.z;
    if (!(facing > 0.0))
        return;
    // facing lies above 0 and reaches about 1 here, so the scale runs from 0.5 to 1: a channel of
    // 200 stays 200 seen squarely and drops to 150 at a facing of 0.5.
    const double s = 0.5 * facing + 0.5;
    const mm_color8 shaded{uint8_t(colour.r * s), uint8_t(colour.g * s), uint8_t(colour.b * s), colour.a};
    if (filled)
    {
        debug_draw_triangle(camera, p0, p1, p2, shaded);
        return;
    }
    platform.draw_line(camera, p0, p1, shaded);
    platform.draw_line(camera, p1, p2, shaded);
    platform.draw_line(camera, p2, p0, shaded);
}

/*
 * Generates the plain triangles of one surface shape kind and, on request, their back faces. A
 * build first calls start, which empties the queues and sets the transform and the single normal
 * that add_vertex gives to each vertex. One helper or switch case then appends the shape with
 * indices counted from vertex 0, so it must be the first to write after start. Back faces come
 * last because they mirror what the buffer holds by then.
 */
#include "game/vehicle/definitions/meshes/c_triangle_buffer.h"

#include "game/vehicle/definitions/meshes/block_shape_corners.h"
#include "game/vehicle/definitions/surfaces/surface_shape_table.h"

#include <cmath>

using namespace block_shape_corners;

uint32_t c_triangle_buffer::transmission_color(uint32_t transmission)
{
    // Red is the low byte: 0xFF00A3FF is red 255, green 163, blue 0.
    switch (transmission)
    {
    case 0:
        return color_white;
    case 1:
        return 0xFF00A3FFu;
    case 2:
        return 0xFF808000u;
    case 3:
        return 0xFFFF6000u;
    default:
        return 0xFF000000u;
    }
}

bool c_triangle_buffer::start(uint32_t kind, const mm_mat4& new_transform)
{
    transform = new_transform;
    shape = kind;
    indices.clear();
    vertices.clear();
    if (kind == surface_shape_none || kind >= surface_shape_count)
        return false;
    mm_vec3 normal;
    // The chain relies on the order of the kind numbers: the flat kinds up to the weight, then the
    // diagonal square, then the two slanted triangles, then the table's kinds. The constants are
    // unit vectors, 0.7071 being 1 / sqrt(2) and 0.57735 being 1 / sqrt(3).
    if (kind <= surface_shape_weight)
        normal = {0.0f, 1.0f, 0.0f};
    else if (kind == surface_shape_diagonal_square)
        normal = {0.0f, 0.7071f, 0.7071f};
    else if (kind <= surface_shape_diagonal_inv_triangle)
        normal = {-0.57735f, 0.57735f, 0.57735f};
    else
        normal = surface_shape_table()[kind].normal;
    m_normal = math_mat4_rotate_vec3(transform, normal);
    return true;
}

void c_triangle_buffer::add_vertex(const mm_vec3& position, uint32_t color)
{
    mm_vec3 p = math_mat4_transform_point(transform, position);
    vertices.push_back({p.x, p.y, p.z, color, m_normal.x, m_normal.y, m_normal.z});
}

void c_triangle_buffer::add_indices(std::initializer_list<uint16_t> list)
{
    for (uint16_t i : list)
        indices.push_back(i);
}

void c_triangle_buffer::add_transmission_disc(uint32_t transmission)
{
    constexpr float r1 = 0.0576495f;
    constexpr float r2 = 0.0676495f;
    uint32_t ring = transmission_color(transmission);
    float c[8], s[8];
    for (uint32_t k = 0; k < 8; ++k)
    {
        // The half step puts the first corner at 22.5 degrees, so the octagon turns flat sides,
        // not corners, towards the x and z axes. The outer sides lie 0.0676495 × cos(22.5°), about
        // 0.0625, from the centre.
        float theta = (float(k) + 0.5f) * 6.2831855f / 8.0f;
        c[k] = float(std::cos(double(theta)));
        s[k] = float(std::sin(double(theta)));
    }
    // Vertex 0 is the centre, 1 to 8 the disc's edge, 9 to 16 the same points in the ring colour
    // and 17 to 24 the ring's outer edge. The points are doubled because colour belongs to the
    // vertex, and sharing them would blend the two colours.
    add_vertex({0.0f, 0.125f, 0.0f}, color_disc);
    for (uint32_t k = 0; k < 8; ++k)
        add_vertex({r1 * c[k], 0.125f, -r1 * s[k]}, color_disc);
    for (uint32_t k = 0; k < 8; ++k)
        add_vertex({r1 * c[k], 0.125f, -r1 * s[k]}, ring);
    for (uint32_t k = 0; k < 8; ++k)
        add_vertex({r2 * c[k], 0.125f, -r2 * s[k]}, ring);
    for (uint16_t k = 0; k < 8; ++k)
    {
        uint16_t k1 = uint16_t((k + 1) % 8);
        add_indices({0, uint16_t(1 + k1), uint16_t(1 + k)});
        add_indices({uint16_t(9 + k1), uint16_t(17 + k), uint16_t(9 + k)});
        add_indices({uint16_t(9 + k1), uint16_t(17 + k1), uint16_t(17 + k)});
    }
}

void c_triangle_buffer::add_framed_marker(uint32_t kind, const mm_vec3* frame)
{
    const mm_vec3* marker = kind == surface_shape_static ? static_marker : weight_marker;
    for (uint32_t i = 0; i < 4; ++i)
        add_vertex(frame[i], color_white);
    for (uint32_t i = 0; i < 4; ++i)
        add_vertex(marker[i], color_white);
    for (uint32_t i = 0; i < 4; ++i)
        add_vertex(marker[i], color_marker);
    for (uint16_t i = 0; i < 4; ++i)
    {
        // Frame corner i is joined to marker corner i, so both lists must run round in the same
        // order. For i = 3, j wraps to 0 and the indices are 3, 0, 4, 4, 7, 3.
        uint16_t j = uint16_t((i + 1) % 4);
        add_indices({i, j, uint16_t(4 + j), uint16_t(4 + j), uint16_t(4 + i), i});
    }
    add_indices({8, 9, 10, 10, 11, 8});
}

void c_triangle_buffer::add_polygon(const surface_shape_record& record)
{
    for (uint32_t i = 0; i < record.corner_count; ++i)
        add_vertex(record.corners[i], color_white);
    // Any count other than 3 is treated as four corners, split along the diagonal from 0 to 2.
    if (record.corner_count == 3)
        add_indices({0, 1, 2});
    else
        add_indices({0, 1, 2, 2, 3, 0});
}

void c_triangle_buffer::add_back_faces()
{
    // Both counts are taken before anything is appended, so the loops cover the front side only.
    // With four vertices, triangle (0, 1, 2) gains the back triangle (6, 5, 4), whose vertices the
    // second loop adds.
    uint32_t n = vertices.size();
    uint32_t front_indices = indices.size();
    for (uint32_t t = 0; t + 2 < front_indices; t += 3)
    {
        uint16_t a = indices.get(t), b = indices.get(t + 1), c = indices.get(t + 2);
        add_indices({uint16_t(c + n), uint16_t(b + n), uint16_t(a + n)});
    }
    for (uint32_t i = 0; i < n; ++i)
    {
        mm_vf_pos_clr_normal v = vertices.get(i);
        v.nx = -v.nx;
        v.ny = -v.ny;
        v.nz = -v.nz;
        vertices.push_back(v);
    }
}

void c_triangle_buffer::build_shape(uint32_t kind, uint32_t transmission, const mm_mat4& new_transform,
                                    bool double_sided)
{
    if (!start(kind, new_transform))
        return;
    switch (kind)
    {
    case surface_shape_square:
        for (const mm_vec3& p : face)
            add_vertex(p, color_white);
        add_indices({0, 1, 2, 2, 3, 0});
        break;
    case surface_shape_triangle:
        add_vertex(face[0], color_white);
        add_vertex(face[1], color_white);
        add_vertex(face[3], color_white);
        add_indices({0, 1, 2});
        break;
    case surface_shape_transmission:
        add_transmission_disc(transmission);
        break;
    case surface_shape_static:
    case surface_shape_weight:
        add_framed_marker(kind, face);
        break;
    case surface_shape_diagonal_square:
        for (const mm_vec3& p : diagonal_square)
            add_vertex(p, color_white);
        // These four corners run in rows rather than round the edge, so the shared diagonal is 1
        // to 2.
        add_indices({0, 1, 2, 2, 1, 3});
        break;
    case surface_shape_diagonal_triangle:
    case surface_shape_diagonal_inv_triangle:
    {
        const mm_vec3* corners = slanted_triangle(kind);
        for (uint32_t i = 0; i < 3; ++i)
            add_vertex(corners[i], color_white);
        add_indices({0, 1, 2});
        break;
    }
    default:
        // Indexing the table needs no check here, since start has refused kinds past its end.
        add_polygon(surface_shape_table()[kind]);
        break;
    }
    if (double_sided)
        add_back_faces();
}

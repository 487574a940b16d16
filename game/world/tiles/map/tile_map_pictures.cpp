#include "game/world/tiles/map/tile_map_pictures.h"

#include "engine/foundation/files/mm_file_system.h"
#include "game/world/objects/meshes/c_scene_object_meshes.h"
#include "game/world/tiles/definition/c_scene_tile_definition.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace
{

constexpr int32_t side = 1024;
constexpr float half_extent = 500.0f;
constexpr double camera_height = 750.0;
// The single-precision quarter turn, widened: straight down, +X right and +Z up the picture.
constexpr double look_down = 1.5707963705062866;
// The rasteriser's grid: 256 steps a pixel, as the GPU snaps its vertices.
constexpr int64_t sub_steps = 256;
constexpr float height_limit = 750.0f;
// Far enough out that no edge product passes 63 bits.
constexpr double farthest_step = double(int64_t(1) << 30);

// Row r of m · (x, y, z, 1) in single precision, summed in the order the vertex program
// takes the columns.
float row_of(const mm_mat4& m, int r, float x, float y, float z)
{
    return m.m[r] * x + m.m[4 + r] * y + m.m[8 + r] * z + m.m[12 + r];
}

int64_t snapped(double window)
{
    return int64_t(std::llround(window * double(sub_steps)));
}

// A pixel centre on an edge belongs to the triangle on the edge's left (seen along an edge
// of a triangle turning anticlockwise, y up) when the edge runs down or, level, runs left:
// each centre goes to one of two triangles sharing an edge.
bool owns_its_edge(int64_t dx, int64_t dy)
{
    return dy < 0 || (dy == 0 && dx < 0);
}

} // namespace

uint8_t tile_map_height_code(float height)
{
    const float y = std::min(height, height_limit);
    float code = 0.0f;
    if (y >= 0.0f)
        code = 127.5f + 0.2f * y;
    else if (y >= -3.0f)
        code = 127.5f + (123.5f - 127.5f) * (y / -3.0f);
    else if (y >= -7.0f)
        code = 123.5f - 4.0f * ((y + 3.0f) / -4.0f);
    else if (y >= -12.0f)
        code = 119.5f - 4.0f * ((y + 7.0f) / -5.0f);
    else
        code = 115.5f - 4.0f * ((y + 12.0f) / -8.0f);
    const float stored = std::clamp(code, 0.0f, 255.0f) / 255.0f;
    return uint8_t(std::floor(stored * 255.0f + 0.5f));
}

void tile_map_camera(mm_camera_orthographic& camera, float far_plane)
{
    camera.set_extents(-half_extent, half_extent, -half_extent, half_extent);
    math_mat4_f64_set_rotation_x(camera.transform, look_down);
    math_mat4_f64_translation(camera.transform) = {0.0, camera_height, 0.0};
    camera.far_plane = far_plane;
    camera.update(1.0f);
}

// Both depth buffers cleared to the far plane, as the bake clears them.
tile_map_pictures::tile_map_pictures()
    : m_height_depth(size_t(side) * side, 1.0f), m_land_depth(size_t(side) * side, 1.0f),
      m_height(size_t(side) * side, 0.0f), m_colour(size_t(side) * side, 0)
{
    mm_camera_orthographic camera;
    tile_map_camera(camera, camera.far_plane);
    m_height_view = camera.view_projection;
    tile_map_camera(camera, float(camera_height));
    m_land_view = camera.view_projection;
}

void tile_map_pictures::add_mesh(const mm_mesh_file& mesh, const mm_mat4_f64& world)
{
    const mm_mat4 placed = math_mat4_from_mat4_f64(world);
    for (const mm_mesh_file::sub_mesh& s : mesh.sub_meshes)
    {
        if (!mesh.usable(s))
            continue;
        const std::vector<mm_vf_pos_clr_normal>& vertices = mesh.vertex_lists[s.vertex_list].vertices;
        for (uint32_t t = 0; t + 2 < s.index_count; t += 3)
        {
            vertex corner[3];
            uint32_t colour = 0;
            for (uint32_t k = 0; k < 3; ++k)
            {
                const mm_vf_pos_clr_normal& v = vertices[mesh.indices[s.first_index + t + k]];
                // As the programs place it: in single precision, through the world matrix
                // and then the camera's.
                const float wx = row_of(placed, 0, v.x, v.y, v.z), wy = row_of(placed, 1, v.x, v.y, v.z),
                            wz = row_of(placed, 2, v.x, v.y, v.z);
                corner[k].x = row_of(m_height_view, 0, wx, wy, wz);
                corner[k].y = row_of(m_height_view, 1, wx, wy, wz);
                corner[k].height_z = row_of(m_height_view, 2, wx, wy, wz);
                corner[k].land_z = row_of(m_land_view, 2, wx, wy, wz);
                corner[k].height = wy;
                // Each triangle in its last corner's colour, as the land program draws it.
                colour = v.color;
            }
            add_triangle(corner[0], corner[1], corner[2], colour);
        }
    }
}

bool tile_map_pictures::add_tile(const c_scene_tile_definition& definition, const mm_string& rom)
{
    for (uint32_t i = 0; i < definition.meshes.size(); ++i)
    {
        const c_scene_object_static_mesh* object = definition.meshes.get(i);
        mm_file_location where;
        mm_byte_buffer bytes;
        if (!file_locate_below(rom, object->file_name, where) || file_read_whole(where, bytes))
            return false;
        mm_mesh_file mesh;
        mesh.read(bytes);
        add_mesh(mesh, object->transform);
    }
    return true;
}

void tile_map_pictures::add_triangle(const vertex& a, const vertex& b, const vertex& c, uint32_t colour)
{
    for (const bool land : {false, true})
    {
        // Each plane adds a corner at most.
        std::array<clipped, 5> polygon;
        size_t n = 0;
        for (const vertex* corner : {&a, &b, &c})
            polygon[n++] = {corner->x, corner->y, land ? corner->land_z : corner->height_z, corner->height};
        // Cut at the near plane, then the far one, as the GPU does: where a side leaves the
        // plane's inside (distance at or above 0) or comes back in, a corner between its two
        // ends at the fraction the outer end's distance gives, worked out from that end.
        for (const float side_of_plane : {1.0f, -1.0f})
        {
            std::array<clipped, 5> kept;
            size_t k = 0;
            for (size_t i = 0; i < n; ++i)
            {
                const clipped& previous = polygon[(i + n - 1) % n];
                const clipped& current = polygon[i];
                const float d_previous = 1.0f + side_of_plane * previous.z, d = 1.0f + side_of_plane * current.z;
                const bool previous_in = !std::signbit(d_previous), in = !std::signbit(d);
                if (previous_in != in)
                {
                    const clipped& out = in ? previous : current;
                    const clipped& inner = in ? current : previous;
                    const float d_out = in ? d_previous : d, d_in = in ? d : d_previous;
                    const float t = d_out / (d_out - d_in);
                    kept[k++] = {out.x + t * (inner.x - out.x), out.y + t * (inner.y - out.y),
                                 out.z + t * (inner.z - out.z), out.height + t * (inner.height - out.height)};
                }
                if (in)
                    kept[k++] = current;
            }
            polygon = kept;
            n = k;
        }
        for (size_t i = 1; i + 1 < n; ++i)
            draw(polygon[0], polygon[i], polygon[i + 1], land, colour);
    }
}

void tile_map_pictures::draw(const clipped& a, const clipped& b, const clipped& c, bool land, uint32_t colour)
{
    // In the window: pixels, and the depth 0 at the near plane to 1 at the far one.
    struct window
    {
        float x, y, depth, height;
    };
    const float half = 0.5f * float(side);
    const window corners[3] = {{a.x * half + half, a.y * half + half, a.z * 0.5f + 0.5f, a.height},
                               {b.x * half + half, b.y * half + half, b.z * 0.5f + 0.5f, b.height},
                               {c.x * half + half, c.y * half + half, c.z * 0.5f + 0.5f, c.height}};
    // Snapped to the rasteriser's grid, y up the picture (north).
    const window* v[3] = {&corners[0], &corners[1], &corners[2]};
    int64_t x[3], y[3];
    for (int k = 0; k < 3; ++k)
    {
        if (!(std::abs(double(v[k]->x)) < farthest_step / double(sub_steps) &&
              std::abs(double(v[k]->y)) < farthest_step / double(sub_steps)))
            return;
        x[k] = snapped(v[k]->x);
        y[k] = snapped(v[k]->y);
    }
    int64_t area = (x[1] - x[0]) * (y[2] - y[0]) - (y[1] - y[0]) * (x[2] - x[0]);
    if (area == 0)
        return;
    // Seen from above either way round: the map draws both faces.
    int order[3] = {0, 1, 2};
    if (area < 0)
    {
        std::swap(order[1], order[2]);
        area = -area;
    }
    const int64_t px[3] = {x[order[0]], x[order[1]], x[order[2]]};
    const int64_t py[3] = {y[order[0]], y[order[1]], y[order[2]]};
    const window* corner[3] = {v[order[0]], v[order[1]], v[order[2]]};

    const int64_t low_x = std::min({px[0], px[1], px[2]}), high_x = std::max({px[0], px[1], px[2]});
    const int64_t low_y = std::min({py[0], py[1], py[2]}), high_y = std::max({py[0], py[1], py[2]});
    // Pixels whose centre (256 i + 128) can lie inside.
    const int64_t first_column = std::max<int64_t>(0, (low_x - sub_steps / 2 + sub_steps - 1) / sub_steps - 1);
    const int64_t last_column = std::min<int64_t>(side - 1, (high_x - sub_steps / 2) / sub_steps + 1);
    const int64_t first_row = std::max<int64_t>(0, (low_y - sub_steps / 2 + sub_steps - 1) / sub_steps - 1);
    const int64_t last_row = std::min<int64_t>(side - 1, (high_y - sub_steps / 2) / sub_steps + 1);
    if (first_column > last_column || first_row > last_row)
        return;

    // Edge k runs from corner k to corner k + 1; its function is the weight of the corner
    // opposite, k + 2.
    int64_t dx[3], dy[3], bias[3];
    for (int k = 0; k < 3; ++k)
    {
        const int n = (k + 1) % 3;
        dx[k] = px[n] - px[k];
        dy[k] = py[n] - py[k];
        bias[k] = owns_its_edge(dx[k], dy[k]) ? 0 : 1;
    }
    // What the corners hand on is spread over the triangle as they stand, not as snapped.
    const double ax = corner[0]->x, ay = corner[0]->y;
    const double ux = double(corner[1]->x) - ax, uy = double(corner[1]->y) - ay;
    const double vx = double(corner[2]->x) - ax, vy = double(corner[2]->y) - ay;
    const double placed_area = ux * vy - uy * vx;
    const auto at = [&](int64_t column, int64_t row, float window::*value) {
        const double qx = double(column) + 0.5 - ax, qy = double(row) + 0.5 - ay;
        const double s = (qx * vy - qy * vx) / placed_area, t = (ux * qy - uy * qx) / placed_area;
        const double first = corner[0]->*value;
        return float(first + s * (double(corner[1]->*value) - first) + t * (double(corner[2]->*value) - first));
    };
    for (int64_t row = first_row; row <= last_row; ++row)
    {
        const int64_t qy = row * sub_steps + sub_steps / 2;
        const size_t line = size_t(row) * side;
        for (int64_t column = first_column; column <= last_column; ++column)
        {
            const int64_t qx = column * sub_steps + sub_steps / 2;
            int64_t e[3];
            bool inside = true;
            for (int k = 0; k < 3 && inside; ++k)
            {
                e[k] = dx[k] * (qy - py[k]) - dy[k] * (qx - px[k]);
                inside = e[k] >= bias[k];
            }
            if (!inside)
                continue;
            const size_t i = line + size_t(column);
            // The nearest surface, its depth held within 0 and 1: at the far plane itself it
            // fails against the cleared buffer.
            const float depth = std::clamp(at(column, row, &window::depth), 0.0f, 1.0f);
            if (land && depth < m_land_depth[i])
            {
                m_land_depth[i] = depth;
                m_colour[i] = colour;
            }
            else if (!land && depth < m_height_depth[i])
            {
                m_height_depth[i] = depth;
                m_height[i] = at(column, row, &window::height);
            }
        }
    }
}

void tile_map_pictures::height_picture(mm_image& out) const
{
    out.allocate(mm_image_format_rgba, side, side);
    for (int32_t row = 0; row < side; ++row)
    {
        // The image's rows lie from the bottom up, as the GPU's do.
        uint8_t* p = out.pixels.data + size_t(row) * out.stride;
        const size_t at = size_t(row) * side;
        for (int32_t column = 0; column < side; ++column, p += 4)
        {
            p[0] = m_height_depth[at + size_t(column)] < 1.0f ? tile_map_height_code(m_height[at + size_t(column)]) : 0;
            p[1] = p[2] = 0;
            p[3] = 255;
        }
    }
}

void tile_map_pictures::land_picture(mm_image& out) const
{
    out.allocate(mm_image_format_rgba, side, side);
    for (int32_t row = 0; row < side; ++row)
    {
        uint8_t* p = out.pixels.data + size_t(row) * out.stride;
        const size_t at = size_t(row) * side;
        for (int32_t column = 0; column < side; ++column, p += 4)
        {
            const uint32_t c = m_land_depth[at + size_t(column)] < 1.0f ? m_colour[at + size_t(column)] : 0xff000000u;
            p[0] = uint8_t(c);
            p[1] = uint8_t(c >> 8);
            p[2] = uint8_t(c >> 16);
            p[3] = uint8_t(c >> 24);
        }
    }
}

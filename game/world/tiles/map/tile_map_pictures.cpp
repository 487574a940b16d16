#include "game/world/tiles/map/tile_map_pictures.h"

#include "engine/foundation/files/mm_file_system.h"
#include "game/world/objects/meshes/c_scene_object_meshes.h"
#include "game/world/tiles/definition/c_scene_tile_definition.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{

constexpr int32_t side = 1024;
constexpr double half_extent = 500.0;
constexpr double pixels_per_metre = side / (2.0 * half_extent);
// The rasteriser's grid: 256 steps a pixel, as the GPU snaps its vertices.
constexpr int64_t sub_steps = 256;
// The camera stands 750 m up, with its near plane 0.1 m and its far plane 1024 m below it
// for the heights; the land is drawn down to the camera's height, the sea.
constexpr double highest = 750.0 - 0.1;
constexpr double deepest = 750.0 - 1024.0;
constexpr double sea = 0.0;
constexpr float height_limit = 750.0f;
// Far enough out that no edge product passes 63 bits.
constexpr double farthest_step = double(int64_t(1) << 30);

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

tile_map_pictures::tile_map_pictures()
    : m_top(size_t(side) * side, -std::numeric_limits<double>::infinity()), m_colour(size_t(side) * side, 0)
{
}

void tile_map_pictures::add_mesh(const mm_mesh_file& mesh, const mm_mat4_f64& world)
{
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
                const mm_vec3_f64 p = math_mat4_f64_transform_point(world, {double(v.x), double(v.y), double(v.z)});
                corner[k] = {p.x, p.y, p.z};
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
    // Window positions, y up the picture (north), snapped to the rasteriser's grid.
    const vertex* v[3] = {&a, &b, &c};
    int64_t x[3], y[3];
    for (int k = 0; k < 3; ++k)
    {
        const double wx = (v[k]->x + half_extent) * pixels_per_metre;
        const double wy = (v[k]->z + half_extent) * pixels_per_metre;
        if (!(std::abs(wx) < farthest_step / double(sub_steps) && std::abs(wy) < farthest_step / double(sub_steps)))
            return;
        x[k] = snapped(wx);
        y[k] = snapped(wy);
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
    const double heights[3] = {v[order[0]]->y, v[order[1]]->y, v[order[2]]->y};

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
    const double inverse_area = 1.0 / double(area);
    for (int64_t row = first_row; row <= last_row; ++row)
    {
        const int64_t qy = row * sub_steps + sub_steps / 2;
        double* top = m_top.data() + size_t(row) * side;
        uint32_t* colours = m_colour.data() + size_t(row) * side;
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
            const double h =
                (double(e[1]) * heights[0] + double(e[2]) * heights[1] + double(e[0]) * heights[2]) * inverse_area;
            if (h <= deepest || h > highest || h <= top[column])
                continue;
            top[column] = h;
            colours[column] = colour;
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
        const double* top = m_top.data() + size_t(row) * side;
        for (int32_t column = 0; column < side; ++column, p += 4)
        {
            p[0] = std::isfinite(top[column]) ? tile_map_height_code(float(top[column])) : 0;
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
            const uint32_t c = m_top[at + size_t(column)] > sea ? m_colour[at + size_t(column)] : 0xff000000u;
            p[0] = uint8_t(c);
            p[1] = uint8_t(c >> 8);
            p[2] = uint8_t(c >> 16);
            p[3] = uint8_t(c >> 24);
        }
    }
}

/*
 * Builds one cell of sea floor from noise and control points, hands it to physics and rendering,
 * and answers height queries. generate_heights must run first, since it sets the heights, origin
 * and transform that build_mesh reads; create_physics in turn needs the mesh that build_mesh
 * leaves. in_scene records who owns the mesh set: while it is false this object frees the set, and
 * once it is true the set goes back through the scene in destroy_physics. sea_floor_height_at
 * takes a shorter path, using heights alone on a temporary cell.
 */
#include "game/world/environment/ocean/c_terrain_physics_mesh.h"

#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/math/mm_noise.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object_triangle_mesh.h"
#include "engine/platform/mm_platform_api.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "engine/templates/mm_geometry_data.h"
#include "engine/templates/mm_vertex_formats.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

namespace
{

// Control points nearer than this (grid units) to a cell's first sample may reach one of
// its samples: the farthest sample is sqrt(8) away and a point reaches 16.
constexpr float terrain_point_reach = 16.0f;
// Wider than any distance that matters, so the filter only saves work: a point it drops has zero
// weight at each sample of the cell. Neighbouring cells filter from different corners yet still
// agree on the samples they share.
constexpr float terrain_point_filter = 23.0710678f;

// Static world geometry, like the tiles' own meshes.
constexpr uint32_t terrain_collision_group = 2;

// Where a coordinate is clamped before a tile is chosen, so no conversion overflows.
constexpr double terrain_coordinate_limit = 1e9;

void terrain_free_set(mm_physics_triangle_mesh_set*& set)
{
    if (set == nullptr)
        return;
    // The object list lives inside the set, so the objects have to go first.
    for (mm_physics_scene_object_triangle_mesh* object : set->objects)
        delete object;
    delete set;
    set = nullptr;
}

mm_vec3 terrain_face_normal(const mm_vec3& p0, const mm_vec3& p1, const mm_vec3& p2)
{
    const mm_vec3 e1 = {p1.x - p0.x, p1.y - p0.y, p1.z - p0.z};
    const mm_vec3 e2 = {p2.x - p0.x, p2.y - p0.y, p2.z - p0.z};
    const mm_vec3 n = {e1.y * e2.z - e1.z * e2.y, e1.z * e2.x - e1.x * e2.z, e1.x * e2.y - e1.y * e2.x};
    const float length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    // The negated test also catches a NaN length, so a collapsed triangle gets a unit vector
    // instead of a division by zero.
    if (!(length > 0.0f))
        return {1.0f, 0.0f, 0.0f};
    return {n.x / length, n.y / length, n.z / length};
}

double terrain_sane_coordinate(double v)
{
    return std::isfinite(v) ? std::clamp(v, -terrain_coordinate_limit, terrain_coordinate_limit) : 0.0;
}

} // namespace

c_terrain_physics_mesh::~c_terrain_physics_mesh()
{
    if (!in_scene)
        terrain_free_set(mesh);
}

float c_terrain_physics_mesh::sample_value(int32_t x, int32_t z, int32_t a, int32_t b,
                                           std::span<const terrain_control_point> points)
{
    const float fx = float(x);
    const float fz = float(z);
    const float n = 0.8f * math_gradient_noise_2d({32, 32}, fx, fz) + 0.9f * math_gradient_noise_2d({16, 16}, fx, fz) +
                    1.2f * math_gradient_noise_2d({4, 4}, fx, fz);

    // Blended target of the points that reach the sample, as (weight, height): each weighs
    // in by its own closeness, reduced by every other point's, so overlapping points share
    // rather than add up.
    std::vector<std::pair<float, float>> reaching;
    float nearest = 0.0f;
    for (const terrain_control_point& point : points)
    {
        const float ax = point.x - float(a);
        const float bz = point.z - float(b);
        // Negated so that a NaN position is dropped like a far one; let through, it would spoil
        // the whole blend.
        if (!(ax * ax + bz * bz <= terrain_point_filter * terrain_point_filter) || !std::isfinite(point.height))
            continue;
        const float dx = point.x - fx;
        const float dz = point.z - fz;
        const float d = std::sqrt(dx * dx + dz * dz);
        // The weight is 1 on the point and 0 from 16 units out; at 4 units, 0.25^1.5 = 0.125
        // leaves 0.875.
        const float w = std::clamp(1.0f - std::pow(d / terrain_point_reach, 1.5f), 0.0f, 1.0f);
        nearest = std::max(nearest, w);
        if (w > 0.0f)
            reaching.emplace_back(w, point.height);
    }
    float sum = 0.0f;
    float blended = 0.0f;
    for (size_t i = 0; i < reaching.size(); ++i)
    {
        // Weights 1 and 0.5 give shares 1 × 0.5 = 0.5 and 0.5 × 0 = 0, so a point lying on the
        // sample decides the height over a more distant one.
        float v = reaching[i].first;
        for (size_t j = 0; j < reaching.size(); ++j)
            if (j != i)
                v *= 1.0f - reaching[j].first;
        sum += v;
        blended += v * reaching[i].second;
    }
    const float target = sum > 0.0f ? blended / sum : 0.0f;
    // Noise keeps full strength until nearest passes 0.9, then fades out at 1. On a point of
    // height -100 the result is -100 + 300 - 150 = 50, and the second floor_offset taken off in
    // the origin puts the ground at -100. With no point in reach the ground is n - 300.
    const float k = std::min(1.0f, (1.0f - nearest) * 10.0f);
    return k * n + (target + 300.0f) * nearest - floor_offset;
}

void c_terrain_physics_mesh::generate(int32_t a, int32_t b, std::span<const terrain_control_point> points)
{
    generate_heights(a, b, points);
    build_mesh();
}

void c_terrain_physics_mesh::generate_heights(int32_t a, int32_t b, std::span<const terrain_control_point> points)
{
    for (int32_t j = 0; j < 3; ++j)
        for (int32_t i = 0; i < 3; ++i)
            heights[i + 3 * j] = sample_value(a + i, b + j, a, b, points);
    height_min = *std::min_element(heights, heights + 9);
    height_max = *std::max_element(heights, heights + 9);
    // Samples from -160 to -140 give mid -150: they are kept as -10 to 10 and origin.y becomes
    // -300. A stored height plus origin.y is the ground height.
    const float mid = (height_min + height_max) * 0.5f;
    for (float& h : heights)
        h -= mid;
    height_min -= mid;
    height_max -= mid;
    // The origin sits on the middle sample, so the mesh reaches 250 m to each side of it.
    origin = {(a + 1) * grid_spacing, double(mid - floor_offset), (b + 1) * grid_spacing};
    math_mat4_f64_set_identity(transform);
    math_mat4_f64_translation(transform) = origin;
    transform_previous = transform;
}

void c_terrain_physics_mesh::build_mesh()
{
    // The scene owns the set now, and freeing it here would pull it from under the simulation;
    // destroy_physics has to come first.
    if (in_scene)
        return;
    terrain_free_set(mesh);
    mesh = new mm_physics_triangle_mesh_set();
    mesh->parts.parts.resize(1);
    mm_physics_mesh_part* part = mesh->parts.parts.at(0);
    part->vertices.resize(vertex_count);
    part->indices.resize(vertex_count);
    uint32_t v = 0;
    for (int32_t gz = -1; gz <= 0; ++gz)
    {
        for (int32_t gx = -1; gx <= 0; ++gx)
        {
            // No vertex is shared: 2 × 2 quads of 6 corners make the 24 of vertex_count.
            // create_physics relies on this to give each triangle its own flat normal.
            const int32_t corners[6][2] = {{gx, gz}, {gx + 1, gz}, {gx, gz + 1},
                                           {gx + 1, gz}, {gx + 1, gz + 1}, {gx, gz + 1}};
            for (const auto& corner : corners)
            {
                // Corners run from -1 to 1 and samples from 0 to 2, hence the + 1: corner (0, 0)
                // reads heights[4], the middle sample.
                const float h = heights[(corner[0] + 1) + 3 * (corner[1] + 1)];
                *part->vertices.at(v) = {float(corner[0] * grid_spacing), h, float(corner[1] * grid_spacing)};
                *part->indices.at(v) = v;
                ++v;
            }
        }
    }
    const float half = float(grid_spacing);
    const float dy = (height_max - height_min) * 0.5f;
    bounding_centre = {0.0f, (height_max + height_min) * 0.5f, 0.0f};
    // Half the diagonal of the cell's box, about 353.6 for a flat cell.
    bounding_radius = std::sqrt(2.0f * half * half + dy * dy);

    auto* object = new mm_physics_scene_object_triangle_mesh(origin, part, terrain_collision_group, 0xFFFFFFFFu);
    object->transform = transform;
    object->build_mesh();
    mesh->objects.push_back(object);
    mesh->update_bounds();
}

void c_terrain_physics_mesh::create_physics(c_resource_manager_deferred* resources, mm_physics_scene& physics)
{
    if (mesh == nullptr || in_scene)
        return;
    physics.create_triangle_mesh_prebuilt(mesh);
    // From here the destructor leaves the set alone, and a second create_physics does nothing.
    in_scene = true;
    for (mm_physics_scene_object_triangle_mesh* object : mesh->objects)
    {
        physics.set_transform(object, transform);
        physics.set_collision_flags(object, collision_flags);
    }
    // Without a resource manager the cell still collides but gets no render geometry.
    if (resources == nullptr || mesh->parts.parts.count == 0)
        return;

    const mm_physics_mesh_part& part = *mesh->parts.parts.at(0);
    mm_geometry_data<sizeof(mm_vf_pos_clr_normal)> data(vertex_count, vertex_count);
    auto* vertex = reinterpret_cast<mm_vf_pos_clr_normal*>(data.vertices.data);
    auto* index = reinterpret_cast<uint16_t*>(data.indices.data);
    for (uint32_t t = 0; t < vertex_count; t += 3)
    {
        const mm_vec3& p0 = *part.vertices.at(t);
        const mm_vec3& p1 = *part.vertices.at(t + 1);
        const mm_vec3& p2 = *part.vertices.at(t + 2);
        const mm_vec3 n = terrain_face_normal(p0, p1, p2);
        for (const mm_vec3* p : {&p0, &p1, &p2})
            *vertex++ = {p->x, p->y, p->z, render_color, n.x, n.y, n.z};
    }
    for (uint32_t i = 0; i < vertex_count; ++i)
        index[i] = uint16_t(i);
    if (render_geometry.empty())
        resources->create_object_geometry(render_geometry);
    resources->update_object_geometry(render_geometry, data);
}

void c_terrain_physics_mesh::destroy_physics(c_resource_manager_deferred* resources, mm_physics_scene& physics)
{
    std::fill(std::begin(heights), std::end(heights), 0.0f);
    height_min = 0.0f;
    height_max = 0.0f;
    // Comes before the mesh test, so the geometry is released even when there is no mesh.
    if (resources != nullptr)
        resources->destroy_object(render_geometry);
    if (mesh == nullptr)
        return;
    if (in_scene)
    {
        // The scene deletes the set and queues the objects' destruction.
        physics.destroy_triangle_mesh(mesh);
        mesh = nullptr;
        in_scene = false;
        return;
    }
    terrain_free_set(mesh);
}

void c_terrain_physics_mesh::draw_debug(mm_platform_api& platform, const mm_camera& camera,
                                        uint32_t palette_index) const
{
    if (mesh == nullptr || mesh->parts.parts.count == 0)
        return;
    mm_color8 colour;
    math_color8_from_palette(colour, palette_index);
    const mm_physics_mesh_part& part = *mesh->parts.parts.at(0);
    // Takes vertices in threes without the indices, which works because build_mesh numbers them in
    // order.
    for (uint32_t t = 0; t + 3 <= part.vertices.count; t += 3)
    {
        mm_vec3_f64 corners[3];
        for (uint32_t c = 0; c < 3; ++c)
        {
            const mm_vec3& p = *part.vertices.at(t + c);
            corners[c] = {p.x, p.y, p.z};
        }
        for (uint32_t c = 0; c < 3; ++c)
            platform.draw_line_transformed(camera, transform, corners[c], corners[(c + 1) % 3], colour);
    }
}

float c_terrain_physics_mesh::height_in_cell(float sx, float sz) const
{
    // Clamping lets the far edge, sx = 2, use the second quad with ux = 1; k is then at most 4,
    // and k + 4 stays within the nine samples.
    const int32_t si = std::clamp(int32_t(std::floor(sx)), 0, 1);
    const int32_t sj = std::clamp(int32_t(std::floor(sz)), 0, 1);
    const float ux = sx - float(si);
    const float uz = sz - float(sj);
    const int32_t k = si + 3 * sj;
    // Bilinear between four samples, whereas the mesh has two flat triangles there: the two agree
    // along the quad's edges but can differ inside it.
    const float a = heights[k] + (heights[k + 1] - heights[k]) * ux;
    const float b = heights[k + 3] + (heights[k + 4] - heights[k + 3]) * ux;
    return a + (b - a) * uz + float(origin.y);
}

float sea_floor_height_at(double x, double z, std::span<const terrain_control_point> points)
{
    x = terrain_sane_coordinate(x);
    z = terrain_sane_coordinate(z);
    // Tiles are centred on multiples of 1000 m. For x = 1100, tx is 1, fx 0.6 and ci 1, so the
    // cell starts at grid 4 (1000 m) and sx is 0.4, or 100 m further.
    const double tx = std::round(x / 1000.0);
    const double tz = std::round(z / 1000.0);
    const double fx = std::clamp((x - 1000.0 * tx + 500.0) / 1000.0, 0.0, 1.0);
    const double fz = std::clamp((z - 1000.0 * tz + 500.0) / 1000.0, 0.0, 1.0);
    // At x = -500, tx rounds to -1 and fx is 1, which would choose a third cell; the clamp keeps
    // the second, read at its far edge.
    const int32_t ci = std::clamp(int32_t(std::floor(2.0 * fx)), 0, 1);
    const int32_t cj = std::clamp(int32_t(std::floor(2.0 * fz)), 0, 1);
    // Only the heights of the cell holding the position are needed: its siblings share their
    // edge samples, which depend on grid position and points alone.
    c_terrain_physics_mesh cell;
    cell.generate_heights(4 * int32_t(tx) - 2 + 2 * ci, 4 * int32_t(tz) - 2 + 2 * cj, points);
    return cell.height_in_cell(float(2.0 * (2.0 * fx - ci)), float(2.0 * (2.0 * fz - cj)));
}

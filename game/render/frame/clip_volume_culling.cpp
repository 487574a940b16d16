#include "game/render/frame/clip_volume_culling.h"

#include "engine/render/mm_gl.h"
#include "engine/render/mm_resource_buffer.h"
#include "engine/render/mm_resource_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>

namespace
{

// The depth and instanced programs read 28-byte vertices, the instanced ones 64-byte records.
constexpr uint32_t vertex_bytes = 28;
constexpr uint32_t record_bytes = 64;
// Records left out between two runs when the runs are joined.
constexpr uint32_t joined_gap = 2;
// Added to each box, in metres and per metre from the origin, for the single-precision
// rounding of the program's positions and of the projection.
constexpr double margin = 0.05;
constexpr double margin_per_metre = 1e-5;

// A box as its centre and half sizes.
struct centred_box
{
    double centre[3];
    double half[3];
};

// True when the box lies wholly on the outer side of one of the six planes of the clip
// volume, -w <= x, y, z <= w: the larger value of the plane's function over the box is
// below zero, by more than the rounding of its terms.
bool outside_clip_volume(const mm_mat4& m, const centred_box& b)
{
    for (int axis = 0; axis < 3; ++axis)
        for (double sign : {1.0, -1.0})
        {
            // w + sign * (row `axis`) of the matrix, as the plane's function of the point.
            double n[4];
            for (int j = 0; j < 4; ++j)
                n[j] = double(m.m[j * 4 + 3]) + sign * double(m.m[j * 4 + axis]);
            double at_centre = n[3];
            double reach = 0.0;
            double scale = std::abs(n[3]);
            for (int i = 0; i < 3; ++i)
            {
                at_centre += n[i] * b.centre[i];
                reach += std::abs(n[i]) * b.half[i];
                scale += std::abs(n[i]) * (std::abs(b.centre[i]) + b.half[i]);
            }
            if (at_centre + reach < -1e-5 * scale)
                return true;
        }
    return false;
}

// Records a bound range's start must be a multiple of: the driver's offset alignment in
// records, at least one.
uint32_t run_start_step()
{
    static const uint32_t step = [] {
        GLint alignment = 0;
        glGetIntegerv(GL_UNIFORM_BUFFER_OFFSET_ALIGNMENT, &alignment);
        // The least multiple of both sizes, in records.
        return alignment > 0 ? uint32_t(alignment) / std::gcd(uint32_t(alignment), record_bytes) : 1u;
    }();
    return step;
}

} // namespace

namespace
{

// The box [lo, hi] placed by the affine `world` and `offset`, as mesh_outside_clip_volume
// tells it.
bool box_outside_clip_volume(const mm_vec3& low, const mm_vec3& high, const mm_mat4& world, const mm_vec3& offset,
                             const mm_mat4& view_projection, float sway)
{
    // A matrix that is not affine would carry the box elsewhere than its vertices.
    const float* w = world.m;
    if (!std::isfinite(sway) || w[3] != 0.0f || w[7] != 0.0f || w[11] != 0.0f || w[15] != 1.0f)
        return false;
    const double lo[3] = {low.x, low.y, low.z};
    const double hi[3] = {high.x, high.y, high.z};
    const double at[3] = {offset.x, offset.y, offset.z};
    // The sway moves x and z by up to `sway` for each metre of the vertex's own height.
    const double swayed = std::abs(double(sway)) * std::max(hi[1], 0.0);
    centred_box box;
    for (int i = 0; i < 3; ++i)
    {
        // Row i of the matrix applied to the box.
        double c = double(w[12 + i]) + at[i];
        double h = 0.0;
        for (int j = 0; j < 3; ++j)
        {
            const double e = double(w[j * 4 + i]);
            c += e * (lo[j] + hi[j]) * 0.5;
            h += std::abs(e) * (hi[j] - lo[j]) * 0.5;
        }
        if (i != 1)
            h += swayed;
        h += margin + margin_per_metre * std::abs(c);
        if (!std::isfinite(c) || !std::isfinite(h))
            return false;
        box.centre[i] = c;
        box.half[i] = h;
    }
    return outside_clip_volume(view_projection, box);
}

} // namespace

bool mesh_outside_clip_volume(const mm_resource_geometry& mesh, const mm_mat4& world, const mm_vec3& offset,
                              const mm_mat4& view_projection, float sway)
{
    return mesh.has_position_box && mesh.vertex_stride == vertex_bytes &&
           box_outside_clip_volume(mesh.position_min, mesh.position_max, world, offset, view_projection, sway);
}

void mesh_clip_ranges(std::vector<mesh_index_run>& out, const mm_resource_geometry& mesh, uint32_t first,
                      uint32_t count, const mm_mat4& world, const mm_mat4& view_projection)
{
    out.clear();
    // As the draws take a range: count 0 is every index, and a range past the last draws none.
    const uint64_t whole = count != 0 ? count : mesh.index_count;
    if (whole == 0 || first + whole > mesh.index_count)
        return;
    const uint32_t end = first + uint32_t(whole);
    constexpr uint32_t run = mm_resource_geometry::chunk_indices;
    const bool known = mesh.vertex_stride == vertex_bytes &&
                       uint64_t(mesh.chunk_boxes.size()) * run >= uint64_t(mesh.index_count) && mesh.index_count > 0;
    if (!known)
    {
        out.push_back({first, end - first});
        return;
    }
    const mm_vec3 none{0.0f, 0.0f, 0.0f};
    for (uint32_t chunk = first / run; chunk * run < end && chunk < mesh.chunk_boxes.size(); ++chunk)
    {
        const mm_resource_geometry::chunk_box& box = mesh.chunk_boxes[chunk];
        if (box_outside_clip_volume(box.min, box.max, world, none, view_projection, 0.0f))
            continue;
        const uint32_t a = std::max(first, chunk * run);
        const uint32_t b = std::min(end, (chunk + 1) * run);
        // Chunks one apart are drawn as one: a draw costs about as much as a chunk.
        if (!out.empty() && a <= out.back().first + out.back().count + run)
            out.back().count = b - out.back().first;
        else
            out.push_back({a, b - a});
    }
}

void instance_clip_runs(std::vector<instance_run>& out, const mm_resource_geometry& mesh,
                        const mm_resource_buffer_instance& instances, uint32_t first, uint32_t count,
                        const mm_vec3& offset, const mm_mat4& view_projection, float sway)
{
    out.clear();
    if (count == 0)
        return;
    const bool readable = mesh.has_position_box && mesh.vertex_stride == vertex_bytes &&
                          instances.stride == record_bytes && instances.data != nullptr &&
                          (uint64_t(first) + count) * record_bytes <= instances.allocated_bytes();
    if (!readable)
    {
        out.push_back({0, count});
        return;
    }
    const uint32_t step = run_start_step();
    for (uint32_t r = 0; r < count; ++r)
    {
        mm_mat4 world;
        std::memcpy(world.m, instances.data + (size_t(first) + r) * record_bytes, sizeof world.m);
        if (mesh_outside_clip_volume(mesh, world, offset, view_projection, sway))
            continue;
        // A run starts where a range may be bound: at the caller's first record, or on the
        // step with the records before it.
        const uint32_t back = (first + r) % step;
        const uint32_t start = r >= back ? r - back : 0;
        if (!out.empty() && start <= out.back().first + out.back().count + joined_gap)
            out.back().count = r + 1 - out.back().first;
        else
            out.push_back({start, r + 1 - start});
    }
}

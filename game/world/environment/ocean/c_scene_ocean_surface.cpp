/*
 * Finds the height and motion of the sea at a world position by adding a rogue wave's offset and
 * flow to the periodic wave field. The full sample_surface does the work in that order, because a
 * whirlpool also moves the spot where the waves are looked up, and the shorter queries call it and
 * drop what they don't need. Waves come from a vertical ray cast into one cell of readable_cells,
 * and sample_sea_map then scales their height. Without cells the waves are flat, and without a map
 * they keep their full height.
 */
#include "game/world/environment/ocean/c_scene_ocean.h"

#include "engine/foundation/geometry/mm_geometry_lines.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
constexpr float surface_pi = std::numbers::pi_v<float>;
// A point this far above any sea is at the surface for the depth fades.
constexpr double surface_above_sea = 1.0e9;

// v mod 208 in [0, 208); a value that cannot be folded there (not finite, or so large that
// the fold loses it) reads as 0.
float surface_fold_patch(float v)
{
    float folded = v - std::floor(v / ocean_patch_size) * ocean_patch_size;
    // Written as a negated range test so that NaN fails it too. A tiny negative such as -1e-6
    // rounds to exactly 208 after the fold; it becomes 0, which is the same point of the repeating
    // patch.
    if (!(folded >= 0.0f && folded < ocean_patch_size))
        folded = 0.0f;
    return folded;
}

} // namespace

// Blends the three vertices' position, normal and first three extra values by the hit's weights.
// On a miss it returns false and leaves every output untouched, which lets sample_surface keep its
// zero velocity when no triangle is hit.
bool intersect_ray_triangle(const mm_ray& ray, const mm_triangle& triangle, mm_vec3_f64& out_point,
                            mm_vec3& out_normal, mm_vec3& out_third)
{
    float w[3];
    float t = 0.0f;
    if (!math_ray_triangle_weights(ray, triangle, w, t))
        return false;
    const mm_triangle_vertex* v = triangle.vertices;
    out_point = {double(w[0]) * v[0].position.x + double(w[1]) * v[1].position.x + double(w[2]) * v[2].position.x,
                 double(w[0]) * v[0].position.y + double(w[1]) * v[1].position.y + double(w[2]) * v[2].position.y,
                 double(w[0]) * v[0].position.z + double(w[1]) * v[1].position.z + double(w[2]) * v[2].position.z};
    out_normal = {w[0] * v[0].normal.x + w[1] * v[1].normal.x + w[2] * v[2].normal.x,
                  w[0] * v[0].normal.y + w[1] * v[1].normal.y + w[2] * v[2].normal.y,
                  w[0] * v[0].normal.z + w[1] * v[1].normal.z + w[2] * v[2].normal.z};
    out_third = {w[0] * v[0].extra[0] + w[1] * v[1].extra[0] + w[2] * v[2].extra[0],
                 w[0] * v[0].extra[1] + w[1] * v[1].extra[1] + w[2] * v[2].extra[1],
                 w[0] * v[0].extra[2] + w[1] * v[1].extra[2] + w[2] * v[2].extra[2]};
    return true;
}

void c_scene_ocean::sample_surface(mm_vec3_f64& out_point, const mm_vec3_f64& position, mm_vec3& out_velocity,
                                   float& out_height) const
{
    double offset = 0.0;
    mm_vec3 flow{};
    double back_x = 0.0, back_z = 0.0, swirl_x = 0.0, swirl_z = 0.0;

    const float m = rogue_wave_magnitude;
    if (m > 0.0f)
    {
        const rogue_wave_reach r = reach_of_rogue_wave(position);
        const float dx = r.dx, dz = r.dz, dist = r.dist, dir_x = r.dir_x, dir_z = r.dir_z;
        if (rogue_wave_type == rogue_wave_type_tsunami)
        {
            const float s = tsunami_front(dist);
            // The band stops 0.1 short of ±π, where 1 / (s * s + 1) has fallen to about 0.098. The
            // offset there is only about -0.25 m at magnitude 1, against 90 m at s = 0, so the
            // surface meets the calm sea almost without a step.
            if (-(surface_pi - 0.1f) < s && s < surface_pi - 0.1f)
            {
                // Maps s from [-π, π) onto the table, so s = 0 reads its middle. The band above
                // keeps p positive, which the unsigned conversion needs.
                const float p = (s + surface_pi) * float(profile_table_size) / (2.0f * surface_pi);
                const uint32_t i = std::min(uint32_t(p), profile_table_size - 1);
                const float fraction = p - std::floor(p);
                const float e = rogue_wave_profile[i] +
                                (rogue_wave_profile[(i + 1) % profile_table_size] - rogue_wave_profile[i]) * fraction;
                const float k = std::cos(e) + 1.0f;
                offset = double(1.0f / (s * s + 1.0f) - 0.1f) * 100.0 * double(m);
                flow = {dir_x * k * 12.0f, k * std::clamp(10.0f * s, -1.0f, 1.0f) * 12.0f, dir_z * k * 12.0f};
            }
        }
        else if (rogue_wave_type == rogue_wave_type_whirlpool)
        {
            const float s = dist * 0.01f;
            const float h = s / 2.0f;
            // h stays below π out to a dist of about 628; the offset further down uses s and so
            // ends at half that, about 314.
            if (-surface_pi < h && h < surface_pi)
            {
                // The twist is 10 radians at the centre for magnitude 1 and shrinks to 0 at the
                // rim, so the swirled waves join the unswirled ones there.
                const float theta = (std::cos(h) + 1.0f) * 0.5f * m * 500.0f / (dist + 50.0f);
                const mm_vec2 back = rogue_wave_rotate(dir_x, dir_z, -theta);
                const mm_vec2 forward = rogue_wave_rotate(dir_x, dir_z, theta);
                // Subtracting dx and dz leaves displacements, not positions. The backward one
                // picks where the waves are read, and the forward one moves out_point.
                back_x = double(back.x) * double(dist) - double(dx);
                back_z = double(back.y) * double(dist) - double(dz);
                swirl_x = double(forward.x) * double(dist) - double(dx);
                swirl_z = double(forward.y) * double(dist) - double(dz);
                // Inward and downward.
                const float f = 0.33f / (s * s + 0.33f) - 0.033000004f;
                mm_vec3 n{-dir_x, -f, -dir_z};
                math_vec3_normalize(n);
                // Peaks at about 0.9 near a dist of 107, drops to about 0.18 at the centre and is
                // close to 0 at the rim.
                const float strength = float(std::sin(double(1.0f / (h * h + 0.35f)))) - 0.1f;
                const mm_vec2 tangent = rogue_wave_rotate(dir_x, dir_z, surface_pi / 2.0f);
                flow = {(tangent.x + n.x) * strength * m * 50.0f, n.y * strength * m * 50.0f,
                        (tangent.y + n.z) * strength * m * 50.0f};
                if (-surface_pi < s && s < surface_pi)
                {
                    offset = -double(f) * 100.0 * double(m);
                    // An extra downward pull close to the centre: about 500 at dist 0 and half
                    // that at dist 10, for magnitude 1.
                    flow.y -= (0.01f / (s * s + 0.01f) - 0.001f) * m * 500.0f;
                }
            }
        }
        // Full at and above the offset surface, nothing 100 m below it.
        const float fade = float(std::clamp((position.y - (offset - 100.0)) / 100.0, 0.0, 1.0));
        flow = {flow.x * fade, flow.y * fade, flow.z * fade};
    }

    // The waves at the swirled position, through the bins of the readable field.
    const float qx = float(position.x + back_x);
    const float qz = float(position.z + back_z);
    double wave_height = 0.0;
    mm_vec3 wave_velocity{};
    // A broken position (not finite) finds no water.
    if (readable_cells != nullptr && std::isfinite(qx) && std::isfinite(qz))
    {
        // The patch is centred on the origin, hence the half-patch shift before folding and the
        // 104 taken off again for the ray. For example, qx = 300 gives 404, folds to 196 and casts
        // at 92, which is 300 - 208.
        const float u = surface_fold_patch(qx + ocean_patch_size * 0.5f);
        const float w = surface_fold_patch(qz + ocean_patch_size * 0.5f);
        mm_ray ray;
        ray.origin = {double(u) - 104.0, 100.0, double(w) - 104.0};
        ray.direction = {0.0f, -1.0f, 0.0f};
        // The mask keeps the index within 0 to 31 even if the division rounds up to 32.
        const uint32_t i = uint32_t(int32_t(u / ocean_cell_size) & 31);
        const uint32_t j = uint32_t(int32_t(w / ocean_cell_size) & 31);
        const wave_cell& cell = readable_cells[i * ocean_cells_per_side + j];
        mm_vec3_f64 hit;
        mm_vec3 normal;
        bool found = false;
        for (uint32_t t = 0; t < cell.count && !found; ++t)
            found = intersect_ray_triangle(ray, cell.triangles[t], hit, normal, wave_velocity);
        mm_triangle binned;
        // The second list is searched only when the first gave no hit, and the first hit ends
        // either loop.
        for (uint32_t t = 0; t < cell.binned_count && !found; ++t)
        {
            cell.binned_triangle(t, binned);
            found = intersect_ray_triangle(ray, binned, hit, normal, wave_velocity);
        }
        if (found)
            wave_height = hit.y;
    }

    // The map scales the waves alone, not the rogue wave's offset, and is read at the unswirled
    // position.
    const float height = float(offset + double(sample_sea_map(position)) * wave_height);
    // The waves' motion fades out over the 10 m under the surface.
    const float depth_fade = float(std::clamp((position.y - (double(height) - 10.0)) / 10.0, 0.0, 1.0));
    // Only the waves' part takes this fade; flow already carries its own, which reaches 100 m
    // down.
    out_velocity = {wave_velocity.x * depth_fade + flow.x, wave_velocity.y * depth_fade + flow.y,
                    wave_velocity.z * depth_fade + flow.z};
    out_height = height;
    // The wave height here is not scaled by the sea map, so this y can differ from out_height.
    out_point = {position.x + swirl_x, wave_height + offset, position.z + swirl_z};
}

double c_scene_ocean::get_surface_height(const mm_vec3_f64& position) const
{
    mm_vec3_f64 point;
    mm_vec3 velocity;
    float height = 0.0f;
    sample_surface(point, position, velocity, height);
    return height;
}

float c_scene_ocean::get_surface_height_and_velocity(const mm_vec3_f64& position, mm_vec3& out_velocity) const
{
    mm_vec3_f64 point;
    float height = 0.0f;
    sample_surface(point, position, out_velocity, height);
    return height;
}

void c_scene_ocean::sample_surface(double x, double z, double& out_height, mm_vec3& out_motion) const
{
    mm_vec3_f64 point;
    float height = 0.0f;
    // The huge y drives both depth fades to 1, so the caller gets the undiminished surface motion.
    sample_surface(point, {x, surface_above_sea, z}, out_motion, height);
    out_height = height;
}

float c_scene_ocean::sample_sea_map(const mm_vec3_f64& position) const
{
    if (sea_map == nullptr)
        return 1.0f;
    // Texel centres sit at whole numbers and the map is centred on the world origin: x = 0 gives
    // 127.5, halfway between columns 127 and 128.
    float u = (float(double(sea_map_scale) * position.x) + 0.5f) * 256.0f - 0.5f;
    float v = (float(position.z * double(sea_map_scale)) + 0.5f) * 256.0f - 0.5f;
    // Beyond the map's edge (or for a broken position) the edge value holds.
    u = u >= 0.0f ? std::min(u, 255.0f) : 0.0f;
    v = v >= 0.0f ? std::min(v, 255.0f) : 0.0f;
    const uint32_t i = uint32_t(std::floor(u));
    const uint32_t j = uint32_t(std::floor(v));
    const uint32_t c0 = i;
    // At u = 255 the next column would be 256, outside the row, so the last one is repeated.
    const uint32_t c1 = std::min(i + 1, 255u);
    const uint32_t r0 = j;
    const uint32_t r1 = std::min(j + 1, 255u);
    const float fx = u - float(i);
    const float fz = v - float(j);
    auto at = [this](uint32_t row, uint32_t column) { return float(sea_map[row * 256 + column]) / 255.0f; };
    return (at(r0, c1) * fx + at(r0, c0) * (1.0f - fx)) * (1.0f - fz) +
           (at(r1, c1) * fx + at(r1, c0) * (1.0f - fx)) * fz;
}

/*
 * Moves world-space transforms, boxes and points into render space, and carries list sizes from
 * one set to another so that lists can be reserved up front. The conversions read `origin`, so
 * set_origin has to run before them; changing it later leaves earlier results relative to the old
 * one. Counts are matched to lists by visiting order alone.
 */
#include "game/vehicle/definitions/render/c_render_draw_lists.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace
{
// Lists start no smaller than this once anything is reserved.
constexpr uint32_t least_reserved_capacity = 32;
} // namespace

// The comma operator fixes the order left to right, and that order is the slot in the counts
// array: sky_meshes is 0, glass_clip_meshes 24, smoke_particles 44. Adding or removing a list
// means resizing the array too.
template <class Lists, class F>
void c_render_draw_lists::for_each_counted_list(Lists& l, F&& f)
{
    // Row 25 (lava) and rows 46 to 49 (tornadoes, ash, both fish) are not carried over.
    f(l.sky_meshes), f(l.spare_a), f(l.spare_b), f(l.foam_particles), f(l.smoke_dissolve_particles),
        f(l.smoke_dissolve_particles_b), f(l.bubbles), f(l.fire_particles), f(l.flare_particles),
        f(l.weather_particles), f(l.rain_splashes), f(l.trees), f(l.foliage), f(l.opaque_meshes),
        f(l.dither_meshes), f(l.clip_meshes), f(l.damageable_meshes), f(l.damaged_meshes), f(l.skinned_meshes),
        f(l.additive_skinned_meshes), f(l.animated_vertex_meshes), f(l.glass_meshes), f(l.glass_skinned_meshes),
        f(l.additive_meshes);
    f(l.glass_clip_meshes), f(l.additive_clip_meshes), f(l.spare_c), f(l.overlay_textured_quads),
        f(l.additive_textured_meshes), f(l.textured_quads), f(l.shadow_casters), f(l.shadow_casters_instanced),
        f(l.shadow_casters_trees), f(l.depth_meshes), f(l.skinned_shadow_casters), f(l.interior_volumes),
        f(l.interior_volumes_b), f(l.waterline_hulls), f(l.ocean_tiles), f(l.wind_particles), f(l.spare_e),
        f(l.stars), f(l.monitors), f(l.shockwaves);
    f(l.smoke_particles), f(l.lights), f(l.spot_lights), f(l.tube_lights), f(l.heatmap_lights),
        f(l.monitor_screens), f(l.character_markers);
}

void c_render_draw_lists::set_origin(const mm_vec3_f64& camera_position)
{
    // Through whole kilometres in 32 bits, so every axis lands on an exact multiple of 1000.
    const auto axis = [](double p) { return double(int32_t(std::floor(0.5 - p / 1000.0))) * 1000.0; };
    // A camera at 1500 gives floor(-1.0), so origin -1000 and render position 500; at 1501 they
    // are -2000 and -499.
    origin = {axis(camera_position.x), axis(camera_position.y), axis(camera_position.z)};
}

mm_mat4 c_render_draw_lists::to_render(const mm_mat4_f64& transform) const
{
    mm_mat4_f64 moved = transform;
    mm_vec3_f64& t = math_mat4_f64_translation(moved);
    // Added in double before narrowing: 100 km out, neighbouring floats are nearly 8 mm apart.
    t = {t.x + origin.x, t.y + origin.y, t.z + origin.z};
    return math_mat4_from_mat4_f64(moved);
}

mm_aabb_f64 c_render_draw_lists::to_render(const mm_aabb_f64& box) const
{
    return {{box.min.x + origin.x, box.min.y + origin.y, box.min.z + origin.z},
            {box.max.x + origin.x, box.max.y + origin.y, box.max.z + origin.z}};
}

mm_vec3 c_render_draw_lists::to_render(const mm_vec3_f64& point) const
{
    return {float(point.x + origin.x), float(point.y + origin.y), float(point.z + origin.z)};
}

void c_render_draw_lists::get_counts(c_render_draw_list_counts& out) const
{
    std::size_t i = 0;
    for_each_counted_list(*this, [&](const auto& list) { out[i++] = list.size(); });
}

void c_render_draw_lists::reserve(const c_render_draw_list_counts& counts)
{
    std::size_t i = 0;
    for_each_counted_list(*this, [&](auto& list) {
        // Read before the test so that the index advances for skipped lists as well. From empty, a
        // count of 33 reserves 64, and 5 reserves 32.
        const uint32_t count = counts[i++];
        if (list.get_capacity() < count)
            list.set_capacity(std::max(least_reserved_capacity, std::bit_ceil(count)));
    });
}

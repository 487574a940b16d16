/*
 * Loads the sky's mesh and textures and builds two pieces of geometry by hand: one textured quad
 * and the star field. load drives it all; the quad is made once, while build_stars refills the
 * star geometry on each call. The write functions only fill the buffers they are given, and their
 * callers upload them. The stars depend on the order of draws from the passed generator, so a draw
 * added, dropped or moved changes the field for the same seed.
 */
#include "game/world/environment/weather/c_scene_sky.h"

#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/math/mm_mat3.h"
#include "engine/foundation/math/mm_random.h"
#include "engine/render/c_resource_manager_deferred.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace
{

constexpr double sky_radius = 20000.0;
constexpr float sky_star_distance = 19000.0f;
constexpr float sky_quad_half = 4800.0f;
constexpr uint32_t sky_texture_filter = 1;

// Stars keep clear of both poles, where the sphere's seams and the sun's path would show them.
constexpr float sky_north_clearance = 0.24f;
constexpr float sky_south_clearance = 0.32f;

mm_vec3 sky_star_direction(mm_random& random)
{
    for (;;)
    {
        mm_vec3 d;
        d.x = random.next_float(0.0f, 1.0f) * 2.0f - 1.0f;
        d.y = random.next_float(0.0f, 1.0f) * 2.0f - 1.0f;
        d.z = random.next_float(0.0f, 1.0f) * 2.0f - 1.0f;
        if (math_vec3_length(d) > 0.0f)
            math_vec3_normalize(d);
        else
            d = {0.0f, 1.0f, 0.0f};
        const mm_vec3 north{d.x, d.y, d.z - 1.0f};
        const mm_vec3 south{d.x, d.y, d.z + 1.0f};
        if (math_vec3_length(north) < sky_north_clearance || math_vec3_length(south) < sky_south_clearance)
            continue;
        return d;
    }
}

} // namespace

const mm_vec3 c_scene_sky::start_colour_first{88.0f / 255.0f, 50.0f / 255.0f, 28.0f / 255.0f};
const mm_vec3 c_scene_sky::start_colour_second{53.0f / 255.0f, 138.0f / 255.0f, 204.0f / 255.0f};

void c_scene_sky::load(mm_file_system& files, c_resource_manager_deferred& resources, const mm_vec3& first_colour,
                       const mm_vec3& second_colour, mm_random& random)
{
    transform = mm_mat4_f64{};
    transform.m[0] = sky_radius;
    transform.m[5] = sky_radius;
    transform.m[10] = sky_radius;
    resources.load_mesh(files, mm_string("meshes/sky_sphere.mesh"), sky_sphere);
    char path[64];
    for (uint32_t i = 0; i < texture_count; ++i)
    {
        std::snprintf(path, sizeof(path), "graphics/effects/sun_%u.txtr", i);
        resources.create_object_texture(mm_string(path), sun_textures[i], sky_texture_filter);
        std::snprintf(path, sizeof(path), "graphics/effects/moon_%u.txtr", i);
        resources.create_object_texture(mm_string(path), moon_textures[i], sky_texture_filter);
    }
    // The quad does not depend on the seed, so a repeated load keeps it.
    if (quad_geometry.empty())
    {
        resources.create_object_geometry(quad_geometry);
        quad_geometry_data quad(4, 6);
        write_quad(quad);
        resources.update_object_geometry(quad_geometry, quad);
    }
    ambient_colour_a = first_colour;
    ambient_colour_b = second_colour;
    quad_colour = 0xffffffffu;
    build_stars(resources, random);
}

void c_scene_sky::build_stars(c_resource_manager_deferred& resources, mm_random& random)
{
    star_geometry_data data(star_count * 4, star_count * 6);
    write_stars(data, random);
    // Only the handle is made once; the upload below runs each time, since another generator state
    // gives other stars.
    if (star_geometry.empty())
        resources.create_object_geometry(star_geometry);
    resources.update_object_geometry(star_geometry, data);
}

void c_scene_sky::release(c_resource_manager_deferred& resources)
{
    resources.release_mesh(sky_sphere);
    for (uint32_t i = 0; i < texture_count; ++i)
    {
        resources.destroy_object(sun_textures[i]);
        resources.destroy_object(moon_textures[i]);
    }
    resources.destroy_object(quad_geometry);
    resources.destroy_object(star_geometry);
}

void c_scene_sky::write_stars(star_geometry_data& data, mm_random& random)
{
    // The smaller of what the vertices and the indices can hold, so an undersized buffer gets
    // fewer stars and no write past its end.
    const uint32_t stars = data.vertex_count / 4 < data.index_count / 6 ? data.vertex_count / 4 : data.index_count / 6;
    for (uint32_t star = 0; star < stars; ++star)
    {
        const uint8_t kind = uint8_t(random.next() & 0xffu);
        // o runs from 0.5 to 1, and its square drives both brightness and size, so bright stars
        // are also large. For o = 0.8 the brightness is 163 and the half-width 12.8.
        const float o = random.next_float(0.0f, 1.0f) * 0.5f + 0.5f;
        const uint8_t brightness = uint8_t(o * o * 255.0f);
        const mm_vec3 direction = sky_star_direction(random);
        mm_mat3 turn;
        math_mat3_rotation_from_z_to_dir(turn, direction);
        const float s = 20.0f * o * o;
        const float corners[4][2] = {{-s, -s}, {-s, s}, {s, s}, {s, -s}};
        const uint8_t colour[4] = {kind, brightness, 0, 0};
        for (uint32_t j = 0; j < 4; ++j)
        {
            // The corners lie in a plane 19000 along z, and the turn carries that axis onto the
            // direction, so the quad faces the centre from just inside the 20000 sphere.
            const mm_vec3 p = math_mat3_mul_vec3(turn, {corners[j][0], corners[j][1], sky_star_distance});
            // Sixteen bytes per vertex, twelve of position and four of colour: star 2, corner 1
            // starts at byte 144.
            uint8_t* vertex = data.vertices.data + (uint64_t(star) * 4 + j) * 16;
            std::memcpy(vertex, &p, 12);
            std::memcpy(vertex + 12, colour, 4);
        }
    }
    data.write_quad_indices(stars);
}

void c_scene_sky::write_quad(quad_geometry_data& data) const
{
    if (data.vertex_count < 4 || data.index_count < 6)
        return;
    const float h = sky_quad_half;
    const float corners[4][5] = {{-h, -h, 0.0f, 0.0f, 0.0f},
                                 {-h, h, 0.0f, 0.0f, 1.0f},
                                 {h, h, 0.0f, 1.0f, 1.0f},
                                 {h, -h, 0.0f, 1.0f, 0.0f}};
    for (uint32_t j = 0; j < 4; ++j)
    {
        uint8_t* vertex = data.vertices.data + j * 24;
        std::memcpy(vertex, corners[j], 12);
        // The colour goes between position and uv, hence the separate copies. It is taken as it
        // stands now; a later change to quad_colour does not reach vertices already written.
        std::memcpy(vertex + 12, &quad_colour, 4);
        std::memcpy(vertex + 16, corners[j] + 3, 8);
    }
    data.write_quad_indices(1);
}

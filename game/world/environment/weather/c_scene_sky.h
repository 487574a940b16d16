#pragma once

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/render/c_resource_handle.h"
#include "engine/render/c_resource_mesh.h"
#include "engine/templates/mm_geometry_data.h"
#include "engine/templates/mm_shared_data.h"

#include <cstdint>

class c_resource_manager_deferred;
class mm_file_system;
struct mm_random;

// What the renderer needs to draw the sky: the sphere, the sun and moon textures with the
// quad they go on, the two ambient colours it scales by the sky's brightness, and a star
// field laid out from the world seed, so every peer of a world sees the same stars.
class c_scene_sky
{
public:
    static constexpr uint32_t texture_count = 5;
    static constexpr uint32_t star_count = 10000;
    // The two colours a new world's sky (and the menu's) is loaded with.
    static const mm_vec3 start_colour_first;
    static const mm_vec3 start_colour_second;
    // Position, colour word, uv.
    using quad_geometry_data = mm_geometry_data<24>;
    // Position, colour bytes (kind, brightness, 0, 0).
    using star_geometry_data = mm_geometry_data<16>;

    // The sphere's radius on the diagonal.
    mm_mat4_f64 transform;
    mm_shared_data<c_resource_mesh> sky_sphere;
    // One per fog level, sharpest first.
    c_resource_handle sun_textures[texture_count];
    c_resource_handle moon_textures[texture_count];
    c_resource_handle quad_geometry;
    mm_vec3 ambient_colour_a{};
    mm_vec3 ambient_colour_b{};
    // Opaque white: the renderer tints the quad.
    uint32_t quad_colour = 0xffffffffu;
    c_resource_handle star_geometry;
    // The sun's and the moon's frames (rotation only) and their places 18 km out; written by
    // the weather blend every tick.
    mm_mat4_f64 sun_frame;
    mm_mat4_f64 moon_frame;
    mm_vec3_f64 sun_position{};
    mm_vec3_f64 moon_position{};

    // Everything above, the stars drawn from `random` (the world seed's state).
    void load(mm_file_system& files, c_resource_manager_deferred& resources, const mm_vec3& first_colour,
              const mm_vec3& second_colour, mm_random& random);
    void build_stars(c_resource_manager_deferred& resources, mm_random& random);
    // Gives back every GPU resource and the sphere.
    void release(c_resource_manager_deferred& resources);

    // The star field's vertices and indices, as build_stars hands them over.
    static void write_stars(star_geometry_data& data, mm_random& random);
    // The sun-and-moon quad: 9600 m square about the origin in the XY plane.
    void write_quad(quad_geometry_data& data) const;
};

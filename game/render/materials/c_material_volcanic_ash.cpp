/*
 * Draws an ash column into the g-buffer from a height map and a noise texture. Bind selects the
 * program and fixes which unit each sampler reads; draw then puts the textures on those units,
 * sets one volcano's values, draws its range and empties the units. Init has to run before both.
 */
#include "game/render/materials/c_material_volcanic_ash.h"

void c_material_volcanic_ash::init(mm_resource_manager& manager)
{
    create_program(manager, "volcanic_ash");
    vertex_position_in = program->add_attribute("vertex_position_in");
    vertex_color_in = program->add_attribute("vertex_color_in");
    vertex_normal_in = program->add_attribute("vertex_normal_in");
    texture_heightmap = program->add_uniform("texture_heightmap");
    texture_noise = program->add_uniform("texture_noise");
    mat_view_proj = program->add_uniform("mat_view_proj");
    mat_world = program->add_uniform("mat_world");
    anim = program->add_uniform("anim");
    heightmap_min = program->add_uniform("heightmap_min");
    heightmap_max = program->add_uniform("heightmap_max");
    volcano_height = program->add_uniform("volcano_height");
    eruption_radius = program->add_uniform("eruption_radius");
    add_gbuffer_outputs(false);
}

void c_material_volcanic_ash::bind(const mm_camera& camera)
{
    program->bind();
    set_matrix(mat_view_proj, camera.view_projection);
    // Only unit numbers are set here, as the textures come with each draw and must land on the
    // same units.
    set_int(texture_heightmap, 0);
    set_int(texture_noise, 1);
}

void c_material_volcanic_ash::draw(const mm_resource_texture& noise, const mm_resource_texture& heightmap,
                                   const mm_resource_geometry& geometry, uint32_t first, uint32_t count,
                                   const mm_mat4& world, float animation, const mm_vec3& height_min,
                                   const mm_vec3& height_max, float height, float radius) const
{
    // The parameters run noise first, but the height map belongs on unit 0 and the noise on unit
    // 1, as bind set the samplers.
    bind_unit(0, heightmap.gl_name);
    bind_unit(1, noise.gl_name);
    set_matrix(mat_world, world);
    set_float(anim, animation);
    set_vec3(heightmap_min, height_min);
    set_vec3(heightmap_max, height_max);
    set_float(volcano_height, height);
    set_float(eruption_radius, radius);
    // There is no early return here, because the units must be emptied even when nothing can be
    // drawn.
    if (begin_draw(geometry))
    {
        // A vertex is 28 bytes: 12 for position, 4 for colour and 12 for normal.
        attribute_floats(vertex_position_in, 3, 28, 0);
        attribute_color(vertex_color_in, 28, 12);
        attribute_floats(vertex_normal_in, 3, 28, 16);
        draw_range(geometry, first, count);
    }
    // The next material must not sample the volcano's textures.
    bind_unit(1, 0);
    bind_unit(0, 0);
}

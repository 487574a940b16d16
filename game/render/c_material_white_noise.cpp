/*
 * Creates the noise program, collects its handles and loads the two noise textures it samples.
 */
#include "game/render/c_material_white_noise.h"

void c_material_white_noise::init(mm_resource_manager& manager)
{
    // The lookups below dereference the program, so it is created before them.
    create_program(manager, "white_noise");
    vertexPosition_in = program->add_attribute("vertexPosition_in");
    vertexCoord0_in = program->add_attribute("vertexCoord0_in");
    mat_view_proj = program->add_uniform("mat_view_proj");
    texture_noise = program->add_uniform("texture_noise");
    texture_noise_perlin = program->add_uniform("texture_noise_perlin");
    rand_xy_0 = program->add_uniform("rand_xy_0");
    rand_xy_1 = program->add_uniform("rand_xy_1");
    time_offset = program->add_uniform("time_offset");
    time = program->add_uniform("time");
    noise_amount = program->add_uniform("noise_amount");
    // Loading only stores the textures in the members; nothing here ties them to the sampler
    // uniforms above.
    noise = load_texture(manager, "graphics/noise/white_noise.txtr");
    noise_perlin = load_texture(manager, "graphics/noise/fractal_noise_0.txtr");
}

/*
 * Lays moving static over a picture by drawing a quad with two noise textures. Bind readies the
 * program and its values and reports whether it could; apply, meant to follow a true result, puts
 * the textures on units 0 and 1 and draws.
 */
#include "game/render/materials/c_material_white_noise.h"

void c_material_white_noise::init(mm_resource_manager& manager)
{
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
    noise = load_texture(manager, "graphics/noise/white_noise.txtr");
    noise_perlin = load_texture(manager, "graphics/noise/fractal_noise_0.txtr");
}

namespace
{
// The noise textures are this many texels across.
constexpr float noise_texels = 128.0f;
}

bool c_material_white_noise::bind(const mm_camera& camera, const uint32_t (&offsets)[4], float phase, float amount)
{
    // Leaves before the program is bound, so a caller that gets false must skip apply too.
    if (!can_draw())
        return false;
    program->bind();
    set_matrix(mat_view_proj, camera.view_projection);
    set_int(texture_noise, 0);
    set_int(texture_noise_perlin, 1);
    // Texels become fractions of the texture: offsets 32, 64, 96 and 127 give (0.25, 0.5) and
    // about (0.75, 0.992).
    set_vec2(rand_xy_0, float(offsets[0]) / noise_texels, float(offsets[1]) / noise_texels);
    set_vec2(rand_xy_1, float(offsets[2]) / noise_texels, float(offsets[3]) / noise_texels);
    set_float(time_offset, 0.0f);
    set_float(time, phase);
    set_float(noise_amount, amount);
    return true;
}

void c_material_white_noise::apply(const mm_drawable_geometry<mm_vf_pos_uv>& quad) const
{
    // A null texture puts name 0 on its unit, which in GL unbinds what an earlier material left
    // there.
    bind_unit(0, noise != nullptr ? noise->gl_name : 0u);
    bind_unit(1, noise_perlin != nullptr ? noise_perlin->gl_name : 0u);
    draw_quad(vertexPosition_in, vertexCoord0_in, quad);
}

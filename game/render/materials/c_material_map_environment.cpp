/*
 * Draws one environment layer per call, with the mode, time, season and daytime values as
 * uniforms. There is no bind step here: the caller must have made the program current first, or
 * the uniforms written by draw would go to another program.
 */
#include "game/render/materials/c_material_map_environment.h"

void c_material_map_environment::init(mm_resource_manager& manager)
{
    create_program(manager, "map_environment");
    vertexPosition_in = program->add_attribute("vertexPosition_in");
    vertexCoord0_in = program->add_attribute("vertexCoord0_in");
    vertexColor_in = program->add_attribute("vertexColor_in");
    mat_view_proj = program->add_uniform("mat_view_proj");
    mat_world = program->add_uniform("mat_world");
    textureDiffuse = program->add_uniform("textureDiffuse");
    render_mode = program->add_uniform("render_mode");
    time_factor = program->add_uniform("time_factor");
    season_factor = program->add_uniform("season_factor");
    daytime_factor = program->add_uniform("daytime_factor");
    sample_pos = program->add_uniform("sample_pos");
}

void c_material_map_environment::draw(const mm_resource_geometry& geometry, const mm_resource_texture& texture,
                                      const mm_mat4& world, int32_t mode, float time, float season, float daytime,
                                      float sample_x, float sample_y) const
{
    set_matrix(mat_world, world);
    set_int(render_mode, mode);
    set_float(time_factor, time);
    set_float(season_factor, season);
    set_float(daytime_factor, daytime);
    set_vec2(sample_pos, sample_x, sample_y);
    // Just the texture is bound; the textureDiffuse uniform is not written here, and a GLSL
    // sampler reads unit 0 until it is given another.
    bind_unit(0, texture.gl_name);
    if (!begin_draw(geometry))
        return;
    // Position fills bytes 0 to 11, colour 12 to 15 and texture coordinates 16 to 23, so the
    // coordinates come last in the vertex.
    attribute_floats(vertexPosition_in, 3, 24, 0);
    attribute_floats(vertexCoord0_in, 2, 24, 16);
    attribute_color(vertexColor_in, 24, 12);
    draw_range(geometry, 0, 0);
}

/*
 * Draws ranges of coloured points whose look changes with a tick. The camera and tick are set once
 * at bind; each draw adds its own world matrix and additive factor, so parts of the field can
 * differ under one bind.
 */
#include "game/render/materials/c_material_stars.h"

#include "engine/render/mm_gl.h"

void c_material_stars::init(mm_resource_manager& manager)
{
    create_program(manager, "stars");
    add_position_color_attributes(*this);
    mat_world = program->add_uniform("mat_world");
    mat_view_proj = program->add_uniform("mat_view_proj");
    additive_factor = program->add_uniform("additive_factor");
    animation_tick = program->add_uniform("animation_tick");
}

void c_material_stars::bind(const mm_camera& camera, int32_t tick)
{
    program->bind();
    set_matrix(mat_view_proj, camera.view_projection);
    glUniform1i(animation_tick->location, tick);
}

void c_material_stars::draw(const mm_resource_geometry& geometry, uint32_t first, uint32_t count,
                            const mm_mat4& world, float factor)
{
    set_matrix(mat_world, world);
    set_float(additive_factor, factor);
    // Three position floats and a four-byte colour make up the 16-byte vertex.
    draw_position_color(*this, geometry, first, count, 16);
}

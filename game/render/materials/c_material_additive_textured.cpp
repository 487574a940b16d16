/*
 * Draws textured glow decals with the "additive_textured" program. Bind sets the camera's matrix
 * and position and ties the sampler to unit 0. Each draw puts its texture on that unit, draws if
 * the geometry allows it and then clears the unit again.
 */
#include "game/render/materials/c_material_additive_textured.h"

#include "engine/render/mm_gl.h"
#include "engine/templates/mm_vertex_formats.h"

#include <cstddef>

void c_material_additive_textured::init(mm_resource_manager& manager)
{
    create_program(manager, "additive_textured");
    add_position_color_attributes(*this);
    vertex_coord0_in = program->add_attribute("vertex_coord0_in");
    camera_position = program->add_uniform("camera_position");
    mat_world = program->add_uniform("mat_world");
    mat_view_proj = program->add_uniform("mat_view_proj");
    override_color = program->add_uniform("override_color");
    additive_factor = program->add_uniform("additive_factor");
    texture_diffuse = program->add_uniform("texture_diffuse");
}

void c_material_additive_textured::bind(const mm_camera& camera)
{
    program->bind();
    set_matrix(mat_view_proj, camera.view_projection);
    // The same unit that draw fills and empties.
    glUniform1i(texture_diffuse->location, 0);
    // The position is the translation of the camera's double-precision transform.
    set_position(camera_position, math_mat4_f64_translation(camera.transform));
}

void c_material_additive_textured::draw(const mm_resource_geometry& geometry, uint32_t first, uint32_t count,
                                        const mm_mat4& world, const mm_resource_texture& texture, float r, float g,
                                        float b, float factor)
{
    set_matrix(mat_world, world);
    // The colour goes in as three floats and not as a packed word, so its components are not
    // limited to 0 to 1.
    glUniform3f(override_color->location, r, g, b);
    set_float(additive_factor, factor);
    set_sampler(texture_diffuse, 0, &texture);
    // A block instead of an early return: the texture is already on the unit, so the clearing
    // below has to run even when nothing is drawn.
    if (begin_draw(geometry))
    {
        // Position, colour and texture coordinate are read through the struct's offsets, so they
        // follow its layout.
        constexpr uint32_t stride = sizeof(mm_vf_pos_uv_clr);
        attribute_floats(vertex_position_in, 3, stride, offsetof(mm_vf_pos_uv_clr, x));
        attribute_color(vertex_color_in, stride, offsetof(mm_vf_pos_uv_clr, color));
        attribute_floats(vertex_coord0_in, 2, stride, offsetof(mm_vf_pos_uv_clr, u));
        draw_range(geometry, first, count);
    }
    // The decal's texture must not stay where the next material samples unit 0.
    set_sampler(texture_diffuse, 0, 0u);
}

/*
 * Builds the textured opaque program and registers its handles, with a texture coordinate where
 * its siblings have a vertex colour.
 */
#include "game/render/materials/c_material_opaque_textured.h"

void c_material_opaque_textured::init(mm_resource_manager& manager, const c_persistent_data_graphics& settings)
{
    create_gbuffer_program(manager, "opaque_textured", settings);
    vertex_position_in = program->add_attribute("vertex_position_in");
    vertex_coord0_in = program->add_attribute("vertex_coord0_in");
    vertex_normal_in = program->add_attribute("vertex_normal_in");
    add_six_matrices(*this);
    texture_diffuse = program->add_uniform("texture_diffuse");
    light_factor = program->add_uniform("light_factor");
    // Its vertex stage computes the motion too.
    add_vertex_switch(velocity_define, velocity);
    // Gets the same flag as the vertex switch above, so the motion is switched on or off for both
    // together.
    add_velocity_variant(velocity);
}

/*
 * Builds the plants' g-buffer program and collects its slots, leaving the attributes and six
 * matrices to shared helpers and adding a velocity variant last.
 */
#include "game/render/materials/c_material_underwater_plant.h"

void c_material_underwater_plant::init(mm_resource_manager& manager, const c_persistent_data_graphics& settings)
{
    create_gbuffer_program(manager, "underwater_plant", settings);
    add_pos_clr_normal_attributes(*this);
    add_six_matrices(*this);
    camera_position = program->add_uniform("camera_position");
    light_factor = program->add_uniform("light_factor");
    animation_tick = program->add_uniform("animation_tick");
    add_velocity_variant(velocity);
}

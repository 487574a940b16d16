/*
 * Creates the depth program for skinned meshes and looks up its handles.
 */
#include "game/render/c_material_depth_anim.h"

void c_material_depth_anim::init(mm_resource_manager& manager, bool full)
{
    // Must come first, since every lookup below goes through the program it creates.
    create_depth_program(manager, "depth_anim", full);
    vertex_position_in = program->add_attribute("vertex_position_in");
    vertex_bone_weights_in = program->add_attribute("vertex_bone_weights_in");
    mat_view_proj = program->add_uniform("mat_view_proj");
    mat_world = program->add_uniform("mat_world");
    bone_matrices = program->add_uniform("bone_matrices");
}

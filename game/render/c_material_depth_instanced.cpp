/*
 * Creates the instanced depth program, then fetches its handles from it, which is why creation
 * comes first.
 */
#include "game/render/c_material_depth_instanced.h"

void c_material_depth_instanced::init(mm_resource_manager& manager, bool full)
{
    create_depth_program(manager, "depth_instanced", full);
    vertexPosition_in = program->add_attribute("vertexPosition_in");
    mat_view_proj = program->add_uniform("mat_view_proj");
    instance_offset_world = program->add_uniform("instance_offset_world");
}

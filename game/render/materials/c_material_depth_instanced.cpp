/*
 * Draws many copies of a mesh into a depth target, taking their matrices from a buffer. bind sets
 * the view, and draw hands everything else to the shared instanced draw.
 */
#include "game/render/materials/c_material_depth_instanced.h"

#include "engine/render/mm_draw_geometry.h"

void c_material_depth_instanced::init(mm_resource_manager& manager, bool full)
{
    create_depth_program(manager, "depth_instanced", full);
    vertexPosition_in = program->add_attribute("vertexPosition_in");
    mat_view_proj = program->add_uniform("mat_view_proj");
    instance_offset_world = program->add_uniform("instance_offset_world");
}

void c_material_depth_instanced::bind(const mm_mat4& view_projection)
{
    program->bind();
    set_matrix(mat_view_proj, view_projection);
}

void c_material_depth_instanced::draw(const mm_resource_geometry& geometry, uint32_t first, uint32_t count,
                                      const mm_resource_buffer_instance& instances, uint32_t first_byte,
                                      uint32_t instance_count, const mm_vec3& offset)
{
    // The slot that holds the world matrix in the plain depth draws carries the offset here.
    // Records are 64 bytes, so starting at the eleventh means a first_byte of 640; 2500 instances
    // go out as 1000, 1000 and 500.
    draw_geometry_instanced(mm_depth_draw_slots{program, vertexPosition_in, instance_offset_world}, geometry, first,
                            count, instances, instance_count, offset.x, offset.y, offset.z, first_byte);
}

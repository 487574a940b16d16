/*
 * Two depth materials that differ in nothing but the program they load. Each init creates its
 * program and then registers the shared names, after which bind sets the camera's values and draw
 * sets the clip height along with the mesh.
 */
#include "game/render/materials/c_material_depth_height_plane.h"

void c_material_depth_height_plane::init(mm_resource_manager& manager)
{
    create_program(manager, "depth_height_plane");
    add_names();
}

void c_material_depth_height::init(mm_resource_manager& manager)
{
    create_program(manager, "depth_height");
    add_names();
}

// Runs after create_program, since the slots come from the program just created. A name added here
// must suit both programs.
void c_material_depth_height_plane::add_names()
{
    vertexPosition_in = program->add_attribute("vertexPosition_in");
    mat_view_proj = program->add_uniform("mat_view_proj");
    mat_world = program->add_uniform("mat_world");
    clip_height = program->add_uniform("clip_height");
    camera_pos = program->add_uniform("camera_pos");
    mat_view_proj_frag = program->add_uniform("mat_view_proj_frag");
}

void c_material_depth_height_plane::bind(const mm_camera& camera, const mm_mat4& view_projection)
{
    program->bind();
    set_matrix(mat_view_proj, view_projection);
    set_matrix(mat_view_proj_frag, view_projection);
    set_position(camera_pos, math_mat4_f64_translation(camera.transform));
}

void c_material_depth_height_plane::draw(const mm_resource_geometry* geometry, uint32_t first, uint32_t count,
                                         const mm_mat4& world, float height)
{
    // Set here although draw_positions sets it again, because with a null geometry that call is
    // skipped and the matrix must still reach the program.
    set_matrix(mat_world, world);
    set_float(clip_height, height);
    if (geometry != nullptr)
        draw_positions(vertexPosition_in, mat_world, *geometry, first, count, world);
}

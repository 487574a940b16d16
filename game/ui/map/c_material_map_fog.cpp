/*
 * Draws textured quads with the map fog program. init looks up the program's slots, begin binds
 * the program and the camera, and draw adds the world matrix and texture of one quad. draw does
 * not bind the program, so it needs a begin that returned true.
 */
#include "game/ui/map/c_material_map_fog.h"

#include "engine/render/mm_camera.h"

void c_material_map_fog::init(mm_resource_manager& manager)
{
    create_program(manager, "map_fog");
    vertexPosition_in = program->add_attribute("vertexPosition_in");
    vertexCoord0_in = program->add_attribute("vertexCoord0_in");
    mat_view_proj = program->add_uniform("mat_view_proj");
    mat_world = program->add_uniform("mat_world");
    textureDiffuse = program->add_uniform("textureDiffuse");
}

bool c_material_map_fog::begin(const mm_camera& camera) const
{
    if (program == nullptr || !program->usable())
        return false;
    program->bind();
    set_matrix(mat_view_proj, camera.view_projection);
    return true;
}

void c_material_map_fog::draw(const mm_resource_geometry& quad, const mm_resource_texture& texture,
                              const mm_mat4& world) const
{
    set_matrix(mat_world, world);
    set_sampler(textureDiffuse, 0, &texture);
    if (!begin_draw(quad))
        return;
    // Three floats from byte 0 and two from byte 16; bytes 12 to 15 are not read.
    attribute_floats(vertexPosition_in, 3, 24, 0);
    attribute_floats(vertexCoord0_in, 2, 24, 16);
    draw_range(quad, 0, 0);
}

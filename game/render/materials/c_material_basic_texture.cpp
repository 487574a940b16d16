/*
 * Sets up the engine's basic texture material with the game's own shader and binds it for a
 * camera; drawing is inherited.
 */
#include "game/render/materials/c_material_basic_texture.h"

#include "engine/render/mm_gl.h"

void c_material_basic_texture::init(mm_resource_manager& manager)
{
    mm_material_basic_texture::init(manager, mm_file_path(mm_file_root_rom, "graphics/shaders/basic_texture"));
}

void c_material_basic_texture::bind(const mm_camera& camera)
{
    program->bind();
    set_matrix(mat_view_proj, camera.view_projection);
    glUniform1i(texture_diffuse->location, 0);
    // Leaves unit 0 active for the quads' textures, to match the sampler set above.
    glActiveTexture(GL_TEXTURE0);
}

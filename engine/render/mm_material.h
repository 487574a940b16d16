#pragma once

#include "engine/foundation/mm_color8.h"
#include "engine/foundation/mm_mat4.h"
#include "engine/render/mm_drawable_geometry.h"
#include "engine/render/mm_resource_geometry.h"
#include "engine/render/mm_resource_manager.h"
#include "engine/render/mm_resource_program.h"
#include "engine/render/mm_resource_texture.h"

// The knowledge of one shader program: its file, defines, slots and how to feed them.
// The program and its slots belong to the resource manager; a material frees nothing.
//
// Callers bracket their draws: bind the program, set "mat_view_proj" (and for textured
// materials "textureDiffuse" to unit 0), draw, then unbind the program. A program that
// failed to build draws nothing.
class mm_material
{
public:
    mm_resource_program* program = nullptr;

    virtual ~mm_material() = default;

protected:
    bool can_draw() const { return program != nullptr && program->usable(); }
};

// Coloured vertices (mm_vf_pos_clr) with program "basic_shader_color" under "system/".
class mm_material_basic : public mm_material
{
public:
    mm_program_slot* vertex_position_in = nullptr;
    mm_program_slot* vertex_color_in = nullptr;
    mm_program_slot* mat_view_proj = nullptr;
    mm_program_slot* mat_world = nullptr;
    mm_program_slot* alpha = nullptr;
    mm_program_slot* multiply_color = nullptr;

    // Asks the manager for the program; it builds when the manager next creates.
    void init(mm_resource_manager& manager);
    void draw(const mm_drawable_geometry<mm_vf_pos_clr>& geometry, const mm_mat4& world, float alpha_value,
              mm_color8 multiply);
    void draw_geometry(const mm_resource_geometry& geometry, const mm_mat4& world, float alpha_value,
                       mm_color8 multiply);

private:
    void draw_buffers(uint32_t vertex_buffer, uint32_t index_buffer, uint32_t index_count, const mm_mat4& world,
                      float alpha_value, mm_color8 multiply);
};

// Coloured, textured vertices (mm_vf_pos_uv_clr) with program "basic_shader_color_texture"
// under "system/": UI quads and text.
class mm_material_basic_texture : public mm_material
{
public:
    mm_program_slot* vertex_position_in = nullptr;
    mm_program_slot* vertex_coord0_in = nullptr;
    mm_program_slot* vertex_color_in = nullptr;
    mm_program_slot* mat_view_proj = nullptr;
    mm_program_slot* mat_world = nullptr;
    mm_program_slot* texture_diffuse = nullptr;
    mm_program_slot* alpha = nullptr;
    mm_program_slot* multiply_color = nullptr;

    void init(mm_resource_manager& manager);
    void draw(const mm_drawable_geometry<mm_vf_pos_uv_clr>& geometry, const mm_resource_texture& texture,
              const mm_mat4& world, float alpha_value, mm_color8 multiply);
    void draw_geometry(const mm_resource_geometry& geometry, const mm_resource_texture& texture,
                       const mm_mat4& world, float alpha_value, mm_color8 multiply);

private:
    void draw_buffers(uint32_t vertex_buffer, uint32_t index_buffer, uint32_t index_count,
                      const mm_resource_texture& texture, const mm_mat4& world, float alpha_value,
                      mm_color8 multiply);
};

#pragma once

#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/math/mm_mat4.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/render/mm_drawable_geometry.h"
#include "engine/render/mm_resource_geometry.h"
#include "engine/render/mm_resource_manager.h"
#include "engine/render/mm_resource_program.h"
#include "engine/render/mm_resource_texture.h"

#include <cstdint>

// The knowledge of one shader program: its file, defines, slots and how to feed them.
// The program and its slots belong to the resource manager; a material frees nothing.
//
// A material holds its program first, then one slot per registered attribute and uniform
// in registration order, then its own state. A slot points into the program's tables, so a
// material initialised before its program is linked reads the locations once the manager
// has built it; a name the linked program lacks stays at -1 and setting it does nothing.
//
// Callers bracket their draws: bind once per pass, draw once per object, then unbind (or
// the next material's bind). A program that failed to build draws nothing.
class mm_material
{
public:
    // The three colour outputs of the g-buffer materials.
    static constexpr const char* gbuffer_normal_output = "gnormal_light_factor_out";
    static constexpr const char* gbuffer_color_output = "gcolor_out";
    static constexpr const char* gbuffer_velocity_output = "gvelocity_out";
    // The fragment define that selects the motion-vector variant.
    static constexpr const char* velocity_define = "VELOCITY_ENABLED";
    // Bit 3 of the graphics settings' flags: motion vectors.
    static constexpr uint32_t graphics_flag_velocity = 8;
    static constexpr int32_t antialiasing_temporal = 2;

    mm_resource_program* program = nullptr;

    virtual ~mm_material() = default;

    // The motion-vector variant is wanted with temporal antialiasing, which reads the
    // velocities, or when the settings ask for motion vectors.
    static bool velocity_wanted(int32_t antialiasing_mode, uint32_t graphics_flags);

    // Disables every registered attribute array and leaves no program current.
    void unbind() const;
    // Gives the program back to the manager, which frees it once no one else holds it.
    void release_program(mm_resource_manager& manager);

protected:
    bool can_draw() const { return program != nullptr && program->usable(); }

    // Init, first step: a new program for "graphics/shaders/" + name under "rom/".
    void create_program(mm_resource_manager& manager, const char* name);
    // A define that switches a feature of the program: always present, as "1" or "0".
    void add_vertex_switch(const char* name, bool on);
    void add_fragment_switch(const char* name, bool on);
    // The g-buffer outputs: normal and light factor at colour 0, colour at 1 and, only with
    // velocity, the motion vectors at 2.
    void add_gbuffer_outputs(bool velocity);
    // The variant's define and the g-buffer outputs.
    void add_velocity_variant(bool velocity);
    // A texture the material owns, from "rom/" + path, filtered and wrapped as all of them are.
    mm_resource_texture* load_texture(mm_resource_manager& manager, const char* path);

    // Uniforms of a pass or an object; a slot at -1 is skipped by GL.
    static void set_matrix(const mm_program_slot* slot, const mm_mat4& matrix);
    // The sampler reads unit `unit` (0 to 10), on which the texture `gl_texture` is bound.
    static void set_sampler(const mm_program_slot* slot, uint32_t unit, uint32_t gl_texture);
    static void set_sampler(const mm_program_slot* slot, uint32_t unit, const mm_resource_texture* texture);
    // Red in the lowest byte, then green, blue and alpha; each reaches the program over 255.
    static void set_color(const mm_program_slot* slot, uint32_t packed);
    static void set_color(const mm_program_slot* slot, mm_color8 color);
    static void set_position(const mm_program_slot* slot, const mm_vec3_f64& position);
    static void set_flag(const mm_program_slot* slot, bool on);
    static void set_float(const mm_program_slot* slot, float value);

    // Draw, in this order: bind the buffers (false, binding nothing, when either is missing),
    // point the attributes into the layout, draw the triangles.
    static bool bind_buffers(uint32_t vertex_buffer, uint32_t index_buffer);
    static void attribute_floats(const mm_program_slot* slot, int32_t components, uint32_t stride, uint32_t offset);
    // Four unsigned bytes read as values from 0 to 1.
    static void attribute_color(const mm_program_slot* slot, uint32_t stride, uint32_t offset);
    // Triangles from u16 indices `first` on: `count` of them, or all `index_count` for a count
    // of 0; never past `index_count`. Then no buffer stays bound.
    static void draw_triangles(uint32_t index_count, uint32_t first = 0, uint32_t count = 0);
    // Buffers bound for a draw; false, with nothing bound, when it cannot draw.
    bool begin_draw(const mm_resource_geometry& geometry) const
    {
        return can_draw() && bind_buffers(geometry.gl_vertex_buffer, geometry.gl_index_buffer);
    }
    static void draw_range(const mm_resource_geometry& geometry, uint32_t first, uint32_t count)
    {
        draw_triangles(geometry.index_count, first, count);
    }
    // The renderer's random values: the shared 15-bit generator of the calling thread, as 0 to 1.
    static float random_unit();
};

// Re-initialisation after a settings change: only when the wanted variant differs from the
// material's flag, its flag is set, its program given back and its init run again with the
// arguments it had at the start. True when it was rebuilt.
template <class M, class... A>
bool material_rebuild_velocity(M& material, bool wanted, mm_resource_manager& manager, A&&... init_arguments)
{
    if (bool(material.velocity) == wanted)
        return false;
    material.velocity = wanted;
    material.release_program(manager);
    material.init(manager, static_cast<A&&>(init_arguments)...);
    return true;
}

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
    // The same names over another program, whose draws then go through draw_geometry too.
    void init(mm_resource_manager& manager, const mm_file_path& source);
    void draw(const mm_drawable_geometry<mm_vf_pos_uv_clr>& geometry, const mm_resource_texture& texture,
              const mm_mat4& world, float alpha_value, mm_color8 multiply);
    void draw_geometry(const mm_resource_geometry& geometry, const mm_resource_texture& texture,
                       const mm_mat4& world, float alpha_value, mm_color8 multiply);

private:
    void draw_buffers(uint32_t vertex_buffer, uint32_t index_buffer, uint32_t index_count,
                      const mm_resource_texture& texture, const mm_mat4& world, float alpha_value,
                      mm_color8 multiply);
};

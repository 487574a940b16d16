#pragma once

#include "engine/foundation/math/mm_vec.h"
#include "engine/templates/mm_queue.h"
#include "game/render/materials/c_material_screen.h"

// Screen-space ambient occlusion: darkens creases by how much of a small sphere of samples
// around each surface point lies behind the depth buffer.
class c_material_ssao : public c_material_screen
{
public:
    mm_program_slot* vertex_position_in = nullptr;
    mm_program_slot* vertex_coord0_in = nullptr;
    mm_program_slot* mat_view_proj = nullptr;
    mm_program_slot* mat_view = nullptr;
    mm_program_slot* mat_proj = nullptr;
    mm_program_slot* mat_proj_inverse = nullptr;
    mm_program_slot* gdepth = nullptr;
    mm_program_slot* gnormal_light_factor = nullptr;
    mm_program_slot* texture_noise = nullptr;
    mm_program_slot* sample_kernel = nullptr;
    mm_program_slot* kernel_size = nullptr;
    mm_program_slot* screen_size = nullptr;
    // Sample offsets within the unit sphere, growing towards its edge: 7, 10 and 15 of them.
    mm_queue<mm_vec3> kernel_7;
    mm_queue<mm_vec3> kernel_10;
    mm_queue<mm_vec3> kernel_15;
    // 4 x 4 random directions (RGB) and lengths (A) that turn the kernel per pixel.
    mm_resource_texture* noise = nullptr;

    // The kernel size the program was built for: its sample loop has a fixed count, which the
    // software renderer runs unrolled.
    uint32_t samples = 0;

    // Kernels and noise are drawn from the shared generator, in that order; the program takes
    // the quality's kernel size.
    void init(mm_resource_manager& manager, int32_t quality);
    // Builds the program again when the quality's kernel size is not the one it has; the
    // kernels and the noise stay.
    void use_quality(mm_resource_manager& manager, int32_t quality);
    // Quality 2 takes 10 samples, 3 and 4 take 15, any other 7.
    void bind(const mm_camera& fullscreen_camera, const mm_camera& render_camera, int32_t quality, uint32_t width,
              uint32_t height);
    // The depth pyramid on unit 0, the g-buffer's normals on 1, the noise on 2.
    void apply(const mm_drawable_geometry<mm_vf_pos_uv>& quad, const mm_resource_target_multiple& gbuffer,
               const mm_resource_target_mipmapped& depth_source) const;

    const mm_queue<mm_vec3>& kernel_for_quality(int32_t quality) const;
    static void make_kernel(mm_queue<mm_vec3>& kernel, uint32_t samples);

private:
    void create_for(mm_resource_manager& manager, uint32_t kernel_samples);
};

/*
 * Estimates how enclosed each pixel is, from depth, normals and a set of random sample offsets.
 * Three kernels and a small noise texture are made once in init, and the quality picks the kernel.
 * The program is compiled for one kernel size, so a change of quality goes through use_quality
 * before bind uploads the matching offsets; apply then binds the textures and draws.
 */
#include "game/render/materials/c_material_ssao.h"

#include "engine/render/mm_gl.h"

#include <cmath>
#include <cstdio>

namespace
{

// (u3, u2, u1) of three values u1, u2, u3 drawn in that order, made unit length; (1, 0, 0)
// when all are 0.
template <class F>
mm_vec3 ssao_direction(F&& draw)
{
    // Maps 0 to 1 onto -1 to 1, so a draw of 0.25 gives -0.5. Separate statements keep the three
    // draws in order.
    const float u1 = 2.0f * draw() - 1.0f;
    const float u2 = 2.0f * draw() - 1.0f;
    const float u3 = 2.0f * draw() - 1.0f;
    const float length = std::sqrt(u1 * u1 + u2 * u2 + u3 * u3);
    if (length == 0.0f)
        return {1.0f, 0.0f, 0.0f};
    return {u3 / length, u2 / length, u1 / length};
}

} // namespace

void c_material_ssao::make_kernel(mm_queue<mm_vec3>& kernel, uint32_t samples)
{
    // Emptying first lets a kernel be made again without growing past its sample count.
    kernel.clear();
    for (uint32_t i = 0; i < samples; ++i)
    {
        const mm_vec3 d = ssao_direction(random_unit);
        const float s = random_unit() * 0.95f + 0.05f;
        // Runs from 0 to just below 1, and its square pushes later samples outwards. For sample 5
        // of 10, t is 0.5 and the scale is 0.7 times s, so with s from 0.05 to 1 the length lies
        // between 0.035 and 0.7.
        const float t = float(i) / float(samples);
        // 1 - 0.6 in single precision, one step below the float nearest 0.4.
        const float scale = s * (0.6f + 0.39999998f * t * t);
        kernel.push_back({d.x * scale, d.y * scale, d.z * scale});
    }
}

void c_material_ssao::create_for(mm_resource_manager& manager, uint32_t kernel_samples)
{
    samples = kernel_samples;
    create_program(manager, "ssao");
    // Room for three digits and the terminator; the kernel sizes in use are 7, 10 and 15.
    char count[4];
    std::snprintf(count, sizeof(count), "%u", kernel_samples);
    program->add_fragment_define("SSAO_SAMPLES", count);
    add_quad_attributes(*this);
    mat_view_proj = program->add_uniform("mat_view_proj");
    mat_view = program->add_uniform("mat_view");
    mat_proj = program->add_uniform("mat_proj");
    mat_proj_inverse = program->add_uniform("mat_proj_inverse");
    gdepth = program->add_uniform("gdepth");
    gnormal_light_factor = program->add_uniform("gnormal_light_factor");
    texture_noise = program->add_uniform("texture_noise");
    sample_kernel = program->add_uniform("sample_kernel");
    kernel_size = program->add_uniform("kernel_size");
    screen_size = program->add_uniform("screen_size");
}

void c_material_ssao::init(mm_resource_manager& manager, int32_t quality)
{
    // The kernels must be filled before create_for is called below, since the program's sample
    // count is read from their size.
    make_kernel(kernel_7, 7);
    make_kernel(kernel_10, 10);
    make_kernel(kernel_15, 15);
    float texels[16][4];
    for (auto& texel : texels)
    {
        const mm_vec3 d = ssao_direction(random_unit);
        texel[0] = d.x;
        texel[1] = d.y;
        texel[2] = d.z;
        // Each texel takes four draws, three for the direction and then this one; another order
        // would change the noise for a given generator state.
        texel[3] = random_unit();
    }
    noise = manager.get_texture(mm_texture_description{});
    noise->set_pixels(5, 4, 4, texels);
    create_for(manager, kernel_for_quality(quality).size());
}

void c_material_ssao::use_quality(mm_resource_manager& manager, int32_t quality)
{
    const uint32_t wanted = kernel_for_quality(quality).size();
    // Qualities 3 and 4 share a kernel size, so moving between them keeps the program.
    if (program != nullptr && samples == wanted)
        return;
    release_program(manager);
    create_for(manager, wanted);
}

// Building and binding both choose through here, which keeps the compiled count and the uploaded
// kernel in step for the same quality.
const mm_queue<mm_vec3>& c_material_ssao::kernel_for_quality(int32_t quality) const
{
    if (quality == 2)
        return kernel_10;
    if (quality == 3 || quality == 4)
        return kernel_15;
    return kernel_7;
}

// The quality must select the kernel size the program was last built for. The full-screen camera
// places the quad; the render camera's matrices describe the scene being sampled.
void c_material_ssao::bind(const mm_camera& fullscreen_camera, const mm_camera& render_camera, int32_t quality,
                           uint32_t width, uint32_t height)
{
    program->bind();
    set_matrix(mat_view_proj, fullscreen_camera.view_projection);
    set_matrix(mat_view, render_camera.view);
    set_matrix(mat_proj, render_camera.projection);
    set_matrix(mat_proj_inverse, math_mat4_inverse(render_camera.projection));
    set_int(gdepth, 0);
    set_int(gnormal_light_factor, 1);
    set_int(texture_noise, 2);
    const mm_queue<mm_vec3>& kernel = kernel_for_quality(quality);
    // Sized for the largest kernel, 15 samples of three floats; a larger kernel needs a larger
    // array.
    float values[15 * 3];
    const uint32_t n = kernel.size();
    for (uint32_t i = 0; i < n; ++i)
    {
        values[3 * i] = kernel.get(i).x;
        values[3 * i + 1] = kernel.get(i).y;
        values[3 * i + 2] = kernel.get(i).z;
    }
    // The count is in vectors, not floats: 7 samples are 21 floats but a count of 7.
    glUniform3fv(sample_kernel->location, GLsizei(n), values);
    set_int(kernel_size, int32_t(n));
    set_vec2(screen_size, float(width), float(height));
}

void c_material_ssao::apply(const mm_drawable_geometry<mm_vf_pos_uv>& quad, const mm_resource_target_multiple& gbuffer,
                            const mm_resource_target_mipmapped& depth_source) const
{
    bind_unit(0, depth_source.color.gl_name);
    bind_unit(1, attachment(gbuffer, 0));
    // Texture name 0 is GL's "no texture", used when there is no noise.
    bind_unit(2, noise != nullptr ? noise->gl_name : 0u);
    draw_quad(vertex_position_in, vertex_coord0_in, quad);
}

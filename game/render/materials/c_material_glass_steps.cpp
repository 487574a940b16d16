/*
 * Sets the glass uniforms that depend on the camera, sky and window, taking bare slots so that
 * materials with separate handles can share the code. The program must be current when these run,
 * because glUniform calls act on the current program.
 */
#include "game/render/materials/c_material_glass_steps.h"

#include "engine/platform/mm_platform_base.h"
#include "engine/render/mm_gl.h"

void c_material_glass_steps::set_glass_pass(const mm_program_slot* view_proj, const mm_program_slot* position,
                                            const mm_program_slot* up, const mm_program_slot* down,
                                            const mm_program_slot* random, const mm_camera& camera,
                                            const mm_vec3& sky_up, const mm_vec3& sky_down)
{
    set_matrix(view_proj, camera.view_projection);
    set_position(position, math_mat4_f64_translation(camera.transform));
    glUniform3f(up->location, sky_up.x, sky_up.y, sky_up.z);
    glUniform3f(down->location, sky_down.x, sky_down.y, sky_down.z);
    // Two draws, a then b, set as (b, a).
    const float a = random_unit();
    // Separate statements fix the order of the draws, which C++ leaves open for function
    // arguments.
    const float b = random_unit();
    glUniform2f(random->location, b, a);
}

void c_material_glass_steps::set_screen_size(const mm_program_slot* slot, const mm_platform_base& platform)
{
    glUniform2f(slot->location, float(platform.window_width), float(platform.window_height));
}

/*
 * Turns the lit scene into the final image in one full-screen draw. init compiles a variant with
 * or without bloom and grading; apply then makes the program current and sets the grading's
 * values, and draw binds the scene and its bloom levels. Here apply is the step that binds, so it
 * comes before draw.
 */
#include "game/render/materials/c_material_tonemap.h"

#include <cstdio>

// Exposure, contrast and the strengths do not count: a grading that changes only those still
// returns false and can use the program built without grading.
bool c_material_tonemap::grading_used(const render_colour_grading& grading)
{
    return grading.color_mode != 0 || grading.vignette_mode != 0 || grading.has_film_grain != 0;
}

void c_material_tonemap::init(mm_resource_manager& manager, bool with_bloom, bool with_grading)
{
    create_program(manager, "tonemap");
    // These record which variant was built; assigning them later does not change the program.
    bloom = with_bloom ? 1 : 0;
    graded = with_grading ? 1 : 0;
    add_fragment_switch("ENABLE_BLOOM", with_bloom);
    add_fragment_switch("ENABLE_GRADING", with_grading);
    add_quad_attributes(*this);
    mat_view_proj = program->add_uniform("mat_view_proj");
    texture_diffuse = program->add_uniform("texture_diffuse");
    for (uint32_t i = 0; i < bloom_sampler_count; ++i)
    {
        // The longest name, "textures_bloom[4]", takes 17 characters and a terminator, within the
        // 20 bytes of each row. Each name needs its own row, as the program keeps pointing at the
        // text.
        std::snprintf(bloom_names[i], sizeof bloom_names[i], "textures_bloom[%d]", int(i));
        textures_bloom[i] = program->add_uniform(bloom_names[i]);
    }
    color_mode = program->add_uniform("color_mode");
    color_mode_factor = program->add_uniform("color_mode_factor");
    has_film_grain = program->add_uniform("has_film_grain");
    vignette_mode = program->add_uniform("vignette_mode");
    vignette_distance_threshold = program->add_uniform("vignette_distance_threshold");
    vignette_strength = program->add_uniform("vignette_strength");
    vignette_color = program->add_uniform("vignette_color");
    grain_strength = program->add_uniform("grain_strength");
    contrast = program->add_uniform("contrast");
    exposure = program->add_uniform("exposure");
    is_bloom_enabled = program->add_uniform("is_bloom_enabled");
    noise_offset = program->add_uniform("noise_offset");
    screen_aspect = program->add_uniform("screen_aspect");
    keep_hue = program->add_uniform("keep_hue");
}

void c_material_tonemap::apply(float aspect, const mm_camera& camera, const render_colour_grading& grading,
                               bool keep_bright_hues)
{
    program->bind();
    set_matrix(mat_view_proj, camera.view_projection);
    set_int(texture_diffuse, 0);
    // The grading's values are set the same way for either variant, so callers need not tell them
    // apart here.
    set_int(color_mode, grading.color_mode);
    set_float(color_mode_factor, grading.color_mode_factor);
    set_flag(has_film_grain, grading.has_film_grain != 0);
    set_int(vignette_mode, grading.vignette_mode);
    set_color(vignette_color, grading.vignette_color);
    set_float(vignette_distance_threshold, grading.vignette_distance_threshold);
    set_float(vignette_strength, grading.vignette_strength);
    set_float(grain_strength, grading.grain_strength);
    set_float(contrast, grading.contrast);
    set_float(exposure, grading.exposure);
    // New offsets at each apply keep the grain from standing still between frames.
    set_random_pair(noise_offset);
    set_float(screen_aspect, aspect);
    set_flag(keep_hue, keep_bright_hues);
}

void c_material_tonemap::draw(const mm_drawable_geometry<mm_vf_pos_uv>& quad, const mm_resource_target& source,
                              const mm_queue<mm_resource_target*>& bloom_levels) const
{
    bind_unit(0, source.color.gl_name);
    // This local hides the member of the same name: it tells whether a level was bound in this
    // draw, not how the program was built.
    bool bloom = false;
    // Stops at the shorter of the five samplers and the levels given, so extra levels are ignored
    // and an empty queue leaves bloom off.
    for (uint32_t i = 0; i < bloom_sampler_count && i < bloom_levels.size(); ++i)
    {
        const mm_resource_target* level = bloom_levels.get(i);
        if (level == nullptr)
            continue;
        // The unit follows the level's index, not the number bound so far: with levels 0 and 2
        // present and 1 null, units 1 and 3 are used.
        set_sampler(textures_bloom[i], i + 1, level->color.gl_name);
        bloom = true;
    }
    // Set on each draw, also when false, so a draw without levels does not inherit the flag from
    // the one before.
    set_flag(is_bloom_enabled, bloom);
    draw_quad(vertex_position_in, vertex_coord0_in, quad);
}

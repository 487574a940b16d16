#pragma once

#include "engine/templates/mm_queue.h"
#include "game/render/materials/c_material_screen.h"
#include "game/vehicle/definitions/render/c_render_draw_lists.h"

// The last step from the lit scene to the screen: exposure and a filmic curve, the bloom
// levels added, contrast, the colour grading's colour mode and vignette, and film grain.
class c_material_tonemap : public c_material_screen
{
public:
    static constexpr uint32_t bloom_sampler_count = 5;

    mm_program_slot* vertex_position_in = nullptr;
    mm_program_slot* vertex_coord0_in = nullptr;
    mm_program_slot* mat_view_proj = nullptr;
    mm_program_slot* texture_diffuse = nullptr;
    mm_program_slot* textures_bloom[bloom_sampler_count] = {};
    mm_program_slot* color_mode = nullptr;
    mm_program_slot* color_mode_factor = nullptr;
    mm_program_slot* has_film_grain = nullptr;
    mm_program_slot* vignette_mode = nullptr;
    mm_program_slot* vignette_distance_threshold = nullptr;
    mm_program_slot* vignette_strength = nullptr;
    mm_program_slot* vignette_color = nullptr;
    mm_program_slot* grain_strength = nullptr;
    mm_program_slot* contrast = nullptr;
    mm_program_slot* exposure = nullptr;
    mm_program_slot* is_bloom_enabled = nullptr;
    mm_program_slot* noise_offset = nullptr;
    mm_program_slot* screen_aspect = nullptr;
    mm_program_slot* keep_hue = nullptr;
    // The bloom samplers' names: the program's table points at this text, which must live
    // as long as the material.
    char bloom_names[bloom_sampler_count][20] = {};

    // Built with the bloom's samplers; without, the program reads no bloom level.
    uint8_t bloom = 1;
    // Built with the colour mode, the vignette and the grain; without, the program draws as
    // the full one does under a grading that uses none of them.
    uint8_t graded = 1;

    // True when the grading uses its colour mode, its vignette or its grain.
    static bool grading_used(const render_colour_grading& grading);

    void init(mm_resource_manager& manager, bool with_bloom = true, bool with_grading = true);
    // The program current with the grading's values and fresh grain offsets.
    // `keep_bright_hues` eases bright colours as a whole rather than channel by channel.
    void apply(float aspect, const mm_camera& camera, const render_colour_grading& grading,
               bool keep_bright_hues = false);
    // The source on unit 0; bloom level i, when present, on unit i + 1 (at most five, null
    // levels skipped); "is_bloom_enabled" says whether any was bound. A program built
    // without bloom adds none.
    void draw(const mm_drawable_geometry<mm_vf_pos_uv>& quad, const mm_resource_target& source,
              const mm_queue<mm_resource_target*>& bloom_levels) const;
};

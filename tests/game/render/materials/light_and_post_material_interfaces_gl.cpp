/*
 * Holds the expected shader interfaces of the light, post-processing, effect and tool materials in
 * four tables and checks them with velocity output off and on. Each row names a maker, a shader,
 * the attributes and uniforms in registration order, the defines, the outputs and the uniforms
 * excused from resolving. Materials with build options appear once per tested combination, so that
 * a define and the names it removes are checked together. The last test covers a program without a
 * material: it registers the names by hand, builds, and asks for the locations itself.
 */
#include "game/render/materials/c_material_blur.h"
#include "game/render/materials/c_material_brightness_filter.h"
#include "game/render/materials/c_material_debug.h"
#include "game/render/materials/c_material_downsample_depth.h"
#include "game/render/materials/c_material_editor.h"
#include "game/render/materials/c_material_fxaa.h"
#include "game/render/materials/c_material_light.h"
#include "game/render/materials/c_material_light_flare.h"
#include "game/render/materials/c_material_light_heatmap_apply.h"
#include "game/render/materials/c_material_light_lava_heatmap.h"
#include "game/render/materials/c_material_light_omni.h"
#include "game/render/materials/c_material_light_omni_heatmap.h"
#include "game/render/materials/c_material_light_omni_volume.h"
#include "game/render/materials/c_material_light_spot.h"
#include "game/render/materials/c_material_light_spot_flare.h"
#include "game/render/materials/c_material_light_spot_volume.h"
#include "game/render/materials/c_material_light_spot_volume_composite.h"
#include "game/render/materials/c_material_light_tube.h"
#include "game/render/materials/c_material_map_environment.h"
#include "game/render/materials/c_material_microprocessor_editor.h"
#include "game/render/materials/c_material_motion_blur.h"
#include "game/render/materials/c_material_opaque_solid_color.h"
#include "game/render/materials/c_material_shockwave.h"
#include "game/render/materials/c_material_ssao.h"
#include "game/render/materials/c_material_ssao_blur.h"
#include "game/render/materials/c_material_temporal_aa.h"
#include "game/render/materials/c_material_tonemap.h"
#include "game/render/materials/c_material_tornado.h"
#include "game/render/materials/c_material_volcanic_ash.h"
#include "game/render/materials/c_material_white_noise.h"
#include "game/render/materials/c_material_wind_particle.h"

#include "support/gl/gbuffer_material_fixture.h"
#include "support/gl/material_interface_table.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{

using namespace material_interface_table;

// The directional light with the shadow and occlusion qualities given.
material_maker light_with(int32_t shadow_quality, int32_t ssao_quality, bool underwater_ash = true)
{
    // Captures by value, because the maker is stored in a row and runs after light_with has
    // returned; references to the parameters would dangle by then. The settings are copied before
    // the two qualities are changed, so the caller's settings stay as they were for the rows that
    // follow. Unlike a material that needs no special settings, the light has to be initialised in
    // here, while the changed copy is at hand. The return converts to the base pointer so that the
    // lambda yields the type a maker hands back.
    return [=](mm_resource_manager& manager, const c_persistent_data_graphics& settings) {
        c_persistent_data_graphics changed = settings;
        changed.shadow_quality = shadow_quality;
        changed.ssao_quality = ssao_quality;
        auto m = std::make_unique<c_material_light>();
        m->init(manager, changed, underwater_ash);
        return std::unique_ptr<mm_material>(std::move(m));
    };
}

// The spelling is part of the check. Programs that use vertexPosition_in and vertexCoord0_in, such
// as the Gaussian blur, cannot share this list and spell out their own in their rows.
const names screen_quad_attributes = {"vertex_position_in", "vertex_coord0_in"};
// All three light rows use these 32 names, whatever the qualities, and excuse what a build leaves
// out. Array elements are listed one by one, since GL gives mat_world_to_shadow[0] to [3] a
// location each, and the excuses have to name them one by one as well.
const names light_uniform_names = {
    "mat_view_proj", "gdepth", "gnormal", "gcolor", "texture_ssao", "texture_water_depth", "mat_view_proj_inverse",
    "far_distances", "mat_world_to_shadow[0]", "mat_world_to_shadow[1]", "mat_world_to_shadow[2]",
    "mat_world_to_shadow[3]", "texture_shadow_main_light0", "camera_position", "camera_near", "camera_far",
    "light_direction", "light_color", "light_intensity_global", "sky_color_horizon", "sky_color_zenith",
    "ambient_color_low", "ambient_color_high", "fog_density", "rand_offset", "ash_density", "ash_color",
    "is_underwater", "underwater_color", "is_ssao_enabled", "camera_position_world", "graphics_offset"};
// Used by the tornado and the volcanic ash. There is no velocity output in it, so the same two
// outputs are expected in both velocity passes.
const names effect_gbuffer_outputs = {"gnormal_light_factor_out", "gcolor_out"};
// Both tonemap rows register these 21 names. With grading all of them have to resolve; without it
// ten are excused, which leaves the matrix, the diffuse texture, the five bloom textures,
// contrast, exposure, is_bloom_enabled and keep_hue. A new grading uniform therefore needs an
// entry here and an excuse in the row without grading.
const names tonemap_uniforms = {
    "mat_view_proj", "texture_diffuse", "textures_bloom[0]", "textures_bloom[1]", "textures_bloom[2]",
    "textures_bloom[3]", "textures_bloom[4]", "color_mode", "color_mode_factor", "has_film_grain",
    "vignette_mode", "vignette_distance_threshold", "vignette_strength", "vignette_color", "grain_strength",
    "contrast", "exposure", "is_bloom_enabled", "noise_offset", "screen_aspect", "keep_hue"};

// The directional light in three builds, followed by the heatmap materials. The light rows are
// chosen so that shadows, occlusion and underwater ash are each seen both on and off: the second
// row has all three on and excuses nothing, the third has all three off.
std::vector<interface_row> light_rows()
{
    // SHADOW_QUALITY carries the setting itself (4, 1, 0), while ENABLE_SSAO is a switch:
    // occlusion quality 2 gives 1 and quality 0 gives 0. The clear air row excuses 13 of the 32
    // names: two for occlusion, six for shadows and five for ash. That leaves 19 to resolve,
    // underwater_color among them, although is_underwater is excused. The heatmap apply row
    // excuses five of its 19 names, so 14 have to resolve.
    return {
        {"light, shadows 4, no occlusion", light_with(4, 0), "graphics/shaders/light", screen_quad_attributes,
         light_uniform_names, {}, {{"SHADOW_QUALITY", "4"}, {"ENABLE_SSAO", "0"}, {"ENABLE_UNDERWATER_ASH", "1"}}, {},
         {{"texture_ssao", "built without occlusion"}, {"is_ssao_enabled", "built without occlusion"}}},
        {"light, shadows 1, occlusion 2", light_with(1, 2), "graphics/shaders/light", screen_quad_attributes,
         light_uniform_names, {}, {{"SHADOW_QUALITY", "1"}, {"ENABLE_SSAO", "1"}, {"ENABLE_UNDERWATER_ASH", "1"}}, {},
         {}},
        {"light, shadows 0, no occlusion, clear air", light_with(0, 0, false), "graphics/shaders/light",
         screen_quad_attributes, light_uniform_names, {},
         {{"SHADOW_QUALITY", "0"}, {"ENABLE_SSAO", "0"}, {"ENABLE_UNDERWATER_ASH", "0"}}, {},
         {{"texture_ssao", "built without occlusion"},
          {"is_ssao_enabled", "built without occlusion"},
          {"far_distances", "built without shadows"},
          {"mat_world_to_shadow[0]", "built without shadows"},
          {"mat_world_to_shadow[1]", "built without shadows"},
          {"mat_world_to_shadow[2]", "built without shadows"},
          {"mat_world_to_shadow[3]", "built without shadows"},
          {"texture_shadow_main_light0", "built without shadows"},
          {"is_underwater", "built for clear air"},
          {"ash_density", "built for clear air"},
          {"ash_color", "built for clear air"},
          {"camera_position_world", "built for clear air: only the ash reads it"},
          {"graphics_offset", "built for clear air: only the ash reads it"}}},
        {"light heatmap apply", make_with<c_material_light_heatmap_apply>(), "graphics/shaders/light_heatmap_apply",
         screen_quad_attributes,
         {"mat_world", "mat_view_proj", "mat_view_proj_inverse", "mat_world_to_heatmap", "gnormal", "gdepth", "gcolor",
          "water_depth", "texture_heatmap", "light_pos_range", "light_color", "camera_position", "fog_density",
          "sky_color_horizon", "sky_color_zenith", "underwater_color", "is_underwater", "rand_offset",
          "is_render_halo"},
         {}, {}, {},
         {{"mat_world", "never set: the glow covers the screen"},
          {"light_pos_range", "never set: the glow covers the screen"},
          {"sky_color_horizon", "an added glow fades into fog rather than towards its colour"},
          {"sky_color_zenith", "an added glow fades into fog rather than towards its colour"},
          {"is_render_halo", "always 0: the lava has no halo"}}},
        {"light lava heatmap", make_with<c_material_light_lava_heatmap>(), "graphics/shaders/light_lava_heatmap",
         {"vertex_position_in", "vertex_color_in", "vertex_normal_in"},
         {"mat_world", "mat_view_proj", "additive_intensity"}, {}, {}, {}, {}},
        {"light omni heatmap", make_with<c_material_light_omni_heatmap>(), "graphics/shaders/light_omni_heatmap",
         {"vertex_position_in"}, {"mat_world", "mat_view_proj", "light_pos_range"}, {}, {}, {}, {}},
    };
}

// Lights with a position or a shape of their own, their glow volumes and their flares. The lists
// are written out in full because the shaders name similar inputs differently: the spot light
// reads gdepth and water_depth, its volume texture_depth and texture_water_depth. Copying a name
// from one row to the next can therefore fail the comparison.
std::vector<interface_row> local_light_rows()
{
    // Only two rows have excuses here: the omni volume registers gnormal and gcolor without
    // reading them, and the light flare does the same with mat_view_proj_inverse. In the other six
    // rows a name that the shader stops using fails the check.
    return {
        {"light omni", make_with<c_material_light_omni>(), "graphics/shaders/light_omni", {"vertex_position_in"},
         {"mat_world", "mat_view_proj", "mat_view_proj_inverse", "gnormal", "gdepth", "gcolor", "water_depth",
          "light_pos_range", "light_color", "camera_position", "fog_density", "sky_color_horizon", "sky_color_zenith",
          "underwater_color", "is_underwater", "rand_offset", "is_render_halo"},
         {}, {}, {}, {}},
        {"light omni volume", make_with<c_material_light_omni_volume>(), "graphics/shaders/light_omni_volume",
         {"vertex_position_in"},
         {"mat_world", "mat_view_proj", "mat_view_proj_inverse", "mip_level", "gnormal", "texture_depth", "gcolor",
          "water_depth", "light_pos_range", "light_color", "camera_position", "camera_direction", "fog_density",
          "fog_density_water", "halo_factor", "is_render_halo", "is_underwater"},
         {}, {}, {},
         {{"gnormal", "the glow is in the air, not on surfaces"}, {"gcolor", "the glow is in the air, not on surfaces"}}},
        {"light spot", make_with<c_material_light_spot>(), "graphics/shaders/light_spot", {"vertex_position_in"},
         {"mat_world", "mat_view_proj", "mat_view_proj_inverse", "mat_world_to_shadow", "gcolor", "gnormal", "gdepth",
          "texture_shadow", "texture_ies", "water_depth", "light_pos_range", "light_color", "is_underwater",
          "underwater_color", "fog_density", "camera_position"},
         {}, {}, {}, {}},
        {"light spot volume", make_with<c_material_light_spot_volume>(), "graphics/shaders/light_spot_volume",
         {"vertex_position_in"},
         {"mat_world", "mat_view_proj", "mat_world_to_shadow", "mat_world_to_water_camera", "texture_depth",
          "texture_ies", "texture_shadow", "texture_water_depth", "light_pos_range", "light_direction", "light_fov",
          "light_color", "camera_position", "camera_direction", "fog_density", "rand_offset",
          "is_camera_inside_volume", "underwater_color", "num_sample_steps"},
         {}, {}, {}, {}},
        {"light tube", make_with<c_material_light_tube>(), "graphics/shaders/light_tube", {"vertex_position_in"},
         {"mat_world", "mat_view_proj", "mat_view_proj_inverse", "gdepth", "gcolor", "gnormal", "light_point0",
          "light_point1", "light_range", "light_color", "camera_position"},
         {}, {}, {}, {}},
        {"light spot flare", make_with<c_material_light_spot_flare>(), "graphics/shaders/light_spot_flare",
         screen_quad_attributes,
         {"texture_depth", "mat_world", "mat_view_proj", "color", "flare_world_point", "camera_distance_factor"}, {},
         {}, {}, {}},
        {"light flare", make_with<c_material_light_flare>(), "graphics/shaders/light_flare", screen_quad_attributes,
         {"texture_depth", "texture_water_depth", "mat_world", "mat_view", "mat_proj", "mat_view_proj_inverse",
          "color", "flare_world_position", "camera_position", "fog_density", "is_underwater"},
         {}, {}, {}, {{"mat_view_proj_inverse", "the flare projects its point through mat_view and mat_proj"}}},
        {"light spot volume composite", make_with<c_material_light_spot_volume_composite>(),
         "graphics/shaders/light_spot_volume_composite", screen_quad_attributes, {"mat_view_proj", "texture_color"}, {}, {},
         {}, {}},
    };
}

// For the two blurs made with false as their second argument, which also expect DEPTH_AWARE 0.
const names blur_uniforms_plain = {"mat_view_proj", "texture_color", "blur_radius", "blur_size"};
// The depth texture stands third, between the colour texture and the radius. Since names are
// compared in order, adding it at the end would fail both depth-aware rows.
const names blur_uniforms_depth = {"mat_view_proj", "texture_color", "texture_depth", "blur_radius", "blur_size"};
// Shared by the brightness filter and both directions of the occlusion blur, which take nothing
// but a matrix and the image they read.
const names screen_pass_uniforms = {"mat_view_proj", "texture_diffuse"};

// Passes that work on a whole image. The blur has two independent options, so it takes four rows:
// the first argument picks HORIZONTAL_BLUR or VERTICAL_BLUR, the second sets DEPTH_AWARE and with
// it the uniform list. The occlusion blur has only the direction and takes two rows, with macros
// spelled the other way round, BLUR_HORIZONTAL and BLUR_VERTICAL.
std::vector<interface_row> post_rows()
{
    // The plain tonemap row passes no arguments and expects bloom and grading both at 1, so it
    // also pins down the constructor's defaults. In the ssao row the argument 2 goes with
    // SSAO_SAMPLES 10: the define is a value derived from the argument and not the argument
    // itself.
    return {
        {"blur horizontal", make_with<c_material_blur>(true, false), "graphics/shaders/gaussian_blur",
         {"vertexPosition_in", "vertexCoord0_in"}, blur_uniforms_plain, {},
         {{"HORIZONTAL_BLUR", ""}, {"DEPTH_AWARE", "0"}}, {}, {}},
        {"blur vertical", make_with<c_material_blur>(false, false), "graphics/shaders/gaussian_blur",
         {"vertexPosition_in", "vertexCoord0_in"}, blur_uniforms_plain, {},
         {{"VERTICAL_BLUR", ""}, {"DEPTH_AWARE", "0"}}, {}, {}},
        {"blur horizontal depth", make_with<c_material_blur>(true, true), "graphics/shaders/gaussian_blur",
         {"vertexPosition_in", "vertexCoord0_in"}, blur_uniforms_depth, {},
         {{"HORIZONTAL_BLUR", ""}, {"DEPTH_AWARE", "1"}}, {}, {}},
        {"blur vertical depth", make_with<c_material_blur>(false, true), "graphics/shaders/gaussian_blur",
         {"vertexPosition_in", "vertexCoord0_in"}, blur_uniforms_depth, {},
         {{"VERTICAL_BLUR", ""}, {"DEPTH_AWARE", "1"}}, {}, {}},
        {"brightness filter", make_with<c_material_brightness_filter>(), "graphics/shaders/bloom_filter",
         screen_quad_attributes, screen_pass_uniforms, {}, {}, {}, {}},
        {"tonemap", make_with<c_material_tonemap>(), "graphics/shaders/tonemap", screen_quad_attributes,
         tonemap_uniforms, {}, {{"ENABLE_BLOOM", "1"}, {"ENABLE_GRADING", "1"}}, {}, {}},
        {"tonemap without grading", make_with<c_material_tonemap>(true, false), "graphics/shaders/tonemap",
         screen_quad_attributes, tonemap_uniforms, {}, {{"ENABLE_BLOOM", "1"}, {"ENABLE_GRADING", "0"}}, {},
         {{"color_mode", "built without grading"},
          {"color_mode_factor", "built without grading"},
          {"has_film_grain", "built without grading"},
          {"vignette_mode", "built without grading"},
          {"vignette_distance_threshold", "built without grading"},
          {"vignette_strength", "built without grading"},
          {"vignette_color", "built without grading"},
          {"grain_strength", "built without grading"},
          {"noise_offset", "built without grading"},
          {"screen_aspect", "built without grading"}}},
        {"ssao", make_with<c_material_ssao>(2), "graphics/shaders/ssao", screen_quad_attributes,
         {"mat_view_proj", "mat_view", "mat_proj", "mat_proj_inverse", "gdepth", "gnormal_light_factor",
          "texture_noise", "sample_kernel", "kernel_size", "screen_size"},
         {}, {{"SSAO_SAMPLES", "10"}}, {}, {}},
        {"ssao blur horizontal", make_with<c_material_ssao_blur>(true), "graphics/shaders/ssao_blur", screen_quad_attributes,
         screen_pass_uniforms, {}, {{"BLUR_HORIZONTAL", ""}}, {}, {}},
        {"ssao blur vertical", make_with<c_material_ssao_blur>(false), "graphics/shaders/ssao_blur", screen_quad_attributes,
         screen_pass_uniforms, {}, {{"BLUR_VERTICAL", ""}}, {}, {}},
        {"fxaa", make_with<c_material_fxaa>(), "graphics/shaders/fxaa", screen_quad_attributes,
         {"mat_view_proj", "texture_diffuse", "inv_resolution"}, {}, {}, {}, {}},
        {"temporal aa", make_with<c_material_temporal_aa>(), "graphics/shaders/temporal_aa", screen_quad_attributes,
         {"mat_view_proj", "texture_color", "texture_velocity", "texture_depth", "texture_color_last_frame",
          "texture_noise", "screen_size", "noise_texture_size", "rand_offset"},
         {}, {}, {}, {}},
        {"motion blur", make_with<c_material_motion_blur>(), "graphics/shaders/motion_blur", screen_quad_attributes,
         {"mat_view_proj", "texture_color", "texture_velocity", "texture_depth", "screen_size", "rand_offset"}, {}, {},
         {}, {}},
        {"downsample depth", make_with<c_material_downsample_depth>(), "graphics/shaders/downsample_depth",
         screen_quad_attributes, {"mat_proj", "mat_view_proj", "texture_diffuse", "previous_mip_level", "is_ray_distance"},
         {}, {}, {}, {}},
    };
}

// No row here has defines or excuses, so there is one build per material and every uniform listed
// has to resolve. A uniform dropped from one of these shaders has to leave both the material and
// its row.
std::vector<interface_row> effect_and_tool_rows()
{
    // The tornado and the ash are the only rows here that list outputs, because they write into
    // the g-buffer.
    return {
        {"debug", make_with<c_material_debug>(), "graphics/shaders/debug", screen_quad_attributes,
         {"mat_view_proj", "gdepth", "gnormal", "gcolor", "texture_ssao", "texture_velocity", "texture_water_depth",
          "color_override", "texture_index"},
         {}, {}, {}, {}},
        {"wind particle", make_with<c_material_wind_particle>(), "graphics/shaders/wind_particle",
         {"vertex_position_in", "vertex_coord0_in", "vertex_normal_in", "vertex_binormal_in"},
         {"mat_view_proj", "texture_diffuse", "wind_factor", "sky_color", "max_tick", "graphics_offset"}, {}, {}, {},
         {}},
        {"shockwave", make_with<c_material_shockwave>(), "graphics/shaders/shockwave",
         {"vertex_position_in", "vertex_normal_in"},
         {"mat_world", "mat_view", "mat_view_proj", "camera_position", "intensity"}, {}, {}, {}, {}},
        {"tornado", make_with<c_material_tornado>(), "graphics/shaders/tornado",
         {"vertex_position_in", "vertex_color_in", "vertex_coord0_in", "vertex_normal_in"},
         {"mat_view_proj", "color", "time", "tornado_base_pos", "tornado_top_pos", "tornado_base_radius",
          "tornado_active_factor", "texture_noise"},
         {}, {}, effect_gbuffer_outputs, {}},
        {"volcanic ash", make_with<c_material_volcanic_ash>(), "graphics/shaders/volcanic_ash",
         {"vertex_position_in", "vertex_color_in", "vertex_normal_in"},
         {"texture_heightmap", "texture_noise", "mat_view_proj", "mat_world", "anim", "heightmap_min",
          "heightmap_max", "volcano_height", "eruption_radius"},
         {}, {}, effect_gbuffer_outputs, {}},
        {"white noise", make_with<c_material_white_noise>(), "graphics/shaders/white_noise",
         {"vertexPosition_in", "vertexCoord0_in"},
         {"mat_view_proj", "texture_noise", "texture_noise_perlin", "rand_xy_0", "rand_xy_1", "time_offset", "time",
          "noise_amount"},
         {}, {}, {}, {}},
        {"editor", make_with<c_material_editor>(), "graphics/shaders/editor",
         {"vertexPosition_in", "vertexColor_in", "vertexNormal_in"},
         {"mat_view_proj", "mat_world", "override_color_1", "override_color_2", "override_color_3", "is_preview"}, {},
         {}, {}, {}},
        {"opaque solid color", make_with<c_material_opaque_solid_color>(), "graphics/shaders/opaque_solid_color",
         {"vertexPosition_in", "color_in"},
         {"mat_view_proj", "mat_world", "object_color", "camera_position", "min_frag_dist", "max_frag_dist",
          "is_full_alpha_override"},
         {}, {}, {}, {}},
        {"microprocessor editor", make_with<c_material_microprocessor_editor>(),
         "graphics/shaders/microprocessor_editor", {"vertexPosition_in", "vertexCoord0_in", "vertexColor_in"},
         {"mat_view_proj", "mat_world", "textureDiffuse", "alpha", "multiply_color"}, {}, {}, {}, {}},
        {"map environment", make_with<c_material_map_environment>(), "graphics/shaders/map_environment",
         {"vertexPosition_in", "vertexCoord0_in", "vertexColor_in"},
         {"mat_view_proj", "mat_world", "textureDiffuse", "render_mode", "time_factor", "season_factor",
          "daytime_factor", "sample_pos"},
         {}, {}, {}, {}},
    };
}

} // namespace

// Gives this suite its own name in GoogleTest; the manager, files, settings and want_velocity come
// from the base class.
class light_and_post_material_interfaces : public gbuffer_material_fixture
{
};

// Every light, post-processing, effect and tool material and variant against its table row.
TEST_F(light_and_post_material_interfaces, every_material_registers_its_table_and_links)
{
    // None of these rows mentions a velocity define or a velocity output, so the same expectations
    // have to hold in both passes. The second pass shows that switching velocity on does not
    // disturb these materials.
    for (bool velocity : {false, true})
    {
        want_velocity(velocity);
        // The four tables are built anew in each pass and live until the loop over them ends, so
        // the row references stay valid. They hold 6, 8, 14 and 10 rows, which makes 38 checks per
        // pass and 76 in all.
        for (const auto& rows : {light_rows(), local_light_rows(), post_rows(), effect_and_tool_rows()})
            for (const interface_row& row : rows)
                check_row(row, velocity, manager, files, graphics);
    }
}

// The bloom chain's downsample program has no material of its own: the pipeline registers
// its names. It links from the game's files and uses every one of them.
TEST_F(light_and_post_material_interfaces, the_downsample_program_links_with_its_names)
{
    // This only creates the program object; the names below have to be added before create_pending
    // builds it, as their locations are read from the slots afterwards.
    mm_resource_program* program =
        manager.create_program(mm_file_path(mm_file_root_rom, "graphics/shaders/downsample"));
    // The slots are kept so that the loop at the end can read the location each name received.
    std::vector<mm_program_slot*> slots = {program->add_attribute("vertex_position_in"),
                                           program->add_attribute("vertex_coord0_in"),
                                           program->add_uniform("mat_view_proj"),
                                           program->add_uniform("texture_diffuse"),
                                           program->add_uniform("inv_resolution")};
    // The capture encloses just the build, so a message logged by compiling or linking becomes a
    // test failure. GetCapturedStderr also ends the capture, which has to happen before another
    // one can start.
    testing::internal::CaptureStderr();
    manager.create_pending(files);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // Stops the test if the link failed, since the locations of a program that did not link would
    // say nothing about its names.
    ASSERT_TRUE(program->usable());
    // GL reports -1 for a name that is not active, which includes one that is declared but has no
    // effect on the result. A location of 0 or more therefore shows that the linked program uses
    // the name.
    for (const mm_program_slot* slot : slots)
        EXPECT_GE(slot->location, 0) << slot->name;
    // Comes last, because the loop above still reads slots that were obtained from this program.
    manager.programs.release(program);
}

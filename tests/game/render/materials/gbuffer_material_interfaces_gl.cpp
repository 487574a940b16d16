/*
 * Holds the expected shader interface of the scene materials as a table and checks it twice,
 * without and with velocity output. The name lists at the top are shared building blocks;
 * interface_rows puts them together in registration order and adds a maker, a shader path,
 * defines, outputs and excuses. The test sets the velocity option and then hands the rows to
 * check_row one by one. An excuse pairs a uniform name with the reason it need not resolve, so a
 * change to a material's names has to be made in its row too.
 */
#include "game/render/materials/c_material_basic_texture.h"
#include "game/render/materials/c_material_bubbles.h"
#include "game/render/materials/c_material_fire.h"
#include "game/render/materials/c_material_fish.h"
#include "game/render/materials/c_material_flare.h"
#include "game/render/materials/c_material_foliage_instanced.h"
#include "game/render/materials/c_material_opaque.h"
#include "game/render/materials/c_material_opaque_anim.h"
#include "game/render/materials/c_material_opaque_animated_vertices.h"
#include "game/render/materials/c_material_opaque_clip.h"
#include "game/render/materials/c_material_opaque_damaged.h"
#include "game/render/materials/c_material_opaque_dither.h"
#include "game/render/materials/c_material_opaque_textured.h"
#include "game/render/materials/c_material_rain_splash.h"
#include "game/render/materials/c_material_selection_widget.h"
#include "game/render/materials/c_material_sky.h"
#include "game/render/materials/c_material_smoke.h"
#include "game/render/materials/c_material_smoke_disolve.h"
#include "game/render/materials/c_material_weather_particle.h"
#include "game/render/materials/c_material_underwater_plant.h"

#include "support/gl/gbuffer_material_fixture.h"
#include "support/gl/material_interface_table.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace
{

using namespace material_interface_table;

// Order matters here, because registered names are compared with the table in sequence: the
// current, previous and next view-projection come first, then the three world matrices in the same
// order.
const names six_matrices = {"mat_view_proj",  "mat_view_proj_prev", "mat_view_proj_next",
                            "mat_world",      "mat_world_prev",     "mat_world_next"};
// For materials with a single mat_world. Their rows add it by hand after these three, so they
// expect no previous or next world matrix.
const names view_projections = {"mat_view_proj", "mat_view_proj_prev", "mat_view_proj_next"};
const names pos_normal = {"vertex_position_in", "vertex_normal_in"};
const names pos_clr_normal = {"vertex_position_in", "vertex_color_in", "vertex_normal_in"};
// The plus sign cannot be part of a GLSL name, so it is a mark for the table check. It stands on
// the velocity output here and on vertex_velocity_in in the animated vertices row.
const names gbuffer_outputs = {"gnormal_light_factor_out", "gcolor_out", "+gvelocity_out"};
// The value is a letter and not 0 or 1 because interface_rows takes no velocity argument and
// returns the same rows for both passes; check_row gets the flag of the pass separately.
const std::pair<std::string, std::string> velocity_define{"VELOCITY_ENABLED", "V"};

// Both foliage rows use these 14 names, since the wind and the still instance register the same
// interface. With wind all 14 have to resolve; the still row excuses five, which leaves nine.
names foliage_uniforms()
{
    return {"mat_view_proj",     "mat_view_proj_prev", "mat_view_proj_next", "instance_offset_world",
            "override_color",    "is_preview",         "is_force_color",     "is_disable_color_replace",
            "light_factor",      "time_phase",         "wind_intensity",     "wind_normal_a",
            "wind_normal_b",     "wind_blend_factor"};
}

std::map<std::string, std::string> still_foliage_excuses()
{
    std::map<std::string, std::string> m;
    // These are the last five names of foliage_uniforms. The still instance registers them too, so
    // they are excused rather than left out of its list, and renaming one means changing it in
    // both places.
    for (const char* n : {"time_phase", "wind_intensity", "wind_normal_a", "wind_normal_b", "wind_blend_factor"})
        m[n] = "the still instance does not sway";
    return m;
}

// Shared by the plain and the additive fish: the six matrices and five names more, eleven in all.
// The plain row excuses light_phase and the additive row nothing, so only the additive program has
// to use all eleven.
names fish_uniforms()
{
    return joined(
        {six_matrices, {"animation_scale", "time_phase", "time_phase_offset", "light_phase", "light_factor"}});
}

// The fields of a row run: label, maker, shader path, attributes, uniforms, two lists of defines,
// outputs, excuses. The define lists are not interchangeable: the foliage rows have WIND_ANIMATION
// in the first and velocity in the second, and opaque textured has velocity in both. Arguments
// given to make_with pick the variant, so they have to agree with the defines of the same row, as
// false does with IS_ADDITIVE 0 for the plain fish.
std::vector<interface_row> interface_rows()
{
    // The first three rows share one shader and differ in CLIP_PLANE and DITHER: 0 and 0 for
    // opaque, 0 and 1 for dither, 1 and 0 for clip. Dither and clip each end with the one uniform
    // their define needs. Smoke, further down, gets the velocity define but lists no velocity
    // output, so four of its six matrices are excused and only mat_view_proj and mat_world of them
    // have to resolve.
    return {
        {"opaque", make_with<c_material_opaque>(), "graphics/shaders/opaque", pos_clr_normal,
         joined({six_matrices,
                 {"override_color_1", "override_color_2", "override_color_3", "is_preview", "is_force_color",
                  "is_disable_color_replace", "light_factor"}}),
         {},
         {{"CLIP_PLANE", "0"}, {"DITHER", "0"}, velocity_define},
         gbuffer_outputs,
         {}},
        {"opaque dither", make_with<c_material_opaque_dither>(), "graphics/shaders/opaque", pos_clr_normal,
         joined({six_matrices,
                 {"override_color", "is_preview", "is_force_color", "is_disable_color_replace", "light_factor",
                  "dither_opacity"}}),
         {},
         {{"CLIP_PLANE", "0"}, {"DITHER", "1"}, velocity_define},
         gbuffer_outputs,
         {}},
        {"opaque clip", make_with<c_material_opaque_clip>(), "graphics/shaders/opaque", pos_clr_normal,
         joined({six_matrices,
                 {"override_color", "is_preview", "is_force_color", "is_disable_color_replace", "light_factor",
                  "clip_plane"}}),
         {},
         {{"CLIP_PLANE", "1"}, {"DITHER", "0"}, velocity_define},
         gbuffer_outputs,
         {}},
        {"opaque damaged", make_with<c_material_opaque_damaged>(), "graphics/shaders/opaque_damaged",
         pos_clr_normal,
         joined({six_matrices,
                 {"override_color", "is_preview", "is_force_color", "is_disable_color_replace", "texture_noise",
                  "light_factor"}}),
         {},
         {{"CLIP_PLANE", "0"}, velocity_define},
         gbuffer_outputs,
         {}},
        {"opaque anim", make_with<c_material_opaque_anim>(), "graphics/shaders/opaque_anim",
         joined({pos_clr_normal, {"vertex_bone_weights_in"}}),
         joined({six_matrices,
                 {"override_color", "is_preview", "is_override_color", "bone_matrices", "bone_matrices_prev",
                  "blend_factor", "bone_clip_index", "bone_clip_weight", "light_factor"}}),
         {},
         {velocity_define},
         gbuffer_outputs,
         {}},
        {"opaque animated vertices", make_with<c_material_opaque_animated_vertices>(),
         "graphics/shaders/opaque_animated_vertices", joined({pos_clr_normal, {"+vertex_velocity_in"}}),
         joined({six_matrices, {"override_color", "is_preview", "is_force_color", "mat_vp_orig", "light_factor"}}),
         {},
         {velocity_define},
         gbuffer_outputs,
         {{"mat_vp_orig", "registered for the interface, never set"}}},
        {"opaque textured", make_with<c_material_opaque_textured>(), "graphics/shaders/opaque_textured",
         {"vertex_position_in", "vertex_coord0_in", "vertex_normal_in"},
         joined({six_matrices, {"texture_diffuse", "light_factor"}}),
         {velocity_define},
         {velocity_define},
         gbuffer_outputs,
         {}},
        {"sky", make_with<c_material_sky>(), "graphics/shaders/sky", {"vertex_position_in", "vertex_normal_in"},
         joined({six_matrices, {"sky_color_up", "sky_color_down", "rand_offset"}}),
         {},
         {velocity_define},
         gbuffer_outputs,
         {}},
        {"foliage, wind", make_with<c_material_foliage_instanced>(false), "graphics/shaders/foliage_instanced",
         pos_clr_normal, foliage_uniforms(), {{"WIND_ANIMATION", "1"}}, {velocity_define, {"CLIP_PLANE", "0"}},
         gbuffer_outputs, {}},
        {"foliage, still", make_with<c_material_foliage_instanced>(true), "graphics/shaders/foliage_instanced",
         pos_clr_normal, foliage_uniforms(), {{"WIND_ANIMATION", "0"}}, {velocity_define, {"CLIP_PLANE", "0"}},
         gbuffer_outputs, still_foliage_excuses()},
        {"fish", make_with<c_material_fish>(false), "graphics/shaders/fish", pos_clr_normal, fish_uniforms(), {},
         {velocity_define, {"IS_ADDITIVE", "0"}}, gbuffer_outputs,
         {{"light_phase", "only the additive instance glows"}}},
        {"fish, additive", make_with<c_material_fish>(true), "graphics/shaders/fish", pos_clr_normal,
         fish_uniforms(), {}, {velocity_define, {"IS_ADDITIVE", "1"}}, gbuffer_outputs, {}},
        {"basic texture", make_with<c_material_basic_texture>(), "graphics/shaders/basic_texture",
         {"vertexPosition_in", "vertexCoord0_in", "vertexColor_in"},
         {"mat_view_proj", "mat_world", "textureDiffuse", "alpha", "multiply_color"},
         {},
         {},
         {},
         {}},
        {"selection widget", make_with<c_material_selection_widget>(), "graphics/shaders/selection_widget",
         {"vertex_position_in", "normal_in"},
         {"mat_view_proj", "mat_world", "camera_position", "color"},
         {},
         {},
         {},
         {}},
        {"weather particle", make_with<c_material_weather_particle>(), "graphics/shaders/weather_particle",
         pos_normal,
         joined({view_projections,
                 {"mat_world", "mat_world_to_weather_camera", "texture_depth", "color_particle"}}),
         {},
         {velocity_define},
         gbuffer_outputs,
         {}},
        {"rain splash", make_with<c_material_rain_splash>(), "graphics/shaders/rain_splash", pos_normal,
         joined({view_projections,
                 {"mat_world", "mat_world_to_splash_camera", "mat_world_to_splash_camera_inverse", "texture_depth",
                  "color_particle"}}),
         {},
         {velocity_define},
         gbuffer_outputs,
         {}},
        {"smoke", make_with<c_material_smoke>(), "graphics/shaders/smoke_flare", pos_normal,
         joined({six_matrices, {"override_color"}}),
         {},
         {velocity_define},
         {"gnormal_light_factor_out", "gcolor_out"},
         {{"mat_view_proj_prev", "smoke writes no motion"},
          {"mat_view_proj_next", "smoke writes no motion"},
          {"mat_world_prev", "smoke writes no motion"},
          {"mat_world_next", "smoke writes no motion"}}},
        {"smoke dissolving", make_with<c_material_smoke_disolve>(), "graphics/shaders/smoke_flare_disolve",
         joined({pos_normal, {"vertex_color_in", "vertex_coord_in"}}),
         joined({view_projections, {"mat_world", "override_color", "main_light_color", "texture_noise0"}}),
         {},
         {velocity_define},
         gbuffer_outputs,
         {}},
        {"bubbles", make_with<c_material_bubbles>(), "graphics/shaders/bubbles", {"vertex_position_in"},
         joined({view_projections, {"mat_world", "override_color"}}),
         {},
         {velocity_define},
         gbuffer_outputs,
         {}},
        {"fire", make_with<c_material_fire>(), "graphics/shaders/fire", joined({pos_normal, {"vertex_uv_in"}}),
         joined({view_projections, {"mat_world", "texture_noise0", "timer"}}),
         {},
         {velocity_define},
         gbuffer_outputs,
         {}},
        {"flare", make_with<c_material_flare>(), "graphics/shaders/flare",
         joined({pos_normal, {"vertex_uv_in", "vertex_color_in"}}),
         joined({view_projections, {"mat_world", "texture_noise0", "timer"}}),
         {},
         {velocity_define},
         gbuffer_outputs,
         {}},
        {"underwater plant", make_with<c_material_underwater_plant>(), "graphics/shaders/underwater_plant",
         pos_clr_normal, joined({six_matrices, {"camera_position", "light_factor", "animation_tick"}}),
         {},
         {velocity_define},
         gbuffer_outputs,
         {}},
    };
}

} // namespace

// Adds nothing to its base: GoogleTest ties a suite name to one fixture class, so this type gives
// the suite its name while the manager, files and settings are inherited.
class gbuffer_material_interfaces : public gbuffer_material_fixture
{
};

// Every material and variant: the names it registers, in order, equal the table; its program
// builds from the game's shader files without a logged failure; with velocity every name
// the table does not excuse resolves, and the outputs sit at their colour numbers.
TEST_F(gbuffer_material_interfaces, every_material_registers_its_table_and_links_in_both_variants)
{
    for (bool velocity : {false, true})
    {
        // Comes before the rows and uses the same flag that check_row receives. If the two
        // differed, programs would be built for one variant and compared with the expectations of
        // the other.
        want_velocity(velocity);
        for (const interface_row& row : interface_rows())
            check_row(row, velocity, manager, files, graphics);
    }
}

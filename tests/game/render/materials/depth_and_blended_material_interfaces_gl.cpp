/*
 * Checks the shader interfaces of the depth, sea and blended materials against tables written out
 * by hand. Each row pairs a maker, which builds one variant of a material, with the shader path,
 * vertex inputs, uniforms, defines, outputs and excuses expected of it, and check_row holds the
 * two against each other. The row functions build their tables afresh on every call, and the
 * single test walks them all with velocity off and then on. A name added to, renamed in or dropped
 * from a material has to change in its row too.
 */
#include "game/render/materials/c_material_additive.h"
#include "game/render/materials/c_material_additive_anim.h"
#include "game/render/materials/c_material_additive_clip.h"
#include "game/render/materials/c_material_additive_lava.h"
#include "game/render/materials/c_material_additive_monitor.h"
#include "game/render/materials/c_material_additive_textured.h"
#include "game/render/materials/c_material_depth.h"
#include "game/render/materials/c_material_depth_anim.h"
#include "game/render/materials/c_material_depth_below_water.h"
#include "game/render/materials/c_material_depth_height_plane.h"
#include "game/render/materials/c_material_depth_instanced.h"
#include "game/render/materials/c_material_depth_ocean.h"
#include "game/render/materials/c_material_depth_particle.h"
#include "game/render/materials/c_material_foam_particle.h"
#include "game/render/materials/c_material_glass.h"
#include "game/render/materials/c_material_glass_anim.h"
#include "game/render/materials/c_material_ocean_foam.h"
#include "game/render/materials/c_material_stars.h"
#include "game/render/materials/c_material_water.h"

#include "support/gl/gbuffer_material_fixture.h"
#include "support/gl/material_interface_table.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{

using namespace material_interface_table;

// Shared by the full and the cheap depth rows, which differ only in label, shader path and the
// flag given to make_with.
const names depth_plain_names = {"mat_view_proj", "mat_world"};
// Both height rows use this list together with height_plane_excuses, which covers its last two
// names.
const names depth_height_names = {"mat_view_proj", "mat_world", "clip_height", "camera_pos", "mat_view_proj_frag"};
// Both ocean depth rows list all of these; the cheap one keeps camera_position and excuses it
// instead of having a shorter list of its own.
const names depth_ocean_names = {"mat_view_proj",   "mat_world",       "texture_wave_height_scale",
                                 "world_to_texture_scale", "world_offset", "camera_position",
                                 "is_scale_height", "wave_timer",      "wave_origin",
                                 "wave_magnitude",  "whirlpool_factor"};
// The cheap ocean row names these outputs as well, but excuses both because it writes depth only.
const names depth_ocean_outputs = {"gnormal_light_factor_out", "gcolor_out"};

// Maps a name in the row to the reason its shader has no use for it. A GL linker may drop a
// uniform that cannot affect the result, so a material can register a name that the linked program
// lacks. The keys have to be spelled exactly as in the row's own lists.
std::map<std::string, std::string> height_plane_excuses()
{
    return {{"camera_pos", "the plane alone decides; registered for the interface"},
            {"mat_view_proj_frag", "the plane alone decides; registered for the interface"}};
}

// Where make_with takes a bool, it goes with the shader path: true with the plain name, false with
// the one ending in _cheap. The two rows of such a pair must therefore change flag and path
// together.
std::vector<interface_row> depth_rows()
{
    // Fields go by position: label, maker, shader path, vertex inputs, uniforms, a list left empty
    // in all these tables, defines, outputs, excuses. Several neighbours are often written as bare
    // braces, so count them when adding a row; an entry one place off lands in the wrong field.
    return {
        {"depth", make_with<c_material_depth>(true), "graphics/shaders/depth", {"vertexPosition_in"},
         depth_plain_names, {}, {}, {}, {}},
        {"depth, cheap", make_with<c_material_depth>(false), "graphics/shaders/depth_cheap", {"vertexPosition_in"},
         depth_plain_names, {}, {}, {}, {}},
        {"depth below water", make_with<c_material_depth_below_water>(), "graphics/shaders/depth_below_water",
         {"vertexPosition_in"},
         {"mat_view_proj", "mat_view_proj_frag", "mat_world", "mat_world_to_water_camera",
          "mat_world_to_water_camera_inverse", "texture_water_depth"},
         {}, {}, {},
         {{"mat_view_proj_frag", "the water camera's matrices place the fragment"}}},
        {"depth height plane", make_with<c_material_depth_height_plane>(), "graphics/shaders/depth_height_plane",
         {"vertexPosition_in"}, depth_height_names, {}, {}, {}, height_plane_excuses()},
        {"depth height", make_with<c_material_depth_height>(), "graphics/shaders/depth_height",
         {"vertexPosition_in"}, depth_height_names, {}, {}, {}, height_plane_excuses()},
        {"depth anim", make_with<c_material_depth_anim>(true), "graphics/shaders/depth_anim",
         {"vertex_position_in", "vertex_bone_weights_in"}, {"mat_view_proj", "mat_world", "bone_matrices"}, {}, {},
         {}, {}},
        {"depth anim, cheap", make_with<c_material_depth_anim>(false), "graphics/shaders/depth_anim_cheap",
         {"vertex_position_in", "vertex_bone_weights_in"}, {"mat_view_proj", "mat_world", "bone_matrices"}, {}, {},
         {}, {}},
        {"depth ocean", make_with<c_material_depth_ocean>(true), "graphics/shaders/depth_ocean",
         {"vertex_position_in"}, depth_ocean_names, {}, {}, depth_ocean_outputs, {}},
        {"depth ocean, cheap", make_with<c_material_depth_ocean>(false), "graphics/shaders/depth_ocean_cheap",
         {"vertex_position_in"}, depth_ocean_names, {}, {}, depth_ocean_outputs,
         {{"camera_position", "depth only"},
          {"gnormal_light_factor_out", "depth only"},
          {"gcolor_out", "depth only"}}},
        {"depth instanced", make_with<c_material_depth_instanced>(true), "graphics/shaders/depth_instanced",
         {"vertexPosition_in"}, {"mat_view_proj", "instance_offset_world"}, {}, {}, {}, {}},
        {"depth instanced, cheap", make_with<c_material_depth_instanced>(false),
         "graphics/shaders/depth_instanced_cheap", {"vertexPosition_in"},
         {"mat_view_proj", "instance_offset_world"}, {}, {}, {}, {}},
        {"depth particle", make_with<c_material_depth_particle>(), "graphics/shaders/depth_particle",
         {"vertex_position_in", "vertex_normal_in", "vertex_coord_in"},
         {"mat_view_proj", "mat_world", "texture_noise0"}, {}, {}, {}, {}},
    };
}

// The monitor row cannot use this list, as its inputs are spelled vertexPosition_in and
// vertexColor_in. The two spellings must not be evened out here alone, because GL looks names up
// by their exact text.
const names blended_pos_clr = {"vertex_position_in", "vertex_color_in"};
// Common to the three glass rows: the clip row joins clip_plane to it, and the animated row joins
// the bone palette. A uniform added here is therefore expected of all three.
const names glass_uniform_names = {"mat_world",     "mat_view_proj",       "camera_position", "override_color",
                                   "sky_color_up",  "sky_color_down",      "fog_density",     "rand_offset",
                                   "screen_size",   "texture_water_depth", "is_underwater",   "mat_view_proj_inverse"};
// Taken whole by additive anim and glass anim. The depth anim rows need bone_matrices alone, so
// they name it themselves.
const names bone_palette_names = {"bone_matrices", "bone_matrices_prev", "blend_factor", "bone_clip_index",
                                  "bone_clip_weight"};

// Two pairs of rows share one shader path and are told apart by CLIP_PLANE: additive with additive
// clip, and glass with glass clip. The plain variants state the 0 explicitly, and the clip
// variants also list the clip_plane uniform.
std::vector<interface_row> blended_rows()
{
    // joined puts several lists into one: for additive anim the inputs become vertex_position_in,
    // vertex_color_in and vertex_bone_weights_in. Glass anim gets vertex_color_in from the same
    // shared list but excuses it, which shows that an excuse can name a vertex input as well as a
    // uniform or an output.
    return {
        {"additive", make_with<c_material_additive>(), "graphics/shaders/additive", blended_pos_clr,
         {"mat_world", "mat_view_proj", "is_override_color", "override_color", "additive_factor"}, {},
         {{"CLIP_PLANE", "0"}}, {}, {}},
        {"additive clip", make_with<c_material_additive_clip>(), "graphics/shaders/additive", blended_pos_clr,
         {"mat_world", "mat_view_proj", "override_color", "additive_factor", "clip_plane", "is_override_color"}, {},
         {{"CLIP_PLANE", "1"}}, {}, {}},
        {"additive anim", make_with<c_material_additive_anim>(), "graphics/shaders/additive_anim",
         joined({blended_pos_clr, {"vertex_bone_weights_in"}}),
         joined({{"mat_world", "mat_view_proj", "mat_vp_orig", "override_color", "is_preview", "is_override_color"},
                 bone_palette_names,
                 {"additive_factor"}}),
         {}, {}, {}, {}},
        {"additive textured", make_with<c_material_additive_textured>(), "graphics/shaders/additive_textured",
         joined({blended_pos_clr, {"vertex_coord0_in"}}),
         {"camera_position", "mat_world", "mat_view_proj", "override_color", "additive_factor", "texture_diffuse"},
         {}, {}, {}, {}},
        {"additive monitor", make_with<c_material_additive_monitor>(), "graphics/shaders/additive_monitor",
         {"vertexPosition_in", "vertexCoord0_in", "vertexColor_in"},
         {"mat_view_proj", "mat_world", "texture_video", "texture_overlay", "alpha_video", "alpha", "multiply_color"},
         {}, {}, {}, {}},
        {"additive lava", make_with<c_material_additive_lava>(), "graphics/shaders/additive_lava",
         joined({blended_pos_clr, {"vertex_normal_in"}}),
         {"mat_world", "mat_view_proj", "additive_factor", "time", "ash_density", "fog_density"}, {}, {}, {}, {}},
        {"glass", make_with<c_material_glass>(), "graphics/shaders/glass", {"vertex_position_in", "vertex_normal_in"},
         glass_uniform_names, {}, {{"CLIP_PLANE", "0"}}, {}, {}},
        {"glass clip", make_with<c_material_glass_clip>(), "graphics/shaders/glass",
         {"vertex_position_in", "vertex_normal_in"}, joined({glass_uniform_names, {"clip_plane"}}), {},
         {{"CLIP_PLANE", "1"}}, {}, {}},
        {"glass anim", make_with<c_material_glass_anim>(), "graphics/shaders/glass_anim",
         joined({blended_pos_clr, {"vertex_normal_in", "vertex_bone_weights_in"}}),
         joined({glass_uniform_names, bone_palette_names}), {}, {{"CLIP_PLANE", "0"}}, {},
         {{"vertex_color_in", "the pane's tint is its override colour"}}},
        {"stars", make_with<c_material_stars>(), "graphics/shaders/stars", blended_pos_clr,
         {"mat_world", "mat_view_proj", "additive_factor", "animation_tick"}, {}, {}, {}, {}},
    };
}

// The water with the graphics settings' flags as given.
material_maker water_with_flags(uint32_t flags, bool underwater_ash = true)
{
    // Nothing is built yet; the material is made when the maker is called. Both values are
    // captured by copy because the lambda outlives the parameters of this call.
    return [flags, underwater_ash](mm_resource_manager& manager, const c_persistent_data_graphics& settings) {
        // The settings are passed on to every row, so the flags are replaced in a copy and the
        // other settings stay as given. That copy ends with the lambda, so the material must not
        // keep a reference to it.
        c_persistent_data_graphics changed = settings;
        changed.flags = flags;
        auto m = std::make_unique<c_material_water>();
        m->init(manager, changed, underwater_ash);
        // The conversion makes the lambda return the base pointer whatever the concrete type. The
        // material is then deleted through mm_material, which needs a virtual destructor for that.
        return std::unique_ptr<mm_material>(std::move(m));
    };
}

// One list for all three water rows. The clear air row has no use for four of these names and
// excuses them, so the list need not be split.
const names water_uniform_names = {
    "mat_view",          "mat_proj_to_pixel", "mat_view_proj",         "mat_world",       "texture_wave_height_scale",
    "world_to_texture_scale", "is_scale_height", "world_offset",       "sky_color_horizon", "sky_color_zenith",
    "underwater_color",  "texture_color",     "texture_depth",         "screen_size",     "fog_density",
    "ash_density",       "ash_color",         "rand_offset",           "is_underwater",   "camera_position",
    "light_direction",   "light_intensity_global", "light_color",      "wave_timer",      "wave_origin",
    "wave_magnitude",    "whirlpool_factor"};
// Only gvelocity_out carries a leading plus. The two rows that use this list are also the ones
// whose VELOCITY_ENABLED is V and not a digit, so keep the mark and the V together when adding
// another such row.
const names sea_gbuffer_outputs = {"gnormal_light_factor_out", "gcolor_out", "+gvelocity_out"};

// The water rows cover three of the four pairings of reflection and ash. ENABLE_REFLECTION goes
// with the flags and ENABLE_UNDERWATER_ASH with the bool, which defaults to true: flags 0 alone
// expect 0 and 1, the reflection flag expects 1 and 1, and flags 0 with false expect 0 and 0.
std::vector<interface_row> sea_rows()
{
    // The three water rows share one shader path, so a wrong define would show up as a wrong
    // variant and not as a missing file.
    return {
        {"water", water_with_flags(0), "graphics/shaders/ocean", {"vertex_position_in", "vertex_normal_in"},
         water_uniform_names, {}, {{"ENABLE_REFLECTION", "0"}, {"ENABLE_UNDERWATER_ASH", "1"}}, {}, {}},
        {"water, reflection", water_with_flags(c_material_water::graphics_flag_reflection), "graphics/shaders/ocean",
         {"vertex_position_in", "vertex_normal_in"}, water_uniform_names, {},
         {{"ENABLE_REFLECTION", "1"}, {"ENABLE_UNDERWATER_ASH", "1"}}, {}, {}},
        {"water, clear air", water_with_flags(0, false), "graphics/shaders/ocean",
         {"vertex_position_in", "vertex_normal_in"}, water_uniform_names, {},
         {{"ENABLE_REFLECTION", "0"}, {"ENABLE_UNDERWATER_ASH", "0"}}, {},
         {{"is_underwater", "built for clear air"},
          {"underwater_color", "built for clear air"},
          {"ash_density", "built for clear air"},
          {"ash_color", "built for clear air"}}},
        {"ocean foam", make_with<c_material_ocean_foam>(), "graphics/shaders/ocean_foam",
         {"vertex_position_in", "vertex_normal_in", "vertex_uv_in"},
         {"mat_view", "mat_view_proj", "mat_view_proj_prev", "mat_view_proj_next", "mat_world", "texture_noise0",
          "texture_noise1", "texture_depth", "texture_wave_height_scale", "world_to_texture_scale", "is_scale_height",
          "world_offset", "texture_oil_spill_a", "texture_oil_spill_b", "oil_spill_blend", "is_oil_spill",
          "noise_scroll_timer", "underwater_color",
          "camera_position", "wave_timer", "wave_origin", "wave_magnitude", "whirlpool_factor"},
         {}, {{"VELOCITY_ENABLED", "V"}}, sea_gbuffer_outputs, {}},
        {"foam particle", make_with<c_material_foam_particle>(), "graphics/shaders/foam_particle",
         {"vertex_position_in", "vertex_uv_in", "vertex_binormal_in"},
         {"mat_view_proj", "mat_view_proj_prev", "mat_view_proj_next", "mat_world", "mat_world_to_water_camera",
          "mat_world_to_water_camera_inverse", "ocean_spacing_texels", "underwater_color", "texture_water_depth",
          "texture_noise0", "texture_noise1", "texture_falloff", "timer", "is_underwater", "is_undersurface"},
         {}, {{"VELOCITY_ENABLED", "V"}}, sea_gbuffer_outputs, {}},
    };
}

} // namespace

// Adds nothing to the fixture; TEST_F takes the suite's name from the class, so the suite needs
// one of its own.
class depth_and_blended_material_interfaces : public gbuffer_material_fixture
{
};

// Every depth, sea and blended material and variant against its table row.
TEST_F(depth_and_blended_material_interfaces, every_material_registers_its_table_and_links)
{
    // Both states run in one test, so every row is checked twice, including those whose defines do
    // not mention velocity.
    for (bool velocity : {false, true})
    {
        // Set before check_row makes any material, so that the fixture's state agrees with the
        // flag passed along with each row.
        want_velocity(velocity);
        // The braced list keeps the three tables alive for the whole loop, so the references to
        // their rows stay valid. With 12 depth, 5 sea and 10 blended rows, one pass checks 27 rows
        // and the two passes make 54 checks. A new table has to be added to this list, or its rows
        // are never checked.
        for (const auto& rows : {depth_rows(), sea_rows(), blended_rows()})
            for (const interface_row& row : rows)
                check_row(row, velocity, manager, files, graphics);
    }
}

/*
 * Builds the render pipeline's materials on a real GL context and checks which shader programs
 * they end up with. Creating materials or applying settings only queues programs in the resource
 * manager; create_pending then makes them, so each helper calls it before a test looks at a
 * program. One test links every program under plain and rich settings, the other changes a single
 * setting and compares the set of replaced programs with a table. Both go through the same
 * name-to-material map, so a material left out of it goes unchecked.
 */
#include "engine/platform/mm_platform_base.h"
#include "engine/render/mm_resource_program.h"
#include "game/render/resources/c_render_pipeline.h"
#include "game/services/c_application_data.h"

#include "support/gl/render_fixture.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{

// Every material of the pipeline by its member name.
std::map<std::string, mm_material*> pipeline_materials(c_render_pipeline& p)
{
    // The pointers lead into `p` and last only as long as that pipeline. A new material member
    // needs an entry here and a higher count in the link test; a name entered twice would collapse
    // into one map entry and show up there as a count one too low.
    return {{"weather_particle", &p.weather_particle},
            {"rain_splash", &p.rain_splash},
            {"depth", &p.depth},
            {"depth_particle", &p.depth_particle},
            {"depth_below_water", &p.depth_below_water},
            {"depth_height", &p.depth_height},
            {"depth_height_plane", &p.depth_height_plane},
            {"depth_anim", &p.depth_anim},
            {"depth_ocean", &p.depth_ocean},
            {"depth_instanced", &p.depth_instanced},
            {"water", &p.water},
            {"water_clear_air", &p.water_clear_air},
            {"smoke", &p.smoke},
            {"smoke_disolve", &p.smoke_disolve},
            {"bubbles", &p.bubbles},
            {"fire", &p.fire},
            {"flare", &p.flare},
            {"trees", &p.trees},
            {"foliage", &p.foliage},
            {"fish", &p.fish},
            {"fish_b", &p.fish_b},
            {"opaque", &p.opaque},
            {"opaque_damaged", &p.opaque_damaged},
            {"opaque_dither", &p.opaque_dither},
            {"opaque_clip", &p.opaque_clip},
            {"opaque_anim", &p.opaque_anim},
            {"glass_anim", &p.glass_anim},
            {"additive_anim", &p.additive_anim},
            {"opaque_animated_vertices", &p.opaque_animated_vertices},
            {"opaque_textured", &p.opaque_textured},
            {"additive", &p.additive},
            {"additive_clip", &p.additive_clip},
            {"additive_textured", &p.additive_textured},
            {"additive_monitor", &p.additive_monitor},
            {"additive_lava", &p.additive_lava},
            {"foam_particle", &p.foam_particle},
            {"ocean_foam", &p.ocean_foam},
            {"glass", &p.glass},
            {"glass_clip", &p.glass_clip},
            {"brightness_filter", &p.brightness_filter},
            {"blur_horizontal", &p.blur_horizontal},
            {"blur_vertical", &p.blur_vertical},
            {"blur_horizontal_depth", &p.blur_horizontal_depth},
            {"blur_vertical_depth", &p.blur_vertical_depth},
            {"tonemap", &p.tonemap},
            {"tonemap_plain", &p.tonemap_plain},
            {"ssao", &p.ssao},
            {"ssao_blur_horizontal", &p.ssao_blur_horizontal},
            {"ssao_blur_vertical", &p.ssao_blur_vertical},
            {"fxaa", &p.fxaa},
            {"temporal_aa", &p.temporal_aa},
            {"motion_blur", &p.motion_blur},
            {"light", &p.light},
            {"light_clear_air", &p.light_clear_air},
            {"light_heatmap_apply", &p.light_heatmap_apply},
            {"light_omni", &p.light_omni},
            {"light_omni_volume", &p.light_omni_volume},
            {"light_omni_heatmap", &p.light_omni_heatmap},
            {"light_lava_heatmap", &p.light_lava_heatmap},
            {"light_tube", &p.light_tube},
            {"light_spot", &p.light_spot},
            {"light_spot_volume", &p.light_spot_volume},
            {"light_spot_volume_composite", &p.light_spot_volume_composite},
            {"light_spot_flare", &p.light_spot_flare},
            {"light_flare", &p.light_flare},
            {"downsample", &p.downsample},
            {"downsample_depth", &p.downsample_depth},
            {"debug", &p.debug},
            {"sky", &p.sky},
            {"wind_particle", &p.wind_particle},
            {"basic_texture", &p.basic_texture},
            {"underwater_plant", &p.underwater_plant},
            {"stars", &p.stars},
            {"white_noise", &p.white_noise},
            {"shockwave", &p.shockwave},
            {"tornado", &p.tornado},
            {"volcanic_ash", &p.volcanic_ash},
            {"shadow_depth", &p.shadow_depth},
            {"shadow_depth_anim", &p.shadow_depth_anim},
            {"shadow_depth_instanced", &p.shadow_depth_instanced},
            {"shadow_depth_ocean", &p.shadow_depth_ocean}};
}

} // namespace

// Holds one pipeline at a time over the base fixture's manager. A test calls initialise first and
// then rebuilt_by as often as it needs, since rebuilt_by dereferences the pipeline that initialise
// makes.
class render_pipeline_gl : public render_fixture
{
protected:
    void SetUp() override
    {
        render_fixture::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so the derived one
        // has to ask before it goes on.
        if (HasFatalFailure())
            return;
        // The window size must be set before initialise, because the pipeline sizes its render
        // targets from it.
        platform.window_width = 320;
        platform.window_height = 180;
    }

    void TearDown() override
    {
        // The pipeline goes first, while the manager its resources came from is still set up; the
        // base fixture tears down after it.
        pipeline.reset();
        render_fixture::TearDown();
    }

    void initialise(const c_persistent_data_graphics& settings)
    {
        // Assigning a new pipeline destroys the one from an earlier call, so a test can initialise
        // several times, and pointers taken from the old pipeline are then invalid. The manager is
        // not replaced and carries over from one pipeline to the next.
        pipeline = std::make_unique<c_render_pipeline>();
        renderer_create_materials(*pipeline, platform, application, manager, settings);
        // Up to here the programs are only requested; this call compiles and links them on the GL
        // context.
        manager.create_pending(files);
    }

    // The members whose program object changed in one settings update.
    std::set<std::string> rebuilt_by(const c_persistent_data_graphics& settings)
    {
        // Addresses noted before the update, only to be compared and never dereferenced, since the
        // update may let go of the old programs.
        std::map<std::string, mm_resource_program*> before;
        for (const auto& [name, material] : pipeline_materials(*pipeline))
            before[name] = material->program;
        // The same call that runs once per frame in the game's update also applies changed
        // settings; the last argument is the clock in milliseconds, which doesn't matter here.
        renderer_create_render_targets(*pipeline, platform, manager, 0, settings, 0);
        manager.create_pending(files);
        std::set<std::string> rebuilt;
        for (const auto& [name, material] : pipeline_materials(*pipeline))
        {
            // A material counts as rebuilt when it points at another program object, even if the
            // new program were built from the same source.
            if (material->program != before[name])
                rebuilt.insert(name);
            // Checked for kept programs as well as new ones, so an update that leaves a material
            // without a linked program fails under that material's name.
            EXPECT_TRUE(material->program != nullptr && material->program->usable()) << name;
        }
        return rebuilt;
    }

    mm_platform_base platform;
    c_application_data application;
    // Empty until initialise runs.
    std::unique_ptr<c_render_pipeline> pipeline;
};

// With the game's shaders every program the pipeline asks for compiles and links, whatever
// variant the settings pick, and nothing is logged.
TEST_F(render_pipeline_gl, every_program_links_with_the_games_shaders)
{
    // Turns on the options that select other shader variants: mode 2 and the velocity flag for
    // velocity output, bit 16 for the water's reflection, and the higher ssao and shadow
    // qualities. Together with the default settings this covers both ends of those choices.
    c_persistent_data_graphics rich;
    rich.antialiasing_mode = 2;
    rich.ssao_quality = 4;
    rich.shadow_quality = 4;
    rich.flags |= c_persistent_data_graphics::flag_velocity | 16;
    for (const c_persistent_data_graphics& settings : {c_persistent_data_graphics{}, rich})
    {
        // Capturing must begin before the programs are compiled and end before the next round, as
        // gtest allows one stderr capture at a time. An empty log is a stricter demand than usable
        // programs, because a logged message fails the test even when everything links.
        testing::internal::CaptureStderr();
        initialise(settings);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(log, "");
        const auto materials = pipeline_materials(*pipeline);
        // Guards the name map itself: without the count, a lost entry would make the loop below
        // check less and still pass.
        EXPECT_EQ(materials.size(), 81u);
        for (const auto& [name, material] : materials)
            EXPECT_TRUE(material->program != nullptr && material->program->usable()) << name;
        // Nothing may stay queued, otherwise some resource would not have been made by the single
        // create_pending call.
        EXPECT_EQ(manager.count_pending(), 0u);
        EXPECT_NE(pipeline->fullscreen_quad.vertex_buffer, nullptr);
    }
}

// Each setting rebuilds exactly the materials whose program it shapes.
TEST_F(render_pipeline_gl, a_settings_change_rebuilds_exactly_the_materials_it_shapes)
{
    // The materials whose programs depend on velocity output. Moving to antialiasing mode 2 and
    // clearing the velocity flag both rebuild exactly this set.
    const std::set<std::string> velocity = {
        "opaque_anim", "opaque_animated_vertices", "opaque_textured", "trees", "foliage", "fish", "fish_b",
        "opaque", "opaque_damaged", "opaque_dither", "opaque_clip", "rain_splash", "sky", "smoke",
        "smoke_disolve", "bubbles", "fire", "flare", "weather_particle"};
    // One change of settings: `from` sets the starting value, `to` the new one, and `rebuilt`
    // names the materials whose program must differ afterwards. The lambdas capture nothing, which
    // is what lets them convert to plain function pointers.
    struct row
    {
        const char* what;
        void (*from)(c_persistent_data_graphics&);
        void (*to)(c_persistent_data_graphics&);
        std::set<std::string> rebuilt;
    };
    // The ssao rows show how the steps differ: going from 0 to 2 switches the effect on and so
    // reaches the light programs too, 2 to 4 changes only the ssao program, and 3 to 4 shares one
    // program and rebuilds nothing. An empty set is a real expectation: moving between
    // antialiasing 0 and 1 must not recompile anything.
    const std::vector<row> rows = {
        {"aa 0 to 1", [](c_persistent_data_graphics& g) { g.antialiasing_mode = 0; },
         [](c_persistent_data_graphics& g) { g.antialiasing_mode = 1; }, {}},
        {"aa 1 to 0", [](c_persistent_data_graphics& g) { g.antialiasing_mode = 1; },
         [](c_persistent_data_graphics& g) { g.antialiasing_mode = 0; }, {}},
        {"aa 1 to 2", [](c_persistent_data_graphics& g) { g.antialiasing_mode = 1; },
         [](c_persistent_data_graphics& g) { g.antialiasing_mode = 2; }, velocity},
        {"velocity flag off", [](c_persistent_data_graphics& g) { g.flags |= c_persistent_data_graphics::flag_velocity; },
         [](c_persistent_data_graphics& g) { g.flags &= ~c_persistent_data_graphics::flag_velocity; }, velocity},
        {"reflection on", [](c_persistent_data_graphics& g) { g.flags &= ~16u; },
         [](c_persistent_data_graphics& g) { g.flags |= 16u; }, {"water", "water_clear_air"}},
        {"ssao 0 to 2", [](c_persistent_data_graphics& g) { g.ssao_quality = 0; },
         [](c_persistent_data_graphics& g) { g.ssao_quality = 2; }, {"light", "light_clear_air", "ssao"}},
        {"ssao 2 to 4", [](c_persistent_data_graphics& g) { g.ssao_quality = 2; },
         [](c_persistent_data_graphics& g) { g.ssao_quality = 4; }, {"ssao"}},
        {"ssao 3 to 4", [](c_persistent_data_graphics& g) { g.ssao_quality = 3; },
         [](c_persistent_data_graphics& g) { g.ssao_quality = 4; }, {}},
        {"shadow 4 to 2", [](c_persistent_data_graphics& g) { g.shadow_quality = 4; },
         [](c_persistent_data_graphics& g) { g.shadow_quality = 2; }, {"light", "light_clear_air"}},
    };
    for (const row& r : rows)
    {
        // Each row starts from default settings and a new pipeline, so no change leaks from one
        // row into the next.
        c_persistent_data_graphics settings;
        r.from(settings);
        initialise(settings);
        // The first update settles what initialisation left: nothing is rebuilt.
        EXPECT_EQ(rebuilt_by(settings), std::set<std::string>{}) << r.what;
        // Changes the same settings object, so the second update differs from the first only in
        // the field the row is about.
        r.to(settings);
        EXPECT_EQ(rebuilt_by(settings), r.rebuilt) << r.what;
        // A rebuilt material keeps its own variant.
        EXPECT_EQ(pipeline->trees.still, 0u);
        // Trees and foliage are both in the velocity set but differ in `still`, so a rebuild that
        // reset the variant fields would show here. The values are checked after every row,
        // including those that rebuild neither.
        EXPECT_EQ(pipeline->foliage.still, 1u);
        EXPECT_EQ(pipeline->fish_b.additive, 1u);
        EXPECT_EQ(pipeline->light_clear_air.underwater_ash, 0u);
        EXPECT_EQ(pipeline->water_clear_air.underwater_ash, 0u);
    }
}

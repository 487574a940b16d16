/*
 * Checks on a GL context that the render target set makes, replaces and gives back the targets its
 * arguments call for. The tests take a snapshot of the set as a map from name to pointer, change a
 * setting, call update and compare the pointers, so a target counts as replaced when its address
 * differs. Between steps the pending targets are made on the GPU, which keeps old and new objects
 * apart. Further checks bind the framebuffers and match the manager's live list against the set.
 */
#include "game/render/resources/c_render_target_set.h"
#include "game/services/c_application_data.h"
#include "game/services/settings/c_persistent_data_graphics.h"

#include "support/gl/render_fixture.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace
{

using target_map = std::map<std::string, mm_resource_target_base*>;

// Every target of the set by member name (bloom levels as "bloom_<i>" and "bloom_blur_<i>").
target_map targets_of(c_render_target_set& set)
{
    // Absent targets stay in the map as null, so one that appears later is reported as replaced.
    target_map m = {
        {"gbuffer", set.gbuffer},
        {"scene_color", set.scene_color},
        {"history", set.history},
        {"scene_color_b", set.scene_color_b},
        {"ssao", set.ssao},
        {"ssao_blur", set.ssao_blur},
        {"light_volumes", set.light_volumes},
        {"light_volumes_blur", set.light_volumes_blur},
        {"depth_copy", set.depth_copy},
        {"depth_pyramid", set.depth_pyramid},
        {"rain_depth", set.rain_depth},
        {"water_depth", set.water_depth},
        {"water_height", set.water_height},
        {"shadow_atlas", set.shadow_atlas.target},
        {"heatmap", set.heatmap},
        {"heatmap_blur", set.heatmap_blur},
    };
    // Both lists are read up to the length of the first, so they must have the same number of
    // entries.
    for (uint32_t i = 0; i < set.bloom_levels.size(); ++i)
    {
        m["bloom_" + std::to_string(i)] = set.bloom_levels.get(i);
        m["bloom_blur_" + std::to_string(i)] = set.bloom_levels_blur.get(i);
    }
    return m;
}

// The names whose target is another object than before.
std::vector<std::string> replaced(const target_map& before, const target_map& after)
{
    // A map is walked in key order, so names come out sorted and expected lists must be written
    // that way, as in "gbuffer", "history". A name found only in the earlier map is not reported.
    std::vector<std::string> names;
    for (const auto& [name, target] : after)
    {
        auto old = before.find(name);
        if (old == before.end() || old->second != target)
            names.push_back(name);
    }
    return names;
}

class render_target_set : public render_fixture
{
protected:
    void SetUp() override
    {
        render_fixture::SetUp();
        // The state each test starts from: bloom as the only flag, FXAA, SSAO and light volumes at
        // half size, and a 2048 shadow atlas. The expected sizes in the tests follow from these.
        graphics.flags = c_persistent_data_graphics::flag_bloom;
        graphics.antialiasing_mode = 1;
        graphics.ssao_quality = 2;
        graphics.light_volume_quality = 2;
        graphics.shadow_resolution = 3;
        graphics.shadow_quality = 4;
    }

    c_render_target_arguments main_arguments(uint32_t w = 1280, uint32_t h = 720) const
    {
        // Reads the settings as they are at the call, so a test changes graphics first and then
        // asks for arguments. The 0 stands where the secondary view passes its foam flag.
        return render_target_arguments_main(graphics, 0, w, h);
    }

    // Made on the GPU, so a target given back stays a distinct object until it is freed.
    void create_all() { manager.create_pending(files); }

    // Each target the manager still keeps is one of the set's: a target replaced and not given
    // back would stay on the GPU for as long as the game runs.
    void expect_only_the_sets_targets_live()
    {
        // Call this after create_all. Null entries are left out, since the manager has nothing to
        // keep for them.
        std::set<const mm_resource*> held;
        for (const auto& [name, target] : targets_of(set))
            if (target != nullptr)
                held.insert(target);
        uint32_t live = 0;
        for (const mm_resource* r = manager.targets.live.head; r != nullptr; r = r->next)
        {
            ++live;
            EXPECT_TRUE(held.count(r) != 0) << "a target " << static_cast<const mm_resource_target_base*>(r)->width
                                            << " wide that the set no longer holds";
        }
        // The loop finds live targets that the set lacks; equal counts also rule out a held target
        // that is missing from the live list.
        EXPECT_EQ(live, held.size());
    }

    // Needs create_all first, because it binds the framebuffer each target got on the GPU. Null
    // targets are passed over, and framebuffer 0 is bound again at the end.
    static void expect_complete(const target_map& targets)
    {
        for (const auto& [name, target] : targets)
        {
            if (target == nullptr)
                continue;
            glBindFramebuffer(GL_FRAMEBUFFER, target->gl_framebuffer);
            EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE)) << name;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    // GoogleTest builds a new fixture for each test, so neither settings nor targets carry over to
    // the next.
    c_persistent_data_graphics graphics;
    c_render_target_set set;
};

TEST_F(render_target_set, creation_then_the_first_update_and_a_resize)
{
    // The set is created with three colour targets in the G-buffer. The first update makes it
    // again with two, since neither temporal antialiasing nor motion vectors are on, and leaves
    // the rest alone.
    set.create(manager, main_arguments());
    EXPECT_EQ(set.gbuffer->colors.size(), 3u);
    EXPECT_EQ(set.depth_copy, nullptr);
    // Only temporal antialiasing reads the history.
    EXPECT_EQ(set.history, nullptr);
    create_all();
    expect_complete(targets_of(set));

    const target_map created = targets_of(set);
    set.update(manager, main_arguments());
    EXPECT_EQ(set.gbuffer->colors.size(), 2u);
    EXPECT_EQ(replaced(created, targets_of(set)), std::vector<std::string>{"gbuffer"});
    create_all();

    // Nothing changed: nothing is made again.
    const target_map settled = targets_of(set);
    set.update(manager, main_arguments());
    EXPECT_TRUE(replaced(settled, targets_of(set)).empty());

    set.update(manager, main_arguments(1920, 1080));
    // The map holds 16 single targets and 10 bloom ones, 26 in all, so 19 must be new after the
    // resize.
    const target_map resized = targets_of(set);
    for (const char* fixed : {"shadow_atlas", "rain_depth", "water_height", "heatmap", "heatmap_blur"})
        EXPECT_EQ(resized.at(fixed), settled.at(fixed)) << fixed;
    // All but the five fixed ones and the missing depth_copy and history.
    EXPECT_EQ(replaced(settled, resized).size(), resized.size() - 7);
    EXPECT_EQ(set.gbuffer->colors.size(), 2u);
    EXPECT_EQ(set.scene_color->width, 1920u);
    EXPECT_EQ(set.ssao->width, 960u);
    EXPECT_EQ(set.light_volumes->height, 540u);
    // Level i is the screen size shifted right by i + 1: 960 by 540 for level 0, and 60 by 33 for
    // level 4, where 33.75 is cut off.
    for (uint32_t i = 0; i < 5; ++i)
    {
        EXPECT_EQ(set.bloom_levels.get(i)->width, 1920u >> (i + 1)) << i;
        EXPECT_EQ(set.bloom_levels_blur.get(i)->height, 1080u >> (i + 1)) << i;
    }
    create_all();
    // The snapshot was taken before create_all but still serves, since creation fills in the same
    // objects.
    expect_complete(resized);
    expect_only_the_sets_targets_live();
}

TEST_F(render_target_set, settings_replace_only_the_targets_they_shape)
{
    set.create(manager, main_arguments());
    set.update(manager, main_arguments());
    create_all();

    // The cases build on each other, because settings are not reset between them: going back to
    // SSAO quality 2 replaces something only after quality 4. Likewise motion vectors replace
    // nothing, as temporal antialiasing has already brought in the third colour target. Keep the
    // order when adding a case.
    struct
    {
        const char* change;
        void (*apply)(c_persistent_data_graphics&);
        std::vector<std::string> replaced;
    } cases[] = {
        {"SSAO quality 4: full size", [](c_persistent_data_graphics& g) { g.ssao_quality = 4; }, {"ssao", "ssao_blur"}},
        {"SSAO quality 2: half size", [](c_persistent_data_graphics& g) { g.ssao_quality = 2; }, {"ssao", "ssao_blur"}},
        {"light volumes at a quarter", [](c_persistent_data_graphics& g) { g.light_volume_quality = 1; },
         {"light_volumes", "light_volumes_blur"}},
        {"temporal antialiasing", [](c_persistent_data_graphics& g) { g.antialiasing_mode = 2; },
         {"gbuffer", "history"}},
        // Switched back on, temporal antialiasing reads the history it last wrote.
        {"FXAA keeps the history", [](c_persistent_data_graphics& g) { g.antialiasing_mode = 1; }, {"gbuffer"}},
        {"temporal antialiasing again", [](c_persistent_data_graphics& g) { g.antialiasing_mode = 2; },
         {"gbuffer"}},
        {"motion vectors as well", [](c_persistent_data_graphics& g) { g.flags |= 8; }, {}},
        {"ocean foam", [](c_persistent_data_graphics& g) { g.flags |= 32; }, {"depth_copy"}},
        {"shadow resolution", [](c_persistent_data_graphics& g) { g.shadow_resolution = 4; }, {"shadow_atlas"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.change);
        const target_map before = targets_of(set);
        c.apply(graphics);
        set.update(manager, main_arguments());
        EXPECT_EQ(replaced(before, targets_of(set)), c.replaced);
        create_all();
    }
    // What all the cases leave behind at 1280 by 720: SSAO back at half size, 640; light volumes
    // at a quarter, 320; and a 4096 atlas with quadrants of half its side.
    EXPECT_EQ(set.ssao->width, 640u);
    EXPECT_EQ(set.ssao->color.format, 4u);
    EXPECT_EQ(set.light_volumes->width, 320u);
    EXPECT_EQ(set.gbuffer->colors.size(), 3u);
    EXPECT_EQ(set.shadow_atlas.target->width, 4096u);
    EXPECT_EQ(set.shadow_atlas.quadrant_size[3], 2048u);
    expect_complete(targets_of(set));

    // Bloom off gives back the ten targets and keeps five empty entries per list.
    const uint32_t released = manager.targets.released.count;
    graphics.flags &= ~c_persistent_data_graphics::flag_bloom;
    set.update(manager, main_arguments());
    // Five levels and five blur levels make ten. Comparing with the count from just before leaves
    // out anything the earlier cases gave back.
    EXPECT_EQ(manager.targets.released.count, released + 10);
    // Stops the test before the loop asks for entries that a shorter list would not have.
    ASSERT_EQ(set.bloom_levels.size(), 5u);
    ASSERT_EQ(set.bloom_levels_blur.size(), 5u);
    for (uint32_t i = 0; i < 5; ++i)
        EXPECT_TRUE(set.bloom_levels.get(i) == nullptr && set.bloom_levels_blur.get(i) == nullptr) << i;
    graphics.flags |= c_persistent_data_graphics::flag_bloom;
    set.update(manager, main_arguments());
    for (uint32_t i = 0; i < 5; ++i)
        EXPECT_TRUE(set.bloom_levels.get(i) != nullptr && set.bloom_levels_blur.get(i) != nullptr) << i;
    create_all();
    expect_only_the_sets_targets_live();
}

TEST_F(render_target_set, atlas_sizes_by_shadow_resolution_kind)
{
    // Kinds 0 and 1 share the smallest size, and 2 to 4 double it step by step. Kind 7 gets 1024,
    // the same as kind 2.
    const std::pair<uint32_t, uint32_t> cases[] = {{0, 512}, {1, 512}, {2, 1024}, {3, 2048}, {4, 4096}, {7, 1024}};
    for (const auto& [kind, size] : cases)
    {
        c_shadow_atlas atlas;
        atlas.create(manager, kind);
        EXPECT_EQ(atlas.target->width, size) << kind;
        EXPECT_EQ(atlas.target->height, size) << kind;
        EXPECT_EQ(atlas.target->depth.format, 2u) << kind;
        for (uint32_t quadrant : atlas.quadrant_size)
            EXPECT_EQ(quadrant, size / 2) << kind;
    }
}

TEST_F(render_target_set, the_secondary_view_draws_without_bloom_velocity_or_ssao)
{
    // Asks for everything the secondary view has to refuse; bloom is already on from SetUp. No
    // size is passed, as this view does not take one.
    graphics.flags |= c_persistent_data_graphics::flag_velocity;
    graphics.antialiasing_mode = 2;
    graphics.ssao_quality = 4;
    const c_render_target_arguments arguments =
        render_target_arguments_secondary(graphics, c_persistent_data::flag_vehicle_foam);
    set.create(manager, arguments);
    set.update(manager, arguments);
    create_all();

    EXPECT_FALSE(set.has_bloom || set.has_velocity || set.has_ssao);
    EXPECT_EQ(set.antialiasing_mode, 0u);
    EXPECT_TRUE(set.has_foam_particles);
    EXPECT_EQ(set.gbuffer->colors.size(), 2u);
    for (uint32_t i = 0; i < 5; ++i)
        EXPECT_EQ(set.bloom_levels.get(i), nullptr) << i;
    EXPECT_EQ(set.light_volumes->width, 288u);
    EXPECT_EQ(set.light_volumes->height, 160u);
    // The shadow setting of 3 would give 2048 in the main view, but here the atlas stays at 512.
    EXPECT_EQ(set.shadow_atlas.target->width, 512u);
    expect_complete(targets_of(set));
}

} // namespace

/*
 * Checks the tile editor renderer's resources: the render targets with their sizes and formats,
 * the two programs of the map bake, the marker meshes, and the replacement of targets when the
 * window changes size. The fixture's setup merely queues the resources; create_all passes them to
 * the manager and has them built, so tests that look at GL state or at the manager's counts call
 * it first. Replacement is seen by comparing snapshots of target pointers taken before and after
 * an update.
 */
#include "game/editors/tile/c_tile_editor_renderer.h"

#include "engine/platform/mm_platform_base.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "game/services/settings/c_persistent_data_graphics.h"

#include "support/gl/render_fixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{

using target_map = std::map<std::string, mm_resource_target_base*>;

// A snapshot of the current pointers under readable names. The map sorts by name, so the lists
// that replaced returns are alphabetical and can be compared with a fixed list.
target_map targets_of(const c_tile_editor_renderer& r)
{
    return {{"light", r.light_target},     {"tonemap", r.tonemap_target}, {"depth", r.depth_target},
            {"occlusion", r.occlusion_target}, {"gbuffer", r.gbuffer_target}, {"shadow", r.shadow_target}};
}

std::vector<std::string> replaced(const target_map& before, const target_map& after)
{
    std::vector<std::string> names;
    // A target counts as replaced when its address differs. Both snapshots need the same names, as
    // at throws for one that is missing.
    for (const auto& [name, target] : after)
        if (before.at(name) != target)
            names.push_back(name);
    return names;
}

std::vector<std::string> slot_names(const mm_program_slot* slots, uint32_t count)
{
    std::vector<std::string> names;
    for (uint32_t i = 0; i < count; ++i)
        names.emplace_back(slots[i].name);
    return names;
}

class tile_editor_renderer : public render_fixture
{
protected:
    void SetUp() override
    {
        render_fixture::SetUp();
        platform.framebuffer_width = 1280;
        platform.framebuffer_height = 720;
        renderer.create_resources(platform, deferred, manager, graphics);
    }

    void TearDown() override
    {
        // Work still in the queue is carried out while the manager exists, also for a test that
        // never called create_all.
        deferred.execute_all(manager);
        render_fixture::TearDown();
    }

    void create_all()
    {
        // The order matters: the queue first hands its resources to the manager, and
        // create_pending then builds what the manager holds as pending.
        deferred.execute_all(manager);
        manager.create_pending(files);
    }

    mm_platform_base platform;
    c_resource_manager_deferred deferred;
    c_persistent_data_graphics graphics;
    c_tile_editor_renderer renderer;
};

TEST_F(tile_editor_renderer, create_resources_makes_the_targets_with_their_formats_and_they_build_complete)
{
    const c_tile_editor_renderer& r = renderer;
    ASSERT_NE(r.shadow_target, nullptr);
    EXPECT_EQ(r.shadow_target->width, 1024u);
    EXPECT_EQ(r.shadow_target->height, 1024u);
    EXPECT_EQ(r.shadow_target->color.format, 4u);
    EXPECT_EQ(r.shadow_target->depth.format, 2u);

    struct single
    {
        const char* name;
        const mm_resource_target* target;
        uint32_t color, depth;
    };
    // These three follow the framebuffer's 1280 by 720 and differ in their formats, while the
    // shadow target above has a fixed size of its own.
    for (const single& s : {single{"light", r.light_target, 5, 3}, single{"tonemap", r.tonemap_target, 5, 0},
                            single{"occlusion", r.occlusion_target, 5, 0}})
    {
        ASSERT_NE(s.target, nullptr) << s.name;
        EXPECT_EQ(s.target->width, 1280u) << s.name;
        EXPECT_EQ(s.target->height, 720u) << s.name;
        EXPECT_EQ(s.target->color.format, s.color) << s.name;
        EXPECT_EQ(s.target->depth.format, s.depth) << s.name;
        EXPECT_EQ(s.target->name, mm_string("mm_resource_target")) << s.name;
    }
    EXPECT_EQ(r.depth_target->level_count, 1u);
    EXPECT_EQ(r.depth_target->width, 1280u);
    ASSERT_EQ(r.gbuffer_target->colors.size(), 3u);
    EXPECT_EQ(r.gbuffer_target->colors.get(0).format, 5u);
    EXPECT_EQ(r.gbuffer_target->colors.get(1).format, 4u);
    EXPECT_EQ(r.gbuffer_target->colors.get(2).format, 10u);
    EXPECT_EQ(r.gbuffer_target->depth.format, 3u);
    for (int32_t size : r.cascade_sizes)
        EXPECT_EQ(size, 512);

    EXPECT_EQ(r.ambient_color_low, 0xff323232u);
    EXPECT_EQ(r.ambient_color_high, 0xff8c9682u);
    EXPECT_EQ(r.show_wireframe, 1);
    EXPECT_EQ(r.map_render, 0);

    // The map bake finds its names by these registrations.
    const mm_resource_program* height = r.height_pass_material.program;
    EXPECT_EQ(std::string(height->source.path.c_str()), "graphics/shaders/tile_mapping_height_pass");
    EXPECT_EQ(slot_names(height->attributes, height->attribute_count), std::vector<std::string>{"vertexPosition_in"});
    EXPECT_EQ(slot_names(height->uniforms, height->uniform_count),
              (std::vector<std::string>{"mat_view_proj", "mat_world", "max_height"}));
    const mm_resource_program* land = r.land_pass_material.program;
    EXPECT_EQ(slot_names(land->attributes, land->attribute_count),
              (std::vector<std::string>{"vertexPosition_in", "vertexColor_in"}));
    EXPECT_EQ(slot_names(land->uniforms, land->uniform_count),
              (std::vector<std::string>{"mat_view_proj", "mat_world"}));

    // Type numbers without a path must have no mesh and those with one must have it, so the array
    // and the path function cannot drift apart.
    for (uint32_t type = 0; type < c_tile_editor_renderer::marker_mesh_count; ++type)
        EXPECT_EQ(r.marker_meshes[type].get() != nullptr, tile_editor_marker_mesh_path(type) != nullptr) << type;
    for (const auto& mineral : r.mineral_meshes)
        EXPECT_NE(mineral.get(), nullptr);
    EXPECT_NE(r.tree_mesh.get(), nullptr);
    EXPECT_NE(r.mesh_arrow.get(), nullptr);

    // Up to here the checks read descriptions alone. The framebuffer and program checks below need
    // the GL objects that this call makes.
    create_all();
    for (const auto& [name, target] : targets_of(r))
    {
        glBindFramebuffer(GL_FRAMEBUFFER, target->gl_framebuffer);
        EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE)) << name;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    // The map programs are the game's own files and link with every registered name.
    for (const mm_resource_program* program : {height, land})
    {
        EXPECT_TRUE(program->usable()) << program->source.path.c_str();
        // GL reports a location of -1 for a name that the linked program does not use, so a
        // misspelt or unused registration fails here under its own name.
        for (uint32_t i = 0; i < program->uniform_count; ++i)
            EXPECT_GE(program->uniforms[i].location, 0) << program->uniforms[i].name;
        for (uint32_t i = 0; i < program->attribute_count; ++i)
            EXPECT_GE(program->attributes[i].location, 0) << program->attributes[i].name;
    }
}

TEST_F(tile_editor_renderer, update_targets_recreates_the_five_window_targets_only_on_a_size_change)
{
    create_all();
    // Taken after create_all, so nothing is pending and any later change in the pointers or counts
    // comes from update_targets.
    const target_map created = targets_of(renderer);
    renderer.update_targets(platform, manager);
    EXPECT_TRUE(replaced(created, targets_of(renderer)).empty());
    EXPECT_EQ(manager.targets.pending.count, 0u);

    // The released count may already be above zero, so the check below looks at the rise of five,
    // one for each replaced target.
    const uint32_t released = manager.targets.released.count;
    platform.framebuffer_width = 800;
    platform.framebuffer_height = 600;
    renderer.update_targets(platform, manager);
    EXPECT_EQ(replaced(created, targets_of(renderer)),
              (std::vector<std::string>{"depth", "gbuffer", "light", "occlusion", "tonemap"}));
    EXPECT_EQ(manager.targets.released.count, released + 5);
    EXPECT_EQ(manager.targets.pending.count, 5u);
    EXPECT_EQ(renderer.shadow_target->width, 1024u);
    for (const auto& [name, target] : targets_of(renderer))
    {
        if (name != "shadow")
        {
            // Packs both sizes into one number, 800 by 600 becoming 800600, so that one check
            // covers width and height. It stays unambiguous while heights are below 1000.
            EXPECT_EQ(target->width * 1000 + target->height, 800u * 1000 + 600u) << name;
        }
    }
    EXPECT_EQ(renderer.gbuffer_target->colors.size(), 3u);

    // A zero-sized window makes targets of the manager's smallest size once, then rests.
    platform.framebuffer_width = 0;
    renderer.update_targets(platform, manager);
    // The width asked for is 0 but the target made has 1. Comparing the window with the target's
    // own width would therefore find a change on each call, and the second update shows that this
    // does not happen.
    const target_map zero = targets_of(renderer);
    EXPECT_EQ(renderer.light_target->width, 1u);
    renderer.update_targets(platform, manager);
    EXPECT_TRUE(replaced(zero, targets_of(renderer)).empty());
}

TEST(tile_editor_marker_meshes, types_without_a_mesh_have_no_path)
{
    // The list mixes gaps between valid types with 1000, a number far past the types sampled
    // below, which must also give null.
    for (uint32_t type : {0u, 1u, 6u, 8u, 12u, 57u, 68u, 71u, 73u, 74u, 1000u})
        EXPECT_EQ(tile_editor_marker_mesh_path(type), nullptr) << type;
    struct row
    {
        uint32_t type;
        const char* path;
    };
    for (const row& r : {row{2, "meshes/crate.mesh"}, row{3, "meshes/collectable.mesh"}, row{4, "meshes/basketball.mesh"},
                         row{13, "meshes/prop_chair_office.mesh"}, row{24, "meshes/loot.mesh"},
                         row{56, "meshes/prop_toxic_barrel.mesh"}, row{70, "meshes/volcano_rock_a.mesh"}})
        EXPECT_STREQ(tile_editor_marker_mesh_path(r.type), r.path) << r.type;
}

} // namespace

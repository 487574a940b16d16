/*
 * Runs the menu world on a real GL context from start to release, using the game's own data. It
 * forces the Halloween season, checks which island was chosen and that its trees, camera marker
 * and noon clock are in place, then drops a loose object and steps the world 600 times while
 * drawing now and then. Release has to come before the world is destroyed, and frames drawn after
 * each of the two would bring out GL errors from resources still in use.
 */
#include "engine/platform/mm_platform_base.h"
#include "game/services/c_application_data.h"
#include "game/services/game_rules/game_settings.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "game/world/dynamic/dynamic_object_instance.h"
#include "game/world/objects/movables/c_scene_object_movable.h"
#include "game/world/scene/c_menu_scene.h"
#include "game/world/tiles/map/c_tile_map_geometry.h"
#include "game/world/tiles/c_world_tile_layout.h"

#include "support/gl/deferred_render_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace
{

class menu_scene_run : public deferred_render_fixture
{
protected:
    mm_platform_base platform;
    c_application_data data;
};

// Adds up the trees of all cells. The sum equals the number of listed trees only if each tree was
// put into exactly one cell.
uint32_t menu_scene_run_tree_count(const c_tree_manager& trees)
{
    uint32_t count = 0;
    for (const tree_cell* cell : trees.cells)
        count += cell->trees.size();
    return count;
}

} // namespace

// The game's own islands and resources, as the main menu will run them.
TEST_F(menu_scene_run, a_seasonal_island_runs_ten_seconds_at_noon_and_gives_everything_back)
{
    game_settings& settings = game_settings_get();
    const uint8_t kept_flags = settings.season_flags;
    // The settings are shared by the whole process and the island is picked during start, so the
    // flag is set before it. It is put back ahead of the first assertion, because a failing ASSERT
    // returns at once and would leave the season on for later tests.
    settings.season_flags = game_settings::season_halloween;

    auto world = std::make_unique<c_menu_scene>();
    world->init(platform, deferred, data);
    const bool loaded = world->start(platform, deferred);
    settings.season_flags = kept_flags;
    ASSERT_TRUE(loaded);
    frame();

    const std::string chosen = world->tile_path.c_str();
    EXPECT_TRUE(chosen == "data/tiles/island_14.xml" || chosen == "data/tiles/island_26_fishing.xml") << chosen;
    mm_queue<mm_vec4> listed;
    // Reads the tree list a second time, independently of the world, to have a count to compare
    // with.
    ASSERT_TRUE(tile_instances_load_trees(platform.file_system, tile_instances_path(world->tile_path), listed));
    EXPECT_GT(listed.size(), 0u);
    EXPECT_EQ(menu_scene_run_tree_count(world->trees), listed.size());

    // The menu's camera looks from the kind-6 marker.
    mm_vec3_f64 view{0.0, 50.0, -400.0};
    uint32_t views = 0;
    for (c_scene_object_tile_marker* marker : world->tile.tile_markers)
        if (marker->marker_type == c_scene_object_tile_marker::marker_type_vista_from)
        {
            view = marker->get_world_position();
            ++views;
        }
    // Exactly one marker must be found: with none the default position above would be used
    // unnoticed, with two the last would win.
    EXPECT_EQ(views, 1u);

    EXPECT_EQ(world->clock.day, 0);
    EXPECT_EQ(world->clock.month, 5);
    EXPECT_EQ(world->clock.year, 2032);
    EXPECT_FLOAT_EQ(world->clock.get_day_fraction(), 0.5f);

    // A loose object dropped in front of the camera falls with the island's physics.
    mm_mat4_f64 drop;
    math_mat4_f64_translation(drop) = {view.x, view.y + 20.0, view.z};
    dynamic_object_data* dropped = world->dynamic_objects.add_object_without_notify(drop, e_dynamic_object_type(4));
    dynamic_object_instantiation_context context;
    context.files = &platform.file_system;
    context.resources = &deferred;
    context.physics = &world->physics;
    world->dynamic_objects.make_live(dropped, context);
    ASSERT_NE(dropped->instance, nullptr);
    const c_scene_object_movable* object = dropped->instance->object;
    ASSERT_NE(object, nullptr);
    ASSERT_NE(object->body, nullptr);

    constexpr uint32_t updates = 600;
    for (uint32_t i = 0; i < updates; ++i)
    {
        world->step(platform, deferred, view, 8000.0f);
        // Draws after every 60th update, at i = 59, 119 and so on up to 599, which makes ten
        // frames.
        if (i % 60 == 59)
            frame();
        if (i == 29)
        {
            const double y = math_mat4_f64_translation(object->transform).y;
            // The object started 20 above the camera, so after 30 updates it must have fallen more
            // than 1. Half a second of free fall at 9.81 gives about 1.2.
            EXPECT_LT(y, view.y + 19.0);
            // The object's transform has to follow its physics body exactly, which shows that the
            // step copies the simulated position back.
            EXPECT_DOUBLE_EQ(y, math_mat4_f64_translation(object->body->get_transform()).y);
        }
    }
    EXPECT_EQ(world->tick, updates);
    // The clock starts at half a day and moves on by one tick per update, so it ends 600 ticks
    // past noon.
    EXPECT_EQ(world->clock.time_of_day, world->clock.ticks_per_day / 2 + int32_t(updates));
    EXPECT_FALSE(world->trees.get_visible_cells().empty());
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    world->release(platform.file_system, deferred);
    EXPECT_TRUE(world->dynamic_objects.records.empty());
    EXPECT_TRUE(world->dynamic_objects.live_records.empty());
    frame();
    world.reset();
    frame();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

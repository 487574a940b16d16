#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/image/mm_color8.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "engine/render/c_resource_object.h"
#include "game/render/resources/c_render_shared_resources.h"
#include "game/render/submission/renderer_submit_menu_scene.h"
#include "game/render/submission/renderer_submit_scene.h"
#include "game/render/submission/scene_submission.h"
#include "game/render/submission/scene_world_geometry.h"
#include "game/vehicle/definitions/render/c_render_draw_lists.h"
#include "game/world/scene/c_menu_scene.h"
#include "game/world/scene/c_scene.h"
#include "game/world/tiles/definition/c_scene_tile_definition.h"
#include "support/data_folder.h"
#include "tools/mesh_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

// The world's fixed geometry: the ocean's patch tree, the sun, moon and stars, deposits and
// trees by distance, read back from the lists of a walk over a real world.

namespace
{

constexpr uint32_t geometry_world = render_frame_flag_world_view | render_frame_flag_world_light;

// The sum of the patches' areas in cells, and the smallest patch.
struct patch_cover
{
    int64_t area = 0;
    int32_t smallest = 1 << 30;
};

patch_cover cover_of(const mm_queue<ocean_patch_draw>& patches)
{
    patch_cover c;
    for (const ocean_patch_draw& p : patches)
    {
        c.area += int64_t(p.node.size) * p.node.size;
        c.smallest = std::min(c.smallest, p.node.size);
    }
    return c;
}

const ocean_patch_draw* patch_at(const mm_queue<ocean_patch_draw>& patches, int32_t x, int32_t z)
{
    for (const ocean_patch_draw& p : patches)
        if (x >= p.node.x && x < p.node.x + p.node.size && z >= p.node.z && z < p.node.z + p.node.size)
            return &p;
    return nullptr;
}

// A world with the renderer's shared meshes it needs: every tree mesh and the meshes of
// deposit kind 0, each a box of its own file.
class geometry_walk : public testing::Test
{
protected:
    void SetUp() override
    {
        world = std::make_unique<c_scene>();
        for (uint32_t i = 0; i < c_render_shared_resources::tree_mesh_count; ++i)
            load_box("trees_" + std::to_string(i), shared.tree_meshes[i]);
        for (uint32_t i = 0; i < c_render_shared_resources::deposit_level_count; ++i)
            load_box("deposit_" + std::to_string(i), shared.deposit_meshes[i]);
    }
    void TearDown() override
    {
        for (auto& mesh : shared.tree_meshes)
            requests.release_mesh(mesh);
        for (auto& mesh : shared.deposit_meshes)
            requests.release_mesh(mesh);
    }

    void load_box(const std::string& name, mm_shared_data<c_resource_mesh>& mesh)
    {
        mesh_tool::builder b;
        b.begin_part(0);
        b.box({0.0, 0.0, 0.0}, {1.0, 1.0, 1.0});
        const std::string path = "meshes/" + name + ".mesh";
        ASSERT_TRUE(mesh_tool::write_mesh(b, folder.file("rom/" + path)));
        requests.load_mesh(files, mm_string(path.c_str()), mesh);
        ASSERT_NE(mesh.get(), nullptr);
    }

    std::unique_ptr<c_render_draw_lists> walk(uint32_t flags, const mm_vec3_f64& camera)
    {
        auto lists = std::make_unique<c_render_draw_lists>();
        lists->render_flags = flags;
        renderer_submit_scene(requests, *world, mm_mat3{}, camera, view, 8000.0f, 0, 0, 0, 0, *lists, 0, 0, 0,
                              &shared);
        return lists;
    }

    static const c_resource_object_geometry* geometry(const mm_shared_data<c_resource_mesh>& mesh)
    {
        return static_cast<const c_resource_object_geometry*>(mesh.get()->parts.at(0)->geometry.object);
    }

    test_data_folder folder;
    mm_file_system files;
    c_resource_manager_deferred requests;
    c_render_shared_resources shared;
    std::unique_ptr<c_scene> world;
    player_view_record view;
};

} // namespace

// At view distance 8000 the root is 128 cells from (-64, -64) and the patches cover it once,
// split down to single cells at the camera; from 3000 m up nothing is finer than 32 cells and
// every patch is at the coarsest level.
TEST(world_geometry_rules, the_ocean_patch_tree_follows_the_camera)
{
    EXPECT_EQ(ocean_root_size(8000.0f), 64);
    EXPECT_EQ(ocean_root_size(2500.0f), 16);

    mm_queue<ocean_patch_draw> low;
    ocean_collect_patches({10.0, 2.0, -30.0}, 8000.0f, low);
    EXPECT_EQ(cover_of(low).area, 128 * 128);
    for (int32_t cell : {-1, 0})
    {
        const ocean_patch_draw* own = patch_at(low, cell, cell);
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(own->node.size, 1);
        EXPECT_EQ(own->level, 0u);
    }
    // A node of 2 cells splits while its nearest edge is less than 8 cells out.
    ASSERT_NE(patch_at(low, 7, 0), nullptr);
    EXPECT_EQ(patch_at(low, 7, 0)->node.size, 1);
    ASSERT_NE(patch_at(low, 8, 0), nullptr);
    EXPECT_EQ(patch_at(low, 8, 0)->node.size, 2);
    const ocean_patch_draw* corner = patch_at(low, -64, -64);
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(corner->level, 5u);
    // A patch of 16 cells has its heights scaled by 1 / 4 and sunk by 2; its centre lies half
    // its width from its corner, around the camera snapped to whole cells.
    for (const ocean_patch_draw& p : low)
    {
        if (p.node.size != 16)
            continue;
        EXPECT_DOUBLE_EQ(p.transform.m[5], 0.25);
        EXPECT_DOUBLE_EQ(p.transform.m[13], -2.0);
        EXPECT_DOUBLE_EQ(p.transform.m[12], 208.0 * p.node.x + 16 * 104.0 - 104.0);
        const double sx = p.transform.m[0], sz = p.transform.m[10];
        EXPECT_TRUE((sx == 16.0 && sz == 16.0) || (sx == 16.8 && sz == 16.0) || (sx == 16.0 && sz == 16.8))
            << sx << " " << sz;
        break;
    }

    mm_queue<ocean_patch_draw> high;
    ocean_collect_patches({0.0, 3000.0, 0.0}, 8000.0f, high);
    EXPECT_EQ(cover_of(high).area, 128 * 128);
    EXPECT_EQ(cover_of(high).smallest, 32);
    for (const ocean_patch_draw& p : high)
        EXPECT_EQ(p.level, 5u);
}

// At the shortest view distance the same patches take the next coarser grid, the coarsest
// staying coarsest; a little further out they keep their levels.
TEST(world_geometry_rules, the_shortest_view_distance_draws_the_sea_one_level_coarser)
{
    const mm_vec3_f64 camera{10.0, 2.0, -30.0};
    mm_queue<ocean_patch_draw> fine;
    mm_queue<ocean_patch_draw> coarse;
    ocean_collect_patches(camera, 4001.0f, fine);
    ocean_collect_patches(camera, 4000.0f, coarse);
    ASSERT_EQ(coarse.size(), fine.size());
    bool any_level_0 = false;
    for (uint32_t i = 0; i < fine.size(); ++i)
    {
        const ocean_patch_draw& f = *fine.at(i);
        const ocean_patch_draw& c = *coarse.at(i);
        EXPECT_EQ(c.node.x, f.node.x);
        EXPECT_EQ(c.node.z, f.node.z);
        EXPECT_EQ(c.node.size, f.node.size);
        EXPECT_EQ(c.level, std::min(f.level + 1u, 5u)) << i;
        any_level_0 = any_level_0 || f.level == 0u;
    }
    EXPECT_TRUE(any_level_0);
}

// Fog levels, the sun's colour and star brightness, and the deposits' fill levels.
TEST(world_geometry_rules, fog_sun_stars_and_fill_levels)
{
    EXPECT_NEAR(scene_fog_level(0.00024f), 0.0f, 1e-6f);
    EXPECT_NEAR(scene_fog_level(0.015f), 4.0f, 1e-5f);

    struct stars
    {
        float w;
        double day;
        float intensity;
    };
    for (const stars& s : {stars{0.0f, 0.0, 1.0f}, stars{0.5f, 0.0, 0.5f}, stars{1.0f, 0.0, 0.0f},
                           stars{2.5f, 0.0, 0.0f}, stars{0.0f, 0.5, 0.0f}, stars{0.0f, 0.25, 0.5f},
                           stars{-1.0f, 0.0, 2.0f}})
    {
        SCOPED_TRACE(std::to_string(s.w) + " at " + std::to_string(s.day));
        EXPECT_NEAR(scene_star_intensity(s.w, s.day), s.intensity, 1e-6f);
    }

    // Held between lengths 0.5 and 1, then times the light factor over the normalisation.
    const mm_vec3 dim = scene_sun_color({0.2f, 0.0f, 0.0f}, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(dim.x, 0.5f);
    const mm_vec3 bright = scene_sun_color({0.0f, 3.0f, 4.0f}, 0.5f, 2.0f);
    EXPECT_FLOAT_EQ(bright.y, 0.6f * 0.25f);
    EXPECT_FLOAT_EQ(bright.z, 0.8f * 0.25f);
    const mm_vec3 within = scene_sun_color({0.6f, 0.0f, 0.0f}, 3.0f, 3.0f);
    EXPECT_FLOAT_EQ(within.x, 0.6f);

    EXPECT_EQ(scene_deposit_level(20), 0u);
    EXPECT_EQ(scene_deposit_level(29), 0u);
    EXPECT_EQ(scene_deposit_level(30), 1u);
    EXPECT_EQ(scene_deposit_level(55), 1u);
    EXPECT_EQ(scene_deposit_level(60), 2u);
    EXPECT_EQ(scene_deposit_level(80), 2u);
}

// The world view draws the sun and moon as four quads, the stars, and the ocean in tiles
// moved down by the foam offset; without the world only the sky sphere step runs.
TEST_F(geometry_walk, the_world_view_draws_the_sky_bodies_and_the_ocean)
{
    world->weather_blend.fog_density = 0.00024f;
    world->clock.ticks_per_day = 1000;
    world->clock.time_of_day = 0;
    auto seen = walk(geometry_world, {0.0, 2.0, 0.0});
    EXPECT_EQ(seen->additive_textured_meshes.size(), 4u);
    ASSERT_EQ(seen->stars.size(), 1u);
    EXPECT_FLOAT_EQ(seen->stars.at(0)->parameter, 1.0f);
    ASSERT_FALSE(seen->ocean_tiles.empty());
    mm_queue<ocean_patch_draw> expected;
    ocean_collect_patches({0.0, 2.0, 0.0}, 8000.0f, expected);
    EXPECT_EQ(seen->ocean_tiles.size(), expected.size());
    const c_render_single_transform_mesh_record& first = *seen->ocean_tiles.at(0);
    EXPECT_NEAR(first.transform.m[13], float(expected.at(0)->transform.m[13] - 0.05), 1e-5f);

    // Thick fog and noon each put the stars out.
    world->weather_blend.fog_density = 0.00024f + 0.01476f / 4.0f;
    EXPECT_FLOAT_EQ(walk(geometry_world, {0.0, 2.0, 0.0})->stars.at(0)->parameter, 0.0f);
    world->weather_blend.fog_density = 0.00024f;
    world->clock.time_of_day = 500;
    EXPECT_NEAR(walk(geometry_world, {0.0, 2.0, 0.0})->stars.at(0)->parameter, 0.0f, 1e-6f);

    auto studio = walk(0, {0.0, 2.0, 0.0});
    EXPECT_TRUE(studio->ocean_tiles.empty());
    EXPECT_TRUE(studio->stars.empty());
    EXPECT_TRUE(studio->additive_textured_meshes.empty());
}

// Deposits at 20, 55 and 80 % take their kind's three meshes; an empty one and one past
// 1000 m are not drawn.
TEST_F(geometry_walk, deposits_by_fill_level_within_1000_m)
{
    struct placed
    {
        double x;
        uint32_t count;
    };
    for (const placed& p : {placed{10.0, 20}, placed{20.0, 55}, placed{30.0, 80}, placed{40.0, 0},
                            placed{1000.5, 80}})
    {
        c_mineral_rock& rock = *world->minerals.rocks.emplace_back();
        math_mat4_f64_translation(rock.transform) = {p.x, 0.0, 0.0};
        rock.count = p.count;
    }
    auto seen = walk(geometry_world, {0.0, 0.0, 0.0});
    ASSERT_EQ(seen->opaque_meshes.size(), 3u);
    for (uint32_t i = 0; i < 3; ++i)
        EXPECT_EQ(seen->opaque_meshes.at(i)->mesh, geometry(shared.deposit_meshes[i])) << i;
}

// An erupting volcano's ash column stands on its tile's height map: the record names the
// map's texture and corners (centred on the tile, from height 0 to its scale), both ticks'
// progress, and a box that holds the whole column so culling keeps it while it is in view.
// A quiet volcano adds only its glow.
TEST_F(geometry_walk, an_erupting_volcanos_ash_stands_on_its_height_map)
{
    load_box("ash_dome", shared.effect_meshes[c_render_shared_resources::effect_ash_dome]);
    c_resource_object_texture heightmap;
    volcano_state& volcano = *world->volcanoes.states.emplace_back();
    volcano.tile_pos = {2, -1};
    volcano.position = {2100.0, 40.0, -1000.0};
    volcano.heightmap_size = {800.0f, 120.0f, 600.0f};
    volcano.eruption_radius = 300.0f;
    volcano.heightmap_texture.object = &heightmap;
    EXPECT_TRUE(walk(geometry_world, {2000.0, 10.0, -1000.0})->ash_clouds.empty());

    volcano.is_erupting = true;
    volcano.eruption_anim_prev = 0.25f;
    volcano.eruption_anim_next = 0.5f;
    auto seen = walk(geometry_world, {2000.0, 10.0, -1000.0});
    volcano.heightmap_texture.object = nullptr;
    requests.release_mesh(shared.effect_meshes[c_render_shared_resources::effect_ash_dome]);
    ASSERT_EQ(seen->ash_clouds.size(), 1u);
    const c_render_bounded_transform_record& ash = *seen->ash_clouds.at(0);
    EXPECT_EQ(ash.references[0], &heightmap);
    EXPECT_FLOAT_EQ(ash.previous_parameter, 0.25f);
    EXPECT_FLOAT_EQ(ash.parameter, 0.5f);
    EXPECT_FLOAT_EQ(ash.radius, 300.0f);
    EXPECT_FLOAT_EQ(ash.height, 600.0f);
    const mm_vec3 map_min = seen->to_render(mm_vec3_f64{1600.0, 0.0, -1300.0});
    const mm_vec3 map_max = seen->to_render(mm_vec3_f64{2400.0, 120.0, -700.0});
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_FLOAT_EQ((&ash.points[0].x)[i], (&map_min.x)[i]) << i;
        EXPECT_FLOAT_EQ((&ash.points[1].x)[i], (&map_max.x)[i]) << i;
    }
    // The column's widest billow and its top on the highest ground.
    const mm_aabb_f64 column = seen->to_render(mm_aabb_f64{{2100.0 - 390.0, 0.0, -1000.0 - 390.0},
                                                           {2100.0 + 390.0, 120.0 + 600.0, -1000.0 + 390.0}});
    EXPECT_LE(ash.bounds.min.x, column.min.x);
    EXPECT_GE(ash.bounds.max.x, column.max.x);
    EXPECT_GE(ash.bounds.max.y, column.max.y);
}

// A tornado is drawn on the shared spiral between its two points with its radius and how
// formed it is, grey; its box holds the funnel's widest ring, twelve times its base radius
// at the top, so a funnel whose base is out of view is still drawn.
TEST_F(geometry_walk, a_tornado_is_drawn_on_the_spiral_and_culled_by_its_whole_funnel)
{
    c_resource_object_geometry spiral;
    shared.spiral.object = &spiral;
    world->weather.add_tornado(requests, 300.0, 0.0, -200.0);
    c_scene_weather::tornado& t = world->weather.tornados.get(0);
    t.base_pos = {310.0, -10.0, -190.0};
    t.active_factor = 0.75f;
    auto seen = walk(geometry_world, {0.0, 2.0, 0.0});
    shared.spiral.object = nullptr;
    ASSERT_EQ(seen->tornadoes.size(), 1u);
    const c_render_parameter_segment_record& r = *seen->tornadoes.at(0);
    EXPECT_EQ(r.reference, &spiral);
    EXPECT_EQ(r.values[0], 30.0);
    EXPECT_EQ(r.values[1], 0.75);
    EXPECT_EQ(r.color, math_color8_to_u32(mm_color8{180, 180, 180, 255}));
    const mm_vec3 base = seen->to_render(t.base_pos);
    const mm_vec3 top = seen->to_render(t.top_pos);
    EXPECT_FLOAT_EQ(r.start.x, base.x);
    EXPECT_FLOAT_EQ(r.end.y, top.y);
    const double widest = 30.0 * c_scene_weather::tornado::radius_factor(1.0f);
    const mm_aabb_f64 ring = seen->to_render(mm_aabb_f64{{t.top_pos.x - widest, t.top_pos.y, t.top_pos.z - widest},
                                                         {t.top_pos.x + widest, t.top_pos.y, t.top_pos.z + widest}});
    EXPECT_LE(r.bounds.min.x, ring.min.x);
    EXPECT_LE(r.bounds.min.z, ring.min.z);
    EXPECT_GE(r.bounds.max.x, ring.max.x);
    EXPECT_GE(r.bounds.max.z, ring.max.z);
    world->weather.release_tornado_resources();
}

// A tile's seabed rocks are drawn, and cast shadows, with the shared mesh of their kind when
// the walk's clip planes keep their boxes: not those lying wholly 120 m below the sea and the
// camera, and under water not those more than 120 m ahead. A kind past the twelve meshes
// (from a tile file) is left out.
TEST_F(geometry_walk, seabed_rocks_within_the_clip_planes_are_drawn_with_their_kinds_mesh)
{
    load_box("rock_big", shared.seabed_rock_meshes[2]);
    load_box("rock_medium", shared.seabed_rock_meshes[9]);
    c_scene_tile_definition tile;
    auto add_rock = [&](uint32_t kind, const mm_vec3_f64& at) {
        auto* rock = new seabed_rock{kind, {}};
        math_mat4_f64_translation(rock->transform) = at;
        tile.seabed_rocks.insert({at.x - 5.0, at.y - 5.0, at.z - 5.0}, {at.x + 5.0, at.y + 5.0, at.z + 5.0}, rock);
    };
    add_rock(2, {0.0, -30.0, 40.0});
    add_rock(9, {0.0, -60.0, 200.0});
    add_rock(9, {0.0, -400.0, 10.0});
    add_rock(12, {0.0, -30.0, 20.0});

    struct view
    {
        bool underwater;
        std::vector<double> drawn_z;
    };
    for (const view& v : {view{false, {40.0, 200.0}}, view{true, {40.0}}})
    {
        SCOPED_TRACE(v.underwater);
        c_render_draw_lists lists;
        scene_geometry_walk w(lists);
        w.resources = &shared;
        scene_clip_plane planes[2];
        w.clip_planes = planes;
        w.clip_plane_count = build_scene_clip_planes({0.0, -10.0, 0.0}, {0.0f, 0.0f, 1.0f}, v.underwater, planes);
        submit_seabed_rocks(w, tile);
        ASSERT_EQ(lists.opaque_meshes.size(), v.drawn_z.size());
        ASSERT_EQ(lists.shadow_casters.size(), v.drawn_z.size());
        for (const c_render_mesh_instance& r : lists.opaque_meshes)
        {
            const bool big = r.transform.m[14] < 100.0f;
            EXPECT_EQ(r.mesh, geometry(shared.seabed_rock_meshes[big ? 2 : 9]));
            EXPECT_NE(std::find(v.drawn_z.begin(), v.drawn_z.end(), double(r.transform.m[14])), v.drawn_z.end());
        }
    }
    // Without planes every rock of a known kind is kept.
    c_render_draw_lists all;
    scene_geometry_walk w(all);
    w.resources = &shared;
    submit_seabed_rocks(w, tile);
    EXPECT_EQ(all.opaque_meshes.size(), 3u);
    requests.release_mesh(shared.seabed_rock_meshes[2]);
    requests.release_mesh(shared.seabed_rock_meshes[9]);
}

// A fallen tree's level of detail follows the manager's two distances, as the tree-quality
// setting sets them: medium (500, 1000), low (-1, 500), high (1000, 1500). A world without
// weather noise is at -15 degrees, so its trees take the snow row; a burnt one the burnt row.
TEST_F(geometry_walk, tree_levels_follow_the_detail_distances)
{
    struct level
    {
        double low, high, distance;
        uint32_t level;
    };
    for (const level& l : {level{500.0, 1000.0, 700.0, 1}, level{-1.0, 500.0, 700.0, 2},
                           level{1000.0, 1500.0, 700.0, 0}, level{-1.0, 500.0, 1.0, 1}})
    {
        SCOPED_TRACE(std::to_string(l.low) + " at " + std::to_string(l.distance));
        world->trees.lod_distances[0] = l.low;
        world->trees.lod_distances[1] = l.high;
        world->trees.fallen_trees.clear();
        auto* tree = new fallen_tree();
        math_mat4_f64_translation(tree->transform) = {l.distance, 0.0, 0.0};
        world->trees.fallen_trees.push_back_owned(tree);
        auto seen = walk(geometry_world, {0.0, 0.0, 0.0});
        ASSERT_EQ(seen->damageable_meshes.size(), 1u);
        EXPECT_EQ(seen->damageable_meshes.at(0)->mesh, geometry(shared.tree_meshes[2 * 3 + l.level]));
        EXPECT_EQ(seen->shadow_casters.size(), 1u);
    }
    // Its fire gives a heatmap light of 100 times its intensity.
    world->trees.fallen_trees.get(0)->state = tree_state::burnt | 51;
    auto burnt = walk(geometry_world, {0.0, 0.0, 0.0});
    EXPECT_EQ(burnt->damageable_meshes.at(0)->mesh, geometry(shared.tree_meshes[3 + 1]));
    ASSERT_EQ(burnt->heatmap_lights.size(), 1u);
    EXPECT_FLOAT_EQ(burnt->heatmap_lights.at(0)->value, 20.0f);
}

// A visible cell's standing and burnt lists near and far; in the cold of a world without
// weather noise the standing trees are snowy.
TEST_F(geometry_walk, foliage_lists_by_level)
{
    ASSERT_TRUE(world->trees.add_tree(1.0f, {0.0, 0.0, 0.0}));
    tree_cell* cell = world->trees.cells.get(0);
    cell->instance_lists[0].count = 3;
    cell->instance_lists[1].count = 2;
    c_resource_object_instance_buffer standing;
    cell->instance_lists[0].buffer.object = &standing;
    world->trees.visible_cells.push_back(cell);

    auto near = walk(geometry_world, {10.0, 0.0, 0.0});
    ASSERT_EQ(near->trees.size(), 1u);
    EXPECT_EQ(near->trees.at(0)->kind, 2);
    EXPECT_EQ(near->trees.at(0)->level, 0);
    EXPECT_EQ(near->trees.at(0)->words[0], 3u);
    EXPECT_EQ(near->trees.at(0)->reference, &cell->instance_lists[0]);
    // The burnt trees always go to the second list.
    ASSERT_EQ(near->foliage.size(), 1u);
    EXPECT_EQ(near->foliage.at(0)->kind, 1);
    ASSERT_EQ(near->shadow_casters_trees.size(), 2u);
    // Both records carry the list's buffer object for the passes on the main thread.
    EXPECT_EQ(near->trees.at(0)->instances, &standing);
    EXPECT_EQ(near->shadow_casters_trees.at(0)->instances, &standing);
    EXPECT_EQ(near->shadow_casters_trees.at(0)->kind, 2);
    EXPECT_EQ(near->shadow_casters_trees.at(0)->words[0], 3u);

    auto far = walk(geometry_world, {0.0, 0.0, 5000.0});
    EXPECT_TRUE(far->trees.empty());
    ASSERT_EQ(far->foliage.size(), 2u);
    EXPECT_EQ(far->foliage.at(0)->level, 2);
    cell->instance_lists[0].buffer.object = nullptr;
}

// The menu's island with nothing on it still has its studio light of range 5 and kind 0, the
// sun and moon, the stars, the sky sphere and the ocean, without the foam offset.
TEST_F(geometry_walk, an_empty_menu_island_draws_its_sky_and_sea)
{
    auto menu = std::make_unique<c_menu_scene>();
    load_box("sky_sphere", menu->sky.sky_sphere);
    mm_mat4_f64 camera;
    math_mat4_f64_translation(camera) = {-91.0, 48.3, 20.0};
    auto lists = std::make_unique<c_render_draw_lists>();
    renderer_submit_menu_scene(*menu, 1.1f, camera, *lists, shared);
    requests.release_mesh(menu->sky.sky_sphere);

    EXPECT_FLOAT_EQ(lists->view.zoom_factor, 1.1f);
    EXPECT_DOUBLE_EQ(lists->view.view_transform.m[12], -91.0);
    ASSERT_EQ(lists->lights.size(), 1u);
    EXPECT_FLOAT_EQ(lists->lights.at(0)->range, 5.0f);
    EXPECT_EQ(lists->lights.at(0)->halo, 0);
    EXPECT_EQ(lists->additive_textured_meshes.size(), 4u);
    EXPECT_EQ(lists->stars.size(), 1u);
    EXPECT_EQ(lists->sky_meshes.size(), 1u);
    mm_queue<ocean_patch_draw> expected;
    ocean_collect_patches({-91.0, 48.3, 20.0}, lists->view_distance, expected);
    ASSERT_EQ(lists->ocean_tiles.size(), expected.size());
    mm_vec3_f64 origin;
    lists->get_origin(origin);
    EXPECT_NEAR(lists->ocean_tiles.at(0)->transform.m[13], float(expected.at(0)->transform.m[13] + origin.y), 1e-5f);
}

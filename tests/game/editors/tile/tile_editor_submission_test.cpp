#include "game/editors/tile/c_tile_editor_renderer.h"

#include "engine/platform/mm_platform_base.h"
#include "engine/render/c_resource_object.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/definitions/render/c_render_draw_lists.h"
#include "game/world/tiles/definition/c_scene_tile_definition.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

// A ready mesh of `parts` sub-meshes, each with the unit box around the origin.
void fake_mesh(mm_shared_data<c_resource_mesh>& holder, uint32_t parts, bool ready = true)
{
    auto* mesh = new c_resource_mesh();
    // The flag is what separates a mesh that may be drawn from one still waiting to load; the
    // marker test passes false to get the second kind.
    mesh->loaded = ready ? 1 : 0;
    mesh->parts.resize(parts);
    for (uint32_t i = 0; i < parts; ++i)
        mesh->parts.data[i].bounds = {{-1, -1, -1}, {1, 1, 1}};
    holder.reset(mesh);
}

// The translation lands in elements 12, 13 and 14, which is where the tests look for x, y and z in
// the submitted records.
mm_mat4_f64 at(double x, double y, double z)
{
    mm_mat4_f64 m = math_mat4_f64_make_identity();
    math_mat4_f64_translation(m) = {x, y, z};
    return m;
}

class tile_editor_submission : public ::testing::Test
{
protected:
    void SetUp() override
    {
        saved_seasons = game_settings_get().season_flags;
        // Season bit 0 is the current one throughout: an object with mask 1 or 3 shares it, one
        // with mask 2 does not.
        game_settings_get().season_flags = 1;
        // Arrows and trees need a ready mesh to leave a record. The marker meshes stay unset here,
        // and the marker test fills the ones it needs.
        fake_mesh(renderer.mesh_arrow, 1);
        fake_mesh(renderer.tree_mesh, 1);
    }
    // The settings are global to the process, so a season left at 1 would leak into whatever test
    // runs next.
    void TearDown() override { game_settings_get().season_flags = saved_seasons; }

    void submit()
    {
        // Fills the fixture's own lists. A test that submits more than once passes a new set of
        // lists instead, so that its counts cover a single submission.
        renderer.submit_scene(platform, definition, trees, camera, lists);
    }

    uint8_t saved_seasons = 0;
    mm_platform_base platform;
    c_tile_editor_renderer renderer;
    c_scene_tile_definition definition;
    mm_queue<mm_mat4_f64> trees;
    mm_camera_perspective camera;
    c_render_draw_lists lists;
};

TEST_F(tile_editor_submission, lit_lights_of_the_current_seasons_are_entered_once)
{
    struct row
    {
        bool on;
        uint32_t seasons;
        bool entered;
    };
    // Mask 0 belongs to every season. Mask 3 passes because 3 & 1 is 1, mask 2 fails because 2 & 1
    // is 0, and the last row has a fitting season but is switched off.
    const row rows[] = {{true, 0, true}, {true, 1, true}, {true, 3, true}, {true, 2, false}, {false, 0, false}};
    uint32_t expected = 0;
    for (const row& r : rows)
    {
        // Counts the lights made so far, giving x = 0 to 4. The three entered rows come first, so
        // record i must stand at x = i.
        const double x = double(definition.lights_omni.size());
        c_scene_object_light_omni* omni =
            scene_object_create_light_omni(definition.lights_omni, {x, 2, 3}, 1, mm_string("o"), 7.0f);
        omni->is_on = r.on;
        omni->seasonal_flags = r.seasons;
        omni->color = {0.5f, 0.25f, 1.0f};
        c_scene_object_light_tube* tube =
            scene_object_create_light_tube(definition.lights_tube, {x, 5, 6}, 1, mm_string("t"), 4.0f, 2.0f);
        tube->is_on = r.on;
        tube->seasonal_flags = r.seasons;
        expected += r.entered ? 1 : 0;
    }
    submit();
    ASSERT_EQ(lists.lights.size(), expected);
    ASSERT_EQ(lists.tube_lights.size(), expected);
    // Entered in list order: positions 0, 1 and 2 are the lit ones.
    for (uint32_t i = 0; i < expected; ++i)
    {
        const c_render_light_record& light = lists.lights.get(i);
        EXPECT_FLOAT_EQ(light.start.x, float(i));
        // An omni light has a single position, here {i, 2, 3}, so the record's start and end are
        // both checked against it.
        EXPECT_FLOAT_EQ(light.end.y, 2.0f);
        EXPECT_FLOAT_EQ(light.range, 7.0f);
        EXPECT_FLOAT_EQ(light.color.z, 1.0f);
        // The test sets no fog density; this is the value a light gets without one.
        EXPECT_FLOAT_EQ(light.fog_density, 1e-6f);
        const c_render_tube_light_record& tube = lists.tube_lights.get(i);
        EXPECT_FLOAT_EQ(tube.transform.m[12], float(i));
        EXPECT_FLOAT_EQ(tube.transform.m[14], 6.0f);
        // Length and range differ (4 and 2), so swapping the two would show.
        EXPECT_FLOAT_EQ(tube.length, 4.0f);
        EXPECT_FLOAT_EQ(tube.range, 2.0f);
    }
}

TEST_F(tile_editor_submission, static_meshes_carry_the_wireframe_switch_and_their_world_boxes)
{
    auto* mesh = new c_scene_object_static_mesh();
    mesh->transform = at(10, 0, 0);
    fake_mesh(mesh->mesh, 2);
    definition.meshes.push_back_owned(mesh);
    auto* off_season = new c_scene_object_static_mesh();
    // Mask 2 against season 1: this mesh must add nothing, which the count of 3 below confirms.
    off_season->seasonal_flags = 2;
    fake_mesh(off_season->mesh, 1);
    definition.meshes.push_back_owned(off_season);
    trees.push_back(at(0, 0, 50));

    for (uint8_t wireframe : {uint8_t(1), uint8_t(0)})
    {
        renderer.show_wireframe = wireframe;
        c_render_draw_lists fresh;
        renderer.submit_scene(platform, definition, trees, camera, fresh);
        // Two parts of the mesh, then the tree, which never has the overlay.
        ASSERT_EQ(fresh.opaque_meshes.size(), 3u);
        for (uint32_t i = 0; i < 2; ++i)
        {
            const c_render_mesh_instance& r = fresh.opaque_meshes.get(i);
            EXPECT_EQ(r.wireframe, wireframe);
            EXPECT_EQ(r.force_color, 0);
            // The part's local box runs from -1 to 1 and the mesh stands at x = 10, so the world
            // box runs from 9 to 11.
            EXPECT_DOUBLE_EQ(r.bounds.min.x, 9.0);
            EXPECT_DOUBLE_EQ(r.bounds.max.x, 11.0);
        }
        EXPECT_EQ(fresh.opaque_meshes.get(2).wireframe, 0);
        EXPECT_FLOAT_EQ(fresh.opaque_meshes.get(2).transform.m[14], 50.0f);
    }
}

TEST_F(tile_editor_submission, dynamic_markers_enter_only_ready_meshes_of_known_types)
{
    // The table is indexed by marker type, so this gives type 2 a ready mesh and the next line
    // gives type 4 one that is not.
    fake_mesh(renderer.marker_meshes[2], 1);
    fake_mesh(renderer.marker_meshes[4], 1, false);
    // Types 0 and 1 have no mesh; 74 and -1 lie outside the table; 4's mesh is not ready.
    for (int32_t type : {0, 1, 74, -1, 4, 2})
        scene_object_create_dynamic_marker(definition.dynamic_markers, at(type, 0, 0), 1, mm_string("d"), type);
    submit();
    ASSERT_EQ(lists.opaque_meshes.size(), 1u);
    // Each marker stands at x = its type, so 2 names the survivor. It was added last, which also
    // shows that a rejected marker does not end the walk over the rest.
    EXPECT_FLOAT_EQ(lists.opaque_meshes.get(0).transform.m[12], 2.0f);
}

TEST_F(tile_editor_submission, arrows_of_edit_areas_tile_markers_and_perches)
{
    // The third argument is the preset: 5 gives no arrow, 0 and 3 give arrows of different
    // colours. The x positions number the objects, so each record can be traced to its source.
    scene_object_create_edit_grid(definition.edit_areas, {0, 0, 0}, 5, 1, mm_string("hidden"));
    scene_object_create_edit_grid(definition.edit_areas, {1, 0, 0}, 0, 2, mm_string("custom"));
    scene_object_create_edit_grid(definition.edit_areas, {2, 0, 0}, 3, 3, mm_string("preset"));
    scene_object_create_tile_marker(definition.tile_markers, {3, 0, 0}, 4, mm_string("m"), 0);
    scene_object_create_perch(definition.perches, at(4, 0, 0), 5, mm_string("p"));
    submit();
    // Five objects leave four records, because the hidden area is skipped. Index 0 is therefore
    // the custom area at x = 1.
    ASSERT_EQ(lists.opaque_meshes.size(), 4u);
    const c_render_mesh_instance& custom = lists.opaque_meshes.get(0);
    EXPECT_FLOAT_EQ(custom.transform.m[12], 1.0f);
    // Edit area arrows are enlarged ten times; the preset's z scale in element 10 is checked as
    // well.
    EXPECT_FLOAT_EQ(custom.transform.m[0], 10.0f);
    EXPECT_EQ(custom.override_colors[0], 0xffff00ffu);
    EXPECT_EQ(custom.force_color, 1);
    EXPECT_EQ(lists.opaque_meshes.get(1).override_colors[0], 0xffffffffu);
    EXPECT_FLOAT_EQ(lists.opaque_meshes.get(1).transform.m[10], 10.0f);

    const c_render_mesh_instance& marker = lists.opaque_meshes.get(2);
    // A tile marker's arrow has half height and, unlike the custom area's, keeps force_color at 0.
    EXPECT_FLOAT_EQ(marker.transform.m[5], 0.5f);
    EXPECT_FLOAT_EQ(marker.transform.m[12], 3.0f);
    EXPECT_EQ(marker.force_color, 0);

    // A quarter turn about local y: the arrow's x axis becomes +z.
    const c_render_mesh_instance& perch = lists.opaque_meshes.get(3);
    // The angle is a quarter turn rounded to float, so its cosine is about -4.4e-8 and not 0.
    // EXPECT_FLOAT_EQ compares in units of the last place and would reject a plain 0.
    const float c = float(std::cos(double(-1.5707963705062866f)));
    EXPECT_FLOAT_EQ(perch.transform.m[0], c);
    EXPECT_NEAR(perch.transform.m[2], 1.0f, 1e-6f);
    EXPECT_NEAR(perch.transform.m[8], -1.0f, 1e-6f);
    EXPECT_FLOAT_EQ(perch.transform.m[12], 4.0f);
}

// A static area of the hidden preset shows its preview vehicle but no arrow; only chunk
// meshes inside the view are drawn, each at area x body.
TEST_F(tile_editor_submission, a_static_preview_vehicle_enters_its_visible_chunk_meshes)
{
    c_scene_object_edit_grid* area =
        scene_object_create_edit_grid(definition.edit_areas, {0, 0, 0}, 5, 1, mm_string("hidden"));
    area->transform = at(0, 0, 40);
    area->is_static = true;
    area->preview_vehicle = std::make_unique<c_scene_vehicle_group>();
    auto* body = new c_scene_vehicle_body(1);
    math_mat4_f64_translation(area->transform) = {0, 0, 40};
    // With the area at z = 40 and the body offset by x = 3, area x body must give the translation
    // (3, 0, 40) checked below.
    body->local_transform.m[12] = 3.0f;
    area->preview_vehicle->bodies.push_back_owned(body);
    auto* chunk_owned = new body_mesh_chunk();
    body->surface_chunks.chunks.push_back_owned(chunk_owned);
    body_mesh_chunk& chunk = *chunk_owned;
    c_resource_object_geometry opaque, glass;
    // Both parts are moved by the area's z = 40: the first ends up around z = 40, in view, the
    // second around z = -160.
    for (double z : {0.0, -200.0})
    {
        auto* part_owned = new body_mesh_part();
        chunk.parts.push_back_owned(part_owned);
        body_mesh_part& part = *part_owned;
        // Slot 0 is expected among the damageable meshes and slot 1 among the glass ones, so one
        // visible part leaves one record in each list.
        part.geometry[0].object = &opaque;
        part.geometry[1].object = &glass;
        part.bounds = {{-1, -1, z - 1}, {1, 1, z + 1}};
    }
    // The camera at the origin looks down +z; the second part lies behind it.
    camera.far_plane = 1000.0f;
    // The far plane is set before the update, and the aspect of 1 matches the platform's below.
    camera.update(1.0f);
    platform.aspect = 1.0f;
    submit();

    EXPECT_EQ(lists.opaque_meshes.size(), 0u);
    ASSERT_EQ(lists.damageable_meshes.size(), 1u);
    const c_render_mesh_instance& r = lists.damageable_meshes.get(0);
    EXPECT_FLOAT_EQ(r.transform.m[12], 3.0f);
    EXPECT_FLOAT_EQ(r.transform.m[14], 40.0f);
    // The visible part's box of -1 to 1 in z, moved by 40, begins at 39.
    EXPECT_DOUBLE_EQ(r.bounds.min.z, 39.0);
    ASSERT_EQ(lists.glass_meshes.size(), 1u);
    EXPECT_EQ(lists.glass_meshes.get(0).override_colors[0], 0x7f000000u);

    // A moving area is not shown with its preview.
    area->is_static = false;
    // The fixture's lists still hold the first submission, so the second one needs empty lists to
    // show that nothing was entered.
    c_render_draw_lists fresh;
    renderer.submit_scene(platform, definition, trees, camera, fresh);
    EXPECT_EQ(fresh.damageable_meshes.size(), 0u);
    // The two geometry objects are locals and end before the fixture's definition, which holds the
    // parts. Handles left set would outlive the objects they point to.
    for (body_mesh_part* part : chunk.parts)
        for (c_resource_handle& h : part->geometry)
            h.object = nullptr;
}

} // namespace

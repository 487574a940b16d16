/*
 * Checks the edit grid and the screen, two placed objects whose size, saved keys and property rows
 * depend on each other. An edit grid takes its size either from a preset or from a typed value
 * snapped to the voxel grid, and its bounds follow size and transform. The tests drive these
 * through setters, through the callbacks of the property rows and by writing an object out and
 * reading it back. A screen asks for its GPU resources through a deferred queue, so nothing shows
 * up in the resource manager until that queue is executed.
 */
#include "engine/render/c_resource_manager_deferred.h"
#include "engine/render/mm_resource_manager.h"
#include "game/world/objects/properties/c_properties_element_container.h"
#include "game/world/objects/zones/c_scene_object_edit_grid.h"

#include "support/kept_log.h"
#include "support/scene_object_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace
{

// The rows that come before those of the kind itself. Both kinds are checked against this count
// plus their own rows, so another common row means changing it here.
constexpr uint32_t edit_grid_base_row_count = 7;

// kind_index counts from 0 after the common rows. A row of a different type comes back as null,
// because the cast is checked at run time.
template <class row_t>
row_t* edit_grid_row(c_properties_element_container& rows, uint32_t kind_index)
{
    return dynamic_cast<row_t*>(rows.rows.get(edit_grid_base_row_count + kind_index));
}

// Compares exactly, which works because the expected sizes are multiples of 0.25 and have no
// rounding in a float.
void edit_grid_expect_size(const c_scene_object_edit_grid& grid, float x, float y, float z)
{
    EXPECT_EQ(grid.size.x, x);
    EXPECT_EQ(grid.size.y, y);
    EXPECT_EQ(grid.size.z, z);
}

} // namespace

TEST(scene_object_edit_grid, sizes_snap_to_the_voxel_grid_unless_a_preset_holds)
{
    mm_queue_owned<c_scene_object_edit_grid> list;
    c_scene_object_edit_grid* custom = scene_object_create_edit_grid(list, {}, 0, 1, mm_string("edit0"));
    // Sizes land on steps of 0.25: 1.1 becomes 1.0 and 2.3 becomes 2.25. 0.12 becomes 0, so there
    // is no minimum of one step.
    custom->set_size(1.1f, 2.3f, 0.12f);
    edit_grid_expect_size(*custom, 1.0f, 2.25f, 0.0f);
    float x = -1, y = -1, z = -1;
    custom->get_size(x, y, z);
    EXPECT_EQ(y, 2.25f);

    c_scene_object_edit_grid* bed = scene_object_create_edit_grid(list, {10.0, 0.0, 0.0}, 5, 2, mm_string("edit1"));
    edit_grid_expect_size(*bed, 0.75f, 0.25f, 1.75f);
    // The bounds are in world space: 10 minus half of 0.75 is 9.625, and half of 1.75 is 0.875.
    EXPECT_EQ(bed->bounds.min.x, 9.625);
    EXPECT_EQ(bed->bounds.max.z, 0.875);
    // While a preset is chosen, a size set by hand is ignored.
    bed->set_size(3.0f, 3.0f, 3.0f);
    edit_grid_expect_size(*bed, 0.75f, 0.25f, 1.75f);

    // A value outside the presets keeps the size as stored, like custom.
    c_scene_object_edit_grid* odd = scene_object_create_edit_grid(list, {}, 9, 3, mm_string("edit2"));
    odd->set_size(2.0f, 2.0f, 2.0f);
    edit_grid_expect_size(*odd, 2.0f, 2.0f, 2.0f);
}

TEST(scene_object_edit_grid, bounds_follow_moves_and_turns)
{
    mm_queue_owned<c_scene_object_edit_grid> list;
    c_scene_object_edit_grid* grid = scene_object_create_edit_grid(list, {}, 7, 1, mm_string("edit0"));
    EXPECT_NEAR(grid->bounds.max.x - grid->bounds.min.x, 5.0, 1e-9);
    EXPECT_NEAR(grid->bounds.max.z - grid->bounds.min.z, 25.0, 1e-9);

    mm_mat3 quarter_about_y;
    // Only the four elements that turn x and z are set. The y axis keeps its default, so the
    // height of 6 stays as it was while the 5 and 25 trade places.
    quarter_about_y.m[0] = 0.0f;
    quarter_about_y.m[2] = -1.0f;
    quarter_about_y.m[6] = 1.0f;
    quarter_about_y.m[8] = 0.0f;
    grid->set_rotation(nullptr, quarter_about_y);
    EXPECT_NEAR(grid->bounds.max.x - grid->bounds.min.x, 25.0, 1e-6);
    EXPECT_NEAR(grid->bounds.max.z - grid->bounds.min.z, 5.0, 1e-6);
    EXPECT_NEAR(grid->bounds.max.y - grid->bounds.min.y, 6.0, 1e-6);

    grid->set_position(nullptr, 100.0, 0.0, 0.0);
    // The turn survives the move: the x extent is still 25, so the near side is 100 - 12.5.
    // Without it the side would be at 97.5.
    EXPECT_NEAR(grid->bounds.min.x, 87.5, 1e-6);
}

TEST(scene_object_edit_grid, rows_choose_presets_and_a_typed_size_makes_the_area_custom)
{
    c_scene_object_edit_grid grid;
    grid.size = {1.0f, 1.0f, 1.0f};
    c_properties_element_container rows;
    grid.populate_properties(rows);
    ASSERT_EQ(rows.rows.size(), edit_grid_base_row_count + 5);

    auto* presets = edit_grid_row<c_properties_element_mode>(rows, 1);
    ASSERT_NE(presets, nullptr);
    const char* names[] = {"small boat", "large boat", "small hangar", "large hangar", "bed", "player base", "train",
                           "custom"};
    // "custom" is shown last although its value is 0, so the position in the list is not the value
    // that gets stored.
    const int32_t values[] = {1, 2, 3, 4, 5, 6, 7, 0};
    ASSERT_EQ(presets->options.size(), 8u);
    for (uint32_t i = 0; i < 8; ++i)
    {
        EXPECT_EQ(presets->options.get(i).value, values[i]);
        EXPECT_STREQ(presets->options.get(i).name.c_str(), names[i]);
    }

    // Choosing a preset stores its number, replaces the size and refreshes the bounds in one call:
    // half of 25 is 12.5.
    presets->setter(presets->user_data, 7);
    edit_grid_expect_size(grid, 5.0f, 6.0f, 25.0f);
    EXPECT_NEAR(grid.bounds.max.z, 12.5, 1e-9);
    int32_t shown = -1;
    presets->getter(presets->user_data, &shown);
    EXPECT_EQ(shown, 7);

    auto* size = edit_grid_row<c_properties_element_xyz>(rows, 0);
    // A typed size first has to drop the preset, as otherwise the preset would hold the old size.
    // It is then snapped like any custom size, 2.1 to 2.0.
    size->callback(size->user_data, 2.1f, 3.0f, 4.0f);
    EXPECT_EQ(grid.grid_size, 0);
    edit_grid_expect_size(grid, 2.0f, 3.0f, 4.0f);

    edit_grid_row<c_properties_element_bool>(rows, 2)->callback(&grid, true);
    edit_grid_row<c_properties_element_string>(rows, 3)->callback(&grid, mm_string("Harbour_Tug"));
    edit_grid_row<c_properties_element_bool>(rows, 4)->callback(&grid, true);
    EXPECT_TRUE(grid.is_static);
    EXPECT_STREQ(grid.default_vehicle.c_str(), "Harbour_Tug");
    EXPECT_TRUE(grid.is_invisible_vehicle);
}

TEST(scene_object_edit_grid, keys_survive_both_paths_and_reading_sets_the_bounds)
{
    c_scene_object_edit_grid grid;
    grid.grid_size = 0;
    grid.size = {2.0f, 4.0f, 6.0f};
    grid.is_static = true;
    grid.default_vehicle = mm_string("tug");
    grid.spawned_static_vehicle_id = 42;
    grid.is_invisible_vehicle = true;
    // The transform is written straight into the field, so the bounds checked below have to come
    // from reading and not from a setter.
    math_mat4_f64_translation(grid.transform) = mm_vec3_f64{0.0, 10.0, 0.0};

    c_scene_object_edit_grid from_tile, from_document, from_bytes;
    scene_object_read_tile_xml(from_tile, scene_object_tile_xml(grid));
    scene_object_read_document_xml(from_document, scene_object_document_xml(grid));
    ASSERT_TRUE(scene_object_read_document_bytes(from_bytes, scene_object_document_bytes(grid)));
    // The three forms, tile XML, document XML and document bytes, have to give the same object.
    for (c_scene_object_edit_grid* read : {&from_tile, &from_document, &from_bytes})
    {
        edit_grid_expect_size(*read, 2.0f, 4.0f, 6.0f);
        EXPECT_TRUE(read->is_static);
        EXPECT_STREQ(read->default_vehicle.c_str(), "tug");
        EXPECT_EQ(read->spawned_static_vehicle_id, 42u);
        EXPECT_TRUE(read->is_invisible_vehicle);
        // 10 minus half of the height 4. The bounds are rebuilt from the size and the transform
        // that were read.
        EXPECT_EQ(read->bounds.min.y, 8.0);
        EXPECT_EQ(read->bounds.max.z, 3.0);
    }

    // A preset in the file wins over its size.
    c_scene_object_edit_grid bed;
    scene_object_read_tile_xml(bed, "<object grid_size=\"5\"><size x=\"9\" y=\"9\" z=\"9\"/></object>");
    edit_grid_expect_size(bed, 0.75f, 0.25f, 1.75f);
}

TEST(scene_object_edit_grid, the_vehicle_file_stays_inside_the_debris_folder)
{
    c_scene_object_edit_grid grid;
    mm_string path;
    // With no vehicle named there is no path to build.
    EXPECT_FALSE(grid.get_vehicle_path(path));
    // A slash is allowed in the name and leads into a subfolder; the folder in front and the .xml
    // ending are added.
    grid.default_vehicle = mm_string("harbour/tug");
    ASSERT_TRUE(grid.get_vehicle_path(path));
    EXPECT_STREQ(path.c_str(), "data/debris/harbour/tug.xml");

    // Names that climb out with dots, start at the root or use backslashes are refused. The output
    // string is then left alone, and one line goes to the log.
    for (const char* name : {"../../settings", "/etc/passwd", "a\\..\\..\\b"})
    {
        SCOPED_TRACE(name);
        // Made anew for each name, so the count of 1 covers only that name.
        test_kept_log log;
        grid.default_vehicle = mm_string(name);
        mm_string refused("unchanged");
        EXPECT_FALSE(grid.get_vehicle_path(refused));
        EXPECT_STREQ(refused.c_str(), "unchanged");
        EXPECT_EQ(log.count("not loaded"), 1u);
    }
}

TEST(scene_object_screen, keys_default_to_opaque_black_and_a_new_screen_is_white)
{
    mm_queue_owned<c_scene_object_screen> list;
    c_scene_object_screen* made =
        scene_object_create_screen(list, {1.0, 2.0, 3.0}, 4, mm_string("screen0"), 0, 2.0f, 1.5f, 512, 256);
    EXPECT_EQ(made->background_color.x, 1.0f);
    const std::string tile = scene_object_tile_xml(*made);
    // A new screen is given white explicitly, and the colour is written out, so it does not fall
    // back to the black used when the key is absent.
    EXPECT_NE(tile.find("<background_color x=\"1\" y=\"1\" z=\"1\""), std::string::npos) << tile;

    c_scene_object_screen from_tile, from_bytes;
    scene_object_read_tile_xml(from_tile, tile);
    ASSERT_TRUE(scene_object_read_document_bytes(from_bytes, scene_object_document_bytes(*made)));
    for (c_scene_object_screen* read : {&from_tile, &from_bytes})
    {
        EXPECT_EQ(read->width, 2.0f);
        EXPECT_EQ(read->height, 1.5f);
        EXPECT_EQ(read->resolution_x, 512u);
        EXPECT_EQ(read->resolution_y, 256u);
        EXPECT_EQ(read->background_color.y, 1.0f);
        EXPECT_EQ(read->background_color.w, 1.0f);
    }

    c_scene_object_screen bare_tile, bare_document;
    // Starts from grey to show that a missing key sets the colour to 0, 0, 0, 1 and does not keep
    // the value already there.
    bare_tile.background_color = {0.5f, 0.5f, 0.5f, 0.5f};
    bare_document.background_color = {0.5f, 0.5f, 0.5f, 0.5f};
    scene_object_read_tile_xml(bare_tile, "<object id=\"s\"/>");
    scene_object_read_document_xml(bare_document, "<object id=\"s\"/>");
    for (c_scene_object_screen* read : {&bare_tile, &bare_document})
    {
        EXPECT_EQ(read->background_color.x, 0.0f);
        EXPECT_EQ(read->background_color.z, 0.0f);
        EXPECT_EQ(read->background_color.w, 1.0f);
    }
}

TEST(scene_object_screen, rows_store_and_size_takes_width_and_height)
{
    c_scene_object_screen screen;
    // A screen is flat, so the third size is dropped.
    screen.set_size(3.0f, 2.0f, 99.0f);
    EXPECT_EQ(screen.width, 3.0f);
    EXPECT_EQ(screen.height, 2.0f);

    c_properties_element_container rows;
    screen.populate_properties(rows);
    ASSERT_EQ(rows.rows.size(), edit_grid_base_row_count + 6);
    auto* type = edit_grid_row<c_properties_element_mode>(rows, 0);
    ASSERT_EQ(type->options.size(), 1u);
    EXPECT_STREQ(type->options.get(0).name.c_str(), "Map");
    // These callbacks get the screen as their user data and write directly into it, so the checks
    // can read the fields without another step.
    edit_grid_row<c_properties_element_f32>(rows, 1)->callback(&screen, 4.0f);
    edit_grid_row<c_properties_element_f32>(rows, 2)->callback(&screen, 5.0f);
    edit_grid_row<c_properties_element_u32>(rows, 3)->callback(&screen, 640u);
    edit_grid_row<c_properties_element_u32>(rows, 4)->callback(&screen, 480u);
    edit_grid_row<c_properties_element_rgba>(rows, 5)->callback(&screen, 0.1f, 0.2f, 0.3f, 0.4f);
    EXPECT_EQ(screen.width, 4.0f);
    EXPECT_EQ(screen.height, 5.0f);
    EXPECT_EQ(screen.resolution_x, 640u);
    EXPECT_EQ(screen.resolution_y, 480u);
    EXPECT_EQ(screen.background_color.w, 0.4f);
}

TEST(scene_object_screen, the_pick_slab_reaches_a_tenth_of_a_metre_to_either_side)
{
    c_scene_object_screen screen;
    screen.set_size(2.0f, 1.0f, 0.0f);
    math_mat4_f64_translation(screen.transform) = mm_vec3_f64{0.0, 0.0, 10.0};
    struct pick_case
    {
        double z;
        bool hit;
    };
    // The rays run along x, parallel to the screen, at different depths. The slab reaches from 9.9
    // to 10.1, so only 9.95 meets it.
    for (const pick_case& c : {pick_case{9.8, false}, pick_case{9.95, true}, pick_case{10.2, false}})
    {
        SCOPED_TRACE(c.z);
        mm_queue<scene_object_hit> hits;
        EXPECT_EQ(screen.pick(hits, mm_ray{{-5.0, 0.0, c.z}, {1.0f, 0.0f, 0.0f}}), c.hit);
        EXPECT_EQ(hits.size(), c.hit ? 1u : 0u);
    }
    mm_queue<scene_object_hit> hits;
    ASSERT_TRUE(screen.pick(hits, mm_ray{{0.0, 0.0, 0.0}, {0.0f, 0.0f, 1.0f}}));
    // Seen from the front, the hit is on the near face of the slab at 9.9, not on the screen's
    // plane at 10.
    EXPECT_NEAR(hits.get(0).distance, 9.9f, 1e-4f);
}

TEST(scene_object_screen, attaching_asks_for_its_target_and_a_unit_quad_once)
{
    mm_resource_manager resources;
    c_resource_manager_deferred deferred;
    // Declared after the manager and the queue, so the screens are destroyed before either of
    // them, even when an assertion ends the test early.
    mm_queue_owned<c_scene_object_screen> list;
    c_scene_object_screen* screen =
        scene_object_create_screen(list, {}, 1, mm_string("screen0"), 0, 1.0f, 1.0f, 320, 200);
    screen->attach_to_parent(nullptr, &deferred, nullptr);
    // Attaching a second time must not queue a second target or quad; the counts below would then
    // be 2.
    screen->attach_to_parent(nullptr, &deferred, nullptr);
    deferred.execute_all(resources);
    ASSERT_EQ(resources.targets.pending.count, 1u);
    ASSERT_EQ(resources.geometry.pending.count, 1u);

    // The handles lead to the real target and geometry only after the queue has run.
    mm_resource_target* target = static_cast<c_resource_object_target*>(screen->render_target.object)->target;
    EXPECT_EQ(target->width, 320u);
    EXPECT_EQ(target->height, 200u);
    EXPECT_EQ(target->color.format, 4u);
    EXPECT_EQ(target->depth.format, 0u);

    mm_resource_geometry* quad = static_cast<c_resource_object_geometry*>(screen->quad.object)->geometry;
    ASSERT_EQ(quad->pending_vertex_count, 4u);
    ASSERT_EQ(quad->pending_vertex_stride, 36u);
    ASSERT_EQ(quad->pending_index_count, 6u);
    uint16_t indices[6];
    std::memcpy(indices, quad->pending_indices.data, sizeof(indices));
    // Two triangles that share the edge between corners 1 and 3 and wind the same way, so both
    // face the same side.
    EXPECT_EQ(std::vector<uint16_t>(indices, indices + 6), (std::vector<uint16_t>{1, 0, 3, 3, 2, 1}));
    struct quad_vertex_case
    {
        float x, y, u, v;
    };
    // The texture coordinates follow from the corner as (x + 1) / 2 and (y + 1) / 2: corner (1,
    // -1) gets (1, 0).
    const quad_vertex_case expected[4] = {{-1, -1, 0, 0}, {-1, 1, 0, 1}, {1, 1, 1, 1}, {1, -1, 1, 0}};
    for (uint32_t i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        float f[9];
        uint32_t color = 0;
        const uint8_t* vertex = quad->pending_vertices.data + i * 36;
        // A vertex is 12 bytes of position, 4 of packed colour and 20 for the last five floats, 36
        // in all. The colour is copied separately because it is an integer in the middle of the
        // floats.
        std::memcpy(f, vertex, 12);
        std::memcpy(&color, vertex + 12, 4);
        std::memcpy(f + 3, vertex + 16, 20);
        EXPECT_EQ(f[0], expected[i].x);
        EXPECT_EQ(f[1], expected[i].y);
        EXPECT_EQ(f[2], 0.0f);
        EXPECT_EQ(color, 0xffffffffu);
        EXPECT_EQ(f[3], expected[i].u);
        EXPECT_EQ(f[4], expected[i].v);
        EXPECT_EQ(f[5], 0.0f);
        EXPECT_EQ(f[6], 0.0f);
        EXPECT_EQ(f[7], -1.0f);
    }

    // A tile file's resolution never asks the GPU for more than a 4096 side.
    c_scene_object_screen* huge =
        scene_object_create_screen(list, {}, 2, mm_string("screen1"), 0, 1.0f, 1.0f, 100000, 4096);
    huge->create_render_resources(deferred);
    deferred.execute_all(resources);
    mm_resource_target* capped = static_cast<c_resource_object_target*>(huge->render_target.object)->target;
    EXPECT_EQ(capped->width, 4096u);
    EXPECT_EQ(capped->height, 4096u);
    // The limit applies to the target alone. The screen keeps the resolution it was given.
    EXPECT_EQ(huge->resolution_x, 100000u);

    // Destroying the screens gives up their resources, and the queue has to run once more before
    // the counts drop to 0. The target and quad pointers above are not to be used after this.
    list.clear();
    deferred.execute_all(resources);
    EXPECT_EQ(resources.targets.pending.count, 0u);
    EXPECT_EQ(resources.geometry.pending.count, 0u);
}

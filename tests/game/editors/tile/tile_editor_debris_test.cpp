/*
 * Steps the editor's debris update against a small data folder and watches which preview vehicle
 * the edit grid ends up with. The fixture ties a tile, files, physics and a definition library
 * into one scene; the tests set the grid's default vehicle name, run the update and look at the
 * preview pointer. Teardown releases the previews first, then the tile's world resources, and last
 * runs the deferred resource work.
 */
#include "game/editors/tile/tile_editor_objects.h"

#include "engine/foundation/files/mm_data_directory.h"
#include "engine/render/mm_resource_manager.h"

#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/world/tiles/definition/c_scene_tile_definition.h"

#include "support/data_folder.h"
#include "support/kept_log.h"
#include "support/loaded_definition_library.h"
#include "support/world_scene.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace
{

// The build's bed, also under a second name, in a data folder of the test's own; the
// definitions are read from the build's data before the folder takes over.
class tile_editor_debris : public testing::Test
{
protected:
    static std::string build_bed_text()
    {
        std::ifstream in(std::string(data_directory().c_str()) + "/rom/data/debris/bed.xml", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void SetUp() override
    {
        // A bed.xml that cannot be read yields an empty string, so the setup stops here instead of
        // writing two empty vehicle files.
        ASSERT_FALSE(bed_text.empty());
        folder.put("rom/data/debris/bed.xml", bed_text);
        folder.put("rom/data/debris/cot.xml", bed_text);
        scene.definition = &tile;
        scene.files = &files;
        scene.deferred = &definitions.resources;
        scene.physics = &physics;
        scene.library = &definitions.library;
        grid = tile.add_edit_area({});
    }
    void TearDown() override
    {
        tile_editor_release_debris_vehicles(scene);
        tile.release_world_resources(&definitions.resources, &physics, nullptr);
        definitions.resources.execute_all(gpu);
    }

    mm_resource_manager gpu;
    test_loaded_definition_library definitions;
    // Members are initialised in the order they are declared, so this text is read before the
    // folder below is constructed.
    std::string bed_text = build_bed_text();
    test_data_folder folder;
    mm_file_system files;
    world_scene physics;
    c_scene_tile_definition tile;
    tile_editor_scene scene;
    c_scene_object_edit_grid* grid = nullptr;
};

TEST_F(tile_editor_debris, a_named_vehicle_loads_once_and_follows_a_new_name_but_not_an_empty_one)
{
    grid->default_vehicle = mm_string("bed");
    tile_editor_update_debris_vehicles(scene);
    ASSERT_NE(grid->preview_vehicle, nullptr);
    const c_scene_vehicle_group* bed = grid->preview_vehicle.get();
    ASSERT_EQ(bed->bodies.size(), 1u);
    // Five more updates under the same name must keep the very same group, so the pointer itself
    // is compared.
    for (int step = 0; step < 5; ++step)
        tile_editor_update_debris_vehicles(scene);
    EXPECT_EQ(grid->preview_vehicle.get(), bed);

    grid->default_vehicle = mm_string("cot");
    tile_editor_update_debris_vehicles(scene);
    ASSERT_NE(grid->preview_vehicle, nullptr);
    EXPECT_NE(grid->preview_vehicle.get(), bed);
    const c_scene_vehicle_group* cot = grid->preview_vehicle.get();

    grid->default_vehicle = mm_string();
    tile_editor_update_debris_vehicles(scene);
    EXPECT_EQ(grid->preview_vehicle.get(), cot);

    // Deleting the area gives its preview's geometry back with it.
    EXPECT_TRUE(tile.remove_object(grid, &definitions.resources, &physics));
}

TEST_F(tile_editor_debris, a_missing_vehicle_leaves_no_group_is_tried_each_step_and_reported_once)
{
    test_kept_log log;
    grid->default_vehicle = mm_string("wreck_1");
    for (int step = 0; step < 3; ++step)
        tile_editor_update_debris_vehicles(scene);
    EXPECT_EQ(grid->preview_vehicle, nullptr);
    EXPECT_EQ(log.count("data/debris/wreck_1.xml"), 1u);

    // The name stays as it was. Since each update tries it again, a file that turns up later is
    // loaded by the next one.
    folder.put("rom/data/debris/wreck_1.xml", bed_text);
    tile_editor_update_debris_vehicles(scene);
    EXPECT_NE(grid->preview_vehicle, nullptr);
}

} // namespace

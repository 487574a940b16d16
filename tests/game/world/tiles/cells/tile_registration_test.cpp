/*
 * Registers a loaded tile definition with a cell and checks what each world system receives from
 * it. One XML tile feeds the map markers, named points, fuel points, workbenches, rail nodes,
 * loose objects and mineral rocks; positions come out in world space, shifted by the cell's
 * origin. Which of them appear depends on the host flag and on whether the world is new. The later
 * tests cover the far display meshes, which follow season and visibility, and the volcano that a
 * cell and its live tile share.
 */
#include "engine/foundation/files/mm_file_system.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "game/world/objects/markers/c_mineral_manager.h"
#include "game/world/rails/c_rail_network.h"
#include "game/world/dynamic/dynamic_object_store.h"
#include "game/world/tiles/cells/c_pseudo_data_tile.h"
#include "game/world/volcanoes/volcano_manager.h"

#include "support/data_folder.h"
#include "support/host_flag.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// Builds one tile with something for each system. In a transform, attribute 30 is the x shift and
// 31 the y shift, which land in m[12] and m[13].
std::string tile_registration_xml()
{
    std::string markers;
    // Marker N carries the text sN and sits at x = N, so a result can be traced back to its
    // marker; the other attributes are the same for all fifteen.
    for (int type = 0; type <= 14; ++type)
        markers += "<markers id=\"m" + std::to_string(type) + "\" marker_type=\"" + std::to_string(type) +
                   "\" string_data=\"s" + std::to_string(type) + "\" icon=\"3\" loot_type=\"1\" fluid_type=\"2\" "
                   "fluid_is_sell=\"true\"><transform 30=\"" + std::to_string(type) + "\"/></markers>";
    // The hangar area is the target of a terminal, while the lonely one has only a plain button.
    // The two tracks link to each other.
    return "<definition is_island=\"true\" tile_type=\"3\" purchase_cost=\"500\"><meshes>"
           "<mesh id=\"always\" file_name=\"meshes/a.mesh\"><transform/></mesh>"
           "<mesh id=\"winter\" file_name=\"meshes/w.mesh\" seasonal_flags=\"2\"><transform/></mesh></meshes>"
           "<edit_areas><edit_area id=\"hangar\"><transform 30=\"10\"/></edit_area>"
           "<edit_area id=\"lonely\"><transform/></edit_area></edit_areas>"
           "<interactables><interactable id=\"button\" interact_type=\"0\" target_object_id=\"lonely\"><transform/>"
           "</interactable><interactable id=\"terminal\" interact_type=\"2\" target_object_id=\"hangar\">"
           "<transform 30=\"12\" 31=\"1\"/></interactable></interactables>"
           "<tile_markers>" + markers + "</tile_markers>"
           "<dynamic_markers><dynamic_marker id=\"crate\" item_type=\"1\"><transform/></dynamic_marker>"
           "<dynamic_marker id=\"label\" item_type=\"60\"><transform/></dynamic_marker></dynamic_markers>"
           "<train_tracks><track id=\"a\"><transform/><links><link id=\"b\"/></links></track>"
           "<track id=\"b\"><transform 30=\"100\"/><links><link id=\"a\"/></links></track></train_tracks>"
           "<mineral_rocks><rock id=\"r\" ore_type=\"1\"><transform/></rock></mineral_rocks></definition>";
}

class tile_registration : public testing::Test
{
protected:
    test_data_folder data;
    mm_file_system files;
    c_scene_tile_definition definition;
    dynamic_object_store objects;
    c_mineral_manager minerals;
    c_rail_network rails;
    // Cells are 1000 m apart, so this one has its origin at x 2000, z -1000.
    c_pseudo_data_tile cell{2, -1};

    void SetUp() override
    {
        // Written below rom/ but opened without that prefix. A failed ASSERT in SetUp keeps the
        // test body from running, so no test works on an empty definition.
        data.put("rom/data/tiles/reg.xml", tile_registration_xml());
        ASSERT_TRUE(definition.load_file(files, mm_string("data/tiles/reg.xml"), false, 0));
    }
};

} // namespace

TEST_F(tile_registration, markers_become_map_markers_named_points_and_fuel_points_at_the_cell)
{
    host_flag host(true);
    cell.register_with_world(nullptr, &objects, &minerals, &rails, definition, true);
    EXPECT_TRUE(cell.is_island);
    EXPECT_EQ(cell.tile_type, 3u);
    EXPECT_EQ(cell.purchase_cost, 500u);

    // Types 0-4, 5, 9, 10, 11 in list order; 6, 7, 8 and 12 make nothing.
    const int32_t expected_kinds[] = {0, 1, 2, 3, 4, 6, 5, 7, 8};
    // The kinds do not follow the type numbers throughout: type 5 gives kind 6, type 9 gives 5, 10
    // gives 7 and 11 gives 8.
    ASSERT_EQ(cell.map_markers.size(), std::size(expected_kinds));
    for (uint32_t i = 0; i < cell.map_markers.size(); ++i)
        EXPECT_EQ(cell.map_markers.get(i).kind, expected_kinds[i]) << i;
    // Index 6 is the marker of type 9, so its x is 2000 + 9 and its value is the loot_type of 1.
    const tile_map_marker& loot = cell.map_markers.get(6);
    EXPECT_EQ(loot.value, 1);
    EXPECT_EQ(loot.label, mm_string("s9"));
    EXPECT_DOUBLE_EQ(loot.transform.m[12], 2009.0);
    EXPECT_DOUBLE_EQ(loot.transform.m[14], -1000.0);
    // Marker 0 has the same loot_type in the XML, yet its value stays 0.
    EXPECT_EQ(cell.map_markers.get(0).value, 0);

    // Type 13 becomes a named point, whose value is the icon number 3, and type 14 a fuel point.
    ASSERT_EQ(cell.named_points.size(), 1u);
    EXPECT_EQ(cell.named_points.get(0).name, mm_string("s13"));
    EXPECT_EQ(cell.named_points.get(0).value, 3);
    EXPECT_DOUBLE_EQ(cell.named_points.get(0).position.x, 2013.0);
    ASSERT_EQ(cell.fuel_points.size(), 1u);
    EXPECT_EQ(cell.fuel_points.get(0).fluid_type, 2);
    EXPECT_TRUE(cell.fuel_points.get(0).fluid_is_sell);
    // The XML gives no rate, so 1.0 is what a fuel point gets without one.
    EXPECT_EQ(cell.fuel_points.get(0).rate, 1.0f);
    EXPECT_DOUBLE_EQ(cell.fuel_points.get(0).position.z, -1000.0);
}

TEST_F(tile_registration, the_hangar_pairs_with_its_terminal_and_the_tracks_join_the_network)
{
    host_flag host(true);
    // The last argument says the world is not new: workbenches and rails are built all the same.
    cell.register_with_world(nullptr, &objects, &minerals, &rails, definition, false);
    // Only the hangar has a terminal aimed at it; the lonely area makes no workbench.
    ASSERT_EQ(cell.workbenches.size(), 1u);
    const tile_workbench& bench = cell.workbenches.get(0);
    EXPECT_EQ(bench.area_id, mm_string("hangar"));
    EXPECT_DOUBLE_EQ(bench.area_transform.m[12], 2010.0);
    // The offset is the terminal's place relative to the area, 12 - 10 = 2 across and 1 up, so the
    // cell's origin does not show in it.
    EXPECT_FLOAT_EQ(bench.offset.x, 2.0f);
    EXPECT_FLOAT_EQ(bench.offset.y, 1.0f);

    ASSERT_EQ(rails.nodes.size(), 2u);
    EXPECT_DOUBLE_EQ(rails.nodes.get(1).position.x, 2100.0);
    // Each track names the other, and each node still ends with a single edge.
    ASSERT_EQ(rails.nodes.get(0).edges.size(), 1u);
    EXPECT_EQ(rails.nodes.get(1).edges.size(), 1u);
}

TEST_F(tile_registration, only_a_new_host_world_spawns_loose_objects_and_deposits)
{
    {
        // An old world on the host, then a new one on a client, then a new one on the host. The
        // blocks end one host flag before the next begins, and the stores are shared, so the
        // counts add up over the three passes.
        host_flag host(true);
        cell.register_with_world(nullptr, &objects, &minerals, &rails, definition, false);
        EXPECT_EQ(objects.records.size(), 0u);
        EXPECT_EQ(minerals.rocks.size(), 0u);
    }
    {
        host_flag host(false);
        c_pseudo_data_tile other(2, -1);
        other.register_with_world(nullptr, &objects, &minerals, &rails, definition, true);
        EXPECT_EQ(objects.records.size(), 0u);
    }
    host_flag host(true);
    c_pseudo_data_tile fresh(2, -1);
    fresh.register_with_world(nullptr, &objects, &minerals, &rails, definition, true);
    // The map label spawns nothing.
    EXPECT_EQ(objects.records.size(), 1u);
    EXPECT_EQ(minerals.rocks.size(), 1u);
}

TEST_F(tile_registration, out_of_season_meshes_are_not_drawn_from_afar_and_visible_cells_hold_theirs)
{
    cell.build_display_meshes(definition, 0);
    // Season 0 leaves out the mesh with seasonal flags; the one without flags is listed in either
    // season.
    ASSERT_EQ(cell.display_meshes.size(), 1u);
    EXPECT_EQ(cell.display_meshes.get(0)->file_name, mm_string("meshes/a.mesh"));

    // Marked visible, the record holds its far meshes; unmarked, it lets them go.
    c_resource_manager_deferred resources;
    // There is no worker here: the cell is not asked to go live, and its far meshes load within
    // the update itself.
    tile_cell_world world;
    world.files = &files;
    world.resources = &resources;
    cell.wants_meshes = true;
    cell.update_host(world, true);
    EXPECT_TRUE(cell.meshes_loaded);
    EXPECT_NE(cell.display_meshes.get(0)->mesh.get(), nullptr);
    cell.wants_meshes = false;
    cell.update_host(world, true);
    EXPECT_FALSE(cell.meshes_loaded);
    // The list entry stays and only its mesh handle is emptied. The cell outlives the local
    // resource manager, so the handle is gone before the manager is.
    EXPECT_EQ(cell.display_meshes.get(0)->mesh.get(), nullptr);

    c_pseudo_data_tile winter(0, 0);
    winter.build_display_meshes(definition, c_scene_object::season_christmas);
    EXPECT_EQ(winter.display_meshes.size(), 2u);
}

// Every registration gives a cell without a volcano its first marker's, so a restored world
// gets its volcanoes back; a live tile links its lava bodies (volcanic meshes only) to it.
TEST(tile_registration_volcano, a_cell_gets_one_volcano_and_its_live_tile_links_the_lava_to_it)
{
    test_data_folder data;
    mm_file_system files;
    c_scene_tile_definition definition;
    definition.add_volcano_marker({10.0, 5.0, 20.0})->eruption_radius = 640.0f;
    definition.add_volcano_marker({-30.0, 0.0, 0.0});
    volcano_manager volcanoes;
    // The pass for an old world comes first and already creates the volcano; the second pass, with
    // a new cell at the same coordinates, finds it and adds none.
    for (bool new_world : {false, true})
    {
        c_pseudo_data_tile cell(2, -1);
        cell.register_with_world(&volcanoes, nullptr, nullptr, nullptr, definition, new_world, &files);
    }
    ASSERT_EQ(volcanoes.states.size(), 1u);
    const volcano_state& state = *volcanoes.find(2, -1);
    // The first marker wins: 2000 + 10 and -1000 + 20. The second one would have given x 1970.
    EXPECT_DOUBLE_EQ(state.position.x, 2010.0);
    EXPECT_DOUBLE_EQ(state.position.z, -980.0);
    EXPECT_EQ(state.eruption_radius, 640.0f);

    c_world_tile tile(2, -1);
    c_scene_object_physics_static* lava_box = tile.definition.add_physics_object(nullptr, nullptr, mm_string(""), {});
    lava_box->physics_material_type = c_scene_object_physics_static::material_lava;
    c_scene_object_physics_static* rock = tile.definition.add_physics_object(nullptr, nullptr, mm_string(""), {});
    c_scene_object_physics_mesh_static* flow = tile.definition.add_physics_mesh(nullptr, nullptr, mm_string(""), {});
    flow->physics_material_type = c_scene_object_physics_static::material_lava;
    flow->is_volcanic = true;
    c_scene_object_physics_mesh_static* pool = tile.definition.add_physics_mesh(nullptr, nullptr, mm_string(""), {});
    pool->physics_material_type = c_scene_object_physics_static::material_lava;
    // Tags the bodies the tile holds at this point, so they are added first. A box needs only the
    // lava material; a mesh must be marked volcanic as well.
    tile.link_volcano(&volcanoes);
    EXPECT_EQ(tile.volcano, volcanoes.find(2, -1));
    EXPECT_EQ(lava_box->physics_tag.lava_source, tile.volcano);
    EXPECT_EQ(rock->physics_tag.lava_source, nullptr);
    EXPECT_EQ(flow->physics_tag.lava_source, tile.volcano);
    EXPECT_EQ(pool->physics_tag.lava_source, nullptr);

    c_world_tile elsewhere(3, -1);
    elsewhere.link_volcano(&volcanoes);
    // No volcano is registered for cell 3, -1, so linking leaves the pointer null.
    EXPECT_EQ(elsewhere.volcano, nullptr);
}

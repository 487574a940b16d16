/*
 * Checks that a tile definition and the files beside it survive writing and reading, and that
 * damaged or absent input leaves a defined result. A definition with an object in every list is
 * compared with a stored fixture and read back, while short XML snippets cover defaults and stray
 * elements. The season filter is tested on bare lists and again through load_file, which clears
 * the definition before it fills it. The map geometry tests pin down the byte layout of the binary
 * file, and the tree tests cover the instances XML, both in memory and from disk.
 */
#include "game/world/tiles/definition/c_scene_tile_definition.h"
#include "game/world/tiles/map/c_tile_map_geometry.h"
#include "game/world/objects/scene_object_season_filter.h"

#include "support/data_folder.h"
#include "support/golden_file.h"
#include "support/tile_definition_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{

// Cuts everything up to and including the first "?>", so that a comparison starts at the root
// element. The text must hold a declaration: without one, find gives npos, and adding 2 wraps
// round to 1.
std::string without_declaration(const mm_string& text)
{
    std::string s(text.c_str(), text.length);
    return s.substr(s.find("?>") + 2);
}

// Returns false only when the text does not parse, and then the tile is left as it was. On success
// the root element must be "definition" for its contents to reach the tile.
bool read_tile(const std::string& xml, c_scene_tile_definition& tile)
{
    mm_xml_archive archive(false);
    if (!archive.parse(mm_string(xml.c_str())))
        return false;
    archive.serialise_child(&archive, "definition", tile, false);
    return true;
}

// One object in every list, each with some keys away from their defaults.
void fill(c_scene_tile_definition& t)
{
    c_scene_object_static_mesh* mesh = tile_definition_put(t.meshes, "rock");
    // The backslash is deliberate: the name comes back from the file with a forward slash.
    mesh->file_name = mm_string("meshes\\rock.mesh");
    mesh->additive_factor = 0.5f;
    // Placed in tile (2, -3): the file holds the position relative to the tile.
    mesh->tile_x = 2;
    mesh->tile_z = -3;
    // Tiles are 1000 wide, so the file holds 2010 - 2 * 1000 = 10 for x and -2990 + 3 * 1000 = 10
    // for z. The height of 5 has no tile part to take off.
    mesh->transform.m[12] = 2010;
    mesh->transform.m[13] = 5;
    mesh->transform.m[14] = -2990;
    c_scene_object_physics_static* body = tile_definition_put(t.physics_objects, "crate");
    body->physics_material_type = c_scene_object_physics_static::material_lava;
    body->is_kinematic = true;
    tile_definition_put(t.physics_meshes, "pier")->is_volcanic = true;
    c_scene_object_physics_dynamic* box = tile_definition_put(t.physics_dynamics, "box");
    box->size = {1, 0, 2};
    box->mass = 40;
    c_scene_object_light_omni* omni = tile_definition_put(t.lights_omni, "lamp");
    omni->color = {1, 0.5f, 0};
    omni->radius = 8;
    c_scene_object_light_spot* spot = tile_definition_put(t.lights_spot, "spot");
    spot->fov = 0.5f;
    spot->texture = mm_string("graphics/ies.txtr");
    tile_definition_put(t.lights_tube, "tube")->length = 3;
    c_scene_object_screen* screen = tile_definition_put(t.screens, "map");
    screen->resolution_x = 256;
    screen->background_color = {0, 0, 0.25f, 1};
    c_scene_object_edit_grid* grid = tile_definition_put(t.edit_areas, "dock");
    grid->grid_size = 2;
    grid->default_vehicle = mm_string("boat");
    // A preset area takes the preset's size, as reading it back gives it.
    grid->get_bounds();
    c_scene_object_interactable* use = tile_definition_put(t.interactables, "door_button");
    use->target_object_id = mm_string("door");
    use->interact_type = 3;
    use->parent_id = mm_string("hangar");
    use->seasonal_flags = c_scene_object::season_christmas;
    c_scene_object_logic_two_pos* door = tile_definition_put(t.door_logic_nodes, "door");
    door->target_a = mm_string("a");
    door->anim_duration = 120;
    door->behavior = 1;
    tile_definition_put(t.light_logic_nodes, "blink")->is_flashing = true;
    tile_definition_put(t.rotation_logic_nodes, "fan")->delta_rotation = {0, 0.1f, 0};
    c_scene_object_logic_multi_switch* doors = tile_definition_put(t.hangar_door_logic_nodes, "hangar");
    // Slots 0 and 7 are filled and those between stay empty, so the fixture also shows how a gap
    // in the list is kept.
    doors->target_ids[0] = mm_string("left");
    doors->target_ids[7] = mm_string("right");
    doors->cooldown_time = 60;
    tile_definition_put(t.audio_logic_nodes, "horn")->loop_filename = mm_string("audio/horn.ogg");
    c_scene_object_tile_marker* fuel = tile_definition_put(t.tile_markers, "fuel");
    fuel->marker_type = c_scene_object_tile_marker::marker_type_fluid;
    fuel->fluid_type = 2;
    fuel->fluid_is_sell = true;
    fuel->loot_type = 5; // not a loot marker: not saved
    tile_definition_put(t.mission_zones, "bay")->zone_type = 2;
    tile_definition_put(t.dynamic_markers, "ball")->item_type = 12;
    tile_definition_put(t.ladders, "ladder")->height = 4;
    tile_definition_put(t.perches, "perch");
    c_scene_object_fire* fire = tile_definition_put(t.fires, "fire");
    fire->magnitude = 0.5f;
    // A new fire has size 1 while the file's default is 0. Setting 0 here checks that the value
    // comes back as 0 and not as the size of a new fire.
    fire->size = 0;
    c_scene_object_train_track* track = tile_definition_put(t.train_tracks, "track_1");
    // One link has a name but no track pointer, the other is wholly empty. Both must be kept,
    // which the read-back test checks by counting two links.
    track->links.push_back(train_track_link{nullptr, mm_string("track_2")});
    track->links.push_back(train_track_link{});
    c_scene_object_volcano_marker* volcano = tile_definition_put(t.volcano_markers, "volcano0");
    volcano->heightmap_filename = mm_string("Volcano.png");
    volcano->eruption_radius = 0.5f;
    tile_definition_put(t.mineral_rocks, "iron")->ore_type = 1;
    // The tile's own settings are moved away from their initial values as well, for example the
    // sea floor from -6 to -6.5, since settings left at those values are not written.
    t.is_island = true;
    t.tile_type = 4;
    t.purchase_cost = 5000;
    t.sea_floor_height = -6.5f;
}

} // namespace

// The expected string fixes the names and the order of all 24 list elements. An empty list still
// writes its element, so moving, renaming or leaving out a list changes this text.
TEST(tile_records, an_empty_tile_writes_every_list_in_order_and_no_settings)
{
    c_scene_tile_definition tile;
    EXPECT_EQ(tile_definition_xml(tile, false),
              "<definition><meshes/><physics_objects/><physics_meshes/><physics_dynamics/><lights_omni/>"
              "<lights_spot/><lights_tube/><screens/><edit_areas/><interactables/><door_logic_nodes/>"
              "<light_logic_nodes/><rotation_logic_nodes/><hangar_door_logic_nodes/><audio_logic_nodes/>"
              "<tile_markers/><mission_zones/><dynamic_markers/><ladders/><perches/><fires/><train_tracks/>"
              "<volcano_markers/><mineral_rocks/></definition>");

    // An empty element reads as a definition at its initial settings.
    c_scene_tile_definition read;
    // The field is set to 3 first, so that the 0 found afterwards shows that an absent attribute
    // resets it and does not leave the old value standing.
    read.tile_type = 3;
    ASSERT_TRUE(read_tile("<definition/>", read));
    EXPECT_EQ(read.tile_type, 0u);
    EXPECT_EQ(read.sea_floor_height, -6.0f);
}

TEST(tile_records, a_tile_with_every_kind_matches_its_fixture_and_reads_back)
{
    c_scene_tile_definition made;
    fill(made);
    const std::string written = tile_definition_xml(made, true);
    const std::string golden = test_golden("tile_definition.xml", written);
    ASSERT_EQ(written, golden);

    c_scene_tile_definition back;
    ASSERT_TRUE(read_tile(golden, back));
    // Writing the read tile again closes the circle: a key that is written but not read, or read
    // into the wrong field, would make this text differ from the fixture.
    EXPECT_EQ(tile_definition_xml(back, true), golden);
    // Read back unplaced, the mesh stands where the tile file puts it.
    EXPECT_EQ(back.meshes.get(0)->transform.m[12], 10.0);
    EXPECT_EQ(back.meshes.get(0)->transform.m[14], 10.0);
    EXPECT_STREQ(back.meshes.get(0)->file_name.c_str(), "meshes/rock.mesh");
    // The 5 set by fill did not reach the file, because the marker is a fluid one.
    EXPECT_EQ(back.tile_markers.get(0)->loot_type, 0);
    EXPECT_EQ(back.train_tracks.get(0)->links.size(), 2u);
}

TEST(tile_records, lists_read_only_their_own_items_with_the_list_defaults)
{
    // Both physics lists use the item name physics_object, so an item's kind follows from the list
    // that holds it. The mesh inside lights_omni is a stray: it must neither count as a light nor
    // end up in the mesh list.
    const char* xml = "<definition><physics_objects><physics_object id=\"a\"/></physics_objects>"
                      "<physics_dynamics><physics_object id=\"b\"><size x=\"2\"/></physics_object>"
                      "<physics_object id=\"c\"/></physics_dynamics>"
                      "<lights_omni><light id=\"o\"/><mesh id=\"stray\"/></lights_omni><lights_spot/>"
                      "<ladders><ladder/></ladders><fires><fire/></fires>"
                      "<interactables><interactable/></interactables></definition>";
    c_scene_tile_definition tile;
    ASSERT_TRUE(read_tile(xml, tile));
    EXPECT_EQ(tile.physics_objects.size(), 1u);
    ASSERT_EQ(tile.physics_dynamics.size(), 2u);
    EXPECT_EQ(tile.physics_dynamics.get(0)->size.x, 2.0f);
    EXPECT_EQ(tile.lights_omni.size(), 1u);
    EXPECT_EQ(tile.lights_spot.size(), 0u);
    EXPECT_EQ(tile.meshes.size(), 0u);
    // A new ladder is 1 m high and a new fire of size 1, but the file's defaults are 0.
    EXPECT_EQ(tile.ladders.get(0)->height, 0.0f);
    EXPECT_EQ(tile.fires.get(0)->size, 0.0f);
    EXPECT_EQ(tile.interactables.get(0)->label, mm_string("use")) << "a file without a label keeps the prompt";
    // A physics box of size 0 still writes its "size" element.
    tile.physics_dynamics.get(0)->size = {};
    EXPECT_NE(tile_definition_xml(tile, false).find("<physics_object id=\"b\"><transform/><size/></physics_object>"),
              std::string::npos);
}

TEST(tile_records, the_season_filter_keeps_order_and_gives_memory_back)
{
    mm_queue_owned<c_scene_object_fire> fires;
    for (uint32_t flags : {0u, 0b0100u, 0b0010u, 0b0110u})
        tile_definition_put(fires, "f")->seasonal_flags = flags;
    // An object stays if it has no season flags or shares at least one bit with the given ones.
    // With 0b0010, the entry flagged 0b0100 goes, while 0b0110 stays because of its second bit.
    remove_entries_by_settings_flags(fires, 0b0010);
    ASSERT_EQ(fires.size(), 3u);
    EXPECT_EQ(fires.get(0)->seasonal_flags, 0u);
    EXPECT_EQ(fires.get(1)->seasonal_flags, 0b0010u);
    EXPECT_EQ(fires.get(2)->seasonal_flags, 0b0110u);

    // Removing 20 of 40 objects halves the capacity of 64 once the count is below 32.
    mm_queue_owned<c_scene_object_fire> many;
    // Even entries have no flags and stay through any filter. The 20 odd ones are marked for
    // Halloween only, so filtering for Christmas removes them from between the others.
    for (int i = 0; i < 40; ++i)
        tile_definition_put(many, "f")->seasonal_flags = i % 2 == 0 ? 0u : c_scene_object::season_halloween;
    ASSERT_EQ(many.get_capacity(), 64u);
    remove_entries_by_settings_flags(many, c_scene_object::season_christmas);
    EXPECT_EQ(many.size(), 20u);
    EXPECT_EQ(many.get_capacity(), 32u);
    // Now the 20 that were kept get the other season too, so the next filter empties the list, and
    // an empty list must hold no capacity at all.
    for (uint32_t i = 0; i < many.size(); ++i)
        many.get(i)->seasonal_flags = c_scene_object::season_halloween;
    remove_entries_by_settings_flags(many, c_scene_object::season_christmas);
    EXPECT_EQ(many.get_capacity(), 0u);
}

using tile_files = test_data_files;

TEST_F(tile_files, loading_a_tile_filters_seasons_on_request)
{
    // The Christmas filter drops the fire flagged 1 and keeps the unflagged fire and the ladder
    // flagged 2, so keeping and dropping are both seen in one load.
    put("rom/data/tiles/t.xml", "<?xml version=\"1.0\"?><definition is_volcanic=\"true\"><fires><fire/>"
                                "<fire seasonal_flags=\"1\"/></fires><ladders><ladder seasonal_flags=\"2\"/>"
                                "</ladders></definition>");
    // The open elements are never closed, so this file exists but does not parse.
    put("rom/data/tiles/bad.xml", "<definition><fires>");
    c_scene_tile_definition tile;
    ASSERT_TRUE(tile.load_file(m_files, mm_string("data/tiles/t.xml"), true, c_scene_object::season_christmas));
    EXPECT_TRUE(tile.is_volcanic);
    EXPECT_EQ(tile.fires.size(), 1u);
    EXPECT_EQ(tile.ladders.size(), 1u);
    // The editors see every object; a second load starts from a cleared definition.
    ASSERT_TRUE(tile.load_file(m_files, mm_string("data/tiles/t.xml"), false, 0));
    EXPECT_EQ(tile.fires.size(), 2u);

    // These are three ways to fail: text that does not parse, a file that is not there, and a path
    // that leads out of the data. The first pass starts with two fires and the volcanic flag from
    // the load above, so it also shows that a failed load clears what the tile held.
    for (const char* path : {"data/tiles/bad.xml", "data/tiles/none.xml", "../outside.xml"})
    {
        EXPECT_FALSE(tile.load_file(m_files, mm_string(path), false, 0)) << path;
        EXPECT_EQ(tile.fires.size(), 0u) << path;
        EXPECT_FALSE(tile.is_volcanic) << path;
    }
}

TEST(tile_map_geometry, binary_layout_and_damaged_files)
{
    c_tile_map_geometry empty;
    mm_byte_buffer bytes;
    {
        mm_document writer(mm_document_binary, 1);
        writer.serialise_child(nullptr, "", empty);
        writer.to_buffer(bytes);
    }
    // An empty geometry is 64 bytes, all zero. Data that is added later comes on top of these
    // bytes.
    ASSERT_EQ(bytes.size, 64u);
    for (uint32_t i = 0; i < bytes.size; ++i)
        EXPECT_EQ(bytes.data[i], 0) << i;

    // One triangle in the sand layer and a contour quad: 46 and 2 + 80 bytes more.
    c_tile_map_geometry made;
    c_tile_map_geometry_layer& sand = made.layers[2];
    for (uint16_t i = 0; i < 3; ++i)
    {
        sand.vertices.push_back(mm_vec3{float(i), 0, -1});
        // The indices run 2, 1, 0 against the order of the vertices, so a reader that filled in
        // plain counting numbers would be noticed.
        sand.indices.push_back(uint16_t(2 - i));
    }
    for (int i = 0; i < 4; ++i)
        made.contours[9].vertices.push_back(map_geometry_vertex{{1, 2, 3}, {0.5f, float(i)}});
    mm_document writer(mm_document_binary, 1);
    writer.serialise_child(nullptr, "", made);
    writer.to_buffer(bytes);
    // Three vertices of 12 bytes and three indices of 2 bytes add 42, and four contour vertices of
    // five floats add 80. The whole file is 186 bytes; the counts are already within the first 64.
    ASSERT_EQ(bytes.size, 64u + 42u + 80u);

    // A read is good only if the document has not failed and the stream is used up to its last
    // byte, so a layout that takes too little is caught as well as one that asks for too much.
    auto read = [](const mm_byte_buffer& b, c_tile_map_geometry& g) {
        mm_document reader(mm_document_binary, 0);
        reader.from_buffer(b);
        reader.serialise_child(nullptr, "", g);
        return !reader.failed() && reader.stream->remaining == 0;
    };
    c_tile_map_geometry back;
    ASSERT_TRUE(read(bytes, back));
    ASSERT_EQ(back.layers[2].indices.size(), 3u);
    EXPECT_EQ(back.layers[2].indices.get(0), 2u);
    EXPECT_EQ(back.layers[2].vertices.get(2).x, 2.0f);
    EXPECT_EQ(back.contours[9].vertices.get(3).uv.y, 3.0f);

    // A count beyond what the bytes hold (here 40000 for the first layer) reads nothing
    // after it; a cut file fails.
    mm_byte_buffer forged;
    forged.assign(bytes);
    // The count is stored low byte first: 0x40 + 0x9c * 256 = 64 + 39936 = 40000. Even at two
    // bytes an entry that would need 80000 bytes, and the buffer holds 186.
    forged.data[0] = 0x40;
    forged.data[1] = 0x9c;
    c_tile_map_geometry from_forged;
    EXPECT_FALSE(read(forged, from_forged));
    EXPECT_TRUE(from_forged.layers[0].vertices.empty());
    EXPECT_TRUE(from_forged.layers[2].vertices.empty());
    mm_byte_buffer cut;
    cut.assign(bytes);
    cut.resize_keeping_contents(bytes.size - 1);
    c_tile_map_geometry from_cut;
    EXPECT_FALSE(read(cut, from_cut));
    // The missing byte falls after the sand layer, which was read whole before the failure. A
    // failed read therefore keeps what it had already taken in, and the caller must go by the
    // result and not by whether the layers hold data.
    EXPECT_EQ(from_cut.layers[2].indices.size(), 3u);
}

TEST(tile_map_geometry, trees_of_the_instances_file)
{
    mm_queue<mm_vec4> trees;
    trees.push_back(mm_vec4{10, 2, -5, 1});
    trees.push_back(mm_vec4{0, 0, 0, 1});
    mm_document writer(mm_document_xml, 1);
    serialise_tile_trees(writer, writer.archive, trees);
    mm_string out;
    writer.to_string(out, false);
    // A w of 1 is the default and is not written, so the second tree, at the origin, shrinks to an
    // empty element. The element is still needed, because it is what counts as a tree.
    EXPECT_EQ(without_declaration(out), "<Trees><T><p x=\"10\" y=\"2\" z=\"-5\"/></T><T/></Trees>");

    mm_document reader(mm_document_xml, 0);
    // The first tree gives only w, the second gives nothing and takes 0 for x and 1 for w, and the
    // stray element is not a tree and must not be counted.
    ASSERT_TRUE(reader.from_string(mm_string("<Trees><T><p w=\"2\"/></T><T/><x/></Trees>")));
    mm_queue<mm_vec4> read;
    serialise_tile_trees(reader, reader.archive, read);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read.get(0).w, 2.0f);
    EXPECT_EQ(read.get(1).w, 1.0f);
    EXPECT_EQ(read.get(1).x, 0.0f);
}

TEST_F(tile_files, trees_load_from_the_instances_file)
{
    put("rom/data/tiles/t_instances.xml", "<?xml version=\"1.0\"?><Trees><T><p x=\"1\"/></T></Trees>");
    put("rom/data/tiles/none_instances.xml", "<Other/>");
    mm_queue<mm_vec4> trees;
    EXPECT_TRUE(tile_instances_load_trees(m_files, mm_string("data/tiles/t_instances.xml"), trees));
    // A file that parses but has another root counts as loaded and adds nothing, while a missing
    // file is a failure. All three calls share one queue, and the single tree left at the end
    // shows that the later two neither add to it nor clear it.
    EXPECT_TRUE(tile_instances_load_trees(m_files, mm_string("data/tiles/none_instances.xml"), trees));
    EXPECT_FALSE(tile_instances_load_trees(m_files, mm_string("data/tiles/missing.xml"), trees));
    ASSERT_EQ(trees.size(), 1u);
    EXPECT_EQ(trees.get(0).x, 1.0f);
    EXPECT_EQ(trees.get(0).w, 1.0f);

    c_tile_map_geometry geometry;
    EXPECT_FALSE(geometry.load_file(m_files, mm_string("data/tiles/missing_map_geometry.bin")));
    // These 64 zero bytes are exactly what an empty geometry writes, so this is the smallest file
    // that loads.
    put("rom/data/tiles/t_map_geometry.bin", std::string(64, '\0'));
    EXPECT_TRUE(geometry.load_file(m_files, mm_string("data/tiles/t_map_geometry.bin")));
}

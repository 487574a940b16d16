/*
 * Checks that a c_scene keeps its content when written as XML text and as a binary snapshot, and
 * that both readers refuse input they cannot use. fill builds one scene with known values, and
 * write_xml and snapshot_of_filled_world turn a scene into one form or the other. The round-trip
 * tests read a form back, write it again and compare the texts, so a value changed on the way
 * shows as a difference. The refusal tests compare the exact error message and check that the
 * output was left alone. A hand-written partial file covers what missing elements and attributes
 * turn into.
 */
#include "game/services/game_rules/game_settings.h"
#include "game/services/game_rules/world_content_flags.h"
#include "game/world/scene/scene_file.h"

#include "support/generated_scene.h"
#include "support/golden_file.h"
#include "support/document_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{

// Every section with fixed keys holds values away from their defaults, and some entries
// sit at their defaults to show they are kept.
void fill(c_scene& s)
{
    // The game rules travel with the career and are process-wide: start from the reset.
    game_settings_get().reset(false);
    game_settings_get_difficulty_settings().sharks = true;
    game_settings_get_game_mode_settings().base_island.assign_c_string("data/tiles/island_15.xml");
    c_game_data& career = s.career;
    // Halves, quarters and eighths have exact binary forms, so the golden text of these
    // coordinates does not hang on rounding.
    career.player_pos = {-1234.5, 20.25, 98765.125};
    career.weather = 2;
    career.total_playtime = 7200;
    career.currency = 4500;
    career.rogue_mode_save.assign_c_string("run_3");
    career.active_playlists.push_back(mm_string("data/missions/default_ai"));
    career.active_playlists.push_back(mm_string(""));
    career.unlocked_components.push_back(mm_string("01_block"));
    career.unlocked_components.push_back(mm_string("engine"));
    career.unlocked_research.push_back(0);
    career.unlocked_research.push_back(17);
    career.missions.push_back(mm_string("rescue"));
    career.character_visual_data.is_male = true;
    career.character_visual_data.color_skin = {200, 150, 120, 255};
    career.character_visual_data.color_mesh_hair = {20, 10, 5, 128};
    career.character_visual_data.hair_mesh = 3;
    career.character_visual_data.hat_mesh = 96;
    career.character_visual_data.clothing_mesh = 150;
    // The one negative number in this group, so the sign has to survive both the text and the
    // binary form.
    career.character_visual_data.feet_style = -1;
    career.character_visual_data.is_generated = true;
    career.character_visual_data.hat_mesh_override = 7;

    c_world_tile_layout& tiles = s.tile_layout;
    tiles.seed = 123456;
    // Cell {0, 0} is also what a tile element without a value reads as, so this entry shows that a
    // cell at the origin is still written as an entry of its own.
    tiles.discovered_cells.get_or_create({0, 0});
    tiles.discovered_cells.get_or_create({3, -2});
    tiles.purchased_cells.push_back({-1, 5});
    // Objects made with new here and further down are not deleted by the test; the pointers are
    // left with the scene's lists, so none of them may be put in two lists or live on the stack.
    addon_node* node = new addon_node;
    node->pos = {12.5f, -3.0f};
    node->links.push_back({1});
    // A link without an index holds 0xFFFFFFFF, not 0. The round trip test looks at this entry to
    // see that it does not come back as a link to node 0.
    node->links.push_back({});
    node->tags.assign_c_string("type=dock,size=2");
    tiles.path_nodes.push_back(node);
    tiles.path_nodes.push_back(new addon_node);
    tiles.workbench_inventories.records.push_back({{0, 0}, 0, 0, 500.0f, 200.0f});
    tiles.workbench_inventories.records.push_back({{5, -3}, 100, 2, 12.5f, 0.0f});

    s.vehicle_spawns.id_counter = 9;
    c_vehicle_spawn_record* vehicle = new c_vehicle_spawn_record;
    active_transponder transponder;
    transponder.vehicle_global_id = 4;
    transponder.body_id = 1;
    transponder.voxel_position = {2, 0, -1};
    transponder.position = {100.25, 3.5, -2000.75};
    vehicle->active_transponders.push_back(transponder);
    active_transponder off;
    // A new transponder transmits, so false is the value that differs from a fresh object here. It
    // has to be set by hand, and a reader that only kept the constructor's value would bring it
    // back as true.
    off.is_transmitting = false;
    vehicle->active_transponders.push_back(off);
    s.vehicle_spawns.records.push_back(vehicle);
    s.vehicle_spawns.records.push_back(new c_vehicle_spawn_record);

    s.dynamic_objects.object_counter = 31;
    s.dynamic_objects.records.push_back(new dynamic_object_data);

    s.weather.override_fog_factor = 0.25f;
    s.weather.override_wind_dir = -1.5f;
    c_scene_weather::tornado twister;
    twister.base_pos = {10, 0, 20};
    twister.top_pos = {12, 400, 25};
    twister.base_radius_inner = 5;
    twister.base_radius_outer = 40;
    twister.is_active = true;
    twister.active_factor = 0.5f;
    twister.lifespan = 3600;
    twister.intensity = 0.75f;
    s.weather.tornados.push_back(twister);

    tracked_fire* fire = new tracked_fire;
    fire->pos = {1, -1};
    fire->world_pos = {1000.5, 2.0, -999.0};
    fire->objective_id = 3;
    s.addon_library.mission_globals.tracked_fires.push_back(fire);

    // A whirlpool holding, as a host started it and a peer copied it.
    s.ocean.set_rogue_wave(-1500.5f, 2250.25f, 12000, rogue_wave_state_holding, 0.45f, 0.8f, 360,
                           rogue_wave_type_whirlpool);
    s.ocean.rogue_wave_offset = 0.125f;
    s.ocean.ocean_time = 54321;

    research_progress* research = new research_progress;
    research->kind = 2;
    research->tech_id = 0;
    research->component_name.assign_c_string("radar");
    research->ticks = 5000;
    s.components.active_research.push_back(research);
    s.components.active_research.push_back(new research_progress);

    c_spawned_addon_component* zone = new c_spawned_addon_component;
    zone->component_type = 10;
    zone->zone_type = 2;
    s.spawned_addon_components.push_back(zone);

    // Loaded ropes all wait in the inactive list, so the fixture keeps none active.
    c_rope* waiting = new c_rope;
    // Only the second anchor is set on this rope, so the first one goes through both forms at its
    // defaults, next to a rope below that has the first one set instead.
    waiting->anchor_b = {8, 0, {-1, 0, 0}};
    s.ropes.inactive_ropes.push_back(waiting);
    c_rope* rope = new c_rope;
    rope->anchor_a = {7, 1, {0, 1, 2}};
    rope->rope_type = 3;
    rope->is_winch = true;
    rope->color = {48, 132, 170, 255};
    rope->character_peer_id = 4;
    s.ropes.inactive_ropes.push_back(rope);

    meteor_state* meteor = s.sources.meteors.emplace_back();
    meteor->pos = {1200.5, 900, -3400.25};
    meteor->vel = {-20, -150.5, 12};
    meteor->scale = 2.5f;
    meteor->tsunami_impact = true;
    s.sources.meteors.emplace_back();
    s.sources.add_to_accumulation_point({50, 0, 60}, 12.5f);
    s.sources.add_to_accumulation_point({1000, 0, 0}, 0.0f);
    s.sources.add_oil_deposit({-300, -40, 700}, 250, 80);
    s.sources.add_oil_deposit({0, 0, 0}, 0, 0);
    // The rod is already part of the scene when its fields are set: the returned shared pointer
    // names the same object, so no second call is needed to store the changes.
    std::shared_ptr<vehicle_drill_rod_string> rod = s.sources.add_drill_rod();
    rod->destroy = 1;
    rod->string_id = 9;
    rod->end_a = {10, -5, 20};
    rod->end_b = {10, -45.5, 20};
    rod->rod_count = 4;
    vehicle_drill_rod_holder constraint;
    constraint.voxel_position = {0, -4, 1};
    constraint.vehicle_id = 4;
    constraint.body_id = 2;
    constraint.reversed = true;
    rod->holders.push_back(constraint);
    // The holder with values is followed by an untouched one, so the list must keep its length of
    // two even where an entry has nothing special to say.
    rod->holders.push_back({});
    s.sources.add_drill_rod();

    s.volcanoes.states.emplace_back()->eruption_radius = 1000.0f;

    c_mineral_rock* rock = s.minerals.rocks.emplace_back();
    rock->transform.m[12] = 1500.0;
    rock->transform.m[14] = -250.25;
    rock->type = 1;
    rock->count = 40;
    rock->cooldown = 30.5f;
    // This rock stays as constructed, with a count of 100 and a cooldown of 120. Neither is zero,
    // which lets the round trip test tell a restored default from cleared memory.
    s.minerals.rocks.emplace_back();

    s.wildlife.fish_uid = 77;
    s.wildlife.fish.push_back(new wildlife_fish);

    // An oil pass half done, on the second turn of the buffers and textures.
    s.oil_spill.chunk_index = 512;
    s.oil_spill.data_src = 1;
    s.oil_spill.data_dst = 0;
    s.oil_spill.texture_src = 1;
    s.oil_spill.texture_dst = 2;
    s.oil_spill.texture_upl = 0;

    // The numbers 11 to 14 are all different and the lists hold one, two and one of them, so an id
    // that lands in the wrong list changes both a size and a value.
    s.test_location.vehicles.push_back(11);
    s.test_location.objects.push_back(12);
    s.test_location.objects.push_back(13);
    s.test_location.zones.push_back(14);

    c_playlist_script_instance* script = new c_playlist_script_instance;
    script->script_id = 2;
    script->store = 4;
    script->path.assign_c_string("data/missions/cargo");
    s.playlist_scripts.instances.push_back(script);
    s.playlist_scripts.instances.push_back(new c_playlist_script_instance);
    s.playlist_scripts.script_ui_id_counter = 250;
    // Two flags are joined so that the field is checked as a set of bits and not as a single
    // choice.
    s.active_content = world_content_weapons | world_content_arid;
}

// Gives the text form that the round trips compare. The true passed to to_string asks for the
// layout used by the golden file; the test of a new world passes false and expects the elements to
// follow each other with nothing between them.
std::string write_xml(c_scene& s)
{
    mm_document doc(mm_document_xml, 1);
    serialise_scene(doc, doc.archive, "scene", s);
    mm_string out;
    doc.to_string(out, true);
    return text_of(out);
}

// Uses EXPECT_TRUE because the fatal ASSERT macros contain a plain return and cannot stand in a
// function that returns a value. After a failed write the caller therefore still gets a buffer and
// carries on.
mm_byte_buffer snapshot_of_filled_world()
{
    c_scene made;
    fill(made);
    mm_byte_buffer bytes;
    mm_string error;
    EXPECT_TRUE(scene_write_snapshot(made, bytes, error)) << error.c_str();
    return bytes;
}

} // namespace

// Takes the scene along the chain fill, XML, golden file, second scene, snapshot, XML, and demands
// the same text at the end. A new serialised field that fill sets changes the first text and with
// it the golden file.
TEST(scene_file, the_fixture_goes_xml_to_binary_and_back_unchanged)
{
    c_scene made;
    fill(made);
    std::string written = write_xml(made);
    const std::string golden = test_golden("scene.xml", written);
    // This stops the test on a mismatch, because the golden text is the input of the steps below;
    // with a stale file they would only report the same difference again.
    ASSERT_EQ(written, golden);

    c_scene loaded;
    mm_string error;
    // From here on the scene made by fill is no longer used: whatever reaches the snapshot must
    // have come through the XML reader.
    ASSERT_TRUE(scene_read_xml(mm_string(golden.c_str()), loaded, error)) << error.c_str();
    mm_byte_buffer snapshot;
    ASSERT_TRUE(scene_write_snapshot(loaded, snapshot, error)) << error.c_str();
    mm_string xml;
    ASSERT_TRUE(scene_snapshot_to_xml(snapshot, xml, error)) << error.c_str();
    EXPECT_EQ(text_of(xml), golden);

    // Values the XML leaves out came back from their defaults, not from a lucky zero.
    EXPECT_FALSE(loaded.vehicle_spawns.records.get(0)->active_transponders.get(1).is_transmitting);
    EXPECT_EQ(loaded.minerals.rocks.get(1).count, 100u);
    EXPECT_EQ(loaded.minerals.rocks.get(1).cooldown, 120.0f);
    // The link was saved without a meaningful index, and zero would be a valid position in the
    // node list, so the reader has to put 0xFFFFFFFF back.
    EXPECT_EQ(loaded.tile_layout.path_nodes.get(0)->links.get(1).index, 0xFFFFFFFFu);
    EXPECT_EQ(text_of(loaded.playlist_scripts.instances.get(1)->path), "data/missions/autosave");
    EXPECT_EQ(loaded.test_location.objects.size(), 2u);
    EXPECT_EQ(loaded.test_location.zones.get(0), 14u);
}

// Pins down which elements appear for a scene nobody has touched, and in what order. Sections such
// as the ocean or the oil spill are not in the expected text, so writing them for a default scene
// would fail here.
TEST(scene_file, a_new_world_writes_only_the_sections_that_always_hold_an_element)
{
    c_scene world;
    mm_document doc(mm_document_xml, 1);
    serialise_scene(doc, doc.archive, "scene", world);
    mm_string out;
    doc.to_string(out, false);
    std::string text = text_of(out);
    // The career record's own values are its test's; here only the sections count.
    size_t career_start = text.find("<game_data");
    size_t career_end = text.find("</game_data>");
    // One check covers both positions, since a closing tag is only written for an element that was
    // opened. Without it the length computed below would be meaningless.
    ASSERT_NE(career_end, std::string::npos);
    // Everything from the opening tag up to the closing tag is replaced, attributes and children
    // included, which leaves <game_data></game_data> whatever the career record holds.
    text.replace(career_start, career_end - career_start, "<game_data>");
    // The XML declaration ends in "?>", and adding 2 steps over those two characters, so the
    // comparison starts at the scene element.
    EXPECT_EQ(text.substr(text.find("?>") + 2),
              "<scene version=\"4\"><game_data></game_data><tiles><discovered_tiles/><purchased_tiles/><addon_nodes/><workbench>"
              "<inventories/></workbench></tiles><vehicles><vehicle_data/></vehicles><dynamics><pseudo_data/>"
              "</dynamics><weather><tornados/></weather><missions_global><tracked_fires/></missions_global>"
              "<tech_tree><active_research/></tech_tree><cargo/><ropes><inactive_ropes/><active_ropes/></ropes>"
              "<env_data><meteors/><fallout_data/><oil_data/><drill_rod_data/></env_data><volcano_manager>"
              "<volcanos/></volcano_manager><mineral_manager><minerals/></mineral_manager><wildlife><fish/>"
              "</wildlife><test_location><test_location/><test_location/><test_location/></test_location>"
              "<scripts><scripts/></scripts></scene>");
}

TEST(scene_file, versions_other_than_four_and_broken_files_are_refused)
{
    struct case_t
    {
        const char* xml;
        const char* error;
    };
    // The first case carries a mission in an otherwise readable old file, so a reader that filled
    // the scene before looking at the version would leave that mission behind. A scene without a
    // version attribute counts as version 0, and an empty text fails as XML before any element is
    // looked for.
    const case_t cases[] = {
        {"<scene version=\"3\"><game_data><missions><mission value=\"a\"/></missions></game_data></scene>",
         "scene.xml is of version 3; this program reads version 4 only"},
        {"<scene version=\"5\"/>", "scene.xml is of version 5; this program reads version 4 only"},
        {"<scene><game_data/></scene>", "scene.xml is of version 0; this program reads version 4 only"},
        {"<world version=\"4\"/>", "scene.xml has no \"scene\" element"},
        {"<scene version=\"4\"><game_data></scene>", "scene.xml is not well-formed XML"},
        {"", "scene.xml is not well-formed XML"},
    };
    for (const case_t& c : cases)
    {
        // A fresh scene for each case, so that nothing taken from one text can hide or cause a
        // failure in the next.
        c_scene world;
        mm_string error;
        EXPECT_FALSE(scene_read_xml(mm_string(c.xml), world, error)) << c.xml;
        EXPECT_EQ(text_of(error), c.error) << c.xml;
        // Nothing past the version was taken.
        EXPECT_TRUE(world.career.missions.empty()) << c.xml;
    }
}

TEST(scene_file, a_snapshot_of_another_version_or_cut_short_makes_no_scene_xml)
{
    c_scene old;
    // fill does not touch the version, so the 3 set here is still in place when the snapshot is
    // written.
    old.version = 3;
    fill(old);
    mm_byte_buffer bytes;
    mm_string error;
    ASSERT_TRUE(scene_write_snapshot(old, bytes, error));
    // Writing succeeds although the version is not 4, but the buffer holds just the four bytes of
    // the version number and none of the filled sections. The refusal comes from the reading side.
    EXPECT_EQ(bytes.size, 4u);
    // A marker text: both this refusal and all the cut snapshots below must leave the output
    // string exactly as it was.
    mm_string xml("untouched");
    EXPECT_FALSE(scene_snapshot_to_xml(bytes, xml, error));
    EXPECT_EQ(text_of(error), "the world snapshot is of version 3; this program reads version 4 only");
    EXPECT_EQ(text_of(xml), "untouched");

    mm_byte_buffer whole = snapshot_of_filled_world();
    // Tries each shorter length, from no bytes up to one byte less than the whole. The complete
    // snapshot is left out because it is the one length that has to work.
    for (uint32_t cut = 0; cut < whole.size; ++cut)
    {
        mm_byte_buffer part;
        part.resize(cut);
        // An empty buffer may have no storage, and memcpy must not be given a null pointer even
        // for a length of zero.
        if (cut != 0)
            std::memcpy(part.data, whole.data, cut);
        EXPECT_FALSE(scene_snapshot_to_xml(part, xml, error)) << cut;
    }
    EXPECT_EQ(text_of(xml), "untouched");
}

TEST(scene_file, partial_sections_read_their_defaults_and_keep_what_they_do_not_name)
{
    // The elements are cut down on purpose. The first tile has no value and must read as {0, 0},
    // the second reads as {3, -2}; the inventory names only d, and the rope only its second
    // anchor.
    const char* xml =
        "<scene version=\"4\">"
        "<tiles><discovered_tiles><tile/><tile><value x=\"3\" y=\"-2\"/></tile></discovered_tiles>"
        "<workbench><inventories><i d=\"12.5\"/></inventories></workbench></tiles>"
        "<vehicles><vehicle_data><vehicle><active_transponders><transponder/></active_transponders></vehicle>"
        "</vehicle_data></vehicles>"
        "<ropes><active_ropes><r><anchor_b vehicle_id=\"2\"/></r></active_ropes></ropes>"
        "<mineral_manager><minerals><r type=\"1\"/></minerals></mineral_manager>"
        "<wildlife><fish><f/></fish></wildlife>"
        "<test_location><test_location/><test_location><zone value=\"5\"/></test_location>"
        "<test_location><object value=\"6\"/><object/></test_location></test_location>"
        "</scene>";
    c_scene world;
    // The scene starts with a counter, two fish and a rain factor. The text has a wildlife element
    // but no weather element, so the first two must be replaced and the last one must stay.
    world.wildlife.fish_uid = 5;
    world.wildlife.fish.push_back(new wildlife_fish);
    world.wildlife.fish.push_back(new wildlife_fish);
    world.weather.override_rain_factor = 0.5f;
    mm_string error;
    ASSERT_TRUE(scene_read_xml(mm_string(xml), world, error)) << error.c_str();

    mm_queue<mm_vec2_s32> discovered;
    // The window is far wider than the two saved cells need, so the count of 2 also shows that no
    // stray cell was made nearby.
    world.tile_layout.discovered_cells.query_cells(discovered, {-256, -256}, {256, 256});
    ASSERT_EQ(discovered.size(), 2u);
    EXPECT_TRUE(world.tile_layout.discovered_cells.contains({0, 0}));
    EXPECT_TRUE(world.tile_layout.discovered_cells.contains({3, -2}));
    const tile_inventory& stock = world.tile_layout.workbench_inventories.records.get(0);
    EXPECT_EQ(stock.coal, 0u);
    // The attribute d fills diesel with 12.5, and the amounts beside it that were not named read
    // as 0.
    EXPECT_EQ(stock.diesel, 12.5f);
    EXPECT_EQ(stock.jet_fuel, 0.0f);

    // A new transponder starts on, but one saved without the flag was off.
    EXPECT_FALSE(world.vehicle_spawns.records.get(0)->active_transponders.get(0).is_transmitting);
    // The file lists this rope under active_ropes, yet it is found in the inactive list, where
    // loaded ropes wait. Its missing first anchor reads as vehicle 0.
    EXPECT_EQ(world.ropes.inactive_ropes.get(0)->anchor_a.vehicle_id, 0u);
    EXPECT_EQ(world.ropes.inactive_ropes.get(0)->anchor_b.vehicle_id, 2u);
    EXPECT_EQ(world.minerals.rocks.get(0).type, 1);
    // A missing count or cooldown falls back to the rock's own starting values, 100 and 120,
    // unlike the transponder flag above, which falls back to false and not to the value of a new
    // object.
    EXPECT_EQ(world.minerals.rocks.get(0).count, 100u);
    EXPECT_EQ(world.minerals.rocks.get(0).cooldown, 120.0f);

    // The wildlife element replaces the fish and its missing counter reads 0.
    EXPECT_EQ(world.wildlife.fish.size(), 1u);
    EXPECT_EQ(world.wildlife.fish_uid, 0u);
    // A section without an element is left as it was.
    EXPECT_EQ(world.weather.override_rain_factor, 0.5f);

    // Each test-location list is found by its items, whatever element holds them.
    EXPECT_TRUE(world.test_location.vehicles.empty());
    // The size is a fatal check because the next lines index the list. The object element without
    // a value still counts as an item and reads as 0.
    ASSERT_EQ(world.test_location.objects.size(), 2u);
    EXPECT_EQ(world.test_location.objects.get(0), 6u);
    EXPECT_EQ(world.test_location.objects.get(1), 0u);
    ASSERT_EQ(world.test_location.zones.size(), 1u);
    EXPECT_EQ(world.test_location.zones.get(0), 5u);
}

// Repeats the round trips on a scene too large to keep as a golden file or to list by hand; the
// text written first serves as the reference for both ways back.
TEST(scene_file, a_large_generated_world_reads_back_to_the_same_text)
{
    c_scene made;
    generate_scene(made, 3000);
    const std::string written = write_xml(made);
    // Guards the test itself: if the generator produced little or nothing, the comparisons below
    // would pass without having shown anything about large files.
    ASSERT_GT(written.size(), 1500000u);

    c_scene loaded;
    mm_string error;
    ASSERT_TRUE(scene_read_xml(mm_string(written.c_str()), loaded, error)) << error.c_str();
    // Compares the XML round trip on its own before the snapshot is involved, so a failure here
    // points to the XML side and a failure only at the end points to the snapshot.
    EXPECT_EQ(write_xml(loaded), written);
    mm_byte_buffer snapshot;
    ASSERT_TRUE(scene_write_snapshot(loaded, snapshot, error)) << error.c_str();
    mm_string xml;
    ASSERT_TRUE(scene_snapshot_to_xml(snapshot, xml, error)) << error.c_str();
    EXPECT_EQ(text_of(xml), written);
}

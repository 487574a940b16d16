/*
 * Drives the editor's save command and checks what it leaves on disk. Each test adds the island12
 * tile to the fixture's folders and opens it, then sets the name box and sends command 3 or key
 * events, so the text in the box decides where the files go. Results are checked by looking for
 * the files, by loading them into fresh objects, and in the last test through the world's tile
 * library.
 */
#include "loaded_tile_editor.h"

#include "engine/foundation/math/mm_mat4_f64.h"
#include "game/world/tiles/map/tile_map_trace.h"
#include "game/world/objects/markers/c_scene_object_markers.h"
#include "game/world/tiles/map/c_tile_map_geometry.h"

#include "support/scripted_question.h"

#include <gtest/gtest.h>

#include <set>

namespace
{

using tile_editor_save = loaded_tile_editor;

// Every file below the data folder and the asset folder.
std::set<std::string> files_below(const tile_editor_data& data)
{
    // Both roots go into one ordered set of full paths, so two snapshots differ when a file was
    // added or removed, but not when one was rewritten in place.
    std::set<std::string> out;
    for (const std::string& root : {data.folder.path(), data.assets.path()})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
            out.insert(entry.path().string());
    return out;
}

// Save (code 3) writes the definition, its trees and its map beside it, and the map and the
// trees (never the definition) into the asset folder, making the subfolders a name holds.
TEST_F(tile_editor_save, save_writes_the_tile_beside_the_game_tiles_and_its_map_and_trees_in_the_asset_folder)
{
    files.add_tile("island12");
    open("island12");
    for (const std::string name : {"test", "arid/island_1"})
    {
        SCOPED_TRACE(name);
        editor->file_name_box->set_text(mm_string(name.c_str()));
        command({3});
        const std::string stem = "data/tiles/" + name;
        for (const char* suffix : {".xml", "_instances.xml", "_map_geometry.bin"})
            EXPECT_TRUE(std::filesystem::is_regular_file(files.rom_file(stem + suffix))) << suffix;
        // Compares contents, not mere presence: the loop above has checked that the files beside
        // the game tiles exist, and the asset copies must match them.
        for (const char* suffix : {"_instances.xml", "_map_geometry.bin"})
            EXPECT_EQ(tile_editor_data::read(files.asset_file(stem + suffix)),
                      tile_editor_data::read(files.rom_file(stem + suffix)))
                << suffix;
        EXPECT_FALSE(std::filesystem::exists(files.asset_file(stem + ".xml")));

        // Map and definition are read into fresh objects, so the counts below come from the files
        // and not from what the editor holds in memory.
        c_tile_map_geometry map;
        ASSERT_TRUE(map.load_file(platform.file_system, mm_string((stem + "_map_geometry.bin").c_str())));
        EXPECT_GT(map.layers[tile_map_layer_fill].indices.size(), 0u) << "the island's land was baked";
        c_scene_tile_definition saved;
        ASSERT_TRUE(saved.load_file(platform.file_system, mm_string((stem + ".xml").c_str()), false, 0));
        EXPECT_EQ(saved.meshes.size(), editor->definition.meshes.size());
        EXPECT_EQ(saved.tile_markers.size(), editor->definition.tile_markers.size());
    }
}

// Without an asset folder (none named, none three levels above "rom/") the tile is still
// saved in full beside the game's tiles.
TEST_F(tile_editor_save, without_an_asset_folder_the_tile_is_still_saved_beside_the_game_tiles)
{
    files.add_tile("island12");
    open("island12");
    // A named object, so the override lasts to the end of the test; a temporary would be gone
    // before the save command runs.
    const test_scoped_env no_assets("TIDEHOLLOW_ASSETS_DIR", "");
    editor->file_name_box->set_text(mm_string("test"));
    command({3});
    for (const char* suffix : {".xml", "_instances.xml", "_map_geometry.bin"})
        EXPECT_TRUE(std::filesystem::is_regular_file(files.rom_file(std::string("data/tiles/test") + suffix)))
            << suffix;
    EXPECT_TRUE(std::filesystem::is_empty(files.assets.path()));
}

// Control+S and a yes to the exit question save the tile under its name; S alone and a no
// to the question write nothing.
TEST_F(tile_editor_save, control_s_and_a_yes_on_leaving_save_the_tile)
{
    files.add_tile("island12");
    open("island12");
    // Letter keys are counted on from key_a: 's' - 'a' is 18, so this is key_a + 18.
    const e_key_code s = e_key_code(key_a + ('s' - 'a'));
    const auto saved = [&](const char* name) {
        return std::filesystem::exists(files.rom_file(std::string("data/tiles/") + name + ".xml"));
    };
    editor->file_name_box->set_text(mm_string("by_s_alone"));
    editor->on_key(platform, data, s, 1);
    editor->on_key(platform, data, s, 0);
    EXPECT_FALSE(saved("by_s_alone"));
    editor->file_name_box->set_text(mm_string("by_control_s"));
    // Control arrives as a key event of its own, pressed before S and released after it, so that S
    // comes in while control is down.
    editor->on_key(platform, data, key_left_control, 1);
    editor->on_key(platform, data, s, 1);
    editor->on_key(platform, data, s, 0);
    editor->on_key(platform, data, key_left_control, 0);
    EXPECT_TRUE(saved("by_control_s"));

    scripted_question question;
    question_box_register(&question);
    // Each answer gets its own file name, so a file from one round can't decide the other. Both
    // answers must still ask for the state change; only the saving differs.
    for (const bool yes : {false, true})
    {
        SCOPED_TRACE(yes);
        question.yes = yes;
        // Reset in each round, or the 1 left by the first answer would satisfy the check for the
        // second.
        data.requested_state_kind = application_state_none;
        const char* name = yes ? "left_with_yes" : "left_with_no";
        editor->file_name_box->set_text(mm_string(name));
        editor->on_key(platform, data, key_escape, 1);
        editor->on_key(platform, data, key_escape, 0);
        EXPECT_EQ(saved(name), yes);
        EXPECT_EQ(data.requested_state_kind, 1u);
    }
    // The registered pointer refers to a local object, so it is taken back before that object goes
    // out of scope.
    question_box_register(nullptr);
}

// A name that would leave the tile folder, or none, writes nothing anywhere.
TEST_F(tile_editor_save, a_name_leading_out_of_the_tile_folder_writes_nothing)
{
    files.add_tile("island12");
    open("island12");
    // Taken after the tile is opened, so whatever adding and opening it wrote is already part of
    // the snapshot.
    const std::set<std::string> before = files_below(files);
    // The path as a whole counts, not just its start: "a/../../x" begins inside the tile folder,
    // but data/tiles/a/../../x comes out at data/x. "x/" names a folder and no file.
    for (const char* name : {"../x", "a/../../x", "/tmp/x", "x/", ""})
    {
        editor->file_name_box->set_text(mm_string(name));
        command({3});
        EXPECT_EQ(files_below(files), before) << name;
    }
}

// Trees go out as "p" x, y, z and the uniform scale w; links take their tracks' current
// ids; and the game's tile library then reads the tile with the map just baked.
TEST_F(tile_editor_save, trees_links_and_map_read_back_as_the_game_reads_the_tile)
{
    files.add_tile("island12");
    open("island12");
    mm_mat4_f64 tree = math_mat4_f64_make_identity();
    // Elements 0, 5 and 10 are the diagonal, so the tree is scaled by 2 on each axis. The
    // translation's z is element 14, which is read back below.
    tree.m[0] = tree.m[5] = tree.m[10] = 2.0;
    math_mat4_f64_translation(tree) = {10.0, 20.0, 30.0};
    // The tree list is emptied first so that exactly one tree is written, which the "<T>" check
    // relies on.
    editor->trees.clear();
    editor->trees.push_back(tree);

    // The opened tile may have tracks of its own; the two new ones are expected right after them,
    // at this index and the next.
    const size_t tracks_before = editor->definition.train_tracks.size();
    c_scene_object_train_track* a = editor->definition.add_train_track(math_mat4_f64_make_identity());
    c_scene_object_train_track* b = editor->definition.add_train_track(math_mat4_f64_make_identity());
    // The tracks link to each other, and a's link is made with the id b has now. As b is renamed
    // afterwards, "renamed_track" can reach the file only if saving asks the linked track for its
    // id.
    a->links.push_back({b, b->id});
    b->links.push_back({a, a->id});
    const mm_string a_id = a->id;
    b->id = mm_string("renamed_track");

    editor->file_name_box->set_text(mm_string("test"));
    command({3});

    for (const std::filesystem::path& trees :
         {files.rom_file("data/tiles/test_instances.xml"), files.asset_file("data/tiles/test_instances.xml")})
    {
        const std::string text = tile_editor_data::read(trees);
        EXPECT_NE(text.find("<p x=\"10\" y=\"20\" z=\"30\" w=\"2\"/>"), std::string::npos) << trees << "\n" << text;
        // The first and last match are at the same place when there is at most one.
        EXPECT_EQ(text.find("<T>"), text.rfind("<T>")) << "one tree";
    }
    // Nothing here empties the list first, so a size of 1 also shows that loading replaces the
    // trees instead of adding to them.
    editor->load_tree_instances(platform, mm_string("data/tiles/test_instances.xml"));
    ASSERT_EQ(editor->trees.size(), 1u);
    EXPECT_DOUBLE_EQ(editor->trees.get(0).m[0], 2.0);
    EXPECT_DOUBLE_EQ(editor->trees.get(0).m[14], 30.0);

    c_world_tile_layout layout;
    layout.load_tile_library(platform.file_system, editor->deferred);
    const tile_library_entry* entry = layout.find_library_entry(mm_string("data/tiles/test.xml"));
    ASSERT_NE(entry, nullptr);
    EXPECT_FALSE(entry->fill_geometry[0].empty()) << "the map saved beside the tile";
    const auto& tracks = entry->definition.train_tracks;
    ASSERT_EQ(tracks.size(), tracks_before + 2);
    const c_scene_object_train_track* saved_a = tracks.get(uint32_t(tracks_before));
    const c_scene_object_train_track* saved_b = tracks.get(uint32_t(tracks_before + 1));
    ASSERT_EQ(saved_a->links.size(), 1u);
    EXPECT_STREQ(saved_a->links.get(0).id.c_str(), "renamed_track");
    // Compares pointers: the link must lead to the track inside the library's own definition, not
    // just carry the right id.
    EXPECT_EQ(saved_a->links.get(0).track, saved_b) << "the link resolves to the renamed track";
    ASSERT_EQ(saved_b->links.size(), 1u);
    EXPECT_STREQ(saved_b->links.get(0).id.c_str(), a_id.c_str());
    // The library was loaded against the editor's deferred renderer, so its entries are dropped
    // while that still exists, and one more step runs before the fixture is torn down.
    layout.library.clear();
    step();
}

} // namespace

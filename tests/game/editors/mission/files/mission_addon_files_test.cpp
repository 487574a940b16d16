/*
 * Exercises the mission editor's saving, loading and deleting of addon folders, its name and
 * thumbnail checks, and the preparing and submitting of a Workshop upload. The tests change the
 * addon held by the editor, call the editor, and then look at three places: the files under the
 * test's user folder, the fields of the addon, and the widgets or upload request the editor keeps.
 * Saved folders hold the playlist, the script and the vehicle files, while the vehicles being
 * edited live in a separate working folder, so many checks compare the two. The submit tests put a
 * fake Workshop behind the Steam layer, and answers reach the editor when the callbacks are run.
 */
#include "engine/foundation/image/mm_image.h"
#include "engine/foundation/image/mm_png_file.h"
#include "engine/ui/widgets/files/c_ui_element_file_list.h"
#include "engine/ui/widgets/files/c_ui_element_file_list_entry.h"
#include "engine/ui/widgets/files/c_ui_element_file_thumbnail.h"
#include "engine/ui/widgets/inputs/c_ui_element_slider.h"
#include "game/editors/mission/views/e_mission_editor_view.h"
#include "game/editors/mission_ui/c_ui_mission_editor_interface.h"
#include "game/editors/mission_ui/file_views/c_ui_mission_editor_load_view.h"
#include "game/editors/mission_ui/file_views/c_ui_mission_editor_save_view.h"
#include "game/editors/mission_ui/playlist/c_ui_mission_editor_playlist_view.h"

#include "engine/platform/mm_steam_api.h"
#include "engine/platform/mm_steam_ugc.h"

#include "game/editors/mission/files/mission_addon_fixture.h"
#include "support/fake_workshop.h"
#include "support/scoped_env.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <set>
#include <vector>

namespace mission_addon_files_test
{

namespace fs = std::filesystem;

std::string text(const mm_string& value)
{
    return value.c_str();
}

// Keeps the order of the queue, so comparing the result with a list also checks the order in which
// errors or tags were added.
std::vector<std::string> texts(const mm_queue<mm_string>& list)
{
    std::vector<std::string> out;
    for (const mm_string& item : list)
        out.push_back(item.c_str());
    return out;
}

// Lists one level, without descending into subfolders. A set is used because directory order is
// unspecified, and comparing whole sets also catches files that should not be there. A missing
// folder makes the iterator throw, which fails the test.
std::set<std::string> folder_names(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

class mission_addon_files : public mission_addon_test
{
protected:
    // "Demo": a plain location with a placed boat and a zone, an env-mod location with a
    // second boat, the ids counted on past them, and a script.
    void make_demo()
    {
        addon().name = mm_string("Demo");
        c_playlist_location& harbour = add_location(false);
        harbour.name = mm_string("HARBOUR");
        c_playlist_location_component& boat_component = add_vehicle(harbour, boat());
        // Elements 12 and 14 are the x and z of the translation. Both values are exact in binary,
        // so a change after loading comes from the writing or reading and not from the literal.
        boat_component.spawn_transform.m[12] = 12.5f;
        boat_component.spawn_transform.m[14] = -3.25f;
        c_playlist_location_component& zone = add_component(harbour, addon_component_type_zone);
        zone.spawn_bounds = mm_aabb_f64{{-1.0, -2.0, -3.0}, {1.0, 2.0, 3.0}};
        zone.name = mm_string("dock,start");
        c_playlist_location& reef = add_location(true, "data/tiles/island13.xml");
        add_vehicle(reef, "<vehicle/>");
        // Two locations and three components exist by now, so the counters go from 3 to 7 and from
        // 2 to 4. A load that rebuilt them from the highest id in use would give 3 and 2 and be
        // caught.
        addon().component_id_counter += 4;
        addon().location_id_counter += 2;
        addon().script.script_text = mm_string("function onTick() end\n");
    }

    // Store 4 is the one whose relative paths the tests find again through in_user(); load() has
    // to name the same store.
    void save(const char* folder) { editor->save_addon(file_system(), mm_string(folder), 4, false); }
    void load(const char* folder) { editor->load_addon(*platform, mm_string(folder), 4); }

    // Replaces the addon's name and leaves it replaced. The returned flag and the error list must
    // agree: passing means an empty list.
    std::vector<std::string> addon_errors(const char* name)
    {
        addon().name = mm_string(name);
        mm_queue<mm_string> errors;
        const bool passed = editor->validate_addon(errors);
        EXPECT_EQ(passed, errors.empty());
        return texts(errors);
    }

    // The addon gets an acceptable name first, because the upload check also reports the addon's
    // own errors and these would mix with those about the title or the thumbnail. Without a
    // thumbnail path no tile is made and nothing counts as picked.
    std::vector<std::string> upload_errors(const char* title, const char* thumbnail = nullptr)
    {
        addon().name = mm_string("Harbour");
        std::unique_ptr<c_ui_element_file_thumbnail> tile;
        if (thumbnail != nullptr)
            tile = std::make_unique<c_ui_element_file_thumbnail>(0.0f, 0.0f, 1.0f, 1.0f, 0u, &file_system(),
                                                                 mm_string("x"), 0u, mm_string(thumbnail),
                                                                 mm_string(thumbnail), 0u, 0u, 4u);
        // The editor holds a plain pointer to a tile owned by this function, so it has to be
        // cleared again before the function returns and the tile is destroyed.
        editor->picked_thumbnail = tile.get();
        mm_queue<mm_string> errors;
        const bool passed = editor->validate_workshop_upload(mm_string(title), errors, *platform);
        editor->picked_thumbnail = nullptr;
        EXPECT_EQ(passed, errors.empty());
        return texts(errors);
    }

    // Writes a PNG of the given size through the engine's own writer. No pixels are set, since the
    // tests using it depend on the dimensions alone.
    void write_picture(const std::string& relative, uint16_t width, uint16_t height)
    {
        mm_image picture;
        picture.allocate(mm_image_format_rgba, width, height);
        fs::create_directories(fs::path(in_user(relative)).parent_path());
        user_file_write_png(file_system(), picture, mm_string(relative.c_str()));
    }
};

// The round trip is checked twice: field by field for the values most easily lost, then as a whole
// by writing the addon to XML before and after and comparing the two texts.
TEST_F(mission_addon_files, a_saved_addon_loads_back_whole_with_its_vehicles_in_the_working_folder)
{
    make_demo();
    // Vehicle files are named after the component id. The boat is component 1, the zone 2 and the
    // reef's vehicle 3, so the files are vehicle_1.xml and vehicle_3.xml.
    const std::string boat_file = "vehicle_" + std::to_string(addon().locations.get(0)->components.get(0)->id) + ".xml";
    const std::string reef_file = "vehicle_" + std::to_string(addon().locations.get(1)->components.get(0)->id) + ".xml";
    save("data/missions/demo");

    EXPECT_EQ(folder_names(in_user("data/missions/demo")),
              (std::set<std::string>{"playlist.xml", "script.lua", boat_file, reef_file}));
    EXPECT_EQ(read_user("data/missions/demo/" + boat_file), boat());
    // Nothing of the save stays beside it.
    EXPECT_EQ(folder_names(in_user("data/missions")), std::set<std::string>{"demo"});

    // Loading changes these two fields, so they are kept here and put back before the second XML
    // is written. Otherwise the final comparison would differ by the folder alone.
    const mm_string folder_before = addon().folder_path;
    const int32_t store_before = addon().file_store;
    mm_string saved;
    playlist_xml_write(addon(), saved);

    // Another addon in the editor with its working copies gone, then the saved one back.
    addon().locations.clear();
    addon().name = mm_string("Other");
    addon().script.script_text = mm_string();
    // With the working copies deleted, the vehicle files found there after the load can only have
    // come from the saved folder.
    fs::remove_all(in_user("data/missions_working"));
    // The load view is opened first so that ending on the overview shows that the load itself
    // changed the view.
    editor->set_view(*platform, mission_editor_view_load, true);
    load("data/missions/demo");
    EXPECT_EQ(editor->current_view, mission_editor_view_overview);

    ASSERT_EQ(addon().locations.size(), 2u);
    EXPECT_EQ(text(addon().name), "Demo");
    EXPECT_EQ(text(addon().script.script_text), "function onTick() end\n");
    EXPECT_EQ(addon().component_id_counter, 7u);
    EXPECT_EQ(addon().location_id_counter, 4u);
    EXPECT_FLOAT_EQ(addon().locations.get(0)->components.get(0)->spawn_transform.m[12], 12.5f);
    EXPECT_EQ(addon().locations.get(1)->id, 2u);
    EXPECT_EQ(read_user("data/missions_working/" + boat_file), boat());
    EXPECT_EQ(read_user("data/missions_working/" + reef_file), "<vehicle/>");
    // The location and component pointers of the replaced addon must not outlive it, so both are
    // expected to be null after a load.
    EXPECT_EQ(editor->current_location, nullptr);
    EXPECT_EQ(editor->selected_component, nullptr);
    // Every other field as saved, the folder aside, which now names where it came from.
    EXPECT_EQ(text(addon().folder_path), "data/missions/demo");
    addon().folder_path = folder_before;
    addon().file_store = store_before;
    mm_string loaded;
    playlist_xml_write(addon(), loaded);
    EXPECT_EQ(text(loaded), text(saved));
}

// A second save to the same folder must leave exactly what the addon holds now: files of deleted
// components and files put there by hand both go.
TEST_F(mission_addon_files, a_save_over_an_addon_replaces_its_folder_and_leaves_out_unreadable_vehicles)
{
    make_demo();
    save("data/missions/demo");
    const std::string reef_file = "vehicle_" + std::to_string(addon().locations.get(1)->components.get(0)->id) + ".xml";
    ASSERT_TRUE(user_exists("data/missions/demo/" + reef_file));

    // The reef's boat deleted and a boat whose working copy is gone added.
    addon().locations.get(1)->components.clear();
    // Empty bytes make add_vehicle() skip the working copy, so the component names a file that
    // does not exist. The save has to go on without it and still write the playlist.
    c_playlist_location_component& lost = add_vehicle(*addon().locations.get(0), std::string());
    put_user("data/missions/demo/stray.txt", "left by hand");
    save("data/missions/demo");

    EXPECT_FALSE(user_exists("data/missions/demo/" + reef_file));
    EXPECT_FALSE(user_exists("data/missions/demo/vehicle_" + std::to_string(lost.id) + ".xml"));
    EXPECT_FALSE(user_exists("data/missions/demo/stray.txt"));
    EXPECT_TRUE(user_exists("data/missions/demo/playlist.xml"));
    EXPECT_EQ(folder_names(in_user("data/missions")), std::set<std::string>{"demo"});
}

// Forces a write error halfway through a save and checks that the earlier save is still complete,
// with no partial folder left beside it. A save that wrote straight into the old folder would
// already have changed the playlist there.
TEST_F(mission_addon_files, a_save_that_fails_to_write_keeps_the_previous_save_whole)
{
    make_demo();
    save("data/missions/demo");
    const std::string playlist_before = read_user("data/missions/demo/playlist.xml");
    const std::set<std::string> files_before = folder_names(in_user("data/missions/demo"));
    addon().name = mm_string("Renamed");

    // In a child, so that the file-size limit never reaches this process: the boat is larger
    // than the limit, the playlist's files are not.
    ASSERT_GT(boat().size(), 8192u);
    // The child gets its own copy of the editor's memory but shares the disk. What its save does
    // therefore shows up in the files, while the parent's addon stays as it was for the later
    // save.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        // Passing the file-size limit raises SIGXFSZ, which by default kills the process. When it
        // is ignored, the write returns an error instead, and the save's own handling of a failed
        // write gets to run.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{8192, 8192};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // The child must leave through _exit() right after this. A normal return would carry on
        // with the rest of the test and then run the fixture's teardown in a second process, on
        // the folders the parent still needs.
        save("data/missions/demo");
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The child exits with 0 whether or not its save succeeded, so this shows just that it was not
    // killed by a signal. The verdict comes from the files below.
    ASSERT_TRUE(WIFEXITED(status)) << status;

    EXPECT_EQ(read_user("data/missions/demo/playlist.xml"), playlist_before);
    EXPECT_EQ(folder_names(in_user("data/missions/demo")), files_before);
    EXPECT_EQ(read_user("data/missions/demo/vehicle_1.xml"), boat());
    EXPECT_EQ(folder_names(in_user("data/missions")), std::set<std::string>{"demo"});

    // Without the limit the same save goes through.
    save("data/missions/demo");
    // The new name is part of the playlist, so a save that goes through must change the file's
    // text.
    EXPECT_NE(read_user("data/missions/demo/playlist.xml"), playlist_before);
}

// A failed load must change nothing, neither the addon in memory nor the vehicle files being
// edited.
TEST_F(mission_addon_files, a_folder_that_does_not_load_leaves_the_edited_addon_and_its_working_copies)
{
    make_demo();
    save("data/missions/demo");
    const std::string whole = read_user("data/missions/demo/playlist.xml");
    put_user("data/missions/cut/playlist.xml", whole.substr(0, whole.size() / 2));
    // Carries the same file name as the boat's working copy but other bytes. A load that copied
    // vehicles before it had read the playlist to the end would overwrite the boat, which the loop
    // below would notice.
    put_user("data/missions/cut/vehicle_1.xml", "<vehicle/>");

    // Covers a playlist cut in half, a folder that does not exist, a path leading out of the user
    // folder and an empty path. The checks run after each one, so the trace names the folder that
    // did the damage.
    for (const char* folder : {"data/missions/cut", "data/missions/missing", "../outside", ""})
    {
        SCOPED_TRACE(folder);
        load(folder);
        EXPECT_EQ(text(addon().name), "Demo");
        EXPECT_EQ(addon().locations.size(), 2u);
        EXPECT_EQ(read_user("data/missions_working/vehicle_1.xml"), boat());
    }
}

TEST_F(mission_addon_files, unusable_folders_are_neither_written_nor_deleted)
{
    make_demo();
    // A sibling of the user folder, which is exactly where "../outside" leads when it is taken
    // relative to that folder.
    const fs::path outside = fs::path(user).parent_path() / "outside";
    fs::create_directories(outside);
    std::ofstream(outside / "keep.txt") << "mine";

    // The paths lead upwards, are absolute, name the parent of all saved addons with a trailing
    // slash, or are empty. The case with store 3 names an existing folder by its full path, so a
    // delete that accepted it would have something to remove.
    const struct
    {
        const char* folder;
        int32_t store;
    } cases[] = {{"../outside", 4}, {"/tmp/somewhere", 4}, {"data/missions/", 4}, {outside.c_str(), 3}, {"", 4}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.folder);
        editor->save_addon(file_system(), mm_string(c.folder), c.store, false);
        editor->delete_saved_addon(file_system(), mm_string(c.folder), c.store);
        EXPECT_EQ(folder_names(outside), std::set<std::string>{"keep.txt"});
    }
    // Also rules out a save that was refused but had already created its parent folders.
    EXPECT_FALSE(user_exists("data/missions"));
}

TEST_F(mission_addon_files, deleting_a_saved_addon_removes_its_folder_and_its_rows)
{
    make_demo();
    save("data/missions/demo");
    save("data/missions/keep");
    c_ui_mission_editor_interface& root = *editor->ui_root;
    // Both views list the folders when refreshed, so they are refreshed after the two saves.
    // Without rows to begin with, the checks that the rows disappear would pass for nothing.
    root.load_view->refresh(editor->ui.ctx);
    root.save_view->refresh(editor->ui.ctx);
    // Collects the paths behind the rows of a view's saved tab. The save view is compared as a
    // whole set, the load view just for the two folders in question, so other rows there do not
    // matter.
    auto rows = [](c_ui_mission_editor_file_view& view) {
        std::set<std::string> paths;
        for (c_ui_element_file_list_entry* row : view.saved_tab->list->entries)
            paths.insert(row->path.c_str());
        return paths;
    };
    ASSERT_EQ(rows(*root.save_view).count("data/missions/demo"), 1u);
    ASSERT_EQ(rows(*root.load_view).count("data/missions/demo"), 1u);

    // No refresh follows: deleting has to take the rows out of both views by itself.
    editor->delete_saved_addon(file_system(), mm_string("data/missions/demo"), 4);

    EXPECT_FALSE(user_exists("data/missions/demo"));
    EXPECT_TRUE(user_exists("data/missions/keep/playlist.xml"));
    EXPECT_EQ(rows(*root.save_view), std::set<std::string>{"data/missions/keep"});
    EXPECT_EQ(rows(*root.load_view).count("data/missions/demo"), 0u);
    EXPECT_EQ(rows(*root.load_view).count("data/missions/keep"), 1u);
}

// Saving first copies the slider of each env-mod card into its location. With an empty folder name
// that step still happens, though nothing is written to disk.
TEST_F(mission_addon_files, an_env_mod_location_takes_its_spawn_count_from_its_slider_even_without_a_folder)
{
    c_playlist_location& reef = add_location(true);
    c_playlist_location& plain = add_location(false);
    // A count on a location that is not an env mod has no slider behind it, so it has to remain 3
    // through all the saves.
    plain.env_mod_spawn_num = 3;
    editor->rebuild_playlist_view(*platform);
    auto& cards = editor->ui_root->playlist_view->env_mod_locations->thumbnails;
    ASSERT_EQ(cards.size(), 1u);
    using thumbnail = c_ui_mission_editor_playlist_view::section_env_mod_locations::location_thumbnail;
    // The list holds its cards by a more general type, so the cast goes to the card type of this
    // section, which has the slider.
    c_ui_element_slider& slider = *static_cast<thumbnail*>(cards.get(0))->limit_slider;

    // The value is min + fraction x (max - min), with the fraction held to 0..1. For 1, 10 and
    // 0.52 that is 5.68: a step of 1 rounds it to 6, a step of 0 leaves it to be cut to 5.
    // Fractions 1.5 and -1 end at 10 and 1. A value of -5 is stored as 0, because the count is
    // unsigned.
    const struct
    {
        float min, max, step, fraction;
        uint32_t stored;
    } cases[] = {{1, 10, 1, 0.52f, 6}, {1, 10, 0, 0.52f, 5}, {1, 10, 1, 1.5f, 10}, {1, 10, 1, -1.0f, 1},
                 {-5, 5, 1, 0.0f, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.fraction);
        slider.min_value = c.min;
        slider.max_value = c.max;
        slider.step = c.step;
        slider.fraction = c.fraction;
        editor->save_addon(file_system(), mm_string(), 4, false);
        EXPECT_EQ(reef.env_mod_spawn_num, c.stored);
        EXPECT_EQ(plain.env_mod_spawn_num, 3u);
    }
    EXPECT_FALSE(user_exists("data"));
}

// The same names are run through the addon check and the upload check, which are expected to judge
// alike and differ in wording.
TEST_F(mission_addon_files, names_of_spaces_or_the_default_name_fail_the_checks)
{
    const std::string needs_name = "Addon must have a name";
    const std::string needs_rename = "Addon must be renamed";
    const std::string upload_needs_name = "Workshop upload must have a name";
    const std::string upload_needs_rename = "Workshop upload must be renamed";
    // Case and spaces are ignored when comparing with the default name, so " UNNAMED  ADDON "
    // still counts as it. The whole name is compared, not its beginning, which lets "Unnamed Addon
    // 2" pass. A name of spaces counts as no name and gives that one error, just like an empty
    // one.
    const struct
    {
        const char* name;
        bool needs_name;
        bool needs_rename;
    } cases[] = {{"Unnamed Addon", false, true},   {"unnamedaddon", false, true}, {" UNNAMED  ADDON ", false, true},
                 {"   ", true, false},             {"", true, false},             {"Harbour", false, false},
                 {"Unnamed Addon 2", false, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<std::string> expected;
        if (c.needs_name)
            expected.push_back(needs_name);
        if (c.needs_rename)
            expected.push_back(needs_rename);
        EXPECT_EQ(addon_errors(c.name), expected);
        // Turns each expected addon message into its upload counterpart, so one table serves both
        // checks.
        for (std::string& e : expected)
            e = e == needs_name ? upload_needs_name : upload_needs_rename;
        EXPECT_EQ(upload_errors(c.name), expected);
    }
    // An upload also carries the addon's own errors, after its own.
    addon().name = mm_string("unnamed addon");
    mm_queue<mm_string> errors;
    EXPECT_FALSE(editor->validate_workshop_upload(mm_string(" "), errors, *platform));
    EXPECT_EQ(texts(errors), (std::vector<std::string>{upload_needs_name, needs_rename}));
}

TEST_F(mission_addon_files, only_a_custom_thumbnail_of_512_by_512_passes_and_the_default_is_never_read)
{
    // The same message covers a wrong size, a file that is no picture and a file that is missing.
    const std::string bad = "Your custom thumbnail is not a 512x512 size PNG.";
    // The width is right and the height is not, so a check of the width alone would let it
    // through.
    write_picture("thumbnails/wide.png", 512, 256);
    write_picture("thumbnails/square.png", 512, 512);
    put_user("thumbnails/broken.png", "not a picture");
    // Whatever the default file holds, it is not looked at.
    put_user("thumbnails/Default_Thumbnail.png", "not a picture either");

    EXPECT_EQ(upload_errors("Harbour", "thumbnails/wide.png"), std::vector<std::string>{bad});
    EXPECT_EQ(upload_errors("Harbour", "thumbnails/broken.png"), std::vector<std::string>{bad});
    EXPECT_EQ(upload_errors("Harbour", "thumbnails/gone.png"), std::vector<std::string>{bad});
    EXPECT_EQ(upload_errors("Harbour", "thumbnails/square.png"), std::vector<std::string>{});
    // The file's content would fail as a custom thumbnail; it passes because the default is
    // recognised by its path.
    EXPECT_EQ(upload_errors("Harbour", "thumbnails/Default_Thumbnail.png"), std::vector<std::string>{});
    EXPECT_EQ(upload_errors("Harbour"), std::vector<std::string>{});
}

// An id of 0 means a new item and any other id an update of that item, which decides both the flag
// and the wording of the change note.
TEST_F(mission_addon_files, preparing_an_upload_appends_the_version_tag_and_writes_the_change_note)
{
    mm_queue<mm_string> tags;
    tags.push_back(mm_string("Mission"));
    // Left over from an earlier upload, as it were; preparing must clear it, not keep it.
    editor->upload_request.description = mm_string("old");
    editor->prepare_workshop_upload(mm_string("T"), tags, 0);
    // A reference to the editor's own request, so the checks after the second call see the new
    // contents without fetching it again.
    const c_workshop_upload_request& request = editor->upload_request;
    EXPECT_EQ(texts(request.tags), (std::vector<std::string>{"Mission", "v1.8.5"}));
    EXPECT_EQ(text(request.title), "T");
    EXPECT_EQ(text(request.description), "");
    EXPECT_TRUE(request.is_public);
    EXPECT_TRUE(request.is_new_item);
    EXPECT_EQ(request.published_file_id, 0u);
    EXPECT_EQ(text(request.change_note), "Uploaded T to the Workshop.");

    // The caller's list keeps the tag, so a second preparation with it carries it twice.
    editor->prepare_workshop_upload(mm_string("T"), tags, 42);
    EXPECT_EQ(texts(tags), (std::vector<std::string>{"Mission", "v1.8.5", "v1.8.5"}));
    EXPECT_EQ(texts(request.tags), texts(tags));
    EXPECT_FALSE(request.is_new_item);
    EXPECT_EQ(request.published_file_id, 42u);
    EXPECT_EQ(text(request.change_note), "Updated T. ");
}

// The stand-in Workshop answering every call.
class mission_addon_submit : public mission_addon_test
{
protected:
    // The base fixture creates the editor, so it goes first; the fake backend is installed after
    // Steam has been initialised.
    void SetUp() override
    {
        mission_addon_test::SetUp();
        ASSERT_TRUE(steam_api_init());
        steam_workshop_set_backend(&workshop);
    }
    void TearDown() override
    {
        // Taken down in reverse: the editor's pending call goes while Steam and the backend are
        // still there, and the backend is unhooked before the fixture destroys `workshop`.
        editor->upload_call_result.reset();
        steam_workshop_set_backend(nullptr);
        steam_shutdown();
        mission_addon_test::TearDown();
    }

    // As a member it is set up before SetUp() runs, and so before steam_api_init(), and it lasts
    // until after TearDown().
    test_scoped_env no_failure{"TIDEHOLLOW_STEAM_FAIL", ""};
    // The Steam layer is given its address, so it has to live for as long as it is installed. It
    // records each update it receives in `updates`.
    test_fake_workshop workshop;
};

TEST_F(mission_addon_submit, the_update_carries_every_field_of_the_request)
{
    c_workshop_upload_request& request = editor->upload_request;
    mm_queue<mm_string> tags;
    tags.push_back(mm_string("Environment Mod"));
    editor->prepare_workshop_upload(mm_string("Harbour"), tags, 77);
    // Neither path has to exist: the fake records the request's strings, and the test compares
    // them unchanged.
    request.content_folder = mm_string("/tmp/staged/");
    request.preview_file = mm_string("/tmp/staged/workshop_preview.png");
    editor->submit_workshop_upload(request);

    ASSERT_EQ(workshop.updates.size(), 1u);
    const steam_ugc_item_update& update = workshop.updates[0];
    EXPECT_EQ(update.published_file_id, 77u);
    EXPECT_EQ(update.title, "Harbour");
    // An empty description is not sent, so the item keeps its own.
    EXPECT_FALSE(update.description.has_value());
    EXPECT_EQ(update.tags, (std::vector<std::string>{"Environment Mod", "v1.8.5"}));
    EXPECT_EQ(update.content_folder, "/tmp/staged/");
    EXPECT_EQ(update.preview_file, "/tmp/staged/workshop_preview.png");
    EXPECT_EQ(update.change_note, "Updated Harbour. ");
    EXPECT_EQ(update.visibility, steam_ugc_visibility_public);

    ASSERT_NE(editor->upload_call_result, nullptr);
    // Submitting just starts the call. The result arrives when the callbacks are run, so it must
    // still be open here.
    EXPECT_FALSE(editor->upload_call_result->completed);
    steam_api_run_callbacks();
    EXPECT_TRUE(editor->upload_call_result->completed);
    EXPECT_EQ(editor->upload_call_result->result, steam_result_ok);
}

TEST_F(mission_addon_submit, a_second_submit_gives_up_the_pending_one)
{
    c_workshop_upload_request& request = editor->upload_request;
    request.published_file_id = 5;
    editor->submit_workshop_upload(request);
    // Kept for its address alone. The second submit destroys the object, so this pointer must not
    // be followed after that.
    const mm_api_steam::workshop_upload_item_request* first = editor->upload_call_result.get();
    request.title = mm_string("Second");
    editor->submit_workshop_upload(request);
    EXPECT_NE(editor->upload_call_result.get(), first);

    // Both answers come in this round; the first reaches no one (it is gone, which the
    // address checker would report), the second its holder.
    steam_api_run_callbacks();
    EXPECT_EQ(workshop.updates.size(), 2u);
    EXPECT_TRUE(editor->upload_call_result->completed);
}

} // namespace mission_addon_files_test

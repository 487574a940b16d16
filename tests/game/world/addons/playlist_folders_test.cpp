/*
 * Loads, saves and scans addon folders on a real disk: a user folder, a read-only data folder and
 * an outside folder, all made for the test. The tests write playlist.xml and script.lua files, run
 * them through c_playlist or c_playlist_list, and compare names, stores, records and log lines.
 * They cover which folder wins, what is left out past the bounds or for bad numbers, how control
 * bytes reach the log, which paths and links are refused, and how workshop items are queried and
 * then loaded. The user folder is found through an environment variable that the fixture sets.
 */
#include "engine/foundation/files/mm_file_system.h"
#include "engine/platform/mm_steam_api.h"
#include "game/world/addons/addon_folder_files.h"
#include "game/services/c_debug_logger.h"
#include "game/world/addons/c_playlist_list.h"

#include "support/data_folder.h"
#include "support/fake_workshop.h"
#include "support/kept_log.h"
#include "support/scoped_env.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace
{

// Addon folders in a user folder and a read-only data folder of the test's own.
class playlist_folders : public testing::Test
{
protected:
    test_data_folder data;
    test_temp_folder user;
    // Must stay below user, whose path it reads when it is built. Members go in reverse order, so
    // the variable's guard also ends before the folder does.
    test_scoped_env user_env{"TIDEHOLLOW_USER_DIR", user.path() + "/"};
    test_temp_folder outside;
    mm_file_system files;

    // A null name leaves the attribute out, which is how the fallback name "Unnamed Addon" is
    // reached.
    static std::string playlist_text(const char* name, const char* folder = "")
    {
        return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<playlist folder_path=\"") + folder +
               "\"" + (name != nullptr ? std::string(" name=\"") + name + "\"" : std::string()) + "/>\n";
    }

    void put_user(const std::string& relative, const std::string& bytes)
    {
        const std::filesystem::path path = std::filesystem::path(user.path()) / relative;
        // The parent folders come first, since an ofstream makes none and would fail without a
        // word.
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

    static mm_queue<mm_string> folders_list(std::initializer_list<std::string> paths)
    {
        mm_queue<mm_string> out;
        for (const std::string& path : paths)
            out.push_back(mm_string(path.c_str()));
        return out;
    }

    // One string holds order, count, name and store, as in "User A@4;Rom A@1;". In these tests 4
    // is the user folder, 1 the read-only data and 3 a workshop item.
    static std::string names_of(const c_playlist_list& list)
    {
        std::string out;
        for (const c_playlist* playlist : list.playlists)
            out += std::string(playlist->name.c_str()) + "@" + std::to_string(playlist->file_store) + ";";
        return out;
    }
};

} // namespace

TEST_F(playlist_folders, paths_load_from_the_user_folder_first_with_the_folder_they_were_read_from)
{
    // Both places hold data/missions/a under different names, so the name loaded tells which file
    // was read. The user's file also claims another folder_path, which the folder it was read from
    // must replace.
    data.put("rom/data/missions/a/playlist.xml", playlist_text("Rom A"));
    put_user("data/missions/a/playlist.xml", playlist_text("User A", "data/missions/elsewhere"));
    put_user("data/missions/a/script.lua", "-- user\n");
    data.put("rom/data/missions/b/playlist.xml", playlist_text(nullptr));

    c_playlist_list list;
    // The second path has backslashes and comes back with slashes below. The third exists nowhere
    // and adds no playlist.
    list.load_from_paths(files, folders_list({"data/missions/a", "data\\missions\\b", "data/missions/none"}));
    EXPECT_EQ(names_of(list), "User A@4;Unnamed Addon@1;");
    ASSERT_EQ(list.playlists.size(), 2u);
    EXPECT_STREQ(list.playlists.get(0)->folder_path.c_str(), "data/missions/a");
    EXPECT_STREQ(list.playlists.get(0)->script.script_text.c_str(), "-- user\n");
    EXPECT_STREQ(list.playlists.get(0)->script.path.c_str(), "data/missions/a");
    EXPECT_STREQ(list.playlists.get(1)->folder_path.c_str(), "data/missions/b");
    // All three paths asked for stay in names, the one that was not found included.
    EXPECT_EQ(list.names.size(), 3u);

    // The new-game scan: the user's folders by their relative path, the game's by their
    // resolved one; a folder of the read-only data named like a user's is another addon.
    const std::string rom_a = addon_folder_resolved(mm_string("data/missions/a"), 1).c_str();
    EXPECT_EQ(rom_a, data.file("rom/data/missions/a"));
    // "data/missions/b" adds nothing here: a relative path means the user's folder in this scan,
    // and the user has no b. load_from_paths above did fall back to the game's b for the same
    // path.
    list.load_chosen(files, folders_list({rom_a, "data/missions/b"}));
    EXPECT_EQ(names_of(list), "Rom A@1;");
    // One folder name in both stores gives two addons, in the order asked for.
    list.load_chosen(files, folders_list({"data/missions/a", rom_a}));
    EXPECT_EQ(names_of(list), "User A@4;Rom A@1;");
    // As saved with a world, the game's folder loads again, from the read-only data as the
    // new-game scan loads it.
    list.load_from_paths(files, folders_list({rom_a}));
    EXPECT_EQ(names_of(list), "Rom A@1;");
    EXPECT_STREQ(list.playlists.get(0)->resolved_folder().c_str(), rom_a.c_str());
}

TEST_F(playlist_folders, a_saved_addon_loads_back_equal)
{
    c_playlist made;
    made.name.assign_c_string("Made");
    c_playlist_location* location = new c_playlist_location;
    // Ids come from the playlist's own counters, so the location and its component are numbered as
    // new records would be.
    location->id = made.new_location_id();
    location->tile.assign_c_string("island_3");
    made.locations.push_back_owned(location);
    c_playlist_location_component* component = new c_playlist_location_component;
    component->id = made.new_component_id();
    component->component_type = 10;
    component->name.assign_c_string("oil");
    location->components.push_back_owned(component);
    made.script.script_text.assign_c_string("function onTick() end\n");
    ASSERT_TRUE(made.save(files, mm_string("data/missions/made"), 4));

    c_playlist back;
    ASSERT_TRUE(back.load(files, mm_string("data/missions/made"), 4));
    mm_string made_text;
    mm_string back_text;
    // made gets the folder and store that back was loaded with, so a difference between the two
    // texts can come only from what saving or loading lost.
    made.folder_path.assign_c_string("data/missions/made");
    made.file_store = 4;
    playlist_xml_write(made, made_text);
    playlist_xml_write(back, back_text);
    EXPECT_STREQ(back_text.c_str(), made_text.c_str());
    EXPECT_STREQ(back.script.script_text.c_str(), "function onTick() end\n");

    // No script: the text is emptied for the user's folder.
    std::filesystem::remove(std::filesystem::path(user.path()) / "data/missions/made/script.lua");
    // back still holds the script of the first load; loading again without the file must not leave
    // that text in place.
    ASSERT_TRUE(back.load(files, mm_string("data/missions/made"), 4));
    EXPECT_EQ(back.script.script_text.length, 0u);
    // A folder that may not be used is neither written nor read.
    EXPECT_FALSE(made.save(files, mm_string("data/missions/../made2"), 4));
    EXPECT_FALSE(made.save(files, mm_string((outside.path() + "/x").c_str()), 3));
    EXPECT_FALSE(std::filesystem::exists(outside.path() + "/x"));
}

// An addon listing more locations or components than any made by hand loads its first
// ones, in list order, and says so in one line a bound; at the bounds nothing is left out.
// The files are generated up to a few times the bounds and go through the real reader.
TEST_F(playlist_folders, locations_and_components_past_the_bounds_are_left_out_with_a_line)
{
    // The bounds come from the classes, but the expected lines spell out 4096 and 32768, so a
    // changed bound shows up here.
    constexpr uint32_t per_location = c_playlist_location::max_components;
    constexpr uint32_t per_addon = c_playlist::max_components;
    struct bound_case
    {
        // Names the case in the trace of a failure.
        const char* name;
        std::vector<uint32_t> components; // of each location, ids counting on from 1
        std::string extra;                // appended to the last location's components
        // Components expected in each location after loading; its size is also the number of
        // locations expected.
        std::vector<uint32_t> kept;
        // The one log line expected, or empty when nothing may be logged.
        std::string line;
    };
    const std::string start = "Addon \"Many\" (data/missions/many): ";
    const std::string left = start + "left out ";
    const std::string past = " past the 4096 a location or the 32768 an addon may hold; the first ones are loaded";
    // Three times a location's bound is 12288 components: 4096 stay and 8192 go. Nine locations of
    // 4000 make 36000: the first eight use 32000 of the addon's 32768, the ninth keeps 768 and
    // loses 3232. Type 9 components are not kept but take up room: 4094 and two of them just fit,
    // while after 4095 the second is past the bound and is counted in the line.
    const bound_case cases[] = {
        {"1000 locations", std::vector<uint32_t>(1000, 0), "", std::vector<uint32_t>(1000, 0), ""},
        {"1001 locations", std::vector<uint32_t>(1001, 0), "", std::vector<uint32_t>(1000, 0),
         start + "1001 locations, more than the 1000 an addon may hold; only the first 1000 are loaded"},
        {"5000 locations, past what the reader builds of one list", std::vector<uint32_t>(5000, 0), "",
         std::vector<uint32_t>(1000, 0),
         start + "5000 locations, more than the 1000 an addon may hold; only the first 1000 are loaded"},
        {"a full location", {per_location}, "", {per_location}, ""},
        {"one component past a location's bound", {per_location + 1}, "", {per_location}, left + "1 component" + past},
        {"three times a location's bound", {3 * per_location}, "", {per_location}, left + "8192 components" + past},
        {"unused components count, and go without a word", {per_location - 2},
         "<c component_type=\"9\"/><c component_type=\"9\"/>", {per_location - 2}, ""},
        {"an unused component past the bound", {per_location - 1},
         "<c component_type=\"9\"/><c component_type=\"9\"/>", {per_location - 1}, left + "1 component" + past},
        {"the addon's bound, in list order", std::vector<uint32_t>(9, 4000), "",
         {4000, 4000, 4000, 4000, 4000, 4000, 4000, 4000, per_addon - 8 * 4000}, left + "3232 components" + past},
        {"a component read in part", {3}, "<c id=\"99\">" + [] {
             std::string children;
             // The <= gives 4097 children, one more than a location's bound, so this component is
             // read only in part and goes as a whole; the three before it stay.
             for (uint32_t i = 0; i <= per_location; ++i)
                 children += "<x/>";
             return children;
         }() + "</c>", {3}, left + "1 component" + past},
    };
    // One record read again and again, as the addon list reads its addons: each load counts afresh.
    c_playlist many;
    // The same record is loaded for every case, so anything carried over from the case before
    // would show as a wrong count or a stray line.
    for (const bound_case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::string xml = "<playlist name=\"Many\"><locations><locations>";
        // Component ids run on through all locations, so a kept id tells its exact place in the
        // file.
        uint32_t id = 0;
        for (std::size_t l = 0; l < c.components.size(); ++l)
        {
            xml += "<l id=\"" + std::to_string(l + 1) + "\"><components>";
            for (uint32_t i = 0; i < c.components[l]; ++i)
                xml += "<c id=\"" + std::to_string(++id) + "\"/>";
            // The extra components go after the numbered ones of the last location, where they
            // compete for the last free places.
            xml += (l + 1 == c.components.size() ? c.extra : std::string()) + "</components></l>";
        }
        put_user("data/missions/many/playlist.xml", xml + "</locations></locations></playlist>");
        test_kept_log log;
        ASSERT_TRUE(many.load(files, mm_string("data/missions/many"), 4));
        ASSERT_EQ(many.locations.size(), c.kept.size());
        // Location ids count from 1, so the last one kept has an id equal to the count only if the
        // first ones were kept.
        EXPECT_EQ(many.locations.get(many.locations.size() - 1)->id, c.kept.size());
        // The first components are the ones kept.
        uint32_t expected_id = 0;
        for (std::size_t l = 0; l < c.kept.size(); ++l)
        {
            const c_playlist_location& location = *many.locations.get(uint32_t(l));
            ASSERT_EQ(location.components.size(), c.kept[l]) << l;
            for (const c_playlist_location_component* component : location.components)
                ASSERT_EQ(component->id, ++expected_id);
            // Steps over the ids that were written but left out here, so that the next location is
            // compared with its own first id. With 12288 written and 4096 kept, it adds 8192.
            expected_id += c.components[l] - c.kept[l];
        }
        // A file within the bounds must be silent, and so must one whose only loss is unused
        // components.
        if (c.line.empty())
        {
            EXPECT_TRUE(log.lines.empty());
        }
        else
        {
            ASSERT_EQ(log.lines.size(), 1u);
            EXPECT_EQ(log.lines[0], c.line);
        }
    }
}

// Components whose placement is not a number leave their location with one line naming
// the addon, the location, how many went and the first of them; the rest keep their order.
TEST_F(playlist_folders, components_that_are_not_numbers_leave_with_one_line_a_location)
{
    std::string xml = "<playlist name=\"Adrift\"><locations><locations><l id=\"4\"><components>";
    // Every third component has no transform and stays: 333 of 1000, ids 3, 6 and so on to 999.
    // The other 667 go, the first of them component 1.
    for (uint32_t i = 1; i <= 1000; ++i)
        xml += i % 3 == 0 ? "<c id=\"" + std::to_string(i) + "\"/>"
                          : "<c id=\"" + std::to_string(i) + "\"><spawn_transform 30=\"nan\"/></c>";
    // An infinite offset counts as not a number too. Location 5 loses its only component and
    // location 6 loses none.
    xml += "</components></l><l id=\"5\"><components><c id=\"2000\"><spawn_local_offset x=\"inf\"/></c>"
           "</components></l><l id=\"6\"><components><c id=\"3000\"/></components></l>";
    put_user("data/missions/adrift/playlist.xml", xml + "</locations></locations></playlist>");
    test_kept_log log;
    c_playlist adrift;
    ASSERT_TRUE(adrift.load(files, mm_string("data/missions/adrift"), 4));
    ASSERT_EQ(adrift.locations.size(), 3u);
    const c_playlist_location& first = *adrift.locations.get(0);
    ASSERT_EQ(first.components.size(), 333u);
    for (uint32_t i = 0; i < first.components.size(); ++i)
        ASSERT_EQ(first.components.get(i)->id, 3 * (i + 1));
    // The location itself stays when its last component has gone.
    EXPECT_EQ(adrift.locations.get(1)->components.size(), 0u);
    EXPECT_EQ(adrift.locations.get(2)->components.size(), 1u);
    const std::string start = "Addon \"Adrift\" (data/missions/adrift): location ";
    // Two lines for three locations: nothing was left out of location 6. A single loss is worded
    // as "1 component" and names it after a colon.
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{
                  start + "4: left out 667 components whose placement is not a number, the first component 1",
                  start + "5: left out 1 component whose placement is not a number: component 2000"}));
}

// An addon whose name and folder carry line breaks and a terminal sequence writes one line
// into the log file, the control bytes as visible escapes.
TEST_F(playlist_folders, an_addon_name_writes_one_log_line_with_its_control_bytes_escaped)
{
    // The hex escape ends at the bracket, which is no hex digit, so the string holds one control
    // byte followed by plain text.
    const std::string folder = "data/missions/odd\x1b[2J";
    put_user(folder + "/playlist.xml",
             "<playlist name=\"Odd\nAddon &quot;x&quot;: forged line\r\x1b[31mred\"><locations><locations><l id=\"1\">"
             "<components><c id=\"1\"><spawn_transform 30=\"nan\"/></c></components></l></locations></locations>"
             "</playlist>");
    const std::string log_path = user.path() + "/log.txt";
    {
        // The inner block ends the logger's life before the file is read back.
        c_debug_logger logger;
        ASSERT_TRUE(logger.open(log_path.c_str()));
        log_output_set_current(&logger);
        c_playlist odd;
        EXPECT_TRUE(odd.load(files, mm_string(folder.c_str()), 4));
        // The log output is reset while the logger still exists, so that it is not left pointing
        // at a destroyed object.
        log_output_set_current(nullptr);
    }
    std::ifstream in(log_path, std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The line break and carriage return of the name come out as text, so the only real line break
    // is the one ending the entry. Quotes are written as they are, since only control bytes are
    // escaped.
    EXPECT_EQ(written, "Addon \"Odd\\x0AAddon \"x\": forged line\\x0D\\x1B[31mred\" (data/missions/odd\\x1B[2J): "
                       "location 1: left out 1 component whose placement is not a number: component 1\n");
}

TEST_F(playlist_folders, nothing_is_read_from_beyond_an_addon_folder)
{
    const std::string secret = outside.path() + "/secret.xml";
    // The unnamed stream closes at the end of the statement, so the bytes are on disk before
    // anything reads the file.
    std::ofstream(secret) << playlist_text("Secret");
    // data/x exists in both stores, so data/missions/../x would find a playlist in either one if
    // the ".." were followed.
    put_user("data/x/playlist.xml", playlist_text("Beside"));
    data.put("rom/data/x/playlist.xml", playlist_text("Beside"));
    // An absolute folder of another form than a workshop item's.
    std::filesystem::create_directories(outside.path() + "/addon");
    std::ofstream(outside.path() + "/addon/playlist.xml") << playlist_text("Absolute");
    // Links inside an addon folder pointing out of it.
    put_user("data/missions/linked/script.lua", "-- kept\n");
    const std::filesystem::path linked = std::filesystem::path(user.path()) / "data/missions/linked";
    // Here the playlist itself is the link, so the addon does not load at all, though its script
    // is an ordinary file.
    std::filesystem::create_symlink(secret, linked / "playlist.xml");
    put_user("data/missions/half/playlist.xml", playlist_text("Half"));
    // Here only the script is the link: the addon loads, but with an empty script text.
    std::filesystem::create_symlink(secret, std::filesystem::path(user.path()) / "data/missions/half/script.lua");

    c_playlist_list list;
    // Four ways out that must load nothing: a ".." step, an absolute folder, a linked playlist,
    // and an absolute path with a ".." at its start.
    list.load_from_paths(files, folders_list({"data/missions/../x", outside.path() + "/addon", "data/missions/linked",
                                              "/" + std::string("..") + outside.path() + "/playlist"}));
    EXPECT_EQ(names_of(list), "");
    list.load_from_paths(files, folders_list({"data/missions/half"}));
    EXPECT_EQ(names_of(list), "Half@4;");
    EXPECT_EQ(list.playlists.get(0)->script.script_text.length, 0u);

    // A link to a file inside the folder is followed.
    put_user("data/missions/inner/real.xml", playlist_text("Inner"));
    // The relative target is resolved from the link's own folder, so this link stays inside the
    // addon.
    std::filesystem::create_symlink("real.xml", std::filesystem::path(user.path()) / "data/missions/inner/playlist.xml");
    list.load_from_paths(files, folders_list({"data/missions/inner"}));
    EXPECT_EQ(names_of(list), "Inner@4;");
}

TEST_F(playlist_folders, installed_workshop_items_load_only_when_wanted)
{
    test_fake_workshop workshop;
    // Item 11 is installed and wanted, 12 is installed but not wanted, and 13 is wanted but not
    // installed. Only 11 meets both conditions.
    for (uint64_t id : {11u, 12u, 13u})
    {
        workshop.items.push_back({id, steam_ugc_file_type_community, 0, "item", "", "Mission"});
        const std::string folder = outside.path() + "/item" + std::to_string(id);
        std::filesystem::create_directories(folder + "/playlist");
        std::ofstream(folder + "/playlist/playlist.xml") << playlist_text(("Item " + std::to_string(id)).c_str());
        if (id != 13)
            workshop.installed[id] = {10, folder, 1};
    }
    // The fake goes in before the API starts and comes out after it has shut down, so the API does
    // not run without it in between.
    steam_workshop_set_backend(&workshop);
    ASSERT_TRUE(steam_api_init());

    c_playlist_list list;
    const std::string wanted = outside.path() + "/item11/playlist";
    // names is the list of wanted folders that the results are matched against.
    list.names = folders_list({wanted, outside.path() + "/item13/playlist"});
    list.start_workshop_query();
    const auto started = std::chrono::steady_clock::now();
    // The query finishes through the callbacks run here. The 20 seconds are an upper limit, so a
    // query that never answers fails the test instead of hanging it.
    while (list.workshop_query_running() && std::chrono::steady_clock::now() - started < std::chrono::seconds(20))
    {
        steam_api_run_callbacks();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    steam_api_shutdown();
    steam_workshop_set_backend(nullptr);
    // Checked only after the shutdown: a failed ASSERT leaves the function at once, and the global
    // backend would still point at the local fake.
    ASSERT_FALSE(list.workshop_query_running());
    EXPECT_EQ(list.workshop_pending.size(), 2u);
    ASSERT_FALSE(workshop.queries.empty());
    EXPECT_EQ(workshop.queries.back().required_tags, (std::vector<std::string>{"Mission", "Environment Mod"}));

    // Loading is a step of its own after the query. It empties the pending list, also of the items
    // that are not loaded.
    list.load_workshop_results(files);
    EXPECT_EQ(names_of(list), "Item 11@3;");
    EXPECT_STREQ(list.playlists.get(0)->folder_path.c_str(), wanted.c_str());
    EXPECT_TRUE(list.workshop_pending.empty());
}

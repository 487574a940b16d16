/*
 * Checks how the microprocessor library lists the player's own designs and those of installed
 * workshop items, and what makes it read a file again. Each fixture test writes design files with
 * chosen times, loads the library, changes files or install times, refreshes, and compares the
 * entries. Entry pointers found after the load are used again after later refreshes, so the tests
 * also hold the library to keeping an entry at its address. Workshop entries arrive through
 * callbacks, so run_frames has to come between a load or refresh and the checks on them.
 */
#include "game/logic/microprocessor_library.h"

#include "engine/foundation/files/mm_user_paths.h"
#include "engine/platform/mm_steam_api.h"
#include "engine/render/c_resource_manager_deferred.h"

#include "support/fake_workshop.h"
#include "support/scoped_env.h"
#include "support/user_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace
{

namespace fs = std::filesystem;

// The name goes into the XML unescaped, so it must hold no quote, ampersand or angle bracket. The
// width of 3 is the value the first refresh test expects in the entry.
std::string design_text(const std::string& name)
{
    return "<?xml version=\"1.0\"?>\n<microprocessor name=\"" + name + "\" width=\"3\" length=\"1\"/>\n";
}

// Writes the file with the given modification time (seconds since 1970).
void write_at(const std::string& path, const std::string& text, int64_t seconds)
{
    // An output stream creates a file but no folders, so the parents have to exist first.
    fs::create_directories(fs::path(path).parent_path());
    // The stream is a temporary, closed at the end of this statement. The time has to be set after
    // that, since a later flush would put the current time back on the file.
    std::ofstream(path, std::ios::binary) << text;
    // The file clock's epoch need not be 1970, so the seconds are converted through the system
    // clock.
    fs::last_write_time(path, fs::file_time_type::clock::from_sys(
                                  std::chrono::sys_seconds(std::chrono::seconds(seconds))));
}

std::string name_of(const microprocessor_library_entry& entry)
{
    return entry.name.c_str();
}

// Matches the whole path exactly: local entries go by the path relative to the user folder,
// workshop entries by the absolute one. The list keeps ownership of the result, and null means no
// match, so callers assert on it before use.
const microprocessor_library_entry* find(const mm_queue_owned<microprocessor_library_entry>& list,
                                         const std::string& path)
{
    for (const microprocessor_library_entry* entry : list)
        if (entry->path.equals_c_string(path.c_str()))
            return entry;
    return nullptr;
}

class microprocessor_library_files : public test_user_files
{
protected:
    void SetUp() override
    {
        // The fixture's members are constructed before SetUp, so both environment overrides exist
        // by the time Steam starts.
        ASSERT_TRUE(steam_api_init());
        steam_workshop_set_backend(&workshop);
    }
    void TearDown() override
    {
        // TearDown runs before the members are destroyed, so the backend pointer is cleared while
        // the fake workshop still exists.
        steam_workshop_set_backend(nullptr);
        steam_shutdown();
    }

    static void run_frames()
    {
        // A fixed number of rounds: a query that does not finish fails the checks that follow
        // instead of hanging the test.
        for (int i = 0; i < 10; ++i)
            steam_api_run_callbacks();
    }

    std::string design(const std::string& name) const { return in_user("data/microprocessors/" + name); }

    test_scoped_env no_failure{"TIDEHOLLOW_STEAM_FAIL", ""};
    test_scoped_env steam_user{"TIDEHOLLOW_STEAM_ID", "76561198000000042"};
    test_fake_workshop workshop;
    // Outlives the library, whose entries give their previews back to it.
    c_resource_manager_deferred resources;
    // Members are destroyed in reverse order of declaration, so this one has to stay below the
    // resources and the workshop.
    microprocessor_library library;
};

} // namespace

TEST(microprocessor_library_tabs, the_workshop_tab_is_1_and_any_other_is_the_players)
{
    EXPECT_STREQ(microprocessor_library_tab_name(1), "Workshop Microcontrollers");
    // 0 and 2 are the neighbours of 1, and the largest value shows that there is no upper limit on
    // what falls back to the player's tab.
    for (uint32_t tab : {0u, 2u, 0xffffffffu})
        EXPECT_STREQ(microprocessor_library_tab_name(tab), "Microcontrollers");
}

TEST_F(microprocessor_library_files, a_refresh_reads_only_changed_files_and_marks_gone_ones_stale)
{
    write_at(design("pump.xml"), design_text("Pump"), 1000);
    write_at(design("door.xml"), design_text("Door"), 1000);
    write_at(design("notes.txt"), design_text("Notes"), 1000);
    write_at(design("empty.xml"), "<vehicle/>", 1000);
    library.load(files, &resources);
    // Four files were written but three are listed: notes.txt holds a valid design, yet its
    // extension keeps it out, while empty.xml counts although it holds no design.
    ASSERT_EQ(library.local_entries.size(), 3u);
    const microprocessor_library_entry* pump = find(library.local_entries, "data/microprocessors/pump.xml");
    const microprocessor_library_entry* door = find(library.local_entries, "data/microprocessors/door.xml");
    const microprocessor_library_entry* empty = find(library.local_entries, "data/microprocessors/empty.xml");
    ASSERT_NE(pump, nullptr);
    ASSERT_NE(door, nullptr);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(name_of(*pump), "Pump");
    EXPECT_EQ(pump->width, 3u);
    EXPECT_TRUE(pump->loaded);
    EXPECT_EQ(pump->root_kind, mm_file_root_user_data);
    EXPECT_TRUE(pump->source_path.equals_c_string("data/microprocessors/pump.xml"));
    EXPECT_EQ(pump->file_time, 1000u);
    EXPECT_FALSE(pump->preview_texture.empty());
    EXPECT_FALSE(pump->changed) << "a first read is no change";
    EXPECT_FALSE(pump->symbol_preview.empty());
    // A file without the design element gives the default design.
    EXPECT_EQ(name_of(*empty), "Microcontroller");
    EXPECT_TRUE(empty->loaded);

    // The pump is saved again; the door's text changes but its time does not.
    write_at(design("pump.xml"), design_text("Pump 2"), 2000);
    // The time stays at 1000, so the refresh keeps "Door" although the file now says "Door 2": the
    // time decides, not the content.
    write_at(design("door.xml"), design_text("Door 2"), 1000);
    fs::remove(design("empty.xml"));
    write_at(design("lamp.xml"), design_text("Lamp"), 1500);
    library.refresh();
    // The removed file keeps its entry and is only marked stale, so three entries and the new lamp
    // make four.
    ASSERT_EQ(library.local_entries.size(), 4u);
    EXPECT_EQ(name_of(*pump), "Pump 2");
    EXPECT_EQ(pump->file_time, 2000u);
    EXPECT_EQ(name_of(*door), "Door");
    EXPECT_FALSE(pump->stale);
    EXPECT_FALSE(door->stale);
    EXPECT_TRUE(empty->stale);
    const microprocessor_library_entry* lamp = find(library.local_entries, "data/microprocessors/lamp.xml");
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(name_of(*lamp), "Lamp");
    // Only a design read again is marked changed, for the editors to show it afresh.
    EXPECT_TRUE(pump->changed);
    EXPECT_FALSE(door->changed);
    EXPECT_FALSE(lamp->changed);

    // A newer file that can no longer be read leaves a stale default design.
    fs::remove(design("lamp.xml"));
    // A folder under the file's name cannot be read as a file. Its time of 3000 is later than the
    // lamp's 1500, so the refresh sees something newer there.
    fs::create_directories(design("lamp.xml"));
    fs::last_write_time(design("lamp.xml"), fs::file_time_type::clock::from_sys(
                                                std::chrono::sys_seconds(std::chrono::seconds(3000))));
    library.refresh();
    EXPECT_EQ(library.local_entries.size(), 4u);
    EXPECT_TRUE(lamp->stale);
}

TEST_F(microprocessor_library_files, workshop_items_are_read_once_per_install_time)
{
    const std::string folder_a = root.file("workshop/11");
    const std::string folder_b = root.file("workshop/12");
    write_at(folder_a + "/design.xml", design_text("Radar"), 100);
    write_at(folder_b + "/first.xml", design_text("One"), 100);
    write_at(folder_b + "/second.xml", design_text("Two"), 100);
    for (uint64_t id : {11u, 12u, 13u})
    {
        steam_workshop_item item;
        item.published_file_id = id;
        item.title = "Item";
        workshop.items.push_back(item);
    }
    // The last value is the install time, which the entry takes as its file_time.
    workshop.installed[11] = {10, folder_a, 500};
    workshop.installed[12] = {10, folder_b, 500};
    // Item 13 is subscribed but not installed.

    library.load(files, nullptr);
    // Loading only starts the query. The entries are there once the callbacks have run.
    EXPECT_TRUE(library.query_running);
    run_frames();
    EXPECT_FALSE(library.query_running);
    ASSERT_EQ(library.workshop_entries.size(), 2u);
    const microprocessor_library_entry* radar = find(library.workshop_entries, folder_a + "/design.xml");
    ASSERT_NE(radar, nullptr);
    EXPECT_EQ(name_of(*radar), "Radar");
    EXPECT_EQ(radar->is_workshop, 1u);
    EXPECT_EQ(radar->root_kind, mm_file_root_absolute);
    // The install time of 500 is kept, not the file's own modification time of 100.
    EXPECT_EQ(radar->file_time, 500u);
    // Item 12 has two designs but gives one entry. Which file is taken may depend on the order the
    // folder is listed in, so either name passes.
    const microprocessor_library_entry* other = library.workshop_entries.get(1);
    EXPECT_TRUE(name_of(*other) == "One" || name_of(*other) == "Two");

    // Same install time: not read again. A newer one: read again.
    write_at(folder_a + "/design.xml", design_text("Radar 2"), 200);
    library.refresh();
    run_frames();
    EXPECT_EQ(name_of(*radar), "Radar");
    EXPECT_FALSE(radar->changed);
    // One second past the stored 500 is enough for the design to be read again.
    workshop.installed[11].time_stamp = 501;
    library.refresh();
    run_frames();
    EXPECT_EQ(library.workshop_entries.size(), 2u);
    EXPECT_EQ(name_of(*radar), "Radar 2");
    EXPECT_EQ(radar->file_time, 501u);
    EXPECT_TRUE(radar->changed);
}

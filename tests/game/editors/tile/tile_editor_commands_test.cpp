/*
 * Table-driven checks of two functions: one turns a chosen file path into a tile name, the other
 * decides whether a name may be saved.
 */
#include "game/editors/tile/c_application_state_tile_editor.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

TEST(tile_editor_names, a_chosen_path_names_the_tile_below_its_rom_folder)
{
    struct row
    {
        const char* path;
        bool named;
        const char* name;
    };
    const row rows[] = {
        {"C:\\x\\rom\\data\\tiles\\arid\\island_1.xml", true, "arid/island_1"},
        {"/a/rom/data/tiles/island12.xml", true, "island12"},
        {"/a/rom/data/tiles/x.y.xml", true, "x.y"},
        // Without a "." the rest is the name.
        {"/a/rom/data/tiles/noext", true, "noext"},
        // "rom" must be a whole component.
        {"/a/promo/data/tiles/island12.xml", false, ""},
        {"/a/b/data/tiles/island12.xml", false, ""},
        {"/a/rom/data/island12.xml", false, ""},
    };
    for (const row& r : rows)
    {
        // Starts with a value that no row expects, so a call that returns true without writing the
        // name fails. The name is compared only for rows that succeed.
        mm_string name("unchanged");
        EXPECT_EQ(tile_editor_name_from_path(mm_string(r.path), name), r.named) << r.path;
        if (r.named)
        {
            EXPECT_EQ(std::string(name.c_str()), r.name) << r.path;
        }
    }
}

TEST(tile_editor_names, a_save_stays_inside_the_tile_folder)
{
    for (const char* name : {"test", "arid/island_1"})
        EXPECT_TRUE(tile_editor_name_is_savable(mm_string(name))) << name;
    // Refused are the empty name, a leading slash, a ".." component with either kind of slash, and
    // a trailing slash.
    for (const char* name : {"", "../x", "/abs", "a/../b", "a\\..\\b", "a/"})
        EXPECT_FALSE(tile_editor_name_is_savable(mm_string(name))) << name;
}

} // namespace

/*
 * Checks the file grid: where tiles go, when their previews load, and how filtering, ordering and
 * deleting change what is shown. Tests add tiles and call `refresh`, which sorts and lays them
 * out, then read the result from `entries`. Filter text takes effect in `update`, while previews
 * are loaded and given back by `update_visible_thumbnails`, paced by the number of updates. The
 * tests call these methods and the click handler directly, so no cursor or drawing is involved.
 */
#include "engine/foundation/math/mm_random.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/buttons/c_ui_element_rectangle_button.h"
#include "engine/ui/widgets/containers/c_ui_element_tool_shelf.h"
#include "engine/ui/widgets/files/c_ui_element_file_grid.h"
#include "engine/ui/widgets/files/c_ui_element_file_thumbnail.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox_content.h"
#include "engine/ui/widgets/visuals/c_ui_element_loading_icon.h"
#include "file_browser_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{

// Size of one grid slot. A tile is inset by 0.05 on each side, so it is 0.4 wide and the first one
// starts at (0.05, -0.05).
constexpr float cell = 0.5f;
constexpr float row = 0.65f;

class file_grid : public file_browser_test
{
protected:
    // The shelf is made first because the grid's constructor takes it and puts its order buttons
    // there. With a `new_command` of zero the first file takes the first slot; the test that
    // passes 9 gets a new tile in front.
    c_ui_element_file_grid* make_grid(uint32_t new_command)
    {
        shelf = made(new c_ui_element_tool_shelf(0.0f, 0.0f, 0.1f, 0));
        return made(new c_ui_element_file_grid(0.0f, 0.0f, &files, cell, row, 3, 4, shelf, nullptr, new_command));
    }

    // Adds a tile without laying it out, so a test calls `refresh` before it checks places or
    // order. Tests that look only at names can share the default path.
    c_ui_element_file_thumbnail* add(c_ui_element_file_grid* grid, const char* name, uint64_t time,
                                     const char* path = "x.xml", const char* preview = "")
    {
        return grid->add_file(ctx, mm_string(name), time, mm_string(path), mm_string(preview), true,
                              mm_file_root_user_data);
    }

    // Setting the text alone does not filter; the grid picks up the changed field in its next
    // `update`.
    void type_filter(c_ui_element_file_grid* grid, const char* text)
    {
        grid->filter_box->content->set_text(ctx, mm_string(text));
        grid->update(platform, ctx);
    }

    // Lists names in the order of `entries`, which sorting rearranges. Tiles the filter rejects
    // stay in `entries` but are hidden, so they are left out by default.
    static std::vector<std::string> names(const c_ui_element_file_grid* grid, bool visible_only = true)
    {
        std::vector<std::string> out;
        for (const c_ui_element_file_thumbnail* tile : grid->entries)
            if (!visible_only || tile->visible)
                out.push_back(tile->name.c_str());
        return out;
    }

    c_ui_element_tool_shelf* shelf = nullptr;
};

TEST_F(file_grid, tiles_follow_the_new_tile_five_to_a_row_and_load_previews_one_at_a_time)
{
    put_picture("good.png", 512);
    put_picture("small.png", 256);
    auto* grid = make_grid(9);
    // Only the first preview can be used. The others cover a picture of the wrong size, missing
    // files and no preview at all, which must all end in the placeholder.
    const char* previews[] = {"good.png", "small.png", "missing.png", "", "missing.png", "missing.png", "missing.png"};
    std::vector<c_ui_element_file_thumbnail*> tiles;
    // Falling times make the newest-first order the same as the order of adding, so `tiles[i]` can
    // be compared with entry `i`.
    for (uint32_t i = 0; i < 7; ++i)
        tiles.push_back(add(grid, ("f" + std::to_string(i)).c_str(), 100 - i, "x.xml", previews[i]));
    grid->refresh(ctx);

    ASSERT_NE(grid->new_button, nullptr);
    EXPECT_FLOAT_EQ(grid->new_button->x, 0.05f);
    EXPECT_FLOAT_EQ(grid->new_button->y, -0.05f);
    for (uint32_t i = 0; i < 7; ++i)
    {
        SCOPED_TRACE(i);
        // The new tile holds slot 0, which shifts the files by one. File 4 gets slot 5 and so
        // opens the second row at x 0.05 and y -0.7.
        const uint32_t slot = i + 1;
        EXPECT_EQ(grid->entries.get(i), tiles[i]);
        EXPECT_FLOAT_EQ(tiles[i]->x, float(slot % 5) * cell + 0.05f);
        EXPECT_FLOAT_EQ(tiles[i]->y, -(float(slot / 5) * row + 0.05f));
        EXPECT_FLOAT_EQ(tiles[i]->width, cell - 0.1f);
    }
    EXPECT_FLOAT_EQ(grid->height, 2.0f * row);
    EXPECT_FLOAT_EQ(grid->width, 5.0f * cell);

    // The view's middle lies nearer the second row: its tiles load first, in order, then
    // the first row's, one every three update steps.
    std::vector<uint32_t> loaded_at(7, 0);
    // Seven tiles at three steps each need at most 21 steps.
    for (uint32_t step = 0; step < 21; ++step)
    {
        grid->update(platform, ctx);
        grid->update_visible_thumbnails(ctx, 0.0f, -1.3f, 2.5f, 0.0f);
        // Steps are counted from one because zero marks a tile that has not loaded yet, which also
        // keeps only the first time each tile is seen loaded.
        for (uint32_t i = 0; i < 7; ++i)
            if (tiles[i]->image_loaded && loaded_at[i] == 0)
                loaded_at[i] = step + 1;
    }
    // The view runs from -1.3 to 0 with its middle at -0.65, close to the second row's tops at
    // -0.7 and far from the first row's at -0.05. Tiles 4 to 6 therefore load at steps 1, 4 and 7,
    // and tiles 0 to 3 from step 10 on.
    EXPECT_EQ(loaded_at, (std::vector<uint32_t>{10, 13, 16, 19, 1, 4, 7}));
    EXPECT_TRUE(is_own_preview(tiles[0]->texture));
    // A tile that fell back to the placeholder still counts as loaded, so it takes its turn in the
    // queue like the others.
    for (uint32_t i = 1; i < 7; ++i)
        EXPECT_TRUE(is_placeholder(tiles[i]->texture)) << i;
    for (c_ui_element_file_thumbnail* tile : tiles)
    {
        EXPECT_FALSE(tile->loading_icon->visible);
        EXPECT_FALSE(tile->load_pending);
    }

    // Scrolled far away, every tile gives its preview back; back in view they wait again.
    grid->update_visible_thumbnails(ctx, 0.0f, -20.0f, 2.5f, -19.0f);
    for (c_ui_element_file_thumbnail* tile : tiles)
    {
        EXPECT_FALSE(tile->image_loaded);
        EXPECT_EQ(tile->texture, nullptr);
        EXPECT_FALSE(tile->loading_icon->visible);
    }
    // Three updates make up a full loading interval, so the single call after them may load one
    // tile. That is tile 4 again, and the rest wait with their icons showing.
    for (uint32_t step = 0; step < 3; ++step)
        grid->update(platform, ctx);
    grid->update_visible_thumbnails(ctx, 0.0f, -1.3f, 2.5f, 0.0f);
    EXPECT_TRUE(tiles[4]->image_loaded);
    for (uint32_t i : {0u, 1u, 2u, 3u, 5u, 6u})
    {
        EXPECT_TRUE(tiles[i]->load_pending) << i;
        EXPECT_TRUE(tiles[i]->loading_icon->visible) << i;
    }

    // Fading the grid out gives every preview back.
    grid->set_alpha(ctx, 0);
    EXPECT_FALSE(tiles[4]->image_loaded);
    EXPECT_FALSE(grid->visible);
}

TEST_F(file_grid, the_filter_matches_names_and_file_names_and_the_order_buttons_empty_it)
{
    auto* grid = make_grid(0);
    add(grid, "Ab1 cutter", 1);
    add(grid, "Red Ferry", 2, "data/vehicles/boat_01.xml");
    add(grid, "Alphabet", 3, "a\\b\\alphabet.v2.xml");
    add(grid, "Alpha", 4);
    grid->refresh(ctx);
    // Before any order button is used the newest file comes first, here by falling times 4, 3, 2,
    // 1.
    EXPECT_EQ(names(grid), (std::vector<std::string>{"Alpha", "Alphabet", "Red Ferry", "Ab1 cutter"}));
    // The order buttons sit on the shelf but report to the grid.
    EXPECT_EQ(grid->sort_name_button->handler, grid);
    EXPECT_EQ(grid->sort_name_button->release_command, UINT32_MAX);

    grid->on_child_click(ctx, grid->sort_name_button, 0);
    EXPECT_EQ(grid->clicked, grid->sort_name_button);
    EXPECT_EQ(names(grid), (std::vector<std::string>{"Ab1 cutter", "Alpha", "Alphabet", "Red Ferry"}));

    type_filter(grid, "AB_1");
    // The filter is lowered and loses its underscore, which lets "AB_1" find "Ab1 cutter".
    EXPECT_EQ(grid->filter, mm_string("ab1"));
    EXPECT_EQ(grid->sort_mode, uint32_t(c_ui_element_file_grid::sort_filtered));
    EXPECT_EQ(names(grid), (std::vector<std::string>{"Ab1 cutter"}));
    // The only match moves to the first slot, so hidden tiles leave no holes.
    EXPECT_FLOAT_EQ(grid->entries.get(0)->x, 0.05f);

    type_filter(grid, "oat0");
    // Found through the file name: "boat_01" without its underscore contains "oat0", while the
    // shown name does not.
    EXPECT_EQ(names(grid), (std::vector<std::string>{"Red Ferry"}));
    type_filter(grid, "v2");
    EXPECT_EQ(names(grid), std::vector<std::string>{}); // only the part before the first dot counts

    // Emptying the field returns to the order before the filter.
    type_filter(grid, "");
    // Several filters were typed in a row, so the remembered order must be the one from before the
    // first of them and not the filtered mode itself.
    EXPECT_EQ(grid->sort_mode, uint32_t(c_ui_element_file_grid::sort_by_name));
    EXPECT_EQ(names(grid), (std::vector<std::string>{"Ab1 cutter", "Alpha", "Alphabet", "Red Ferry"}));

    // An order button while filtering empties the field and orders by its rule.
    grid->on_child_click(ctx, grid->sort_none_button, 0);
    type_filter(grid, "alp");
    EXPECT_EQ(names(grid), (std::vector<std::string>{"Alpha", "Alphabet"}));
    grid->on_child_click(ctx, grid->sort_name_button, 0);
    EXPECT_EQ(grid->filter_box->get_text(), mm_string(""));
    // This update sees the emptied field. It must keep the order just chosen and not go back to
    // the unsorted mode that was in use when the filter was typed.
    grid->update(platform, ctx);
    EXPECT_EQ(grid->sort_mode, uint32_t(c_ui_element_file_grid::sort_by_name));
    EXPECT_EQ(names(grid), (std::vector<std::string>{"Ab1 cutter", "Alpha", "Alphabet", "Red Ferry"}));
}

TEST_F(file_grid, names_compare_ignoring_case_and_a_prefix_goes_first)
{
    struct test_case
    {
        const char* a;
        const char* b;
        e_sort_compare_result expected;
    };
    const test_case cases[] = {{"Alpha", "Alphabet", sort_compare_before},
                               {"Alphabet", "Alpha", sort_compare_after},
                               {"Alpha", "alpha", sort_compare_equal},
                               {"beta", "Alpha", sort_compare_after},
                               {"", "a", sort_compare_before}};
    for (const test_case& c : cases)
    {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        // The two tiles differ in name only; time and paths are the same, so names that differ
        // just in case come out equal.
        c_ui_element_file_thumbnail a(0, 0, 1, 1, 0, &files, mm_string(c.a), 0, mm_string(), mm_string(), 0, 0, 4);
        c_ui_element_file_thumbnail b(0, 0, 1, 1, 0, &files, mm_string(c.b), 0, mm_string(), mm_string(), 0, 0, 4);
        EXPECT_EQ(c_ui_element_file_grid::compare_by_name(&a, &b), c.expected);
        // The pair "Alphabet" and "Alpha" shows this best: it compares as after by name, but as
        // before once the second tile is hidden.
        b.visible = 0; // a shown tile goes before a hidden one whatever its name
        EXPECT_EQ(c_ui_element_file_grid::compare_by_name(&a, &b), sort_compare_before);
    }
}

TEST_F(file_grid, deleted_tiles_leave_at_the_next_refresh_and_later_tiles_move_up)
{
    namespace fs = std::filesystem;
    // Deletion works on real files, so the test writes them into the user folder first. File `b`
    // has no picture, which covers a tile with an empty preview path.
    fs::create_directories(in_user("data/vehicles"));
    for (const char* name : {"a.xml", "a.png", "b.xml", "c.xml", "c.png"})
        test_write_file(in_user(std::string("data/vehicles/") + name), "x");
    auto* grid = make_grid(0);
    add(grid, "a", 3, "data/vehicles/a.xml", "data/vehicles/a.png");
    auto* b = add(grid, "b", 2, "data/vehicles/b.xml", "");
    auto* c = add(grid, "c", 1, "data/vehicles/c.xml", "data/vehicles/c.png");
    grid->refresh(ctx);
    // Paths and names are both looked up without regard to case.
    EXPECT_EQ(grid->find_by_path(mm_string("DATA/Vehicles/B.XML")), b);
    EXPECT_TRUE(grid->contains_name(mm_string("C")));

    b->delete_files(files);
    EXPECT_TRUE(b->visible); // shown until the grid lays out again
    grid->refresh(ctx);
    EXPECT_EQ(names(grid), (std::vector<std::string>{"a", "c"}));
    // `c` moves from the third slot to the second, from x 1.05 to 0.55.
    EXPECT_FLOAT_EQ(c->x, cell + 0.05f);
    EXPECT_EQ(grid->find_by_path(mm_string("data/vehicles/b.xml")), nullptr);
    EXPECT_FALSE(fs::exists(in_user("data/vehicles/b.xml")));
    // Deleting `b` must leave the files of its neighbours alone, pictures included.
    for (const char* name : {"a.xml", "a.png", "c.xml", "c.png"})
        EXPECT_TRUE(fs::exists(in_user(std::string("data/vehicles/") + name))) << name;

    grid->clear(ctx);
    EXPECT_FLOAT_EQ(grid->height, 0.0f);
    for (uint32_t i = 0; i < 5; ++i)
        add(grid, "n", i);
    // Counts the grid's children and not its entries: tiles that `clear` dropped from the list but
    // left as children would raise the count above five. The cast skips children that are not
    // tiles.
    uint32_t tiles = 0;
    for (mm_ui_element* child : grid->children)
        tiles += dynamic_cast<c_ui_element_file_thumbnail*>(child) != nullptr ? 1 : 0;
    EXPECT_EQ(tiles, 5u);
}

// Files written in one moment (the game's presets) stand in one order at every opening of
// the view, whatever order they were listed in and wherever the sort's random pivots fall:
// by name after the newer files, and two tiles of one name by their paths.
TEST_F(file_grid, tiles_of_one_time_keep_one_order_from_sort_to_sort)
{
    auto* grid = make_grid(0);
    add(grid, "Simple Raft", 5, "p/simple_raft.xml");
    add(grid, "Field Buggy", 5, "p/field_buggy.xml");
    add(grid, "Newer", 9, "u/newer.xml");
    add(grid, "Small Motor Boat", 5, "p/small_motor_boat.xml");
    // The two rafts differ only in case and are added in reverse path order, so keeping the order
    // of adding would fail the test.
    add(grid, "Raft", 5, "p/b/raft.xml");
    add(grid, "raft", 5, "p/a/raft.xml");
    const std::vector<std::string> expected = {"Newer", "Field Buggy", "raft", "Raft", "Simple Raft",
                                               "Small Motor Boat"};
    for (uint32_t seed : {1u, 2u, 7u, 12345u})
    {
        SCOPED_TRACE(seed);
        // Seeds the generator the sort draws its pivots from, so each round partitions the tiles
        // differently but repeatably.
        mm_srand(seed);
        grid->refresh(ctx);
        EXPECT_EQ(names(grid), expected);
        grid->on_child_click(ctx, grid->sort_name_button, 0);
        // Ordering by name ignores the times, so "Newer" loses its first place, while the two
        // rafts are still settled by path.
        EXPECT_EQ(names(grid), (std::vector<std::string>{"Field Buggy", "Newer", "raft", "Raft", "Simple Raft",
                                                         "Small Motor Boat"}));
        // Goes back to the order by time, so the next round's `refresh` is checked against
        // `expected` again and starts from a list that has been sorted before.
        grid->on_child_click(ctx, grid->sort_none_button, 0);
    }
}

} // namespace

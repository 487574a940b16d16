/*
 * Builds lists of file rows and checks the order, positions and visibility they end up with. Rows
 * go in through add and get their place in refresh, so the tests refresh before they read row
 * positions. The y axis points up, so rows further down have more negative values. Filter, alpha
 * and the deletable flag all bear on what is visible, and the tests check that a change to one
 * does not undo another.
 */
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/buttons/c_ui_element_rectangle_button.h"
#include "engine/ui/widgets/containers/c_ui_element_list_container.h"
#include "engine/ui/widgets/files/c_ui_element_file_list.h"
#include "engine/ui/widgets/files/c_ui_element_file_list_entry.h"
#include "engine/ui/widgets/visuals/c_ui_element_text_icon.h"
#include "support/widget_context.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

class file_list : public widget_context_test
{
protected:
    // Rows share the path "p.xml" unless a test passes another, so they differ by name and time
    // alone.
    c_ui_element_file_list_entry* add(c_ui_element_file_list* list, const char* name, uint64_t time,
                                      bool deletable = true, const char* path = "p.xml")
    {
        return list->add_entry(ctx, mm_string(name), time, mm_string(path), mm_string("file"), deletable, 0,
                               mm_color8{42, 41, 39, 255});
    }

    // Walks the entries in list order and skips hidden rows, so one comparison covers order,
    // visibility and position together.
    static std::vector<std::string> shown(const c_ui_element_file_list* list)
    {
        std::vector<std::string> out;
        for (const c_ui_element_file_list_entry* row : list->entries)
            if (row->visible)
                out.push_back(std::string(row->name.c_str()) + "@" + std::to_string(row->y + 0.0f)); // -0 reads as 0
        return out;
    }
};

TEST_F(file_list, rows_are_newest_first_one_below_the_other)
{
    auto* list = made(new c_ui_element_file_list(0.0f, 0.0f, 2.0f, 1, 2, 3, 0));
    EXPECT_FLOAT_EQ(list->height, 0.0f);
    auto* middle = add(list, "middle", 20);
    add(list, "old", 10);
    auto* newest = add(list, "new", 30, false);
    list->refresh(ctx);

    const float expected_y[] = {0.0f, -0.19f, -0.38f};
    const char* expected_names[] = {"new", "middle", "old"};
    for (uint32_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(list->entries.get(i)->name, mm_string(expected_names[i]));
        EXPECT_FLOAT_EQ(list->entries.get(i)->y, expected_y[i]);
    }
    // Three rows of 0.165 and two gaps of 0.025 make 0.545; the step from one row's top to the
    // next is 0.19.
    EXPECT_FLOAT_EQ(list->height, 0.545f);

    // A row that is not deletable: no delete button, ever, and its date on the right.
    EXPECT_FALSE(newest->delete_button->visible);
    EXPECT_EQ(newest->date_text->anchor, 5u);
    EXPECT_FLOAT_EQ(newest->date_text->x, -0.025f);
    newest->set_alpha(ctx, 255);
    EXPECT_FALSE(newest->delete_button->visible);
    EXPECT_TRUE(middle->delete_button->visible);
    EXPECT_EQ(middle->delete_button->release_command, 2u);

    // Clicks on a row's button name the row; paths are found exactly.
    middle->button->handler->on_child_click(ctx, middle->button, 0);
    EXPECT_EQ(list->clicked_entry, middle);
    // All three rows have this path, so the search returns the first in sorted order. Case counts,
    // and so does the second argument.
    EXPECT_EQ(list->find_entry(mm_string("p.xml"), 0), list->entries.get(0));
    EXPECT_EQ(list->find_entry(mm_string("P.xml"), 0), nullptr);
    EXPECT_EQ(list->find_entry(mm_string("p.xml"), 1), nullptr);

    // Setting the flag moves nothing by itself: refresh drops the row, closes the gap and clears
    // clicked_entry, which still pointed at it.
    middle->deleted = true;
    list->refresh(ctx);
    EXPECT_EQ(list->clicked_entry, nullptr);
    EXPECT_EQ(shown(list), (std::vector<std::string>{"new@" + std::to_string(0.0f), "old@" + std::to_string(-0.19f)}));
    EXPECT_FLOAT_EQ(list->height, 0.355f);
}

TEST_F(file_list, the_filter_keeps_matching_rows_and_closes_the_gaps)
{
    auto* list = made(new c_ui_element_file_list(0.0f, 0.0f, 2.0f, 1, 2, 3, 0));
    add(list, "AB_1", 3);
    add(list, "ba", 2);
    add(list, "a-b", 1);
    list->refresh(ctx);
    // Case and punctuation are ignored but letter order is not: "AB_1" and "a-b" match, "ba" does
    // not.
    list->filter(ctx, mm_string("ab"));
    EXPECT_EQ(shown(list), (std::vector<std::string>{"AB_1@" + std::to_string(0.0f), "a-b@" + std::to_string(-0.19f)}));
    EXPECT_FLOAT_EQ(list->height, 0.355f);
    list->filter(ctx, mm_string(""));
    EXPECT_EQ(shown(list).size(), 3u);
}

TEST_F(file_list, the_filter_holds_through_fades_and_later_rows)
{
    auto* list = made(new c_ui_element_file_list(0.0f, 0.0f, 2.0f, 1, 2, 3, 0));
    add(list, "coast", 3);
    add(list, "harbour", 2);
    list->refresh(ctx);
    list->filter(ctx, mm_string("coast"));
    // Fading out and in again must not reveal "harbour", which the filter hides.
    list->set_alpha(ctx, 0);
    list->set_alpha(ctx, 128);
    EXPECT_EQ(shown(list), (std::vector<std::string>{"coast@" + std::to_string(0.0f)}));
    add(list, "coast 2", 4);
    // With time 5 this is the newest row, yet the standing filter hides it, so "coast 2" takes the
    // top place.
    add(list, "bay", 5);
    list->refresh(ctx);
    EXPECT_EQ(shown(list), (std::vector<std::string>{"coast 2@" + std::to_string(0.0f),
                                                     "coast@" + std::to_string(-0.19f)}));
    EXPECT_FLOAT_EQ(list->height, 0.355f);
    // A list faded out stays out when it is filtered.
    list->set_alpha(ctx, 0);
    list->filter(ctx, mm_string(""));
    EXPECT_TRUE(shown(list).empty());
}

TEST_F(file_list, a_new_button_heads_the_list_and_the_rows_start_below_it)
{
    // The last argument, 9, creates the header button; the other tests pass 0 and start with a
    // height of 0.
    auto* list = made(new c_ui_element_file_list(0.0f, 0.0f, 2.0f, 1, 2, 3, 9));
    ASSERT_EQ(list->header->items.size(), 1u);
    auto* new_button = static_cast<c_ui_element_file_list::list_button*>(list->header->items.get(0));
    EXPECT_EQ(new_button->button->release_command, 9u);
    EXPECT_NE(new_button->icon, nullptr);
    EXPECT_EQ(new_button->label_text, nullptr);
    const float header = list->header->height;
    EXPECT_GT(header, 0.0f);
    EXPECT_FLOAT_EQ(list->height, header);
    auto* row = add(list, "a", 1);
    list->refresh(ctx);
    EXPECT_FLOAT_EQ(row->y, -header);
    EXPECT_FLOAT_EQ(list->height, 0.165f + header);

    auto* labelled = list->add_list_button(ctx, mm_string(), mm_string("Open"), 11);
    EXPECT_NE(labelled->label_text, nullptr);
    EXPECT_EQ(labelled->icon, nullptr);
    // No refresh comes between adding the button and this check, so add_list_button itself has to
    // move the rows.
    EXPECT_FLOAT_EQ(row->y, -list->header->height);
}

} // namespace

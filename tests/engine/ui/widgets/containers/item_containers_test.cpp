/*
 * Checks how vertical lists, horizontal lists and grids place their items and size themselves, and
 * how a list reports its items to a handler. The tests hang containers under `screen`, which
 * records notifications, fill them with boxes and compare the result with sums worked out by hand.
 * y grows upwards from a container's top edge, so items further down have negative y. Adding an
 * item to the vertical list or the grid updates the height at once; after hiding items the tests
 * call `layout` themselves.
 */
#include "engine/ui/widgets/containers/c_ui_element_grid_container.h"
#include "engine/ui/widgets/containers/c_ui_element_list_container.h"
#include "engine/ui/widgets/containers/c_ui_element_list_container_horizontal.h"
#include "engine/ui/widgets/visuals/c_ui_element_background.h"

#include "support/ui_root_fixture.h"
#include "tests/engine/ui/widgets/noting_handler.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// An item that takes clicks over its whole box.
c_ui_element_background* item(float w, float h)
{
    return new c_ui_element_background(0.0f, 0.0f, w, h, 0, mm_color8{0, 0, 0, 255}, true);
}

class item_containers : public test_ui_root
{
protected:
    void SetUp() override
    {
        test_ui_root::SetUp();
        screen = static_cast<noting_handler*>(ui.add_leaf_child(ui.ctx, new noting_handler));
    }

    // Returns the concrete container type, so a test can read fields such as `columns` without a
    // cast.
    template <class C>
    C* container(C* made)
    {
        return screen->add_child(ui.ctx, made);
    }

    noting_handler* screen = nullptr;
};

} // namespace

TEST_F(item_containers, a_vertical_list_stacks_visible_items_and_takes_their_height)
{
    auto* list = container(new c_ui_element_list_container(0.0f, 0.0f, 1.0f, 0, 0.02f));
    // An empty list has no height. The first item then adds only its own 0.1, since the gap of
    // 0.02 goes between items and not around them.
    EXPECT_EQ(list->height, 0.0f);
    auto* first = list->add_element(ui.ctx, item(1.0f, 0.1f));
    EXPECT_FLOAT_EQ(list->height, 0.1f);
    auto* second = list->add_element(ui.ctx, item(1.0f, 0.2f));
    list->add_spacer(ui.ctx, 0.05f);
    auto* third = list->add_element(ui.ctx, item(1.0f, 0.1f));
    // The tops lie at 0, -0.12, -0.34 for the spacer and -0.41, because the spacer has a gap on
    // both sides like any item. The last item ends the list at 0.41 + 0.1 = 0.51.
    EXPECT_FLOAT_EQ(second->y, -0.12f);
    EXPECT_FLOAT_EQ(third->y, -0.41f);
    EXPECT_FLOAT_EQ(list->height, 0.51f);

    // A hidden item keeps its place and takes no room.
    second->set_visible(false);
    list->layout(ui.ctx);
    EXPECT_FLOAT_EQ(second->y, -0.12f);
    // The spacer moves up to -0.12, the place the hidden item still has, and the third item
    // follows at -(0.12 + 0.05 + 0.02).
    EXPECT_FLOAT_EQ(third->y, -0.19f);
    EXPECT_FLOAT_EQ(list->height, 0.29f);
    // Goes through `items` so that the spacer is hidden too; left visible, it would keep 0.05 of
    // height.
    for (c_ui_element_composite_ext* each : list->items)
        each->set_visible(false);
    list->layout(ui.ctx);
    EXPECT_EQ(list->height, 0.0f);
    EXPECT_EQ(first->y, 0.0f);
    EXPECT_FLOAT_EQ(list->width, 1.0f);
}

TEST_F(item_containers, a_horizontal_list_places_every_item_hidden_or_not)
{
    auto* row = container(new c_ui_element_list_container_horizontal(0.0f, 0.0f, 5.0f, 0, 0.1f));
    row->add_element(ui.ctx, item(0.3f, 0.1f));
    auto* hidden = row->add_element(ui.ctx, item(0.2f, 0.4f));
    auto* last = row->add_element(ui.ctx, item(0.5f, 0.2f));
    hidden->set_visible(false);
    row->layout(ui.ctx);
    // The hidden item still takes its 0.2 and a gap: 0.3 + 0.1 = 0.4, then 0.4 + 0.2 + 0.1 = 0.7
    // for the last one.
    EXPECT_FLOAT_EQ(hidden->x, 0.4f);
    EXPECT_FLOAT_EQ(last->x, 0.7f);
    // The row replaces the width of 5 it was made with by its content's, 0.7 + 0.5. Its height is
    // that of the tallest item, here the hidden one.
    EXPECT_FLOAT_EQ(row->width, 1.2f);
    EXPECT_FLOAT_EQ(row->height, 0.4f);
}

TEST_F(item_containers, a_grid_fills_rows_of_cells_with_the_spare_width_as_gap)
{
    auto* grid = container(new c_ui_element_grid_container(0.0f, 0.0f, 1.0f, 0.3f, 0.2f));
    // Three cells of 0.3 fit into a width of 1, and the 0.1 left over is shared by the two gaps
    // between them. The same gap separates the rows.
    EXPECT_EQ(grid->columns, 3u);
    EXPECT_NEAR(grid->gap, 0.05f, 1e-6f);
    std::vector<c_ui_element_composite_ext*> cells;
    for (int i = 0; i < 10; ++i)
        cells.push_back(grid->add_element(ui.ctx, item(0.1f, 0.1f)));
    // Ten items need four rows, the last holding one item. Columns step by 0.35 and rows by 0.25.
    EXPECT_NEAR(grid->height, 4 * 0.2f + 3 * 0.05f, 1e-5f);
    EXPECT_NEAR(cells[2]->x, 0.7f, 1e-5f);
    EXPECT_EQ(cells[2]->y, 0.0f);
    EXPECT_EQ(cells[3]->x, 0.0f);
    EXPECT_NEAR(cells[3]->y, -0.25f, 1e-6f);
    EXPECT_NEAR(cells[9]->y, -0.75f, 1e-5f);
    // Items keep their own size.
    EXPECT_FLOAT_EQ(cells[9]->width, 0.1f);

    // Removing an item keeps the order of the rest; an element that is no item only lays out.
    grid->remove_item(ui.ctx, cells[0]);
    EXPECT_EQ(grid->items.get(0), cells[1]);
    EXPECT_NEAR(cells[3]->x, 0.7f, 1e-5f);
    EXPECT_EQ(cells[3]->y, 0.0f);
    EXPECT_EQ(cells[4]->x, 0.0f);
    EXPECT_NEAR(cells[4]->y, -0.25f, 1e-6f);
    // `screen` is the grid's parent and not one of its items, so the nine items must survive the
    // call.
    grid->remove_item(ui.ctx, screen);
    EXPECT_EQ(grid->items.size(), 9u);
    EXPECT_NEAR(grid->height, 3 * 0.2f + 2 * 0.05f, 1e-5f);
    grid->clear(ui.ctx);
    EXPECT_EQ(grid->height, 0.0f);
}

TEST_F(item_containers, a_grid_narrower_than_a_cell_starts_a_row_for_every_item)
{
    auto* grid = container(new c_ui_element_grid_container(0.0f, 0.0f, 0.2f, 0.3f, 0.25f));
    EXPECT_EQ(grid->columns, 0u);
    EXPECT_EQ(grid->gap, 0.0f);
    auto* first = grid->add_element(ui.ctx, item(0.1f, 0.1f));
    auto* second = grid->add_element(ui.ctx, item(0.1f, 0.1f));
    // With no columns each item moves down a row before it is placed, so the first one already
    // sits at -0.25 and two items give a height of three rows.
    EXPECT_FLOAT_EQ(first->y, -0.25f);
    EXPECT_FLOAT_EQ(second->y, -0.5f);
    EXPECT_FLOAT_EQ(grid->height, 0.75f);
    // Sizes that make no sense give no columns either.
    for (const float cell : {0.0f, -1.0f})
        EXPECT_EQ(c_ui_element_grid_container(0.0f, 0.0f, 1.0f, cell, 0.1f).columns, 0u) << cell;
}

TEST_F(item_containers, items_are_remembered_and_reported_and_other_children_are_not)
{
    auto* list = container(new c_ui_element_list_container(0.5f, -0.5f, 1.0f, 0, 0.0f));
    auto* a = list->add_element(ui.ctx, item(1.0f, 0.25f));
    auto* b = list->add_element(ui.ctx, item(1.0f, 0.25f));
    // A child that is not an item, over the list's top-left corner.
    auto* stray = list->add_child(ui.ctx, new c_ui_element_background(0.0f, 0.3f, 0.2f, 0.2f, 0, mm_color8{}, true));
    // The screen's top-left corner is the root's; the list's top edge is 0.5 below it.
    const float top = ui.height - 0.5f;
    // The items cover 0 to 0.25 and 0.25 to 0.5 below the top edge, so this click lands on `b` and
    // the next one on `a`.
    click_at(1.0f, top - 0.3f);
    click_at(1.0f, top - 0.1f);
    EXPECT_EQ(list->hovered_item, a);
    EXPECT_EQ(list->clicked_item, a);
    ui.on_cursor_move(platform, cursor_at(1.0f, top - 0.4f), 0.0f, 0.0f, 0);
    EXPECT_EQ(list->hovered_item, b);
    // Two clicks give a hover and a click each, and the last move adds one more hover.
    ASSERT_EQ(screen->notes.size(), 5u);
    for (const noting_handler::note& note : screen->notes)
        EXPECT_EQ(note.sender, list);
    EXPECT_EQ(screen->notes[1].kind, "click");

    ui.on_cursor_move(platform, cursor_at(0.6f, top + 0.2f), 0.0f, 0.0f, 0);
    // The stray child takes the cursor itself, yet the list neither forgets its last item nor
    // sends a note.
    ASSERT_EQ(ui.ctx.hovered, stray);
    EXPECT_EQ(list->hovered_item, b);
    EXPECT_EQ(screen->notes.size(), 5u);

    // Alpha reaches the items only.
    list->set_alpha(ui.ctx, 0);
    EXPECT_FALSE(a->visible);
    EXPECT_TRUE(stray->visible);

    list->clear(ui.ctx);
    // The cleared items must not stay behind as remembered pointers.
    EXPECT_EQ(list->hovered_item, nullptr);
    EXPECT_EQ(list->clicked_item, nullptr);
    EXPECT_TRUE(list->items.empty());
    ASSERT_EQ(list->children.size(), 1u);
    EXPECT_EQ(list->children.get(0), stray);
}

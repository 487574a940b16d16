#include "engine/platform/mm_platform.h"
#include "engine/ui/dev_ui/mm_dev_ui.h"
#include "engine/ui/dev_ui/mm_dev_ui_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// A leaf of a given size that records what the root sends it.
class probe : public mm_dev_ui_element
{
public:
    probe(uint32_t w, uint32_t h, std::vector<std::string>* log = nullptr, const char* name = "")
        : mm_dev_ui_element(0, 0, 0, w, h), m_log(log), m_name(name)
    {
    }

    void on_focus(mm_dev_ui_event_queue&) override { note("focus"); }
    void on_focus_lost(mm_dev_ui_event_queue&) override { note("focus lost"); }
    void on_hover_enter() override { note("enter"); }
    void on_hover_leave() override { note("leave"); }
    void on_press(mm_dev_ui_event_queue&) override { note("press"); }
    void on_release(mm_dev_ui_event_queue&) override { note("release"); }
    void on_drag(mm_dev_ui_event_queue&, int32_t dx, int32_t dy) override
    {
        note("drag " + std::to_string(dx) + " " + std::to_string(dy));
    }

private:
    void note(const std::string& what)
    {
        if (m_log != nullptr)
            m_log->push_back(m_name + " " + what);
    }

    std::vector<std::string>* m_log;
    std::string m_name;
};

TEST(dev_ui_column, stacks_visible_children_from_the_top_inside_its_margin)
{
    mm_dev_ui_layout_column empty(0, 0, 0, 100, 10, 7, 0);
    empty.layout();
    EXPECT_EQ(empty.height, 14u);

    mm_dev_ui_layout_column hidden(0, 0, 0, 100, 10, 7, 0);
    hidden.add_child(new probe(10, 8))->visible = 0;
    hidden.add_child(new probe(10, 8))->visible = 0;
    hidden.layout();
    EXPECT_EQ(hidden.height, 14u);

    mm_dev_ui_layout_column column(0, 0, 0, 100, 10, 10, 0);
    probe* a = column.add_child(new probe(0, 8));
    probe* b = column.add_child(new probe(0, 8));
    probe* c = column.add_child(new probe(0, 8));
    c->anchor = 4;
    column.layout();
    EXPECT_EQ(column.height, 64u);
    EXPECT_EQ(a->y, -10);
    EXPECT_EQ(b->y, -28);
    EXPECT_EQ(c->y, -46);
    for (probe* p : {a, b, c})
    {
        EXPECT_EQ(p->x, 10);
        EXPECT_EQ(p->width, 80u);
        EXPECT_EQ(p->anchor, 0u);
    }

    // The spacing after a visible child stays when only hidden children follow it.
    c->visible = 0;
    column.layout();
    EXPECT_EQ(column.height, 10u + 8 + 10 + 8 + 10 + 10);

    // A column narrower than its margins gives its children no width.
    column.width = 15;
    column.layout();
    EXPECT_EQ(a->width, 0u);
}

TEST(dev_ui_row, shares_its_width_among_its_children)
{
    mm_dev_ui_layout_row row(10);
    row.width = 480;
    std::vector<probe*> children;
    for (uint32_t h : {5u, 30u, 12u, 0u})
        children.push_back(row.add_child(new probe(0, h)));
    row.layout();
    const int32_t xs[4] = {0, 122, 244, 366};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(children[i]->width, 112u);
        EXPECT_EQ(children[i]->x, xs[i]);
        EXPECT_EQ(children[i]->y, 0);
    }
    EXPECT_EQ(row.height, 30u);

    // More spacing than width leaves every child without width, not with a wrapped one.
    row.width = 20;
    row.layout();
    EXPECT_EQ(children[0]->width, 0u);

    mm_dev_ui_layout_row made(10);
    mm_dev_ui_layout_column* column = made.add_column();
    EXPECT_EQ(column->spacing, 10u);
    EXPECT_EQ(column->margin, 0u);
    EXPECT_EQ(column->background, 0u);
    ASSERT_EQ(made.columns.size(), 1u);
    EXPECT_EQ(made.columns.get(0), column);

    // A column of two parts takes twice the width of each other child, column or not.
    mm_dev_ui_layout_row shared(10);
    shared.width = 480;
    mm_dev_ui_layout_column* wide = shared.add_column(2);
    mm_dev_ui_layout_column* narrow = shared.add_column();
    probe* plain = shared.add_child(new probe(0, 4));
    mm_dev_ui_layout_column* last = shared.add_column(0);
    shared.layout();
    EXPECT_EQ(wide->width, 180u);
    EXPECT_EQ(narrow->width, 90u);
    EXPECT_EQ(narrow->x, 190);
    EXPECT_EQ(plain->width, 90u);
    EXPECT_EQ(plain->x, 290);
    EXPECT_EQ(last->width, 90u) << "no part counts as one";
    EXPECT_EQ(last->x, 390);
}

TEST(dev_ui_anchor, places_a_child_by_its_anchor_in_the_parent_box)
{
    struct anchor_case
    {
        uint32_t anchor;
        int32_t x, y;
    };
    // A 20 x 10 child offset by (1, 2) in a 100 x 50 parent.
    const anchor_case cases[] = {{0, 1, 42}, {1, 41, 42}, {2, 81, 42}, {3, 1, 22}, {4, 41, 22},
                                 {5, 81, 22}, {6, 1, 2},   {7, 41, 2},  {8, 81, 2},  {9, 1, 2}};
    for (const anchor_case& c : cases)
    {
        probe child(20, 10);
        child.anchor = c.anchor;
        child.x = 1;
        child.y = 2;
        int32_t x = 0, y = 0;
        mm_dev_ui_composite::get_child_position(child, 100, 50, x, y);
        EXPECT_EQ(x, c.x) << c.anchor;
        EXPECT_EQ(y, c.y) << c.anchor;
    }

    // Wider than its centring parent: the unsigned half-difference puts it far away.
    probe wide(20, 10);
    wide.anchor = 1;
    int32_t x = 0, y = 0;
    mm_dev_ui_composite::get_child_position(wide, 10, 50, x, y);
    EXPECT_EQ(x, int32_t((uint32_t(10) - 20) >> 1));
    wide.anchor = 2;
    mm_dev_ui_composite::get_child_position(wide, 10, 50, x, y);
    EXPECT_EQ(x, -10);
}

TEST(dev_ui_hit, margins_and_spacing_hold_no_element)
{
    // A root of 200 x 100 with a column at the top-left: margin 10, spacing 10, two rows of
    // two 8-high children.
    mm_dev_ui root;
    root.width = 200;
    root.height = 100;
    mm_dev_ui_layout_column* column = root.add_child(new mm_dev_ui_layout_column(0, 0, 0, 100, 10, 10, 0));
    mm_dev_ui_layout_row* row = column->add_child(new mm_dev_ui_layout_row(10));
    probe* left = row->add_child(new probe(0, 8));
    probe* right = row->add_child(new probe(0, 8));
    probe* below = column->add_child(new probe(0, 8));
    root.layout_and_init();
    ASSERT_EQ(column->height, 46u);
    // The row spans y 82 to 90 (from the bottom), x 10 to 90; its columns are 35 wide.
    EXPECT_EQ(root.find_element_at(0, 0, 12, 85), left);
    EXPECT_EQ(root.find_element_at(0, 0, 56, 85), right);
    EXPECT_EQ(root.find_element_at(0, 0, 47, 85), nullptr); // the row's spacing
    EXPECT_EQ(root.find_element_at(0, 0, 5, 85), nullptr);  // the column's margin
    EXPECT_EQ(root.find_element_at(0, 0, 12, 75), nullptr); // between the two rows
    EXPECT_EQ(root.find_element_at(0, 0, 12, 65), below);
    EXPECT_EQ(root.find_element_at(0, 0, 12, 91), nullptr);

    column->visible = 0;
    EXPECT_EQ(root.find_element_at(0, 0, 12, 85), nullptr);
}

// The root's pointer and button routing, in a 200 x 100 window: pixel (px, py) from the
// bottom-left is window position ((px + 0.5) / 100 - 1, 1 - (py + 0.5) / 50).
class dev_ui_input : public testing::Test
{
protected:
    void SetUp() override
    {
        platform.window_width = 200;
        platform.window_height = 100;
        root.width = 200;
        root.height = 100;
        a = root.add_child(new probe(20, 20, &log, "a"));
        a->anchor = 6;
        a->x = 10;
        a->y = 10;
        b = root.add_child(new probe(20, 20, &log, "b"));
        b->anchor = 6;
        b->x = 50;
        b->y = 10;
    }

    bool point_at(int32_t px, int32_t py, float dx = 0.0f, float dy = 0.0f)
    {
        return root.update_hover(platform, (float(px) + 0.5f) / 100.0f - 1.0f, 1.0f - (float(py) + 0.5f) / 50.0f,
                                 dx, dy);
    }

    mm_platform platform;
    mm_dev_ui root;
    std::vector<std::string> log;
    probe* a = nullptr;
    probe* b = nullptr;
};

TEST_F(dev_ui_input, hover_moves_with_the_pointer_and_flags_follow)
{
    EXPECT_FALSE(point_at(15, 15));
    EXPECT_EQ(root.own_style.hovered, a);
    EXPECT_EQ(a->hovered, 1);
    point_at(55, 15);
    EXPECT_EQ(a->hovered, 0);
    EXPECT_EQ(b->hovered, 1);
    point_at(100, 80);
    EXPECT_EQ(root.own_style.hovered, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"a enter", "a leave", "b enter", "b leave"}));
}

TEST_F(dev_ui_input, a_press_focuses_the_hovered_element_and_its_release_follows_it_out)
{
    point_at(15, 15);
    EXPECT_TRUE(root.on_mouse_button(0, 1));
    EXPECT_EQ(root.own_style.active, a);
    EXPECT_EQ(a->pressed, 1);
    // Held: the motion drags the active element, in pixels.
    EXPECT_TRUE(point_at(100, 80, 0.1f, -0.2f));
    // Released away from it: the release still goes to it, and it keeps the focus.
    EXPECT_TRUE(root.on_mouse_button(0, 0));
    EXPECT_EQ(a->pressed, 0);
    EXPECT_EQ(root.own_style.active, a);
    // The same state again changes nothing.
    EXPECT_FALSE(root.on_mouse_button(0, 0));
    // Another button only says whether the pointer is over the overlay.
    EXPECT_FALSE(root.on_mouse_button(1, 1));
    point_at(15, 15);
    EXPECT_TRUE(root.on_mouse_button(1, 1));

    // Pressing the element that already has the focus loses and regains it.
    log.clear();
    root.on_mouse_button(0, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"a focus lost", "a focus", "a press"}));
    root.on_mouse_button(0, 0);

    // Pressing empty space takes the focus away and is not consumed.
    point_at(150, 80);
    log.clear();
    EXPECT_FALSE(root.on_mouse_button(0, 1));
    EXPECT_EQ(root.own_style.active, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"a focus lost"}));
    EXPECT_FALSE(root.on_mouse_button(0, 0));
}

TEST_F(dev_ui_input, dragging_reports_pixels_of_the_window)
{
    point_at(15, 15);
    root.on_mouse_button(0, 1);
    log.clear();
    point_at(15, 15, 0.1f, -0.2f);
    EXPECT_EQ(log, (std::vector<std::string>{"a drag 10 -10"}));
}

TEST_F(dev_ui_input, a_removed_element_is_no_longer_hovered_or_active)
{
    point_at(15, 15);
    root.on_mouse_button(0, 1);
    root.remove_child(a);
    EXPECT_EQ(root.own_style.hovered, nullptr);
    EXPECT_EQ(root.own_style.active, nullptr);
    EXPECT_FALSE(root.on_mouse_button(0, 0));
}

} // namespace

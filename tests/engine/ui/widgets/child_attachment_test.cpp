#include "noting_handler.h"
#include "support/widget_root_fixture.h"

#include "engine/ui/widgets/containers/c_ui_element_scroll_container.h"
#include "engine/ui/widgets/containers/c_ui_element_scrollbar.h"
#include "engine/ui/widgets/visuals/c_ui_element_background.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// A widget that notes the parent and handler it had when its init ran, and grows to a
// height of its own there, as a text fitted to its lines does.
class init_probe : public c_ui_element_background
{
public:
    init_probe(float w, float h, float grown) : c_ui_element_background(0.0f, 0.0f, w, h, 0, mm_color8{}, true),
                                                grown_height(grown)
    {
    }
    void init(mm_ui_context& ctx) override
    {
        c_ui_element_background::init(ctx);
        parent_at_init = parent;
        handler_at_init = handler;
        if (grown_height > 0.0f)
            height = grown_height;
    }
    float grown_height;
    mm_ui_element_composite* parent_at_init = reinterpret_cast<mm_ui_element_composite*>(1);
    c_ui_element_composite_ext* handler_at_init = reinterpret_cast<c_ui_element_composite_ext*>(1);
};

class child_attachment : public widget_root_test
{
protected:
    void SetUp() override
    {
        widget_root_test::SetUp();
        owner = screen->add_child(ui.ctx, new noting_handler);
    }
    noting_handler* owner = nullptr;
};

} // namespace

TEST_F(child_attachment, init_runs_before_the_parent_and_handler_are_set)
{
    auto* child = owner->add_child(ui.ctx, new init_probe(0.2f, 0.2f, 0.0f));
    EXPECT_EQ(child->parent_at_init, nullptr);
    EXPECT_EQ(child->handler_at_init, nullptr);
    EXPECT_EQ(child->parent, owner);
    EXPECT_EQ(child->handler, owner);
    EXPECT_EQ(owner->children.get(owner->children.size() - 1), child);

    // A leaf child gets its parent but no handler: its clicks stop at it.
    auto* leaf = static_cast<init_probe*>(owner->add_leaf_child(ui.ctx, new init_probe(0.2f, 0.2f, 0.0f)));
    EXPECT_EQ(leaf->parent_at_init, nullptr);
    EXPECT_EQ(leaf->parent, owner);
    EXPECT_EQ(leaf->handler, nullptr);
    click_at(0.1f, 1.9f);
    EXPECT_TRUE(owner->notes.empty());
}

TEST_F(child_attachment, a_child_put_in_front_draws_first_and_is_hit_last)
{
    auto* back = owner->add_child(ui.ctx, new init_probe(0.4f, 0.4f, 0.0f));
    auto* front = owner->add_child_ordered(ui.ctx, new init_probe(0.4f, 0.4f, 0.0f), true);
    auto* last = owner->add_child_ordered(ui.ctx, new init_probe(0.2f, 0.2f, 0.0f), false);
    ASSERT_EQ(owner->children.size(), 3u);
    EXPECT_EQ(owner->children.get(0), front);
    EXPECT_EQ(owner->children.get(1), back);
    EXPECT_EQ(owner->children.get(2), last);
    EXPECT_EQ(front->parent_at_init, nullptr);
    EXPECT_EQ(front->handler, owner);
    // The three overlap at the top-left corner; where the small one ends, the one added
    // first is hit before the one put in front.
    EXPECT_EQ(owner->hit_test(0.1f, 1.9f), last);
    EXPECT_EQ(owner->hit_test(0.3f, 1.7f), back);
}

TEST_F(child_attachment, scroll_items_stack_below_each_other_with_their_grown_heights)
{
    auto* list = owner->add_child(ui.ctx, new c_ui_element_scroll_container(0.0f, 0.0f, 1.0f, 0.5f, 0, 0.05f));
    auto* first = list->add_item(ui.ctx, new init_probe(0.9f, 0.1f, 0.15f));
    auto* second = list->add_item(ui.ctx, new init_probe(0.9f, 0.1f, 0.0f));
    EXPECT_EQ(first->parent_at_init, nullptr);
    EXPECT_EQ(first->handler, list);
    EXPECT_FLOAT_EQ(first->x, 0.0f);
    EXPECT_FLOAT_EQ(first->y, 0.0f);
    EXPECT_FLOAT_EQ(second->y, -(0.15f + 0.05f));
    EXPECT_FLOAT_EQ(list->content_height, 0.3f);

    // Put in front of the items, it is still placed below them until the next layout.
    auto* top = list->add_item_ordered(ui.ctx, new init_probe(0.9f, 0.1f, 0.0f), true);
    EXPECT_EQ(list->items.get(0), top);
    EXPECT_FLOAT_EQ(top->y, -(0.3f + 0.05f));
    list->layout(ui.ctx);
    EXPECT_FLOAT_EQ(top->y, 0.0f);
    EXPECT_FLOAT_EQ(first->y, -0.15f);
}

TEST_F(child_attachment, the_scrollbar_shows_only_when_the_items_are_taller_than_the_box)
{
    const struct
    {
        float last_height;
        bool shown;
    } cases[] = {{0.125f, false}, {0.1251f, true}, {0.0625f, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.last_height);
        // 0.25 + 0.125 spacing + the last item: exactly the box's 0.5 at first.
        auto* list = owner->add_child(ui.ctx, new c_ui_element_scroll_container(0.0f, 0.0f, 1.0f, 0.5f, 0, 0.125f));
        list->add_item(ui.ctx, new init_probe(0.9f, 0.25f, 0.0f));
        list->add_item(ui.ctx, new init_probe(0.9f, c.last_height, 0.0f));
        EXPECT_EQ(list->scrollbar->visible != 0, c.shown);
        owner->remove_child(ui.ctx, list);
    }
}

#include "engine/ui/widgets/containers/c_ui_element_scroll_container.h"
#include "engine/ui/widgets/containers/c_ui_element_scrollbar.h"
#include "engine/ui/widgets/visuals/c_ui_element_background.h"
#include "engine/ui/widgets/visuals/c_ui_element_capsule_vertical.h"

#include "support/ui_root_fixture.h"
#include "tests/engine/ui/widgets/noting_handler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{

// A scroll container 1 wide and `box_height` high at (0.5, 0.5) of the root, in a screen
// that notes what reaches it; its items take clicks over their whole box.
class scroll_container : public test_ui_root
{
protected:
    void make(float box_height, float spacing, int item_count, float item_height = 0.1f)
    {
        screen = static_cast<noting_handler*>(ui.add_leaf_child(ui.ctx, new noting_handler));
        list = screen->add_child(ui.ctx, new c_ui_element_scroll_container(0.5f, 0.5f, 1.0f, box_height, 6, spacing));
        for (int i = 0; i < item_count; ++i)
            items.push_back(list->add_item(
                ui.ctx, new c_ui_element_background(0.0f, 0.0f, 0.9f, item_height, 0, mm_color8{0, 0, 0, 255}, true)));
        // The receiver takes the container's size at the first step.
        step();
    }

    void steps(int n)
    {
        for (int i = 0; i < n; ++i)
            step();
    }

    // A wheel turn with the cursor over a point of the root.
    void wheel_at(float ux, float uy, int32_t wheel)
    {
        ui.on_cursor_move(platform, cursor_at(ux, uy), 0.0f, 0.0f, wheel);
    }

    // The element's lower-left corner from the root's, as drawn.
    mm_vec2 on_screen(const mm_ui_element& element) const
    {
        mm_vec2 at;
        ui.get_screen_position(element, at.x, at.y);
        return at;
    }

    noting_handler* screen = nullptr;
    c_ui_element_scroll_container* list = nullptr;
    std::vector<c_ui_element_composite_ext*> items;
};

} // namespace

TEST_F(scroll_container, items_stack_with_spacing_and_the_wheel_stops_at_the_largest_scroll)
{
    make(0.3f, 0.02f, 3);
    EXPECT_FLOAT_EQ(list->content_height, 0.34f);
    EXPECT_FLOAT_EQ(items[2]->y, -0.24f);
    EXPECT_TRUE(list->scrollbar->visible);
    // Over an item, then over the gap beside the items, which the receiver catches.
    for (const float x : {0.9f, 1.45f})
    {
        SCOPED_TRACE(x);
        list->target_scroll = 0.0f;
        wheel_at(x, 0.75f, -1);
        EXPECT_NEAR(list->target_scroll, 0.04f, 1e-6f);
        wheel_at(x, 0.75f, 3);
        EXPECT_EQ(list->target_scroll, 0.0f);
    }
    // The list used every turn itself.
    for (const noting_handler::note& note : screen->notes)
        EXPECT_NE(note.kind, "scroll");
}

TEST_F(scroll_container, a_wheel_over_a_list_that_fits_goes_to_the_handler)
{
    make(0.3f, 0.02f, 2);
    EXPECT_FALSE(list->scrollbar->visible);
    wheel_at(0.9f, 0.75f, -2);
    EXPECT_EQ(list->target_scroll, 0.0f);
    ASSERT_FALSE(screen->notes.empty());
    EXPECT_EQ(screen->notes.back().kind, "scroll");
    EXPECT_EQ(screen->notes.back().sender, list);
    EXPECT_EQ(screen->notes.back().wheel, -2);
}

TEST_F(scroll_container, the_shown_scroll_covers_a_fifth_of_the_rest_each_step)
{
    make(0.3f, 0.0f, 10);
    wheel_at(0.9f, 0.75f, -5);
    ASSERT_FLOAT_EQ(list->target_scroll, 0.5f);
    steps(10);
    EXPECT_NEAR(list->scroll, 0.5f * (1.0f - std::pow(0.8f, 10.0f)), 1e-5f);
    // The content moves up by the scroll, and the track and receiver stay in the box.
    EXPECT_NEAR(on_screen(*items[0]).y, 0.7f + list->scroll, 1e-5f);
    EXPECT_NEAR(on_screen(*list->track).y, 0.5f, 1e-5f);
    EXPECT_NEAR(on_screen(*list->receiver).y, 0.5f, 1e-5f);
}

TEST_F(scroll_container, dragging_the_handle_to_the_bottom_gives_the_largest_scroll)
{
    make(0.3f, 0.02f, 3);
    c_ui_element_scrollbar* handle = list->scrollbar;
    // The handle shows the share in view at the top of the track, on the box's right edge.
    EXPECT_NEAR(handle->height, 0.3f / 0.34f * 0.3f, 1e-5f);
    EXPECT_NEAR(handle->capsule->height, handle->height, 1e-6f);
    EXPECT_NEAR(on_screen(*handle).y + handle->height, 0.8f, 1e-5f);
    const mm_platform_cursor on_handle = cursor_at(1.495f, 0.75f);
    ui.on_cursor_move(platform, on_handle, 0.0f, 0.0f, 0);
    ASSERT_EQ(ui.ctx.hovered, handle);
    EXPECT_EQ(math_color8_to_u32(handle->current_color), math_color8_to_u32(handle->hover_color));
    ui.on_mouse_button(platform, on_handle, 0, 1);
    EXPECT_EQ(math_color8_to_u32(handle->current_color), math_color8_to_u32(handle->pressed_color));
    // Half a unit down: beyond the track's end.
    ui.on_cursor_move(platform, cursor_at(1.495f, 0.25f), 0.0f, 0.5f, 0);
    EXPECT_NEAR(list->scroll, 0.04f, 1e-6f);
    EXPECT_NEAR(on_screen(*handle).y, 0.5f, 1e-5f);
    ui.on_mouse_button(platform, cursor_at(1.495f, 0.25f), 0, 0);
    steps(20);
    EXPECT_NEAR(list->scroll, 0.04f, 1e-6f);
    EXPECT_NEAR(on_screen(*handle).y, 0.5f, 1e-5f);
    // The handle's own notifications are not items': nothing reached the screen.
    EXPECT_TRUE(screen->notes.empty());
}

TEST_F(scroll_container, gamepad_navigation_scrolls_the_hovered_item_just_into_view)
{
    make(0.25f, 0.0f, 4);
    ui.ctx.gamepad_mode = 1;
    // Item 2 hangs half below the box.
    items[2]->on_hover_enter(ui.ctx);
    EXPECT_EQ(list->hovered_item, items[2]);
    EXPECT_NEAR(list->target_scroll, 0.05f, 1e-6f);
    steps(80);
    EXPECT_NEAR(on_screen(*items[2]).y, 0.5f, 1e-5f);
    ASSERT_FALSE(screen->notes.empty());
    EXPECT_EQ(screen->notes.back().kind, "hover");
    EXPECT_EQ(screen->notes.back().sender, list);
    // The first item, now partly above the box, comes back down to its top edge.
    items[0]->on_hover_enter(ui.ctx);
    EXPECT_NEAR(list->target_scroll, 0.0f, 1e-6f);
    // Without the gamepad a hover scrolls nothing.
    ui.ctx.gamepad_mode = 0;
    items[3]->on_hover_enter(ui.ctx);
    EXPECT_NEAR(list->target_scroll, 0.0f, 1e-6f);
    EXPECT_EQ(list->hovered_item, items[3]);
}

TEST_F(scroll_container, layout_restacks_and_skips_hidden_items_only_when_told)
{
    make(0.3f, 0.02f, 3);
    list->target_scroll = 0.04f;
    items[1]->set_visible(false);
    list->layout(ui.ctx);
    EXPECT_FLOAT_EQ(list->content_height, 0.34f);
    list->include_hidden = false;
    list->layout(ui.ctx);
    EXPECT_FLOAT_EQ(list->content_height, 0.22f);
    EXPECT_FLOAT_EQ(items[2]->y, -0.12f);
    EXPECT_EQ(list->target_scroll, 0.0f);
    EXPECT_FALSE(list->scrollbar->visible);
}

TEST_F(scroll_container, removing_items_forgets_them_and_an_empty_list_has_a_hidden_full_handle)
{
    make(0.3f, 0.02f, 3);
    wheel_at(0.9f, 0.75f, 0);
    ASSERT_EQ(list->hovered_item, items[0]);
    list->remove_item(ui.ctx, items[0]);
    EXPECT_EQ(list->hovered_item, nullptr);
    EXPECT_EQ(ui.ctx.hovered, nullptr);
    EXPECT_EQ(list->items.get(0), items[1]);
    EXPECT_FLOAT_EQ(items[2]->y, -0.12f);
    list->remove_item(ui.ctx, list->receiver);
    EXPECT_EQ(list->items.size(), 2u);
    list->clear(ui.ctx);
    EXPECT_EQ(list->content_height, 0.0f);
    // Receiver, track and handle stay.
    EXPECT_EQ(list->children.size(), 3u);
    step();
    EXPECT_FALSE(list->scrollbar->visible);
    EXPECT_FLOAT_EQ(list->scrollbar->height, 0.3f);
    EXPECT_NEAR(on_screen(*list->scrollbar).y, 0.5f, 1e-6f);
}

TEST_F(scroll_container, alpha_and_size_reach_the_parts)
{
    make(0.3f, 0.02f, 3);
    list->set_alpha(ui.ctx, 0);
    EXPECT_FALSE(list->visible);
    EXPECT_FALSE(items[0]->visible);
    EXPECT_FALSE(list->scrollbar->visible);
    list->set_alpha(ui.ctx, 200);
    EXPECT_TRUE(list->scrollbar->visible);
    EXPECT_EQ(list->track->alpha, 200);
    list->set_size(ui.ctx, 1.0f, 0.5f);
    EXPECT_FLOAT_EQ(list->receiver->height, 0.5f);
    EXPECT_FLOAT_EQ(list->track->height, 0.5f);
    EXPECT_FLOAT_EQ(list->scrollbar->track_length, 0.5f);
    EXPECT_FLOAT_EQ(list->scrollbar->height, 0.5f);
    EXPECT_FALSE(list->scrollbar->visible);
}

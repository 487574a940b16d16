/*
 * Checks small widgets by calling their methods directly, without pointer events or a screen.
 * Sizes, positions and alpha are read right after the call that sets them, whereas the loading
 * icon and the caption of the named edit box change only through update().
 */
#include "engine/ui/widgets/containers/c_ui_element_tool_shelf.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_named_editbox.h"
#include "engine/ui/widgets/visuals/c_ui_element_capsule.h"
#include "engine/ui/widgets/visuals/c_ui_element_loading_icon.h"
#include "engine/ui/widgets/visuals/c_ui_element_percent_bar.h"
#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "support/widget_context.h"

#include <gtest/gtest.h>

namespace
{

using small_widgets = widget_context_test;

c_ui_element_rectangle* item(float w, float h)
{
    return new c_ui_element_rectangle(0.0f, 0.0f, w, h, 3, mm_color8{255, 255, 255, 255});
}

TEST_F(small_widgets, a_tool_shelf_places_items_and_separators_in_a_row)
{
    auto* shelf = made(new c_ui_element_tool_shelf(0.0f, 0.0f, 0.1f, 0));
    auto* first = ui_row_append_element(*shelf, 0.0f, ctx, item(0.14f, 0.14f), 0.0f);
    // The separator takes up 0.05 after the first item, and its bar sits in the middle: 0.14 +
    // 0.025 = 0.165. The second item starts at 0.19, which makes the shelf 0.33 wide.
    shelf->add_separator(ctx, 0.05f);
    auto* second = ui_row_append_element(*shelf, 0.0f, ctx, item(0.14f, 0.14f), 0.0f);

    EXPECT_FLOAT_EQ(first->x, 0.0f);
    ASSERT_EQ(shelf->separators.size(), 1u);
    c_ui_element_rectangle* bar = shelf->separators.get(0);
    EXPECT_FLOAT_EQ(bar->x, 0.165f);
    EXPECT_FLOAT_EQ(bar->height, 0.7f * 0.14f); // the shelf grew to the first item
    EXPECT_FLOAT_EQ(second->x, 0.19f);
    EXPECT_FLOAT_EQ(shelf->width, 0.33f);
    EXPECT_FLOAT_EQ(shelf->height, 0.14f);
    // Appending also makes the shelf the item's handler.
    EXPECT_EQ(first->handler, shelf);

    // Gaps before and after an item.
    auto* spaced = made(new c_ui_element_tool_shelf(0.0f, 0.0f, 0.0f, 0));
    EXPECT_FLOAT_EQ(ui_row_append_element(*spaced, 2.0f, ctx, item(40.0f, 1.0f), 3.0f)->x, 2.0f);
    // The first item ends at 2 + 40 = 42; its trailing gap of 3 and the new leading gap of 2 put
    // this one at 47. With 60 of width and another 3 behind it, the shelf is 110 wide.
    EXPECT_FLOAT_EQ(ui_row_append_element(*spaced, 2.0f, ctx, item(60.0f, 1.0f), 3.0f)->x, 47.0f);
    EXPECT_FLOAT_EQ(spaced->width, 110.0f);

    // Fading the shelf touches only its bars.
    shelf->set_alpha(ctx, 0);
    EXPECT_EQ(bar->alpha, 0);
    EXPECT_EQ(first->alpha, 255);
    // Unlike the percent bar, a shelf at alpha 0 stays visible, so its items are still shown.
    EXPECT_TRUE(shelf->visible);
}

TEST_F(small_widgets, a_percent_bar_keeps_its_parts_when_the_size_or_alpha_says_so)
{
    auto* bar = made(new c_ui_element_percent_bar(0.0f, 0.0f, 1.0f, 0.1f, 0, mm_color8{1, 2, 3, 255},
                                                  mm_color8{4, 5, 6, 255}));
    ASSERT_NE(bar->fill, nullptr);
    bar->fill->width = 0.5f; // a mark that only a resize would overwrite
    // Setting the size it already has must leave the parts alone, so the mark survives; a real
    // change then overwrites it.
    bar->set_size(ctx, 1.0f, 0.1f);
    EXPECT_FLOAT_EQ(bar->fill->width, 0.5f);
    bar->set_size(ctx, 2.0f, 0.2f);
    EXPECT_FLOAT_EQ(bar->fill->width, 2.0f);
    EXPECT_FLOAT_EQ(bar->background->height, 0.2f);

    bar->set_alpha(ctx, 0);
    // Alpha 0 hides the whole bar, and any later non-zero value such as 90 has to show it again.
    EXPECT_FALSE(bar->visible);
    bar->set_alpha(ctx, 90);
    EXPECT_TRUE(bar->visible);
}

TEST_F(small_widgets, the_loading_icon_turns_only_while_it_is_updated)
{
    auto* icon = made(new c_ui_element_loading_icon(0.0f, 0.0f, 0.14f, 4));
    icon->update(platform, ctx);
    icon->update(platform, ctx);
    // The angle depends on the number of updates: two of them bring it to -0.3.
    EXPECT_FLOAT_EQ(icon->angle, -0.3f);
    EXPECT_EQ(icon->sprite_name, mm_string("loading"));
}

TEST_F(small_widgets, a_named_edit_box_dims_its_caption_while_the_field_is_disabled)
{
    auto* named = made(new c_ui_element_named_editbox(0.0f, 0.0f, 1.0f, 0.2f, mm_string("Name"), mm_string("boat")));
    // The caption takes the top 0.075 of the 0.2 height, which leaves 0.125 for the field.
    EXPECT_FLOAT_EQ(named->editbox->y, -0.075f);
    EXPECT_FLOAT_EQ(named->editbox->height, 0.125f);
    EXPECT_EQ(named->editbox->get_text(), mm_string("boat"));

    // The flag is set directly on the inner field, so the parent learns of it only by looking
    // during its own update.
    named->editbox->enabled = false;
    EXPECT_EQ(named->label_text->color.a, 255); // not before the next update
    named->update(platform, ctx);
    EXPECT_EQ(named->label_text->color.a, 128);
    named->editbox->enabled = true;
    named->update(platform, ctx);
    EXPECT_EQ(named->label_text->color.a, 255);

    // Fading goes through each part's alpha member, separate from the color.a used for dimming the
    // caption.
    named->set_alpha(ctx, 0);
    EXPECT_FALSE(named->visible);
    EXPECT_EQ(named->label_text->alpha, 0);
    EXPECT_EQ(named->editbox->alpha, 0);
}

} // namespace

/*
 * Checks how a push button takes its sizes from its sprites, which commands a press and a release
 * push, and how disabling or hovering affects its state. The fixture registers the sprites before
 * make() builds a button, since the sizes are already set when make() returns. Cursor and mouse
 * events go in through the root, and the results are read from the root's command list and the
 * button's state.
 */
#include "engine/ui/elements/mm_ui_element_button_push.h"

#include "support/ui_root_fixture.h"

#include <gtest/gtest.h>

namespace
{

// A push button 0.4 wide in the middle of the root, its normal sprite 64 x 32 pixels of a
// 256-pixel page and its pressed sprite 96 x 48.
class push_button : public test_ui_root
{
protected:
    void SetUp() override
    {
        test_ui_root::SetUp();
        const uint32_t page = ui.ctx.add_atlas(mm_string("page.txtr"), 256, 256);
        // The numbers are pixel edges, not sizes: start and end across the page, then start and
        // end along its height. "down" runs from 64 to 160, right beside "up".
        ui.ctx.add_sprite(mm_string("up"), page, 0, 64, 0, 32);
        ui.ctx.add_sprite(mm_string("down"), page, 64, 160, 0, 48);
    }

    // The empty name is the hover sprite's. Command 5 belongs to the press and 6 to the release. A
    // name without a sprite is accepted too.
    mm_ui_element_button_push* make(const char* normal)
    {
        auto* made = new mm_ui_element_button_push(0.0f, 0.0f, 0.4f, mm_string(normal), mm_string(),
                                                   mm_string("down"), 5, 6);
        ui.add_leaf_child(ui.ctx, made);
        return made;
    }

    // The button's centre, from the root's lower-left corner.
    float centre_x() const { return ui.width * 0.5f; }
    float centre_y() const { return ui.height * 0.5f; }
};

TEST_F(push_button, the_normal_sprite_sets_the_scale_of_every_state)
{
    auto* button = make("up");
    // The scale is 0.4 / 64 = 0.00625 units a pixel. The pressed sprite uses the same scale, 96 *
    // 0.00625 = 0.6, so it is drawn wider than the button.
    EXPECT_FLOAT_EQ(button->pixel_scale, 0.4f / 64.0f);
    EXPECT_FLOAT_EQ(button->height, 0.2f);
    EXPECT_FLOAT_EQ(button->normal_size[0], 0.4f);
    EXPECT_FLOAT_EQ(button->pressed_size[0], 0.6f);
    EXPECT_FLOAT_EQ(button->pressed_size[1], 0.3f);
    EXPECT_FLOAT_EQ(button->hover_size[0], 0.0f); // no hover sprite

    // Without its normal sprite the button keeps its size and has none.
    auto* bare = make("nowhere");
    EXPECT_FLOAT_EQ(bare->height, 1.0f);
    EXPECT_FLOAT_EQ(bare->pixel_scale, 1.0f);
    // "down" exists, but without a normal sprite there is no scale to size it by, and it is not
    // taken up.
    EXPECT_EQ(bare->pressed_texture, nullptr);
}

TEST_F(push_button, only_a_release_over_the_button_pushes_its_release_command)
{
    auto* button = make("up");
    const mm_platform_cursor over = cursor_at(centre_x(), centre_y());
    ui.on_cursor_move(platform, over, 0.0f, 0.0f, 0);
    ui.on_mouse_button(platform, over, 0, 1);
    EXPECT_EQ(button->state, uint32_t(mm_ui_element_button_push::state_pressed));
    ui.on_mouse_button(platform, over, 0, 0);
    ASSERT_EQ(ui.commands.size(), 2u);
    EXPECT_EQ(ui.commands.get(0), 5u);
    EXPECT_EQ(ui.commands.get(1), 6u);
    ui.commands.clear();

    ui.on_mouse_button(platform, over, 0, 1);
    // 0.5 from the centre is outside both the button's half width of 0.2 and the pressed sprite's
    // 0.3. The release still ends the pressed state, but pushes no 6.
    const mm_platform_cursor away = cursor_at(centre_x() + 0.5f, centre_y());
    ui.on_cursor_move(platform, away, 0.0f, 0.0f, 0);
    ui.on_mouse_button(platform, away, 0, 0);
    ASSERT_EQ(ui.commands.size(), 1u);
    EXPECT_EQ(ui.commands.get(0), 5u);
    EXPECT_EQ(button->state, uint32_t(mm_ui_element_button_push::state_normal));
}

TEST_F(push_button, a_disabled_button_ignores_hover_and_press)
{
    auto* button = make("up");
    button->set_enabled(ui.ctx, false);
    const mm_platform_cursor over = cursor_at(centre_x(), centre_y());
    ui.on_cursor_move(platform, over, 0.0f, 0.0f, 0);
    ui.on_mouse_button(platform, over, 0, 1);
    ui.on_mouse_button(platform, over, 0, 0);
    EXPECT_TRUE(ui.commands.empty());
    EXPECT_EQ(button->state, uint32_t(mm_ui_element_button_push::state_normal));

    // A hovered button keeps a new normal colour until the hover ends.
    button->set_enabled(ui.ctx, true);
    // The hover is entered directly, without a cursor event. The new colour is stored at once,
    // while the state stays hovered.
    button->on_hover_enter(ui.ctx);
    button->set_normal_color(ui.ctx, mm_color8{1, 2, 3, 4});
    EXPECT_EQ(button->state, uint32_t(mm_ui_element_button_push::state_hovered));
    EXPECT_EQ(button->normal_color.r, 1);
}

} // namespace

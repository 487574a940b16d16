/*
 * Checks the purchase dialog's money arithmetic, its texts and colours and the commands its
 * buttons push, and ends with one test on the fast travel dialog. The fixture puts a new purchase
 * view on the map screen for each test. A test hands it a cost and a bank balance through
 * set_values, runs a step, then reads the widgets or clicks them. Clicks come back as command
 * numbers from take_commands, which also clears them, so each check sees only what was pushed
 * since the last one.
 */
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/visuals/c_ui_element_icon.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "engine/ui/widgets/visuals/c_ui_element_text_icon.h"
#include "game/ui/map/c_ui_map_fast_travel_view.h"
#include "game/ui/map/c_ui_map_purchase_view.h"

#include "tests/game/ui/map/map_fixture.h"

#include <gtest/gtest.h>

namespace
{

class map_purchase_view : public test_map_root
{
protected:
    void SetUp() override
    {
        test_map_root::SetUp();
        // The setting is not held by the fixture, so every test is put back to finite money here,
        // even after the one that turns it on.
        game_settings_get_game_mode_settings().infinite_money = false;
        view = screen->add_child(ui.ctx, new c_ui_map_purchase_view(0.0f, 0.0f, 0.8f, 1.0f, 4));
        view->set_shown(true, true);
        step();
    }

    static const char* text(const c_ui_element_text_icon* value) { return value->label->text.c_str(); }
    static const char* text(const c_ui_element_text* value) { return value->text.c_str(); }

    c_ui_map_purchase_view* view = nullptr;
};

TEST_F(map_purchase_view, an_affordable_offer_can_be_confirmed_and_one_too_dear_cannot)
{
    // The arguments are the cost, then the bank balance, and the total is balance minus cost. 5000
    // against 5000 leaves 0, which still counts as affordable; one more on the cost gives -1 and
    // refuses the sale.
    view->set_values(ui.ctx, 5000, 5000);
    step();
    EXPECT_STREQ(text(view->bank_value), "5000");
    EXPECT_STREQ(text(view->cost_value), "5000");
    EXPECT_STREQ(text(view->total_value), "0");
    EXPECT_EQ(view->total_label->color.g, 244) << "green";
    EXPECT_EQ(view->total_value->icon->color.g, 244);
    EXPECT_STREQ(text(view->question), "Are you sure you want to purchase this property?");
    // The view is 0.8 wide, so 0.4 is its middle. Beside Confirm, Cancel starts at 0.19; alone it
    // starts at 0.33.
    EXPECT_FLOAT_EQ(view->cancel_button->x, 0.4f - 0.21f);
    EXPECT_TRUE(view->confirm_button->visible);
    click(*view->confirm_button);
    EXPECT_EQ(take_commands(), std::vector<uint32_t>{16});

    view->set_values(ui.ctx, 5001, 5000);
    step();
    EXPECT_STREQ(text(view->total_value), "-1");
    EXPECT_EQ(view->total_label->color.r, 220);
    EXPECT_EQ(view->total_label->color.g, 0);
    EXPECT_EQ(view->total_value->icon->color.r, 220);
    EXPECT_STREQ(text(view->question), "You cannot afford to purchase this property at the moment");
    EXPECT_FLOAT_EQ(view->cancel_button->x, 0.4f - 0.07f) << "alone in the middle";
    EXPECT_FALSE(view->confirm_button->visible);
    // The hidden Confirm still has a position. The click goes there, and the empty command list
    // shows that nothing answers it.
    const mm_vec2 at = corner(*view->confirm_button);
    click_at(at.x + 0.07f, at.y + 0.07f);
    EXPECT_TRUE(take_commands().empty());
    click(*view->cancel_button);
    EXPECT_EQ(take_commands(), std::vector<uint32_t>{17});

    // An affordable offer after it brings Confirm back.
    view->set_values(ui.ctx, 100, 5000);
    step();
    EXPECT_STREQ(text(view->total_value), "4900");
    EXPECT_FLOAT_EQ(view->cancel_button->x, 0.4f - 0.21f);
    EXPECT_TRUE(view->confirm_button->visible);
    EXPECT_TRUE(view->confirm_button->enabled);
    click(*view->confirm_button);
    EXPECT_EQ(take_commands(), std::vector<uint32_t>{16});
}

TEST_F(map_purchase_view, infinite_money_buys_anything)
{
    game_settings_get_game_mode_settings().infinite_money = true;
    // With finite money this would be 12 - 9000 = -8988 and a refusal. The setting overrides the
    // comparison, while the cost is still printed as a number.
    view->set_values(ui.ctx, 9000, 12);
    step();
    EXPECT_STREQ(text(view->bank_value), "Infinite");
    EXPECT_STREQ(text(view->total_value), "Infinite");
    EXPECT_STREQ(text(view->cost_value), "9000");
    EXPECT_EQ(view->total_label->color.g, 244);
    EXPECT_TRUE(view->confirm_button->visible);
}

TEST_F(map_purchase_view, extreme_amounts_print_their_true_difference)
{
    // -2147483648 - 2147483647 is -4294967295, more than 32 bits can hold, so the total has to be
    // computed in a wider type. The lowest int is written as -2147483647 - 1 because 2147483648
    // alone does not fit an int.
    view->set_values(ui.ctx, 2147483647, -2147483647 - 1);
    step();
    EXPECT_STREQ(text(view->total_value), "-4294967295");
    EXPECT_FALSE(view->confirm_button->visible);
}

TEST_F(map_purchase_view, a_hidden_view_fades_every_part_and_takes_no_click)
{
    view->set_values(ui.ctx, 1, 2);
    view->set_shown(false, false);
    steps(40);
    EXPECT_EQ(view->effective_alpha(), 0);
    EXPECT_FALSE(view->cancel_button->visible);
    EXPECT_EQ(view->title->alpha, 0);
    click(*view->cancel_button);
    EXPECT_TRUE(take_commands().empty());
}

TEST_F(map_purchase_view, the_fast_travel_view_asks_and_pushes_its_two_commands)
{
    auto* travel = screen->add_child(ui.ctx, new c_ui_map_fast_travel_view(0.0f, 0.0f, 0.8f, 0.8f, 4));
    EXPECT_FALSE(travel->shown);
    travel->set_shown(true, true);
    // Both views sit at 0, 0 on the same screen, so the purchase view is hidden before the clicks
    // meant for the other one.
    view->set_shown(false, true);
    step();
    EXPECT_STREQ(text(travel->title), "FAST TRAVEL");
    EXPECT_STREQ(text(travel->question), "Are you sure you want to travel to this location?");
    click(*travel->confirm_button);
    click(*travel->cancel_button);
    EXPECT_EQ(take_commands(), (std::vector<uint32_t>{14, 1}));
}

} // namespace

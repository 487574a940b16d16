/*
 * Drives the character creator through the menus service, which knows it as a plain element plus
 * numeric codes, and looks into the concrete widget for the effects. The codes given at creation
 * decide which number finds which row, while a separate set of answer codes, from 20 up, names the
 * colour buttons. The picker is opened for an answer code, given a colour and then closed or
 * applied, and only applying records the colour. The season flags are global, so the fixture
 * zeroes and restores them.
 */
#include "engine/foundation/image/mm_color8.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/inputs/c_ui_element_named_slider.h"
#include "game/services/game_rules/game_settings.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/ui/c_game_state_menus_ui.h"
#include "game/ui/overlays/c_ui_character_creator.h"
#include "game/ui/overlays/c_ui_color_button.h"
#include "game/ui/overlays/c_ui_color_picker.h"

#include "support/widget_root_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// The wardrobe's codes in the panel's member order.
constexpr int32_t wardrobe_codes[27] = {8,  9,  10, 11, 12, 13, 14, 15, 16, 18, 19, 17, 29, 30,
                                        31, 32, 33, 35, 36, 37, 34, 5,  1,  2,  3,  4,  6};

// The creator made and driven through the in-game menus' service, as the wardrobe does,
// outside both seasons.
class creator_service : public widget_root_test
{
protected:
    void SetUp() override
    {
        widget_root_test::SetUp();
        localisation_register_builtin_texts(files);
        // Read before it is overwritten, so that TearDown can put it back for the tests that
        // follow.
        saved_flags = game_settings_get().season_flags;
        game_settings_get().season_flags = 0;
        // The position in the array, not the size of the number, ties a code to its member: 17
        // stands after 19. The tests below show 8 as the body type, 9 as the hair and 16 as the
        // hat.
        panel = service.make_character_creator(ui.ctx, *screen, wardrobe_codes);
        // A fatal failure in SetUp keeps Google Test from running the body, so no test meets a
        // null creator.
        ASSERT_NE(panel, nullptr);
        creator = static_cast<c_ui_character_creator*>(panel);
    }
    void TearDown() override
    {
        game_settings_get().season_flags = saved_flags;
        widget_root_test::TearDown();
    }

    // Copies the queue into a vector, which can be compared with a literal list. A code that
    // belongs to no row gives an empty one.
    std::vector<int32_t> options(uint32_t code, bool male)
    {
        mm_queue<int32_t> out;
        service.character_creator_row_options(*panel, code, male, out);
        std::vector<int32_t> list;
        for (int32_t value : out)
            list.push_back(value);
        return list;
    }

    // A selected button is recognised by the outline of its ring, so this constant has to follow
    // the highlight colour if that changes.
    bool marked(c_ui_character_creator::e_color_button button) const
    {
        return math_color8_to_u32(creator->color_buttons[button]->ring->outline_colors[0]) == 0xff5678c0u;
    }

    c_game_state_menus_ui service;
    mm_ui_element* panel = nullptr;
    c_ui_character_creator* creator = nullptr;
    uint8_t saved_flags = 0;
};

TEST_F(creator_service, rows_are_found_by_their_code_and_the_body_type)
{
    // The two body types have separate hair values, 0 to 6 and 7 to 13, so the same code gives
    // different lists.
    EXPECT_EQ(options(9, true), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(options(9, false), (std::vector<int32_t>{7, 8, 9, 10, 11, 12, 13}));
    EXPECT_EQ(options(10, true), (std::vector<int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(options(13, false), (std::vector<int32_t>{1, 2, 3, 4}));
    // The body type row offers 1 for male and 0 for female; the last check of this test reads the
    // 0 back.
    EXPECT_EQ(options(8, true), (std::vector<int32_t>{1, 0}));
    EXPECT_EQ(options(16, true).size(), 34u);
    EXPECT_EQ(options(16, false).back(), 89);
    EXPECT_EQ(options(17, true).size(), 66u);
    EXPECT_EQ(options(19, false), (std::vector<int32_t>{0, 3, 4}));
    // Colour buttons, the picker and the action buttons are no rows.
    for (uint32_t code : {1u, 4u, 5u, 6u, 20u, 29u, 99u})
    {
        // A marker: a refused lookup must return false and leave the output as it was.
        int32_t value = -7;
        EXPECT_FALSE(service.character_creator_row_value(*panel, code, true, value)) << code;
        EXPECT_EQ(value, -7);
        EXPECT_TRUE(options(code, true).empty()) << code;
    }

    character_appearance look;
    look.is_male = false;
    look.reset_to_defaults();
    look.hat_mesh = 17;
    look.hair_mesh = 11;
    service.character_creator_set_appearance(ui.ctx, *panel, look);
    int32_t value = 0;
    // One variable serves all three lookups, so each is asserted to succeed before its value is
    // read.
    ASSERT_TRUE(service.character_creator_row_value(*panel, 16, false, value));
    EXPECT_EQ(value, 17);
    ASSERT_TRUE(service.character_creator_row_value(*panel, 9, false, value));
    EXPECT_EQ(value, 11);
    ASSERT_TRUE(service.character_creator_row_value(*panel, 8, false, value));
    EXPECT_EQ(value, 0);
}

TEST_F(creator_service, the_page_shown_follows_the_page_asked_for)
{
    EXPECT_EQ(service.character_creator_page(*panel), 0u);
    // Starting from page 0, each request differs from the page on show, and the order goes both
    // forwards and back.
    for (uint32_t page : {2u, 3u, 0u, 1u})
    {
        service.character_creator_show_page(ui.ctx, *panel, page);
        EXPECT_EQ(service.character_creator_page(*panel), page);
        // Looks at all the pages, since the one shown before has to be hidden as well.
        for (uint32_t i = 0; i < c_ui_character_creator::page_count; ++i)
            EXPECT_EQ(creator->pages[i]->visible != 0, i == page) << page;
    }
}

TEST_F(creator_service, the_picker_opens_for_an_answer_code_and_only_apply_keeps_the_colour)
{
    c_ui_color_picker& picker = *creator->color_picker;
    mm_color8 colour{};
    EXPECT_FALSE(service.character_creator_picker_colour(*panel, colour)) << "hidden";

    const mm_color8 skin{200, 150, 120, 255};
    // With true as the last argument only the first preset box is shown. With false, as for the
    // hat below, that box is hidden and the recent colours and the sliders appear.
    service.character_creator_open_picker(ui.ctx, *panel, 20, skin, true);
    EXPECT_TRUE(picker.visible);
    // The answer code becomes the command that the Apply button sends when released.
    EXPECT_EQ(picker.apply_button->release_command, 20u);
    EXPECT_EQ(picker.previous_color, math_color8_to_u32(skin));
    EXPECT_TRUE(picker.preset_box_1->visible);
    EXPECT_FALSE(picker.preset_box_2->visible || picker.preset_box_3->visible || picker.recent_box->visible ||
                 picker.red_slider->visible);
    EXPECT_TRUE(marked(c_ui_character_creator::color_button_skin));
    ASSERT_TRUE(service.character_creator_picker_colour(*panel, colour));
    EXPECT_EQ(math_color8_to_u32(colour), math_color8_to_u32(skin));

    // Cancel records nothing.
    picker.set_color(ui.ctx, 0xff0a0b0c, false);
    // The new colour gets a step to settle before the picker closes, so the empty list below is
    // due to cancelling and not to timing.
    step();
    service.character_creator_close_picker(ui.ctx, *panel);
    EXPECT_FALSE(picker.visible);
    EXPECT_TRUE(picker.recent_colors.empty());
    EXPECT_FALSE(marked(c_ui_character_creator::color_button_skin));

    // The hat's picker (answer 25) shows everything but the skin tones; Apply records.
    service.character_creator_open_picker(ui.ctx, *panel, 25, mm_color8{1, 2, 3, 255}, false);
    EXPECT_FALSE(picker.preset_box_1->visible);
    EXPECT_TRUE(picker.recent_box->visible && picker.red_slider->visible);
    EXPECT_TRUE(marked(c_ui_character_creator::color_button_hat));
    EXPECT_FALSE(marked(c_ui_character_creator::color_button_clothing));
    picker.set_color(ui.ctx, 0xff0a0b0c, false);
    step();
    // One call does it all: it hands back the colour, hides the picker, records the colour as
    // recent and clears the button's mark.
    ASSERT_TRUE(service.character_creator_apply_picker(ui.ctx, *panel, colour));
    EXPECT_EQ(math_color8_to_u32(colour), 0xff0a0b0cu);
    EXPECT_FALSE(picker.visible);
    ASSERT_EQ(picker.recent_colors.size(), 1u);
    EXPECT_EQ(picker.recent_colors.get(0), 0xff0a0b0cu);
    EXPECT_FALSE(marked(c_ui_character_creator::color_button_hat));

    // Answers 25 to 28 and 26 go to the hat, glasses, mask and clothing buttons.
    const struct
    {
        // An answer code, not one of the row codes given at creation.
        uint32_t answer;
        c_ui_character_creator::e_color_button button;
    } buttons[] = {{20, c_ui_character_creator::color_button_skin},
                   {22, c_ui_character_creator::color_button_shirt},
                   {25, c_ui_character_creator::color_button_hat},
                   {26, c_ui_character_creator::color_button_clothing},
                   {27, c_ui_character_creator::color_button_glasses},
                   {28, c_ui_character_creator::color_button_mask}};
    for (const auto& b : buttons)
    {
        // The answer itself is the red part, so each button gets a colour of its own: 25 gives
        // {25, 40, 50}, which would not match on another button.
        const mm_color8 tint{uint8_t(b.answer), 40, 50, 255};
        service.character_creator_set_colour(ui.ctx, *panel, b.answer, tint);
        EXPECT_EQ(creator->color_buttons[b.button]->color, math_color8_to_u32(tint)) << b.answer;
    }
}

TEST_F(creator_service, the_wheel_belongs_to_an_open_option_list)
{
    // The cursor stays the same for all three checks, so only the opening and closing of the list
    // can change the result.
    const mm_platform_cursor cursor{};
    EXPECT_FALSE(service.character_creator_is_over_scroll_area(*panel, cursor));
    c_ui_element_dropdown_list_base::toggle_list(ui.ctx, creator->clothes_row_female->picker);
    EXPECT_TRUE(service.character_creator_is_over_scroll_area(*panel, cursor));
    // The same call closes the list again, as it flips whatever state the list is in.
    c_ui_element_dropdown_list_base::toggle_list(ui.ctx, creator->clothes_row_female->picker);
    EXPECT_FALSE(service.character_creator_is_over_scroll_area(*panel, cursor));
}

} // namespace

/*
 * Builds a character creator panel on a real widget root and checks how an appearance, a click or
 * a picker call shows up in its rows, pages, colour buttons and colour picker. An appearance goes
 * in through set_appearance and is read back from the rows and buttons, while clicks travel
 * through the root and come out as codes in ui.commands. Nothing here answers those codes, so the
 * tests call show_selected_page, apply_color_picker or cancel_color_picker themselves. The season
 * flags belong to the shared game settings, so they must be set before a panel is built and put
 * back after the test.
 */
#include "engine/ui/widgets/inputs/c_ui_element_named_slider.h"
#include "engine/ui/widgets/visuals/c_ui_element_circle.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/services/game_rules/game_settings.h"
#include "game/data/character_colors.h"
#include "game/ui/overlays/c_ui_character_creator.h"
#include "game/ui/overlays/c_ui_color_button.h"
#include "game/ui/overlays/c_ui_color_picker.h"

#include "support/widget_root_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{

// The creator on a real root with the game's font and the built-in texts, built outside
// both seasons.
class character_creator : public widget_root_test
{
protected:
    // The flags are cleared before build() because a panel fixes its option lists when it is
    // built; clearing them later would leave the seasonal entries in the rows.
    void SetUp() override
    {
        widget_root_test::SetUp();
        localisation_register_builtin_texts(files);
        saved_flags = game_settings_get().season_flags;
        game_settings_get().season_flags = 0;
        creator = build();
    }
    // Puts the flags back so that a test which turned the seasons on does not change the lists of
    // panels built by later tests. The panel needs no delete here, since it was given to the
    // screen as a child.
    void TearDown() override
    {
        game_settings_get().season_flags = saved_flags;
        widget_root_test::TearDown();
    }

    // Adds a panel with the default command codes to the screen. A second call leaves the first
    // panel in place, so a test can hold two panels built under different season flags.
    c_ui_character_creator* build()
    {
        return screen->add_child(ui.ctx, new c_ui_character_creator(c_ui_character_creator::command_codes{}));
    }

    // The gender is set before the reset and survives it: the first test reads it back from the
    // gender row.
    static character_appearance look(bool male)
    {
        character_appearance a;
        a.is_male = male;
        a.reset_to_defaults();
        return a;
    }

    // Reads the position and size at the time of the call, so the element must already be where
    // the click is meant to land. For a width of 0.14 the click falls 0.07 from the corner.
    void click_centre(mm_ui_element& e)
    {
        const mm_vec2 at = corner(e);
        click_at(at.x + e.width * 0.5f, at.y + e.height * 0.5f);
    }

    // Returns the page indices rather than a single page, so one comparison proves both that the
    // expected page is shown and that no other page is.
    std::vector<uint32_t> visible_pages() const
    {
        std::vector<uint32_t> out;
        for (uint32_t i = 0; i < c_ui_character_creator::page_count; ++i)
            if (creator->pages[i]->visible)
                out.push_back(i);
        return out;
    }

    // The flags found at the start, written back in TearDown.
    uint8_t saved_flags = 0;
    // The panel built in SetUp with the flags at zero; a later build() does not replace it.
    c_ui_character_creator* creator = nullptr;
};

TEST_F(character_creator, shows_the_rows_of_the_appearance_gender_and_every_colour_button)
{
    // Goes to male and back to female, so a row left visible or hidden by the look before it is
    // caught in both directions.
    for (bool male : {false, true, false})
    {
        creator->set_appearance(ui.ctx, look(male));
        EXPECT_EQ(creator->gender_row->picker->get_value(), male ? 1u : 0u);
        // Eyebrows, moustache and beard have no female counterpart, which is why this list has
        // nine rows and the female one six.
        const std::vector<mm_ui_element*> male_rows = {creator->hair_row_male,    creator->eyebrows_row,
                                                       creator->moustache_row,    creator->beard_row,
                                                       creator->shirt_row_male,   creator->hat_row_male,
                                                       creator->glasses_row_male, creator->mask_row_male,
                                                       creator->clothes_row_male};
        const std::vector<mm_ui_element*> female_rows = {creator->hair_row_female,    creator->shirt_row_female,
                                                         creator->hat_row_female,     creator->glasses_row_female,
                                                         creator->mask_row_female,    creator->clothes_row_female};
        for (mm_ui_element* row : male_rows)
            EXPECT_EQ(row->visible != 0, male) << male;
        for (mm_ui_element* row : female_rows)
            EXPECT_EQ(row->visible != 0, !male) << male;
        // Trousers and shoes have one row for both genders, so they stay visible through the
        // switches.
        EXPECT_TRUE(creator->trousers_row->visible);
        EXPECT_TRUE(creator->shoes_row->visible);
        for (c_ui_color_button* button : creator->color_buttons)
            EXPECT_TRUE(button->visible);
    }
}

// Values are offered to the rows of both genders whatever the gender of the look. A row whose list
// lacks the value keeps its old choice, so a row can differ from the appearance the panel holds.
TEST_F(character_creator, a_value_a_row_does_not_offer_leaves_the_row_as_it_was)
{
    // Three values that the male rows do offer. They are the known starting point for the refusals
    // below.
    character_appearance first = look(true);
    first.hair_mesh = 3;
    first.upper_mesh = 2;
    first.hat_mesh = 5;
    creator->set_appearance(ui.ctx, first);
    // Asserted, because "still 3" and "still 5" would prove nothing later if the rows had not
    // taken these values first.
    ASSERT_EQ(creator->hair_row_male->picker->get_value(), 3u);
    ASSERT_EQ(creator->hat_row_male->picker->get_value(), 5u);

    // A female style, no eyebrows, and a Halloween hat outside its season.
    character_appearance second = first;
    second.hair_mesh = 8;
    second.upper_mesh = 0;
    second.hat_mesh = 27;
    creator->set_appearance(ui.ctx, second);
    // Hair 8 is missing from the male list, so the row stays at 3; eyebrows 0 leave that row at 2,
    // and hat 27 leaves the hat row at 5.
    EXPECT_EQ(creator->hair_row_male->picker->get_value(), 3u);
    EXPECT_EQ(creator->eyebrows_row->picker->get_value(), 2u);
    EXPECT_EQ(creator->hat_row_male->picker->get_value(), 5u);
    EXPECT_EQ(creator->hair_row_female->picker->get_value(), 8u) << "the other gender's row takes it";
    EXPECT_EQ(creator->shown_appearance.hair_mesh, 8) << "the shown appearance is a copy of the given one";

    // Copied from the first look, not the second, so the hat is the value under test. Minus one
    // matches no entry and must not clear the row.
    character_appearance nothing = first;
    nothing.hat_mesh = -1;
    creator->set_appearance(ui.ctx, nothing);
    EXPECT_EQ(creator->hat_row_male->picker->get_value(), 5u);
}

// The season flags are read when the lists are built, not when a row is shown or given a value.
TEST_F(character_creator, seasonal_hats_are_offered_only_when_built_in_their_season)
{
    // These sizes follow the option tables, so adding or removing a hat or a piece of clothing
    // means changing the numbers here. The festive counts below come from the opposite gender's
    // rows.
    EXPECT_EQ(creator->hat_row_male->picker->values.size(), 34u);
    EXPECT_EQ(creator->clothes_row_female->picker->values.size(), 66u);
    // Turns both seasons on for the next build; TearDown restores the value found before the test.
    game_settings_get().season_flags = 3;
    c_ui_character_creator* festive = build();
    EXPECT_EQ(festive->hat_row_female->picker->values.size(), 45u);
    EXPECT_EQ(festive->clothes_row_male->picker->values.size(), 75u);
    EXPECT_EQ(creator->hat_row_male->picker->values.size(), 34u) << "a built list keeps its options";

    // Hat 27 is the value the off-season row refused in the test above. The festive row lists it
    // and so takes it.
    character_appearance witch = look(true);
    witch.hat_mesh = 27;
    festive->set_appearance(ui.ctx, witch);
    EXPECT_EQ(festive->hat_row_male->picker->get_value(), 27u);
}

// Changing the selector and changing the page are two steps: the click moves the selector and
// pushes code 6, and show_selected_page then makes the chosen page the visible one.
TEST_F(character_creator, the_page_selector_starts_on_character_and_shows_one_page)
{
    EXPECT_EQ(creator->page_selector->get_value(), 0u);
    EXPECT_EQ(visible_pages(), std::vector<uint32_t>{0});
    // The arrows take clicks from the first update on.
    step();
    // Walks from page 0 to page 3. The commands are cleared in each round, so the count of one
    // belongs to that round's click alone.
    for (uint32_t expected : {1u, 2u, 3u})
    {
        ui.commands.clear();
        click_centre(*creator->page_selector->right_arrow);
        step();
        ASSERT_EQ(ui.commands.size(), 1u);
        EXPECT_EQ(ui.commands.get(0), 6);
        // Called by hand as the answer to code 6; the visible pages are compared after it.
        creator->show_selected_page();
        EXPECT_EQ(visible_pages(), std::vector<uint32_t>{expected});
    }
    // The selector stands on page 3 here. It does not wrap to page 0, and because its value does
    // not change it pushes no code either.
    ui.commands.clear();
    click_centre(*creator->page_selector->right_arrow);
    creator->show_selected_page();
    EXPECT_TRUE(ui.commands.empty()) << "no page after the last";
    EXPECT_EQ(visible_pages(), std::vector<uint32_t>{3});
}

// The colour buttons are matched to the appearance fields by position, so the order of the panel's
// button array is part of what this test fixes.
TEST_F(character_creator, the_colour_buttons_show_the_appearance_colours)
{
    // Entry i must be the field behind color_buttons[i]. Moving a button in the panel means moving
    // its field here as well.
    character_appearance a = look(false);
    mm_color8* fields[] = {&a.color_skin,      &a.color_mesh_hair, &a.color_base_top,
                           &a.color_base_legs, &a.color_base_feet, &a.color_mesh_hat,
                           &a.color_glasses,   &a.color_mesh_mask, &a.color_mesh_clothing};
    // Gives every field and channel a value of its own, such as 21, 22, 23 for entry 2, so a
    // swapped field or a swapped channel fails. The largest is 83, which fits in a byte.
    for (uint32_t i = 0; i < 9; ++i)
        *fields[i] = mm_color8{uint8_t(10 * i + 1), uint8_t(10 * i + 2), uint8_t(10 * i + 3), 255};
    // The chest region has its own colour, apart from color_base_top. This value would appear on
    // button 2 if the button read the wrong one of the two.
    a.color_chest = mm_color8{1, 1, 1, 255};
    creator->set_appearance(ui.ctx, a);
    for (uint32_t i = 0; i < 9; ++i)
    {
        // The button keeps the packed colour while its disc keeps the one that is drawn, so both
        // must follow the appearance.
        EXPECT_EQ(creator->color_buttons[i]->color, math_color8_to_u32(*fields[i])) << i;
        EXPECT_EQ(math_color8_to_u32(creator->color_buttons[i]->disc->color), math_color8_to_u32(*fields[i])) << i;
    }

    // One button is marked first, so the white outlines below show that the mark was really taken
    // away.
    creator->color_buttons[3]->set_selected(ui.ctx, true);
    creator->deselect_color_buttons(ui.ctx);
    for (c_ui_color_button* button : creator->color_buttons)
        EXPECT_EQ(math_color8_to_u32(button->ring->outline_colors[0]), 0xffffffffu);
}

// The owner tells controls apart by these numbers alone, so two controls share one only where they
// mean the same change.
TEST_F(character_creator, controls_carry_the_codes_and_the_picker_holds_the_three_palettes)
{
    // The same defaults that build() passes to the panel.
    const c_ui_character_creator::command_codes codes;
    // Rows carry their code in event_id and buttons in release_command. The male and female hair
    // rows share code 9, so a handler has to pick the row by the gender of the look.
    const struct
    {
        uint32_t event;
        int32_t code;
    } rows[] = {{creator->gender_row->event_id, 8},        {creator->hair_row_male->event_id, 9},
                {creator->hair_row_female->event_id, 9},   {creator->eyebrows_row->event_id, 10},
                {creator->moustache_row->event_id, 11},    {creator->beard_row->event_id, 12},
                {creator->shirt_row_female->event_id, 13}, {creator->trousers_row->event_id, 14},
                {creator->shoes_row->event_id, 15},        {creator->hat_row_male->event_id, 16},
                {creator->glasses_row_male->event_id, 18}, {creator->mask_row_female->event_id, 19},
                {creator->clothes_row_male->event_id, 17}, {creator->exit_button->release_command, 1},
                {creator->complete_button->release_command, 2}, {creator->reset_button->release_command, 3},
                {creator->randomise_button->release_command, 4}, {creator->color_picker->cancel_command, 5}};
    for (const auto& r : rows)
        EXPECT_EQ(int32_t(r.event), r.code);
    // The codes do not run in step with the buttons: index 5 has 35 and the last one, index 8, has
    // 34. Adding the index to 29 would therefore give wrong codes from index 5 on.
    const int32_t button_codes[] = {29, 30, 31, 32, 33, 35, 36, 37, 34};
    for (uint32_t i = 0; i < 9; ++i)
        EXPECT_EQ(int32_t(creator->color_buttons[i]->command), button_codes[i]) << i;
    EXPECT_EQ(codes.page_selector, 6);

    EXPECT_FALSE(creator->color_picker->visible);
    const character_colors& colors = character_colors_get();
    const struct
    {
        const c_ui_color_picker::paint_box* box;
        const mm_queue<mm_color8>* list;
    } palettes[] = {{creator->color_picker->preset_box_1, &colors.skin_colors},
                    {creator->color_picker->preset_box_2, &colors.hair_colors},
                    {creator->color_picker->preset_box_3, &colors.clothing_colors}};
    // Compares count, colours and order. The size is asserted first because the loop indexes the
    // swatches by the length of the palette.
    for (const auto& p : palettes)
    {
        ASSERT_EQ(p.box->swatches.size(), p.list->size());
        for (uint32_t i = 0; i < p.list->size(); ++i)
            EXPECT_EQ(p.box->swatches.get(i)->color, math_color8_to_u32(p.list->get(i)));
    }

    // A click on a colour button pushes its code through the real root.
    creator->set_appearance(ui.ctx, look(true));
    ui.commands.clear();
    click_centre(*creator->color_buttons[0]);
    ASSERT_EQ(ui.commands.size(), 1u);
    EXPECT_EQ(ui.commands.get(0), 29);
}

// Opening sets the apply code, the sections shown and the marked button for the colour being
// edited. Closing returns a colour to the caller: the replaced one on cancel, the current one on
// apply.
TEST_F(character_creator, the_picker_opens_for_one_colour_and_gives_back_the_applied_or_replaced_one)
{
    // The skin is limited to the first preset box, with no sliders for a free mix. Glasses have
    // code 27 and clothing 26, so the apply codes do not follow the order of the buttons either.
    const struct
    {
        c_ui_character_creator::e_color_button button;
        int32_t apply_code;
        bool skin_tones_only;
    } cases[] = {{c_ui_character_creator::color_button_skin, 20, true},
                 {c_ui_character_creator::color_button_hair, 21, false},
                 {c_ui_character_creator::color_button_glasses, 27, false},
                 {c_ui_character_creator::color_button_clothing, 26, false}};
    c_ui_color_picker* picker = creator->color_picker;
    for (const auto& c : cases)
    {
        creator->open_color_picker(ui.ctx, c.button, 0xff336699);
        EXPECT_TRUE(picker->visible);
        EXPECT_EQ(int32_t(picker->apply_button->release_command), c.apply_code);
        EXPECT_EQ(picker->previous_color, 0xff336699u);
        EXPECT_EQ(picker->preset_box_1->visible != 0, c.skin_tones_only);
        EXPECT_EQ(picker->preset_box_2->visible != 0, !c.skin_tones_only);
        EXPECT_EQ(picker->red_slider->visible != 0, !c.skin_tones_only);
        // Compares two truths, so it fails when the edited button is unmarked and also when
        // another one is marked, such as the button of the case before.
        for (uint32_t i = 0; i < c_ui_character_creator::color_button_count; ++i)
            EXPECT_EQ(math_color8_to_u32(creator->color_buttons[i]->ring->outline_colors[0]) == 0xff5678c0u,
                      i == c.button);
        // Lets the picker run an update while open, to show that the colour to give back outlasts
        // it.
        step();
        EXPECT_EQ(creator->cancel_color_picker(ui.ctx), 0xff336699u);
        EXPECT_FALSE(picker->visible);
    }

    // The picker has been opened and cancelled four times by now, with nothing applied yet.
    creator->open_color_picker(ui.ctx, c_ui_character_creator::color_button_hat, 0xff336699);
    picker->set_color(ui.ctx, 0xff102030, false);
    step();
    EXPECT_EQ(creator->apply_color_picker(ui.ctx), 0xff102030u);
    EXPECT_FALSE(picker->visible);
    // A size of one shows that the four cancelled openings recorded nothing; applying is what adds
    // a colour.
    ASSERT_EQ(picker->recent_colors.size(), 1u);
    EXPECT_EQ(picker->recent_colors.get(0), 0xff102030u);
    // Applying also removes the mark from the hat button, whose outline would otherwise still be
    // 0xff5678c0.
    for (c_ui_color_button* button : creator->color_buttons)
        EXPECT_EQ(math_color8_to_u32(button->ring->outline_colors[0]), 0xffffffffu);
}

} // namespace

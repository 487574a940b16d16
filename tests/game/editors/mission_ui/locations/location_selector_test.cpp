/*
 * Checks a newly built location selector and how one of its cards hands on its alpha, by reading
 * the widgets' fields without drawing. The built-in texts are registered before each test builds
 * its selector, whose heading is compared with the English wording.
 */
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/buttons/c_ui_element_rectangle_button.h"
#include "engine/ui/widgets/containers/c_ui_element_grid_container.h"
#include "engine/ui/widgets/visuals/c_ui_element_heading.h"
#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/editors/mission_ui/locations/c_ui_mission_editor_location_image.h"
#include "game/editors/mission_ui/locations/c_ui_mission_editor_location_selector.h"
#include "game/services/localisation/c_localisation_table.h"

#include "support/widget_root_fixture.h"

#include <gtest/gtest.h>

namespace
{

using selector_t = c_ui_mission_editor_location_selector;

class location_selector : public widget_root_test
{
protected:
    void SetUp() override
    {
        widget_root_test::SetUp();
        localisation_register_builtin_texts(files);
    }
};

} // namespace

// Built hidden, centred and titled, with no location being edited; Back stays out of the
// gamepad's way and raises the back command.
TEST_F(location_selector, it_starts_hidden_under_its_heading_with_back_out_of_gamepad_navigation)
{
    // The constructor's numbers are command codes: the first becomes the Back button's release
    // command, 2 here, and the second that of the cards, 30 in the next test.
    selector_t& selector = *screen->add_child(ui.ctx, new selector_t(2, 35));
    EXPECT_FALSE(selector.shown);
    EXPECT_EQ(selector.anchor, 4u);
    EXPECT_FLOAT_EQ(selector.width, 2.4f);
    EXPECT_FLOAT_EQ(selector.height, 1.8f);
    EXPECT_EQ(selector.location_id, 0u);
    EXPECT_STREQ(selector.heading->text_element->text.c_str(), "SELECT LOCATION");
    EXPECT_EQ(selector.back_button->release_command, 2u);
    EXPECT_EQ(selector.back_button->navigable, 0);
    EXPECT_EQ(selector.grid->columns, 4u);
}

// A card fades as a whole: its button, map, title and description all take the alpha.
TEST_F(location_selector, a_card_passes_its_alpha_to_every_part)
{
    selector_t& selector = *screen->add_child(ui.ctx, new selector_t(2, 30));
    const mission_location_entry reef =
        mission_location_entry_make(mm_string("Reef"), mm_string("no_such_tile"), mm_string("Coral"));
    selector.add_location(platform, ui.ctx, &reef);
    // The cast is unchecked; it holds because the grid's one item is the card add_location has
    // just put in.
    auto& card = *static_cast<selector_t::location*>(selector.grid->items.get(0));
    EXPECT_EQ(card.button->release_command, 30u);
    EXPECT_TRUE(card.button->navigable);
    // Alpha 0 does more than store the value: it also clears the visible flag of the button and of
    // the map's background.
    card.set_alpha(ui.ctx, 0);
    EXPECT_FALSE(card.button->visible);
    EXPECT_EQ(card.image->alpha, 0);
    EXPECT_FALSE(card.image->background->visible);
    EXPECT_EQ(card.title->alpha, 0);
    EXPECT_EQ(card.description->alpha, 0);
    // Going up from 0 shows that the button's visible flag comes back with a non-zero alpha, and
    // 120 that the value reaches the parts unchanged.
    card.set_alpha(ui.ctx, 120);
    EXPECT_TRUE(card.button->visible);
    EXPECT_EQ(card.button->alpha, 120);
    EXPECT_EQ(card.image->alpha, 120);
    EXPECT_EQ(card.description->alpha, 120);
    EXPECT_EQ(card.title->alpha, 120);
}

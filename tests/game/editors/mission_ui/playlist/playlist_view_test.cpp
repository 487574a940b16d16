/*
 * Runs the playlist overview page on a widget root and checks its texts, layout, name boxes and
 * the command codes its buttons push. A test fills `playlist` through `add`, `show` turns the
 * entries into cards in the environment mod or mission section, and the checks then read the
 * widgets or `ui.commands`. The page gets a pointer to the fixture's playlist, so a name typed
 * into a box can be read back from the same object after a step. Positions have y growing upwards:
 * the greater y stands higher on the page.
 */
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/popups/c_ui_element_capsule_tooltip.h"
#include "engine/ui/widgets/containers/c_ui_element_grid_container.h"
#include "engine/ui/widgets/containers/c_ui_element_scroll_container.h"
#include "engine/ui/widgets/containers/c_ui_element_scrollbar.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox_content.h"
#include "engine/ui/widgets/inputs/c_ui_element_named_editbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_slider.h"
#include "engine/ui/widgets/visuals/c_ui_element_heading.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/editors/mission_ui/playlist/c_ui_mission_editor_playlist_view.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/world/addons/c_playlist.h"

#include "support/widget_root_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using view_t = c_ui_mission_editor_playlist_view;

// The overview page on a widget root, shown, over a playlist the test fills; `show` adds the
// cards as the editor state does when it rebuilds the page.
class playlist_view : public widget_root_test
{
protected:
    void SetUp() override
    {
        // The base goes first: the lines below already use its `files`, `ui` and `screen`.
        widget_root_test::SetUp();
        localisation_register_builtin_texts(files);
        view = screen->add_child(ui.ctx, new view_t);
        view->set_shown(true, true);
    }

    c_playlist_location& add(uint32_t id, bool env_mod, uint32_t spawn_num = 1)
    {
        // The playlist is handed the pointer, so nothing here deletes the location. `is_env_mod`
        // decides which section `show` puts the card in; `spawn_num` is what the limit slider of
        // an environment mod's card starts from.
        auto* location = new c_playlist_location;
        location->id = id;
        location->is_env_mod = env_mod;
        location->env_mod_spawn_num = spawn_num;
        playlist.locations.push_back_owned(location);
        return *location;
    }

    void show()
    {
        // One layout runs before the page is filled and one after it, so the new cards have their
        // places before the step. Cards are only added here: a second call over the same entries
        // would add each of them again unless the grid is cleared first.
        view->layout(ui.ctx);
        view->properties->playlist = &playlist;
        for (uint32_t i = 0; i < playlist.locations.size(); ++i)
        {
            const c_playlist_location& location = *playlist.locations.get(i);
            if (location.is_env_mod)
                view->env_mod_locations->add_location(ui.ctx, location);
            else
                view->locations->add_location(ui.ctx, location);
        }
        view->layout(ui.ctx);
        step();
    }

    // The commands a click on the element's middle pushes, in order.
    std::string click(const mm_ui_element& e)
    {
        // Commands left from earlier steps go first, so the result holds this click alone. Each
        // code is followed by a space: a single command 26 gives "26 ", and a second one would
        // show up as further text instead of being missed.
        ui.commands.clear();
        const mm_vec2 at = corner(e);
        click_at(at.x + e.width * 0.5f, at.y + e.height * 0.5f);
        std::string codes;
        for (uint32_t i = 0; i < ui.commands.size(); ++i)
            codes += std::to_string(ui.commands.get(i)) + " ";
        return codes;
    }

    // Held by address in the page's properties once `show` has run, so edits to the page land
    // here.
    c_playlist playlist;
    view_t* view = nullptr;
};

} // namespace

// The order of the parts is read from their y: the name box above the environment mods' heading,
// and that above the missions' heading.
TEST_F(playlist_view, an_empty_addon_reads_overview_env_mods_then_mission_locations_over_empty_grids)
{
    show();
    EXPECT_STREQ(view->properties->heading->text_element->text.c_str(), "ADDON OVERVIEW");
    EXPECT_STREQ(view->properties->name_box->label.c_str(), "Addon Name");
    EXPECT_STREQ(view->env_mod_locations->heading->text_element->text.c_str(), "ENVIRONMENT MODS");
    EXPECT_STREQ(view->locations->heading->text_element->text.c_str(), "MISSION LOCATIONS");
    const float overview = corner(*view->properties->name_box).y;
    const float env_mods = corner(*view->env_mod_locations->heading).y;
    const float missions = corner(*view->locations->heading).y;
    EXPECT_GT(overview, env_mods);
    EXPECT_GT(env_mods, missions);
    // Both sections are cast to their common base because a braced list in a range loop needs
    // elements of one type.
    for (view_t::location_section* section : {static_cast<view_t::location_section*>(view->env_mod_locations),
                                              static_cast<view_t::location_section*>(view->locations)})
    {
        EXPECT_EQ(section->grid->items.size(), 0u);
        EXPECT_EQ(section->thumbnails.size(), 0u);
        EXPECT_TRUE(section->new_button->visible);
        // The new button stands at the heading's right end, inside the section.
        EXPECT_GT(corner(*section->new_button).x, corner(*section->heading).x + section->heading->width - 0.01f);
    }
    EXPECT_FALSE(view->scroll->scrollbar->visible);
}

// Seven cards in three columns fill indices 0 to 2, 3 to 5, and 6 alone, which makes three rows.
TEST_F(playlist_view, seven_mission_locations_make_three_rows_and_bring_the_scrollbar)
{
    show();
    // The height of the page without cards is the base against which the growth is measured
    // further down.
    const float empty_content = view->scroll->content_height;
    for (uint32_t id = 1; id <= 7; ++id)
        add(id, false);
    // `show` does not empty the grids itself, so the mission grid is cleared before the page is
    // filled a second time.
    view->locations->grid->clear(ui.ctx);
    show();
    const view_t::location_section& section = *view->locations;
    ASSERT_EQ(section.thumbnails.size(), 7u);
    EXPECT_EQ(section.grid->columns, 3u);
    // Three rows: the first and fourth card share a column, the seventh starts the third row.
    const float row_1 = corner(*section.thumbnails.get(0)).y;
    // Index 3 opens the second row and index 5 closes it, which is why these two must share a y
    // while 3 and 0 share an x.
    const float row_2 = corner(*section.thumbnails.get(3)).y;
    const float row_3 = corner(*section.thumbnails.get(6)).y;
    EXPECT_NEAR(corner(*section.thumbnails.get(3)).x, corner(*section.thumbnails.get(0)).x, 1e-4f);
    EXPECT_LT(row_2, row_1);
    EXPECT_LT(row_3, row_2);
    EXPECT_NEAR(row_2, corner(*section.thumbnails.get(5)).y, 1e-4f);
    // Three rows must come to more than 1.68 in the grid, and the section must be taller still
    // since it holds the heading too. The scroll content has to grow by the same amount, or the
    // new rows could not be reached by scrolling.
    EXPECT_GT(section.grid->height, 3 * 0.56f);
    EXPECT_GT(section.height, section.grid->height);
    EXPECT_GT(view->scroll->content_height, empty_content + 3 * 0.56f);
    EXPECT_GT(view->scroll->content_height, view->scroll->height);
    EXPECT_TRUE(view->scroll->scrollbar->visible);
    for (uint32_t i = 0; i < 7; ++i)
        EXPECT_EQ(section.thumbnails.get(i)->location_id, i + 1);
}

// A limit above the slider's top is cut to 100, so 250 reads "Limit: 100", while 0 and 37 lie in
// the range and stay as they are. Both the text and the slider's value are checked.
TEST_F(playlist_view, env_mod_cards_show_the_spawn_limit_within_the_sliders_range)
{
    const struct
    {
        uint32_t spawn_num;
        const char* shown;
    } cases[] = {{250, "Limit: 100"}, {0, "Limit: 0"}, {37, "Limit: 37"}};
    for (uint32_t i = 0; i < 3; ++i)
        add(i + 1, true, cases[i].spawn_num);
    show();
    ASSERT_EQ(view->env_mod_locations->thumbnails.size(), 3u);
    EXPECT_EQ(view->locations->thumbnails.size(), 0u);
    for (uint32_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(cases[i].spawn_num);
        // The section lists its cards by a base type; the slider is reached through the
        // environment mod's own card type. The cast is unchecked and relies on this section
        // holding no other kind of card.
        auto* card =
            static_cast<view_t::section_env_mod_locations::location_thumbnail*>(view->env_mod_locations->thumbnails.get(i));
        ASSERT_NE(card->limit_slider, nullptr);
        EXPECT_STREQ(card->limit_slider->value_text->text.c_str(), cases[i].shown);
        EXPECT_FLOAT_EQ(card->limit_slider->get_value(), float(std::min(cases[i].spawn_num, 100u)));
    }
}

TEST_F(playlist_view, typing_an_addon_name_renames_the_playlist_and_its_heading_in_the_same_step)
{
    show();
    c_ui_element_editbox::editbox_content& box = *view->properties->name_box->editbox->content;
    // Characters go straight to the box's content, with no focus or key events. The detour through
    // uint8_t keeps a char with its top bit set from turning into a huge code: 0xE9 would become
    // 0xFFFFFFE9 where char is signed.
    for (char c : std::string("Coast"))
        box.on_char(ui.ctx, ui.commands, uint32_t(uint8_t(c)));
    step();
    EXPECT_STREQ(playlist.name.c_str(), "Coast");
    EXPECT_STREQ(view->properties->heading->text_element->text.c_str(), "COAST");
    // This change arrives through `set_text` instead of typed characters, and one step must carry
    // it to the playlist just the same.
    box.set_text(ui.ctx, mm_string());
    step();
    EXPECT_STREQ(playlist.name.c_str(), "");
    EXPECT_STREQ(view->properties->heading->text_element->text.c_str(), "");
}

TEST_F(playlist_view, name_boxes_take_the_punctuation_set_and_refuse_other_characters)
{
    add(1, false);
    show();
    const std::string punctuation = ":!$%&^*()-+=/?|\\@#~'\"[].,";
    // The count guards the literal above, where the backslash and the double quote are escaped and
    // easy to lose in an edit.
    ASSERT_EQ(punctuation.size(), 25u);
    for (c_ui_element_editbox* editbox :
         {view->properties->name_box->editbox, view->locations->thumbnails.get(0)->name_box})
    {
        c_ui_element_editbox::editbox_content& box = *editbox->content;
        for (char c : punctuation)
            EXPECT_TRUE(box.allows(uint32_t(uint8_t(c)))) << c;
        for (char c : std::string("az_ 09AZ"))
            EXPECT_TRUE(box.allows(uint32_t(uint8_t(c)))) << c;
        // `allows` only answers whether a character may enter, so the box's text is the same after
        // these loops.
        for (char c : std::string("<>;`{}"))
            EXPECT_FALSE(box.allows(uint32_t(uint8_t(c)))) << c;
        // Enter raises no command (0 stands for none): the editor reads the names back.
        ui.commands.clear();
        box.on_key(platform, ui.ctx, ui.commands, key_enter, 1);
        // An empty command list passes as well as one holding zeros.
        for (uint32_t i = 0; i < ui.commands.size(); ++i)
            EXPECT_EQ(ui.commands.get(i), 0u);
    }
    EXPECT_STREQ(view->locations->thumbnails.get(0)->name_box->get_text().c_str(), "Location");
}

// Ids 4 and 9 differ from each other and from 0, which `clicked_location_id` gives before a click,
// so a wrong section or a missed click cannot pass by chance. The two sections push different
// codes for the same action: testing a location is 23 for a mission and 25 for an environment mod.
TEST_F(playlist_view, each_button_pushes_its_code_and_the_section_names_the_clicked_location)
{
    add(4, false);
    add(9, true);
    show();
    view_t::location_card& mission = *view->locations->thumbnails.get(0);
    view_t::location_card& env_mod = *view->env_mod_locations->thumbnails.get(0);
    const struct
    {
        const c_ui_element_point_button* button;
        const char* codes;
        const char* tooltip;
        const view_t::location_section* section;
        uint32_t clicked;
    } cases[] = {
        {view->locations->new_button, "26 ", "Add Unique Location", nullptr, 0},
        {view->env_mod_locations->new_button, "31 ", "Select a location to mod", nullptr, 0},
        {mission.delete_button, "27 ", "Delete Location", view->locations, 4},
        {mission.select_button, "29 ", "Select Location", view->locations, 4},
        {mission.test_button, "23 ", "Test Location", view->locations, 4},
        {mission.edit_button, "22 ", "Edit Objects", view->locations, 4},
        {env_mod.delete_button, "32 ", "Delete Location", view->env_mod_locations, 9},
        {env_mod.select_button, "34 ", "Select Location", view->env_mod_locations, 9},
        {env_mod.test_button, "25 ", "Test Location", view->env_mod_locations, 9},
        {env_mod.edit_button, "24 ", "Edit Objects", view->env_mod_locations, 9},
    };
    EXPECT_EQ(view->locations->clicked_location_id(), 0u);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.codes);
        // The mission locations lie below the page's fold.
        view->scroll->scroll = view->scroll->target_scroll = c.section == view->locations ? view->scroll->max_scroll() : 0.0f;
        // The step comes before the click, because `click` works out the point from where the
        // button stands now.
        step();
        // Four rows in a run expect the same id, so the last clicked card is forgotten first;
        // otherwise a click that failed to set it would still pass.
        view->locations->grid->clicked_item = nullptr;
        view->env_mod_locations->grid->clicked_item = nullptr;
        const auto* tooltip = dynamic_cast<const c_ui_element_text*>(c.button->tooltip->content);
        ASSERT_NE(tooltip, nullptr);
        EXPECT_STREQ(tooltip->text.c_str(), c.tooltip);
        EXPECT_EQ(click(*c.button), c.codes);
        if (c.section != nullptr)
        {
            EXPECT_EQ(c.section->clicked_location_id(), c.clicked);
        }
    }
}

/*
 * Drives the main menu's screens as live widgets in a test root, with a temporary user folder
 * standing behind the file system. The first fixture adds a single view to the screen and checks
 * its fields directly; the second builds the complete menu and moves between views with show_view.
 * Changes made by a call are checked at once, while those made by a frame need step() first, and
 * fades need some thirty steps to settle. Clicks are aimed at a widget's drawn centre and judged
 * by the command codes left in ui.commands. The last test needs no widgets and looks up sprites by
 * name.
 */
#include "engine/ui/widgets/visuals/c_ui_element_background.h"
#include "engine/ui/widgets/ui_sprite_registry.h"
#include "engine/ui/widgets/popups/c_ui_element_confirm_cancel_dialog.h"
#include "engine/ui/widgets/inputs/c_ui_element_dropdown_list.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox_content.h"
#include "engine/ui/widgets/files/c_ui_element_file_grid.h"
#include "engine/ui/widgets/files/c_ui_element_file_thumbnail.h"
#include "engine/ui/widgets/visuals/c_ui_element_heading.h"
#include "engine/ui/widgets/inputs/c_ui_element_named_editbox.h"
#include "engine/ui/widgets/containers/c_ui_element_scroll_container.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "engine/ui/widgets/buttons/c_ui_element_text_icon_button.h"
#include "engine/ui/widgets/visuals/c_ui_element_image.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"
#include "game/services/c_application_data.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/editors/mission_ui/locations/c_ui_mission_editor_location_image.h"
#include "game/editors/mission_ui/locations/c_ui_mission_editor_location_selector.h"
#include "engine/foundation/math/mm_random.h"
#include "engine/ui/widgets/containers/c_ui_element_grid_container.h"
#include "game/ui/addons/c_ui_env_mod_selector.h"
#include "game/ui/addons/c_ui_env_mod_selector_tab.h"
#include "game/ui/menu/c_ui_main_menu_community_links.h"
#include "game/ui/menu/c_ui_main_menu_default_view.h"
#include "game/ui/menu/c_ui_main_menu_interface.h"
#include "game/ui/menu/c_ui_main_menu_load_game_view.h"
#include "game/ui/menu/c_ui_main_menu_new_game_view.h"
#include "game/ui/settings/c_ui_main_menu_settings_view.h"
#include "game/ui/settings/c_ui_main_menu_settings_view_audio_tab.h"

#include "support/scoped_env.h"
#include "support/temp_folder.h"
#include "support/widget_root_fixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{

// A widget root over a user folder of the test's own, with the built-in texts.
class main_menu_views : public widget_root_test
{
protected:
    // The user folder has to exist before a view scans it, and the built-in texts have to be
    // registered before a view is built, because the tests compare captions such as "No location
    // set" word for word.
    void SetUp() override
    {
        widget_root_test::SetUp();
        std::filesystem::create_directories(user);
        localisation_register_builtin_texts(files);
    }

    // A save folder (or, with `folder` false, a plain file) under "saves" written at `seconds`.
    void add_save(const std::string& name, int64_t seconds, bool folder = true)
    {
        // The "saves" folder comes into being with the first save added, so a test that never
        // calls this runs without one.
        const std::filesystem::path path = std::filesystem::path(user) / "saves" / name;
        std::filesystem::create_directories(path.parent_path());
        if (folder)
            std::filesystem::create_directories(path);
        else
            std::ofstream(path) << "x";
        // The time is counted in seconds from the Unix epoch and converted to the clock that
        // std::filesystem uses. It is set last, because creating or writing the entry would stamp
        // it with the present time and spoil the order. The temporary stream above is already
        // closed by then.
        const auto written = std::chrono::sys_seconds(std::chrono::seconds(seconds));
        std::filesystem::last_write_time(path, std::chrono::file_clock::from_sys(written));
    }

    // Joins the tile names in grid order with a space after each, the last included, so two tiles
    // b and a give "b a ". One string comparison then covers the names, their order and their
    // number.
    static std::string names_of(const c_ui_element_file_grid& grid)
    {
        std::string names;
        for (const c_ui_element_file_thumbnail* tile : grid.entries)
            names += std::string(tile->name.c_str()) + " ";
        return names;
    }

    // Adds another new game view on each call, shown at once, with three start locations. The
    // display name gets " base" appended to the file name, so a test can tell which of the two a
    // widget is showing.
    c_ui_main_menu_new_game_view* add_new_game_view()
    {
        auto* view = screen->add_child(ui.ctx, new c_ui_main_menu_new_game_view);
        view->set_shown(true, true);
        for (const char* tile : {"arid_island_5_14", "arid_island_26_14", "island_43_multiplayer_base"})
            view->locations.push_back_owned(new mission_location_entry(
                mission_location_entry_make(mm_string(tile).concat_c_string(" base"), mm_string(tile), mm_string())));
        return view;
    }

    // Picks the mode as the list does: silently, then its change callback.
    void pick_mode(c_ui_main_menu_new_game_view& view, e_game_mode mode)
    {
        // The callback receives just the context and the user data, not the mode, so the new value
        // must be in the list before the callback runs.
        c_ui_element_dropdown_list<e_game_mode>& list = *view.game_mode_list->picker;
        list.set_value(ui.ctx, mode);
        list.change_callback(ui.ctx, list.user_data);
    }

    // Members are built in the order written: user takes its path from root, and user_env exports
    // that path. Reordering them would read a member that is not yet constructed. The variable
    // covers the whole test and the folder outlives it, since destruction runs in reverse.
    test_temp_folder root;
    std::string user = root.file("user");
    test_scoped_env user_env{"TIDEHOLLOW_USER_DIR", user};
};

// Covers both ways text gets into the seed box: the number the view fills in itself, and
// characters typed through on_char.
TEST_F(main_menu_views, the_seed_box_starts_with_a_number_and_takes_only_digits_sign_and_point)
{
    c_ui_main_menu_new_game_view& view = *add_new_game_view();
    const std::string seed = view.world_seed_text().c_str();
    ASSERT_FALSE(seed.empty());
    // Finding no character outside the digits also means that std::stoul below can parse the whole
    // text.
    EXPECT_EQ(seed.find_first_not_of("0123456789"), std::string::npos) << seed;
    EXPECT_LT(std::stoul(seed), 65535u);

    // Drawn from the game's own sequence of the building thread, as seeded there.
    mm_srand(4321);
    // The remainder lies between 0 and 65534, which is why the check above uses a strict
    // less-than. Working out the expected number uses up the first draw, so the generator is
    // seeded a second time and the new view gets that same draw.
    const uint32_t expected = uint32_t(mm_rand()) % 65535;
    mm_srand(4321);
    EXPECT_EQ(std::stoul(add_new_game_view()->world_seed_text().c_str()), expected);

    // The box is emptied first so that the result holds typed characters alone. From "1a-2.bZ 3"
    // the letters and the space are dropped, which leaves "1-2.3"; the sign is accepted in the
    // middle too, so the filter looks at characters and not at whether the text is a valid number.
    c_ui_element_editbox::editbox_content& box = *view.world_seed_box->editbox->content;
    box.set_text(ui.ctx, mm_string());
    mm_ui_command_queue commands;
    for (char c : std::string("1a-2.bZ 3"))
        box.on_char(ui.ctx, commands, uint32_t(c));
    EXPECT_STREQ(view.world_seed_text().c_str(), "1-2.3");
}

// Runs the list's change callback for four pairs of mode and multiplayer flag. Custom is the mode
// listed with both flag values, and it gives a different location for each.
TEST_F(main_menu_views, a_mode_picks_its_presets_start_location_and_multiplayer_custom_its_own)
{
    struct mode_case
    {
        e_game_mode mode;
        bool multiplayer;
        const char* location;
    };
    // Neighbouring cases expect different locations, going from island 43 to 5_14, then 26_14,
    // then 5_14 again. A location left over from the case before would therefore fail the next
    // one.
    const mode_case cases[] = {
        {game_mode_custom, true, "island_43_multiplayer_base base"},
        {game_mode_classic, true, "arid_island_5_14 base"},
        {game_mode_custom, false, "arid_island_26_14 base"},
        {game_mode_career, false, "arid_island_5_14 base"},
    };
    c_ui_main_menu_new_game_view& view = *add_new_game_view();
    for (const mode_case& c : cases)
    {
        SCOPED_TRACE(c.location);
        // The flag must be set before the mode is picked, since the location is chosen inside the
        // callback and is not looked up again here.
        view.multiplayer = c.multiplayer;
        pick_mode(view, c.mode);
        ASSERT_NE(view.start_location_row->location, nullptr);
        EXPECT_STREQ(view.start_location_row->location->display_name.c_str(), c.location);
        EXPECT_STREQ(view.start_location_row->name_text->text.c_str(), c.location);
        // Compares pointers: the image has to refer to the same entry as the row, not to one with
        // an equal name.
        EXPECT_EQ(view.start_location_row->image->location_option, view.start_location_row->location);
        // The callback just raises the redraw flag, and the next step handles it and lowers it
        // again. Checking before and after the step pins down both halves.
        EXPECT_TRUE(view.start_location_row->redraw);
        step();
        EXPECT_FALSE(view.start_location_row->redraw);
    }
}

// The one location on offer, island12, is no start location for the custom mode. The row must then
// hold null and say so in its text, and not fall back on whatever entry is there.
TEST_F(main_menu_views, without_a_matching_start_location_the_row_keeps_no_location)
{
    auto& view = *screen->add_child(ui.ctx, new c_ui_main_menu_new_game_view);
    view.locations.push_back_owned(new mission_location_entry(
        mission_location_entry_make(mm_string("Elsewhere"), mm_string("island12"), mm_string())));
    pick_mode(view, game_mode_custom);
    EXPECT_EQ(view.start_location_row->location, nullptr);
    EXPECT_STREQ(view.start_location_row->name_text->text.c_str(), "No location set");
}

// Sets the list's value without calling its callback, to separate what the view reads from the
// list on each update from what happens on a pick. Mode and description follow after one step; the
// start location stays null.
TEST_F(main_menu_views, the_description_and_mode_follow_the_list_without_its_callback)
{
    c_ui_main_menu_new_game_view& view = *add_new_game_view();
    EXPECT_EQ(view.mode_description->text, view.career_description);
    view.game_mode_list->picker->set_value(ui.ctx, game_mode_classic);
    step();
    EXPECT_EQ(view.current_game_mode, uint32_t(game_mode_classic));
    EXPECT_EQ(view.mode_description->text, view.classic_description);
    EXPECT_EQ(view.start_location_row->location, nullptr) << "only the callback picks a location";

    // The heading follows the text id the menu state sets.
    view.title_text = 16;
    step();
    EXPECT_STREQ(view.heading->text_element->text.c_str(), "NEW MULTIPLAYER GAME");
}

// The times 2000, 1000 and 500 give b, a, file, which differs from alphabetical order, so sorting
// by name would fail. The constructor fills the grid by itself; no refresh comes before the first
// check.
TEST_F(main_menu_views, saves_are_listed_newest_first_plain_files_too)
{
    add_save("a", 1000);
    add_save("b", 2000);
    add_save("file", 500, false);
    auto& view = *screen->add_child(ui.ctx, new c_ui_main_menu_load_game_view(&platform.file_system, 5, 6, 30));
    EXPECT_EQ(names_of(*view.grid), "b a file ");

    // A save written later shows after the next refresh only.
    add_save("c", 3000);
    EXPECT_EQ(names_of(*view.grid), "b a file ");
    view.refresh(ui.ctx);
    EXPECT_EQ(names_of(*view.grid), "c b a file ");
}

// No save is added, so nothing here creates the "saves" folder. Listing a missing folder must give
// an empty grid, and with no tile to pick the selection is null.
TEST_F(main_menu_views, without_a_saves_folder_the_grid_is_empty)
{
    auto& view = *screen->add_child(ui.ctx, new c_ui_main_menu_load_game_view(&platform.file_system, 5, 6, 30));
    EXPECT_TRUE(view.grid->entries.empty());
    EXPECT_EQ(view.selected_save(), nullptr);
}

// Checks that tiles take up images near the visible window and give them up once scrolled far
// away, which keeps a long save list from holding every thumbnail.
TEST_F(main_menu_views, the_grid_keeps_the_tiles_near_the_window_active_as_it_scrolls)
{
    // Eight rows of five, the window about two rows high.
    for (int i = 0; i < 40; ++i)
        add_save("save" + std::to_string(i), 1000 + i);
    // Times rise with the number and the newest comes first, so entry 0 is save39 at the top and
    // entry 39 is save0 at the bottom.
    auto& view = *screen->add_child(ui.ctx, new c_ui_main_menu_load_game_view(&platform.file_system, 5, 6, 30));
    view.shown = true;
    // A requested load counts as well as a finished one, so the result does not depend on how
    // quickly an image arrives.
    const auto active = [](const c_ui_element_file_thumbnail* tile) {
        return tile->load_pending || tile->image_loaded;
    };
    const c_ui_element_file_thumbnail* first = view.grid->entries.get(0);
    const c_ui_element_file_thumbnail* last = view.grid->entries.get(39);

    view.update(platform, ui.ctx);
    EXPECT_TRUE(active(first));
    EXPECT_FALSE(active(last));

    // Both the current and the target scroll are set to the end, so the window has no distance
    // left to travel when the update picks the active tiles.
    view.scroll_window->scroll = view.scroll_window->target_scroll = view.scroll_window->max_scroll();
    view.update(platform, ui.ctx);
    EXPECT_FALSE(active(first));
    EXPECT_TRUE(active(last));
}

// The root with every view, over a real platform's file system.
class main_menu_interface : public main_menu_views
{
protected:
    // The base set-up goes first, because the menu is added to its screen and the views it builds
    // use its user folder and texts.
    void SetUp() override
    {
        main_menu_views::SetUp();
        menu = screen->add_child(ui.ctx, new c_ui_main_menu_interface(0.0f, 0.0f, -1.0f, -1.0f, 4, platform));
    }

    // Passed to show_view, which may change it: entering the settings writes slider values into
    // its persistent part.
    c_application_data data;
    c_ui_main_menu_interface* menu = nullptr;
};

// Follows one round trip between the title screen and the new game view. A shown view rests at y 0
// and a hidden one at -0.1, while the backdrop's counter runs up to its step total and back to 0.
TEST_F(main_menu_interface, leaving_the_title_screen_fades_the_backdrop_in_and_returning_fades_it_out)
{
    EXPECT_FALSE(menu->background->visible);
    EXPECT_TRUE(menu->default_view->shown);

    menu->show_view(ui.ctx, data, c_ui_main_menu_interface::view_new_game);
    for (int i = 0; i < 30; ++i)
        step();
    EXPECT_TRUE(menu->background->visible);
    EXPECT_EQ(menu->background->counter, menu->background->steps);
    EXPECT_LT(menu->default_view->alpha, 0.01f);
    EXPECT_NEAR(menu->default_view->y, -0.1f, 0.001f);
    EXPECT_NEAR(menu->new_game_view->y, 0.0f, 0.001f);
    // The faded title screen takes no clicks.
    EXPECT_EQ(menu->default_view->hit_test(0.45f, 0.3f), nullptr);

    // One step is taken first to catch the title screen on its way, strictly between -0.1 and 0; a
    // view that jumped into place would fail here. Forty more steps then let the fade finish.
    menu->show_view(ui.ctx, data, c_ui_main_menu_interface::view_default);
    step();
    EXPECT_GT(menu->default_view->y, -0.1f);
    EXPECT_LT(menu->default_view->y, 0.0f) << "it rises into place";
    for (int i = 0; i < 40; ++i)
        step();
    EXPECT_EQ(menu->background->counter, 0u);
    EXPECT_GT(menu->default_view->alpha, 0.99f);
    EXPECT_NEAR(menu->community_links->y, -0.05f, 0.001f);
    EXPECT_NEAR(menu->new_game_view->y, -0.1f, 0.001f);
}

TEST_F(main_menu_interface, the_settings_tabs_are_refreshed_on_entering_the_settings_only)
{
    // Puts the sliders at 0.5. From here on 0.5 in the stored value means that the sliders were
    // written back over it, and 0.9 means that it was left alone.
    data.persistent.volume_master = 0.5f;
    menu->settings_view->audio->load_from_settings(ui.ctx, data);
    const auto enter_with_stored_master = [&](float stored) {
        data.persistent.volume_master = stored;
        menu->show_view(ui.ctx, data, c_ui_main_menu_interface::view_settings);
        return data.persistent.volume_master;
    };
    // The audio tab writes its sliders back when the view is entered, not when it is shown again.
    EXPECT_FLOAT_EQ(enter_with_stored_master(0.9f), 0.5f);
    // The settings are already the current view, so this second call is no entry and the stored
    // 0.9 survives. Going through the default view below makes the next call an entry again, and
    // 0.5 returns.
    EXPECT_FLOAT_EQ(enter_with_stored_master(0.9f), 0.9f);
    menu->show_view(ui.ctx, data, c_ui_main_menu_interface::view_default);
    EXPECT_FLOAT_EQ(enter_with_stored_master(0.9f), 0.5f);
}

TEST_F(main_menu_interface, the_delete_dialog_shows_the_save_clicked_last)
{
    // The menu was built in SetUp, before this save existed, so the load view has to be refreshed
    // before it has a tile for it.
    add_save("harbour", 1000);
    menu->load_game_view->refresh(ui.ctx);
    c_ui_element_file_thumbnail* tile = menu->load_game_view->grid->entries.get(0);
    menu->load_game_view->grid->on_child_click(ui.ctx, tile, 0);
    EXPECT_STREQ(menu->load_game_view->selected_save_name().c_str(), "harbour");

    menu->show_view(ui.ctx, data, c_ui_main_menu_interface::view_delete_confirmation);
    // The dialog refers to the clicked tile itself, so that tile must stay alive while the dialog
    // shows, even though the load view that lists it is now hidden.
    EXPECT_EQ(menu->delete_save_dialog->preview_source, tile);
    EXPECT_TRUE(menu->delete_save_dialog->shown);
    EXPECT_FALSE(menu->load_game_view->shown);
}

} // namespace

namespace
{

// Clicks the centre of each widget as drawn, so a button whose clickable area has drifted from its
// picture fails, as does one with a wrong command code.
TEST_F(main_menu_interface, the_title_screen_buttons_and_links_push_their_commands_where_they_are_drawn)
{
    struct button_case
    {
        const mm_ui_element* button;
        uint32_t command;
    };
    const c_ui_main_menu_default_view& title = *menu->default_view;
    const c_ui_main_menu_community_links& links = *menu->community_links;
    const button_case cases[] = {
        {title.continue_button, 3},    {title.new_game_button, 1}, {title.load_game_button, 4},
        {title.multiplayer_button, 13}, {title.settings_button, 8}, {title.quit_button, 9},
        {links.links[0], 25},          {links.links[1], 26},       {links.links[2], 27},
        {links.links[3], 28},          {links.links[4], 71},
    };
    step();
    for (const button_case& c : cases)
    {
        SCOPED_TRACE(c.command);
        // Emptied before each click so that the one command expected below can have come from this
        // button alone.
        ui.commands.clear();
        const mm_vec2 at = corner(*c.button);
        click_at(at.x + c.button->width * 0.5f, at.y + c.button->height * 0.5f);
        ASSERT_EQ(ui.commands.size(), 1u);
        EXPECT_EQ(ui.commands.get(0), c.command);
    }
    // The six buttons sit between the two lines.
    EXPECT_LT(corner(*title.continue_button).y, corner(*title.line_top).y);
    // Larger y is higher on the screen here: the button's corner lies below the top line with a
    // smaller y and above the bottom line with a greater one.
    EXPECT_GT(corner(*title.continue_button).y, corner(*title.line_bottom).y);
}

// The thirty steps let the view slide and fade in before corner() is read; positions taken earlier
// would belong to a view still moving.
TEST_F(main_menu_interface, the_new_game_views_back_and_confirm_push_their_commands_once_it_shows)
{
    menu->show_view(ui.ctx, data, c_ui_main_menu_interface::view_new_game);
    for (int i = 0; i < 30; ++i)
        step();
    for (const auto& [button, command] :
         {std::pair{menu->new_game_view->back_button, 30u}, std::pair{menu->new_game_view->confirm_button, 2u}})
    {
        ui.commands.clear();
        const mm_vec2 at = corner(*button);
        click_at(at.x + button->width * 0.5f, at.y + button->height * 0.5f);
        ASSERT_EQ(ui.commands.size(), 1u);
        EXPECT_EQ(ui.commands.get(0), command);
    }
}

TEST_F(main_menu_interface, the_base_chooser_is_titled_choose_base_and_its_cards_and_back_push_their_commands)
{
    using chooser_t = c_ui_mission_editor_location_selector;
    chooser_t& chooser = *menu->base_chooser;
    EXPECT_STREQ(chooser.heading->text_element->text.c_str(), "CHOOSE BASE");
    // The chooser keeps the addresses of these entries, as the pointer comparisons below show, so
    // both must outlive the last use of its cards.
    const mission_location_entry harbour =
        mission_location_entry_make(mm_string("Harbour"), mm_string("harbour"), mm_string("A quay"));
    const mission_location_entry reef = mission_location_entry_make(mm_string("Reef"), mm_string("reef"), mm_string());
    chooser.add_location(platform, ui.ctx, &harbour);
    chooser.add_location(platform, ui.ctx, &reef);
    ASSERT_EQ(chooser.grid->items.size(), 2u);
    const auto& first = *static_cast<chooser_t::location*>(chooser.grid->items.get(0));
    const auto& second = *static_cast<chooser_t::location*>(chooser.grid->items.get(1));
    // The card's title is the location name in capitals, while the description keeps its case. An
    // entry with an empty description shows text 1485 in its place.
    EXPECT_STREQ(first.title->text.c_str(), "HARBOUR");
    EXPECT_STREQ(first.description->text.c_str(), "A quay");
    EXPECT_STREQ(second.description->text.c_str(), localisation_get_text(1485).c_str());
    EXPECT_EQ(second.image->location_option, &reef);
    EXPECT_EQ(chooser.selected_location(), nullptr);

    // Returns the pushed codes as text, each followed by a space. An empty string thus means that
    // the click did nothing, and "32 " that it pushed exactly one command.
    const auto click_centre = [&](const mm_ui_element& e) {
        ui.commands.clear();
        const mm_vec2 at = corner(e);
        click_at(at.x + e.width * 0.5f, at.y + e.height * 0.5f);
        std::string codes;
        for (uint32_t i = 0; i < ui.commands.size(); ++i)
            codes += std::to_string(ui.commands.get(i)) + " ";
        return codes;
    };
    // Hidden, it takes no clicks.
    step();
    EXPECT_EQ(click_centre(second), "");

    menu->show_view(ui.ctx, data, c_ui_main_menu_interface::view_base_chooser);
    for (int i = 0; i < 30; ++i)
        step();
    // The card's click does two things: it pushes 32 and records the entry, so selected_location
    // goes from null to the address of reef.
    EXPECT_EQ(click_centre(second), "32 ");
    EXPECT_EQ(chooser.selected_location(), &reef);
    EXPECT_EQ(click_centre(*chooser.back_button), "30 ");
}

TEST_F(main_menu_interface, showing_the_addon_selector_lists_what_was_scanned_without_reading_the_folders_again)
{
    // The scan is done before the new folder is written, so the list is out of date on purpose. A
    // rescan hidden inside show_view would reveal itself by a changed count.
    menu->addon_selector->refresh_list(platform, ui.ctx, true);
    const std::string folder = user + "/data/missions/fresh";
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/playlist.xml")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<playlist folder_path=\"\" name=\"Fresh\"/>\n";
    // Walks from the menu to the list on each call and keeps no pointer, so it also holds if a
    // refresh replaces the entries. Counts are compared with the one taken before, whatever number
    // that is.
    const auto saved_count = [&] {
        return menu->addon_selector->list->tabs[c_ui_env_mod_selector::tab_saved]->entries->items.size();
    };
    const uint32_t before = saved_count();

    menu->show_view(ui.ctx, data, c_ui_main_menu_interface::view_addons);
    EXPECT_EQ(saved_count(), before);
    menu->addon_selector->refresh_list(platform, ui.ctx, true);
    EXPECT_EQ(saved_count(), before + 1) << "a rescan finds it";
}

} // namespace

namespace
{

// Looks up names in the registry without building a menu. A name has to be found and its sprite
// has to have a width above zero in the atlas, so an entry with no picture area fails too.
TEST(main_menu_sprites, the_sprites_the_menu_views_name_are_drawn_into_the_build)
{
    mm_file_system files;
    mm_ui_context registry;
    // The menu state loads the box icons beside the registry.
    registry.load_atlas(files, mm_string("graphics/ui/boxes/atlas_box_icon.xml"));
    build_ui_sprite_registry(files, registry);
    for (const char* name : {"main_ui_logo", "redo", "new", "load", "mechanics", "action_cross", "bugs",
                             "community_chat", "steam", "video_logic", "outfit_fire", "arrow_left", "action_tick",
                             "loading", "item_arid"})
    {
        SCOPED_TRACE(name);
        const mm_ui_sprite* sprite = registry.find_sprite(mm_string(name));
        ASSERT_NE(sprite, nullptr);
        EXPECT_GT(sprite->u_right, sprite->u_left);
    }
}

} // namespace

/*
 * Drives the mission editor's interface through its pages, dialogs, messages and location cards,
 * and checks what is shown and which command codes are pushed. Nearly everything goes through
 * show_page: it sets the page number, from which follow the one visible view, the top toolbar, the
 * backdrop and the input shield. Flags change within that call, while an animated backdrop reaches
 * its alpha only through later steps. The tests therefore look once straight after a call and
 * again after stepping, and step before they click.
 */
#include "mission_editor_interface_fixture.h"

#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/containers/c_ui_element_grid_container.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox_content.h"
#include "engine/ui/widgets/popups/c_ui_element_capsule_tooltip.h"
#include "engine/ui/widgets/popups/c_ui_element_confirm_cancel_dialog_basic.h"
#include "engine/ui/widgets/visuals/c_ui_element_background.h"
#include "engine/ui/widgets/visuals/c_ui_element_loading_icon.h"
#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/editors/mission_ui/file_views/c_ui_mission_editor_load_vehicle_view.h"
#include "game/editors/mission_ui/file_views/c_ui_mission_editor_load_view.h"
#include "game/editors/mission_ui/file_views/c_ui_mission_editor_save_view.h"
#include "game/editors/mission_ui/locations/c_ui_mission_editor_location_selector.h"
#include "game/editors/mission_ui/locations/mission_location_entry.h"
#include "game/editors/mission_ui/playlist/c_ui_mission_editor_playlist_view.h"
#include "game/editors/mission_ui/script_editor/c_ui_playlist_script_editor.h"
#include "game/editors/mission_ui/toolbars/c_ui_mission_editor_object_bars.h"
#include "game/editors/mission_ui/toolbars/c_ui_mission_editor_toolbars.h"
#include "game/editors/mission_ui/workshop/c_ui_mission_editor_workshop_view.h"
#include "game/editors/vehicle/ui/dialogs/c_ui_element_save_new_file_dialog.h"
#include "game/editors/vehicle/ui/toolbars/c_ui_vehicle_editor_basic_tool_tooltip.h"
#include "game/editors/vehicle/ui/workshop/c_ui_custom_thumbnail_picker_view.h"
#include "game/world/addons/c_playlist.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{

using page_children = std::vector<std::pair<int32_t, c_ui_element_view_container*>>;

// Pairs each page number with the one child that belongs to it. Numbers such as 1, 13 or 33 have
// no entry, so on those pages every child listed here has to be hidden. The top toolbar, backdrop
// and shield are left out because they stay up across several pages; a new page's view has to be
// added here to be covered.
page_children mission_children_by_page(c_ui_mission_editor_interface& r)
{
    return {{0, r.playlist_view},
            {2, r.bottom_toolbar},
            {34, r.placing_object_bar},
            {32, r.set_vehicle_parent_bar},
            {35, r.selected_object_bar},
            {19, r.delete_location_dialog},
            {20, r.delete_env_mod_location_dialog},
            {23, r.delete_component_dialog},
            {18, r.new_addon_dialog},
            {12, r.overwrite_workshop_dialog},
            {11, r.upload_dialog},
            {16, r.message_box},
            {8, r.delete_addon_dialog},
            {6, r.overwrite_dialog},
            {3, r.load_view},
            {4, r.save_view},
            {5, r.save_name_dialog},
            {9, r.location_selector},
            {10, r.env_mod_location_selector},
            {36, r.load_vehicle_view},
            {7, r.workshop_view},
            {15, r.loading_screen},
            {37, r.script_editor},
            {14, r.thumbnail_picker}};
}

// Reads how far a fade has come. The alpha sits on the inner rectangle and is separate from the
// shown flag, which already has its final value while the alpha is still on its way. Serves the
// input shield too.
uint8_t backdrop_alpha(const c_ui_element_background& b)
{
    return b.rectangle->alpha;
}

bool same_mission_colour(mm_color8 a, mm_color8 b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// No step is run before these checks: the first page has to be complete as built, with the view's
// fade at its end value 1 and no vertical offset left.
TEST_F(mission_editor_interface_test, after_init_the_overview_shows_at_once_over_a_full_backdrop)
{
    EXPECT_EQ(root->page, 0);
    EXPECT_FALSE(root->editing_env_mod_location);
    EXPECT_TRUE(root->playlist_view->shown);
    EXPECT_FLOAT_EQ(root->playlist_view->fade, 1.0f) << "no view animates in";
    EXPECT_FLOAT_EQ(root->playlist_view->offset.y, 0.0f);
    EXPECT_TRUE(root->top_toolbar->shown);
    EXPECT_EQ(root->backdrop->shown, 1);
    EXPECT_EQ(backdrop_alpha(*root->backdrop), 255);
    EXPECT_EQ(root->input_shield->shown, 0);
    for (const auto& [page, child] : mission_children_by_page(*root))
    {
        EXPECT_EQ(child->shown, page == 0) << "page " << page;
    }
}

// Every page, with and without `immediate`: the one view of the page, the top toolbar, the
// backdrop's flag and its alpha before and after its 15 fade steps, and the shield, which
// never fades. The backdrop starts at the other end of its fade so that a fade shows.
TEST_F(mission_editor_interface_test, every_page_shows_its_view_bars_backdrop_and_shield)
{
    for (bool immediate : {false, true})
        for (int32_t page = 0; page <= 37; ++page)
        {
            SCOPED_TRACE("page " + std::to_string(page) + (immediate ? " immediate" : " animated"));
            // Modal pages are 3 to 31, including numbers without a view, and 36, which lies
            // outside that run. Pages 32 to 35 and 37 are not modal, so they leave the shield
            // down.
            const bool modal = (page >= 3 && page <= 31) || page == 36;
            // Wider than modal: pages 0, 1 and 37 have the backdrop but no shield, so the top
            // toolbar above them stays in use.
            const bool backdrop = modal || page == 0 || page == 1 || page == 37;
            // Page 2 has no backdrop and page 0 a full one. For page 3 the start is thus page 2
            // with alpha 0; an animated change must still read 0 right after show_page and 255
            // after the steps. For page 34 it runs from 255 down to 0.
            root->show_page(ui.ctx, backdrop ? 2 : 0, true);
            const uint8_t before = backdrop_alpha(*root->backdrop);
            root->show_page(ui.ctx, page, immediate);

            EXPECT_EQ(root->page, page);
            for (const auto& [shown_on, child] : mission_children_by_page(*root))
                EXPECT_EQ(child->shown, shown_on == page) << "child of page " << shown_on;
            // Pages 32 and 34 drop the top toolbar without being modal; 35 keeps it beside its own
            // bar.
            EXPECT_EQ(root->top_toolbar->shown, !modal && page != 32 && page != 34);
            EXPECT_EQ(root->backdrop->shown, backdrop ? 1 : 0);
            // An animated change must not move the alpha within the call itself, only in the steps
            // that follow.
            EXPECT_EQ(backdrop_alpha(*root->backdrop), immediate ? (backdrop ? 255 : 0) : before);
            EXPECT_EQ(root->input_shield->shown, modal ? 1 : 0);
            EXPECT_EQ(backdrop_alpha(*root->input_shield), modal ? 255 : 0);
            // After an immediate change the same steps must leave the end value alone.
            steps(15);
            EXPECT_EQ(backdrop_alpha(*root->backdrop), backdrop ? 255 : 0);
            EXPECT_EQ(root->input_shield->shown, modal ? 1 : 0);
        }
}

// The click on page 0 proves that the button works and pushes 5, so the empty string on page 3
// means that the click was stopped. click drops code 0, so empty stands for no command other than
// that.
TEST_F(mission_editor_interface_test, the_shield_keeps_clicks_off_the_top_toolbar_under_a_modal_page)
{
    root->show_page(ui.ctx, 0, true);
    steps(2);
    EXPECT_EQ(click(*root->top_toolbar->save_button), "5");
    root->show_page(ui.ctx, 3, false);
    steps(2);
    EXPECT_EQ(click(*root->top_toolbar->save_button), "");
}

TEST_F(mission_editor_interface_test, hovering_save_shows_its_bubble_with_title_and_description)
{
    root->show_page(ui.ctx, 0, true);
    steps(2);
    c_ui_element_point_button& save = *root->top_toolbar->save_button;
    ASSERT_NE(save.tooltip, nullptr);
    EXPECT_EQ(save.tooltip->shown, 0);
    // The cursor is only moved, not pressed; the bubble comes up in the steps after it.
    ui.on_cursor_move(platform, cursor_at(ui_element_middle(save).x, ui_element_middle(save).y), 0.0f, 0.0f, 0);
    steps(40);
    EXPECT_EQ(save.tooltip->shown, 1);
    // Below the button, pointing up at it.
    EXPECT_LT(ui_element_corner(*save.tooltip).y, ui_element_corner(save).y);
    ASSERT_NE(save.tooltip->content, nullptr);
    // The content is held by a base type; the checked cast gives null for another kind of bubble,
    // which the next line turns into a failure before the fields are read.
    auto* content = dynamic_cast<c_ui_vehicle_editor_basic_tool_tooltip*>(save.tooltip->content);
    ASSERT_NE(content, nullptr);
    EXPECT_STREQ(content->title.c_str(), "SAVE");
    EXPECT_STREQ(content->description.c_str(), "Save the currently edited addon.");
}

// One row per dialog. The dialog is named by a pointer to member, so the table needs no interface
// object until the loop applies it to root. A null confirm code stands for a dialog without a
// confirm button.
struct dialog_case
{
    int32_t page;
    c_ui_element_confirm_cancel_dialog_basic* c_ui_mission_editor_interface::*field;
    const char* title;
    const char* text;
    const char* confirm;
};

TEST_F(mission_editor_interface_test, every_dialog_pushes_its_confirm_and_cancel_codes)
{
    using r = c_ui_mission_editor_interface;
    // Equal wording does not mean an equal command: the two location dialogs read the same but
    // push 28 and 33, while the upload and the workshop overwrite read differently and both push
    // 14.
    const dialog_case cases[] = {
        {19, &r::delete_location_dialog, "DELETE LOCATION", "Are you sure you want to delete this location?", "28"},
        {20, &r::delete_env_mod_location_dialog, "DELETE LOCATION", "Are you sure you want to delete this location?",
         "33"},
        {23, &r::delete_component_dialog, "DELETE COMPONENT",
         "Are you sure you want to delete this mission component?", "51"},
        {18, &r::new_addon_dialog, "NEW ADDON", "Are you sure you want to create a new addon?", "20"},
        {8, &r::delete_addon_dialog, "DELETE ADDON", "Are you sure you want to delete this addon?", "18"},
        {6, &r::overwrite_dialog, "OVERWRITE ADDON", "Are you sure you want to overwrite this addon?", "11"},
        {11, &r::upload_dialog, "UPLOAD ADDON",
         "Are you sure you want to upload this addon to the workshop?\n\n This will make it available to all "
         "Tidehollow players.",
         "14"},
        {12, &r::overwrite_workshop_dialog, "OVERWRITE ADDON",
         "Are you sure you want to overwrite this workshop playlist?", "14"},
        {16, &r::message_box, "Message", "Description", nullptr},
    };
    for (const dialog_case& c : cases)
    {
        SCOPED_TRACE(c.page);
        c_ui_element_confirm_cancel_dialog_basic& dialog = *(root->*c.field);
        EXPECT_STREQ(dialog.title_text->text.c_str(), c.title);
        EXPECT_STREQ(dialog.body_text->text.c_str(), c.text);
        root->show_page(ui.ctx, c.page, true);
        steps(2);
        ASSERT_NE(dialog.cancel_button, nullptr);
        EXPECT_EQ(click(*dialog.cancel_button), "2");
        if (c.confirm == nullptr)
        {
            EXPECT_EQ(dialog.confirm_button, nullptr) << "a message has only the cross";
            continue;
        }
        // Shown afresh, so that the confirm click starts from the same state as the cancel click
        // did.
        root->show_page(ui.ctx, c.page, true);
        steps(2);
        ASSERT_NE(dialog.confirm_button, nullptr);
        EXPECT_EQ(click(*dialog.confirm_button), c.confirm);
    }
    EXPECT_TRUE(same_mission_colour(root->overwrite_dialog->title_text->color, {220, 0, 0, 255}));
}

TEST_F(mission_editor_interface_test, the_save_name_takes_letters_digits_and_underscore_only)
{
    c_ui_element_save_new_file_dialog& dialog = *root->save_name_dialog;
    EXPECT_STREQ(dialog.prompt.c_str(), "Enter a save name for this addon:");
    const auto& box = *dialog.name_editbox->content;
    // A std::string is walked because a loop over the bare literal would also visit its closing
    // null. The characters are the two ends of each allowed range and the underscore; all are
    // ASCII, so the cast cannot meet a negative char.
    for (char c : std::string("azAZ09_"))
        EXPECT_TRUE(box.allows(uint32_t(c))) << c;
    for (char c : std::string(" -./\\"))
        EXPECT_FALSE(box.allows(uint32_t(c))) << c;
    root->show_page(ui.ctx, 5, true);
    steps(2);
    EXPECT_EQ(click(*dialog.cancel_button), "2");
    root->show_page(ui.ctx, 5, true);
    steps(2);
    EXPECT_EQ(click(*dialog.confirm_button), "9");
}

TEST_F(mission_editor_interface_test, a_message_is_titled_in_upper_case_in_the_colour_of_its_kind)
{
    // Kinds 1 and 2 have colours of their own; 0 and the unlisted 7 share one, which shows the
    // fallback.
    const std::pair<int32_t, mm_color8> kinds[] = {
        {1, {60, 244, 130, 255}}, {2, {220, 0, 0, 255}}, {0, {192, 120, 86, 255}}, {7, {192, 120, 86, 255}}};
    for (const auto& [kind, colour] : kinds)
    {
        SCOPED_TRACE(kind);
        // Each round starts from page 2 with the backdrop at 0. Without this the backdrop check at
        // the end of the round could not tell a fade that is about to start from one already
        // finished.
        root->show_page(ui.ctx, 2, true);
        root->show_message(ui.ctx, mm_string("Addon upload Complete_1"), mm_string("Done."), kind);
        EXPECT_STREQ(root->message_box->title_text->text.c_str(), "ADDON UPLOAD COMPLETE_1");
        EXPECT_TRUE(same_mission_colour(root->message_box->title_text->color, colour));
        EXPECT_STREQ(root->message_box->body_text->text.c_str(), "Done.");
        EXPECT_TRUE(same_mission_colour(root->message_box->body_text->color, {230, 230, 230, 255}));
        EXPECT_EQ(root->page, 16);
        EXPECT_TRUE(root->message_box->shown);
        EXPECT_FALSE(root->top_toolbar->shown);
        EXPECT_EQ(root->input_shield->shown, 1);
        EXPECT_EQ(backdrop_alpha(*root->input_shield), 255);
        EXPECT_EQ(backdrop_alpha(*root->backdrop), 0) << "the backdrop fades in";
    }
}

TEST_F(mission_editor_interface_test, loading_places_the_icon_after_half_the_message)
{
    root->show_loading(ui.ctx, mm_string("Uploading to workshop. Please wait..."));
    EXPECT_EQ(root->page, 15);
    EXPECT_TRUE(root->loading_screen->shown);
    EXPECT_STREQ(root->loading_screen->text_element->text.c_str(), "Uploading to workshop. Please wait...");
    const float width = root->loading_screen->text_element->layout.measured_width;
    // Rules out an unmeasured text, whose width of 0 would let the next check pass without the
    // message counting. With a width of 1.0 the icon would sit at 0.57.
    EXPECT_GT(width, 0.1f);
    EXPECT_NEAR(root->loading_screen->icon->x, width * 0.5f + 0.07f, 1e-5f);
}

// A removed card leaves its section's list as well as the grid, which frees it: the list is
// walked by every later update of an entry (and by the editor every frame).
TEST_F(mission_editor_interface_test, a_removed_location_entry_is_never_read_again)
{
    c_playlist_location kept;
    kept.id = 4;
    kept.tile = mm_string("data/tiles/island_a.xml");
    c_playlist_location removed;
    removed.id = 9;
    auto* section = root->playlist_view->locations;
    section->add_location(ui.ctx, kept);
    section->add_location(ui.ctx, removed);
    auto* env_mod = root->playlist_view->env_mod_locations;
    // The same id goes into both sections, so a removal that ignored the section would show up
    // below.
    env_mod->add_location(ui.ctx, removed);
    ASSERT_EQ(section->thumbnails.size(), 2u);

    // The final false picks the ordinary locations section, as the counts after it confirm.
    root->remove_location_entry(ui.ctx, 9, false);
    ASSERT_EQ(section->thumbnails.size(), 1u);
    EXPECT_EQ(section->thumbnails.get(0)->location_id, 4u);
    EXPECT_EQ(env_mod->thumbnails.size(), 1u) << "the other section keeps its card of the same id";
    // No card has id 9 in this section any more; a second removal must find nothing and leave the
    // kept card in place.
    root->remove_location_entry(ui.ctx, 9, false);

    mm_queue<mission_location_entry> tiles;
    removed.name = mm_string("gone");
    // An update for an id without a card must not bring the card back, which the loop below
    // checks.
    root->update_location_entry(platform, ui.ctx, removed, tiles, false);
    for (uint32_t i = 0; i < section->thumbnails.size(); ++i)
        EXPECT_NE(section->thumbnails.get(i)->location_id, 9u);

    // The card that stays takes the new name; without its tile in the list its map stays.
    kept.name = mm_string("Harbour");
    root->update_location_entry(platform, ui.ctx, kept, tiles, false);
    EXPECT_STREQ(section->thumbnails.get(0)->name_box->get_text().c_str(), "Harbour");
    EXPECT_EQ(section->thumbnails.get(0)->image->location_option, nullptr);
    // The card's tile "data/tiles/island_a.xml" is matched to the entry made from the bare name
    // "island_a".
    tiles.push_back(mission_location_entry_make(mm_string("A"), mm_string("island_a"), mm_string()));
    root->update_location_entry(platform, ui.ctx, kept, tiles, false);
    // The image holds the address of the queue's own element, not a copy. The queue must therefore
    // outlive any use of the card's picture and must not move its elements meanwhile; the step
    // below runs while it is still in scope.
    EXPECT_EQ(section->thumbnails.get(0)->image->location_option, &tiles.get(0));
    steps(1);
}

} // namespace

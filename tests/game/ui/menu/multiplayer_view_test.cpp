/*
 * Tests the multiplayer menu's host and join tabs and the view shown while joining, as live
 * widgets fed by fake friend and server lists. A test builds the view with make_view, changes it
 * by a click, a setter or a field, and then calls step() so that the view's update carries the
 * change to the other widgets. Results are read from widget fields and from the command codes in
 * ui.commands. The host tab's password switch drives much of this: it decides whether the box can
 * be edited and whether a password is handed out for hosting.
 */
#include "engine/foundation/image/mm_color8.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/containers/c_ui_element_scroll_container.h"
#include "engine/ui/widgets/inputs/c_ui_element_checkbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox_content.h"
#include "engine/ui/widgets/inputs/c_ui_element_named_checkbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_named_editbox.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/ui/menu/c_ui_main_menu_multiplayer_view.h"
#include "game/ui/menu/c_ui_main_menu_multiplayer_view_server_list_entry.h"
#include "game/ui/menu/c_ui_main_menu_multiplayer_view_tab_host.h"
#include "game/ui/menu/c_ui_main_menu_multiplayer_view_tab_join.h"
#include "game/ui/menu/c_ui_main_menu_views.h"

#include "support/fake_friends_and_servers.h"
#include "support/scoped_env.h"
#include "support/widget_root_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using multiplayer_view = c_ui_main_menu_multiplayer_view;

class multiplayer_view_test : public widget_root_test
{
protected:
    void SetUp() override
    {
        widget_root_test::SetUp();
        localisation_register_builtin_texts(files);
    }

    // Has to run before host() or password_field(), which follow the view pointer that is null
    // until then. The step gives the view one update, so alphas and enabled states are already
    // worked out when a test reads them.
    multiplayer_view& make_view()
    {
        view = screen->add_child(ui.ctx, new multiplayer_view);
        view->set_shown(true, true);
        step();
        return *view;
    }

    multiplayer_view::tab_host& host() { return *view->host_tab; }
    c_ui_element_editbox& password_field() { return *host().password_box->editbox; }

    void click_centre(const mm_ui_element& e)
    {
        const mm_vec2 at = corner(e);
        click_at(at.x + e.width * 0.5f, at.y + e.height * 0.5f);
    }

    test_online_lists lists;
    multiplayer_view* view = nullptr;
};

} // namespace

// The buttons are judged by alpha and not by a shown flag: 0 on the two join tabs, above 0 on the
// host tab. The back button stays visible on the tabs visited in the loop.
TEST_F(multiplayer_view_test, hosting_buttons_show_only_on_the_host_tab)
{
    make_view();
    EXPECT_TRUE(host().shown);
    EXPECT_FALSE(view->friends_tab->shown);
    EXPECT_FALSE(view->internet_tab->shown);
    EXPECT_GT(view->new_game_button->alpha, 0);
    EXPECT_GT(view->load_game_button->alpha, 0);

    for (uint32_t tab : {multiplayer_view::selected_friends, multiplayer_view::selected_internet})
    {
        view->set_tab(ui.ctx, tab);
        step();
        EXPECT_FALSE(host().shown);
        EXPECT_EQ(view->friends_tab->shown, tab == multiplayer_view::selected_friends);
        EXPECT_EQ(view->internet_tab->shown, tab == multiplayer_view::selected_internet);
        EXPECT_EQ(view->new_game_button->alpha, 0);
        EXPECT_EQ(view->load_game_button->alpha, 0);
        EXPECT_GT(view->back_button->alpha, 0);
    }
    // Tabs are numbered below 3, so this request is ignored and the internet tab from the loop's
    // last round stays selected.
    view->set_tab(ui.ctx, 3);
    EXPECT_EQ(view->selected_tab, multiplayer_view::selected_internet) << "no fourth tab";
    view->set_tab(ui.ctx, multiplayer_view::selected_host);
    step();
    EXPECT_GT(view->new_game_button->alpha, 0);
}

TEST_F(multiplayer_view_test, the_host_settings_start_with_no_password_and_six_of_two_to_32_players)
{
    make_view();
    EXPECT_FALSE(host().requires_password());
    EXPECT_TRUE(host().password().empty()) << "no password is built in";
    EXPECT_EQ(host().max_players(), 6u);
    const auto& values = host().max_players_list->picker->values;
    // Two to 32 inclusive makes 31 entries, so index 0 holds 2 and index 30 holds 32.
    ASSERT_EQ(values.size(), 31u);
    EXPECT_EQ(values.get(0), 2u);
    EXPECT_EQ(values.get(30), 32u);

    // The variable is set before the second view is built, and that view has the password from the
    // start. password() returns the box's text whatever the switch says; hosted_password() stays
    // empty until the switch is on.
    test_scoped_env setting("TIDEHOLLOW_HOST_PASSWORD", "harbourlight");
    multiplayer_view* second = screen->add_child(ui.ctx, new multiplayer_view);
    EXPECT_STREQ(second->host_tab->password().c_str(), "harbourlight");
    EXPECT_TRUE(second->host_tab->hosted_password().empty()) << "only with the switch on";
    second->host_tab->password_switch->checkbox->checked = 1;
    EXPECT_STREQ(second->host_tab->hosted_password().c_str(), "harbourlight");
}

TEST_F(multiplayer_view_test, the_password_box_follows_the_switch_and_editing_stops_when_it_turns_off)
{
    make_view();
    c_ui_element_editbox& field = password_field();
    EXPECT_FALSE(field.enabled);
    EXPECT_EQ(field.content->enabled, 0);
    click_centre(*field.content);
    EXPECT_EQ(field.content->editing, 0) << "a disabled box takes no press";

    // Here the switch is turned on by a real click. The box becomes editable through the following
    // step, which copies the switch's state to the field and its content.
    click_centre(*host().password_switch->checkbox);
    ASSERT_TRUE(host().requires_password());
    step();
    EXPECT_TRUE(field.enabled);
    EXPECT_EQ(field.content->enabled, 1);
    click_centre(*field.content);
    ASSERT_EQ(field.content->editing, 1);
    ASSERT_EQ(ui.ctx.captured, field.content);
    // Characters go to whichever widget holds the capture, as typed keys would, so this also
    // depends on the click having given it to the box.
    for (char c : std::string("sesame"))
        ui.ctx.captured->on_char(ui.ctx, ui.commands, uint32_t(c));
    EXPECT_STREQ(host().password().c_str(), "sesame");

    // Turning the switch off in the middle of typing must end the edit completely: capture
    // released, caret and selection back to 0. Otherwise a disabled box would go on receiving
    // keys.
    host().password_switch->checkbox->checked = 0;
    step();
    EXPECT_FALSE(field.enabled);
    EXPECT_EQ(field.content->editing, 0);
    EXPECT_NE(ui.ctx.captured, field.content);
    EXPECT_EQ(field.content->caret, 0u);
    EXPECT_EQ(field.content->selection_length, 0u);
    EXPECT_TRUE(host().hosted_password().empty());
    field.content->on_char(ui.ctx, ui.commands, uint32_t('x'));
    EXPECT_STREQ(host().password().c_str(), "sesame") << "the text stays, uneditable";
}

// The caption's green part tells the two states apart, 230 normally and 0 when marked. The mark
// lasts over further steps and is dropped once the box holds text.
TEST_F(multiplayer_view_test, a_missing_password_reddens_the_caption_until_one_is_typed)
{
    make_view();
    host().password_switch->checkbox->checked = 1;
    step();
    c_ui_element_text& caption = *host().password_box->label_text;
    EXPECT_EQ(caption.color.g, 230);
    host().mark_password_missing(ui.ctx);
    step();
    EXPECT_EQ(caption.color.r, 220);
    EXPECT_EQ(caption.color.g, 0);
    step();
    EXPECT_EQ(caption.color.g, 0) << "stays red while the box is empty";
    password_field().content->set_text(ui.ctx, mm_string("k"));
    step();
    step();
    EXPECT_FALSE(host().password_missing);
    EXPECT_EQ(caption.color.g, 230);
}

TEST_F(multiplayer_view_test, a_join_click_records_the_rows_server_and_showing_the_view_clears_the_searches)
{
    // The number after "+connect" is the server's id: a click on Bob's row must record 4343, and
    // on the friends side alone, leaving the internet id at 0.
    lists.friends.add(1, "Ada", "1 4 0 0", "+connect 4242");
    lists.friends.add(2, "Bob", "1 4 0 0", "+connect 4343");
    make_view();
    view->set_tab(ui.ctx, multiplayer_view::selected_friends);
    for (int i = 0; i < 40; ++i)
        step();
    multiplayer_view::tab_join& friends = *view->friends_tab;
    ASSERT_EQ(friends.server_list->items.size(), 2u);
    auto& bob = *static_cast<multiplayer_view::tab_join::server_list_entry*>(friends.server_list->items.get(1));
    click_centre(*bob.join_button);
    EXPECT_EQ(view->friends_selected_id, 4343u);
    EXPECT_EQ(view->internet_selected_id, 0u);
    ASSERT_EQ(ui.commands.size(), 1u);
    EXPECT_EQ(ui.commands.get(0), 14u);

    friends.set_filter(ui.ctx, mm_string("ada"));
    // The filtered row is hidden and not removed, so its entry can still be read here.
    EXPECT_FALSE(bob.visible);
    view->clear_filters(ui.ctx);
    EXPECT_TRUE(friends.filter.empty());
    EXPECT_EQ(friends.server_list->items.size(), 2u);
}

// Cancel starts disabled, is enabled after the failure message, and is disabled again. The same
// click is tried in each state and pushes command 30 in the enabled one alone.
TEST_F(multiplayer_view_test, the_joining_views_cancel_pushes_back_only_once_enabled)
{
    auto* joining = screen->add_child(ui.ctx, new c_ui_main_menu_multiplayer_joining_view);
    EXPECT_FALSE(joining->shown) << "hidden at once";
    joining->set_shown(true, false);
    for (int i = 0; i < 30; ++i)
        step();
    EXPECT_STREQ(joining->status->text.c_str(), "Waiting for server...");
    // The packed colour has alpha in the top byte and red in the lowest, so 0xff5678c0 is red 192,
    // green 120, blue 86. The error colour below, red 220 with no green or blue, becomes
    // 0xff0000dc in the same way.
    EXPECT_EQ(math_color8_to_u32(joining->status->color), 0xff5678c0u);

    click_centre(*joining->cancel_button);
    EXPECT_EQ(ui.commands.size(), 0u) << "disabled while the join runs";

    joining->set_status(ui.ctx, mm_string("Error connecting to server: Server is full"), mm_color8{220, 0, 0, 255});
    joining->set_cancel_enabled(ui.ctx, true);
    EXPECT_STREQ(joining->status->text.c_str(), "Error connecting to server: Server is full");
    EXPECT_EQ(math_color8_to_u32(joining->status->color), 0xff0000dcu);
    click_centre(*joining->cancel_button);
    ASSERT_EQ(ui.commands.size(), 1u);
    EXPECT_EQ(ui.commands.get(0), 30u);

    // The command from the enabled click is still queued and has to be cleared, or the count of 0
    // below could not hold.
    ui.commands.clear();
    joining->set_cancel_enabled(ui.ctx, false);
    click_centre(*joining->cancel_button);
    EXPECT_EQ(ui.commands.size(), 0u);
}

/*
 * Lays out three tabs in one shared place under a tab row, with back and hosting buttons along the
 * bottom, and keeps track of which tab is selected. A click on a tab only sends its command; the
 * selection changes when set_tab is called, which marks the tab in the row, shows its content,
 * hides the other two and re-applies the alpha. Clicks within the lists refresh the two stored
 * server ids, so that they are current when a join command is handled.
 */
#include "game/ui/menu/c_ui_main_menu_multiplayer_view.h"

#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/buttons/c_ui_element_tab_button_group.h"
#include "engine/ui/widgets/ui_widget_factories.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/ui/menu/c_ui_main_menu_multiplayer_view_tab_host.h"
#include "game/ui/menu/c_ui_main_menu_multiplayer_view_tab_join.h"

namespace
{

constexpr float view_width = 2.4f;
constexpr float view_height = 1.8f;
constexpr float content_width = 1.8f;
constexpr float content_top = -0.14f;
constexpr float tab_row_height = 0.095f;
constexpr float tab_gap = 0.05f;
constexpr float tooltip_width = 0.42f;
constexpr uint32_t tooltip_above = 0;

} // namespace

c_ui_main_menu_multiplayer_view::c_ui_main_menu_multiplayer_view()
{
    width = view_width;
    height = view_height;
    hidden_offset = {0.0f, -0.1f};
}

void c_ui_main_menu_multiplayer_view::init(mm_ui_context& ctx)
{
    c_ui_element_view_container::init(ctx);
    set_shown(false, true);
    // The tabs share one column below the tab row. Column and tabs have no height: their
    // parts hang from their top edge.
    c_ui_element_composite_ext* content =
        add_child(ctx, new c_ui_element_composite_ext(0.0f, content_top, content_width, 0.0f, 1, mm_color8{}));
    // The order of the tabs is fixed: their positions 0, 1 and 2 are the selected_ values that
    // set_tab compares with, and their commands run from 17 to 19 in the same order.
    tab_row = content->add_child(ctx, new c_ui_element_tab_button_group(0.0f, 0.0f, content_width, tab_row_height, 0));
    tab_row->add_tab(ctx, localisation_get_text(592), 17);
    tab_row->add_tab(ctx, localisation_get_text(586), 18);
    tab_row->add_tab(ctx, localisation_get_text(583), 19);
    // -(0.095 + 0.05) = -0.145, the same for all three tabs, since just one is meant to show at a
    // time.
    const float tab_y = -(tab_row_height + tab_gap);
    const float tab_height = 0.0f;
    host_tab = content->add_child(ctx, new tab_host(0.0f, tab_y, content_width, tab_height));
    // Matches the initial selected_tab. The second argument makes it take effect at once, without
    // a fade.
    host_tab->set_shown(true, true);
    friends_tab = content->add_child(ctx, new tab_join(0.0f, tab_y, content_width, tab_height, false));
    internet_tab = content->add_child(ctx, new tab_join(0.0f, tab_y, content_width, tab_height, true));

    new_game_button = add_child(ctx, ui_make_icon_button_with_tooltip(ctx, 8, 0.0f, 0.0f, mm_string("new"),
                                                                      localisation_get_text(0), tooltip_above, 23,
                                                                      tooltip_width, ui_icon_button_diameter));
    // Moved left by one button diameter from New Game, which has the same anchor, so the two sit
    // side by side.
    load_game_button = add_child(ctx, ui_make_icon_button_with_tooltip(ctx, 8, -ui_icon_button_diameter, 0.0f,
                                                                       mm_string("load"), localisation_get_text(575),
                                                                       tooltip_above, 24, tooltip_width,
                                                                       ui_icon_button_diameter));
    back_button = add_child(ctx, ui_make_icon_button_with_tooltip(ctx, 6, 0.0f, 0.0f, mm_string("arrow_left"),
                                                                  localisation_get_text(555), tooltip_above, 30,
                                                                  tooltip_width, ui_icon_button_diameter));
    back_button->navigable = 0;
}

void c_ui_main_menu_multiplayer_view::apply_alpha(mm_ui_context& ctx, uint8_t value)
{
    // Each pointer is tested because the alpha can be applied before init has made the children.
    // The hidden tabs get the value too.
    for (tab_join* tab : {internet_tab, friends_tab})
        if (tab != nullptr)
            tab->set_alpha(ctx, value);
    if (host_tab != nullptr)
        host_tab->set_alpha(ctx, value);
    if (tab_row != nullptr)
        tab_row->set_alpha(ctx, value);
    if (back_button != nullptr)
        back_button->set_alpha(ctx, value);
    // Hosting buttons belong to the Host tab.
    const uint8_t hosting = selected_tab == selected_host ? value : 0;
    // On the Friends or Internet tab a value of 200 gives the back button 200 and these two 0.
    if (new_game_button != nullptr)
        new_game_button->set_alpha(ctx, hosting);
    if (load_game_button != nullptr)
        load_game_button->set_alpha(ctx, hosting);
}

void c_ui_main_menu_multiplayer_view::on_child_click(mm_ui_context& ctx, c_ui_element_composite_ext* sender,
                                                     uint32_t arg)
{
    // The Join button's command follows this notification; the menu reads the ids then.
    if (friends_tab != nullptr)
        friends_selected_id = friends_tab->clicked_steam_id();
    // Both ids are read again on any click, whichever list it came from, and before the base class
    // handles the click.
    if (internet_tab != nullptr)
        internet_selected_id = internet_tab->clicked_steam_id();
    c_ui_element_view_container::on_child_click(ctx, sender, arg);
}

void c_ui_main_menu_multiplayer_view::set_tab(mm_ui_context& ctx, uint32_t tab)
{
    // host_tab stands for everything init makes. A call before init, or with a tab above 2,
    // returns before selected_tab is touched.
    if (tab > selected_internet || host_tab == nullptr)
        return;
    selected_tab = tab;
    // Also when the menu selects a tab itself: the row shows the selection.
    for (uint32_t i = 0; i < tab_row->tabs.size(); ++i)
        tab_row->tabs.get(i)->selected = i == tab ? 1 : 0;
    host_tab->set_shown(tab == selected_host, false);
    friends_tab->set_shown(tab == selected_friends, false);
    internet_tab->set_shown(tab == selected_internet, false);
    // Has to follow the change of selected_tab, which decides whether the hosting buttons get the
    // alpha or 0.
    apply_alpha(ctx, effective_alpha());
}

void c_ui_main_menu_multiplayer_view::clear_filters(mm_ui_context& ctx)
{
    // One pointer is enough to test, as init makes both lists.
    if (friends_tab == nullptr)
        return;
    friends_tab->set_filter(ctx, mm_string());
    internet_tab->set_filter(ctx, mm_string());
}

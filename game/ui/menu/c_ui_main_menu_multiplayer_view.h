#pragma once

#include "engine/ui/widgets/containers/c_ui_element_view_container.h"

#include <cstdint>

class c_ui_element_point_button;
class c_ui_element_tab_button_group;

// The main menu's multiplayer screen: the Host tab (hosting settings, then New Game or Load
// Game) and the two server lists, Friends and Internet, under a row of tabs. It only shows
// and collects; the menu state acts on its commands (17 to 19 the tabs, 23 and 24 the
// hosted new or loaded game, 14 and 15 a join, 30 back).
class c_ui_main_menu_multiplayer_view : public c_ui_element_view_container
{
public:
    class tab_host;
    class tab_join;

    static constexpr uint32_t selected_host = 0;
    static constexpr uint32_t selected_friends = 1;
    static constexpr uint32_t selected_internet = 2;

    // Owned children, made by init.
    tab_join* internet_tab = nullptr;
    tab_join* friends_tab = nullptr;
    tab_host* host_tab = nullptr;
    c_ui_element_tab_button_group* tab_row = nullptr;
    c_ui_element_point_button* back_button = nullptr;
    c_ui_element_point_button* new_game_button = nullptr;
    c_ui_element_point_button* load_game_button = nullptr;
    uint32_t selected_tab = selected_host;
    // The servers of the rows last clicked in the two lists; 0 for none.
    uint64_t friends_selected_id = 0;
    uint64_t internet_selected_id = 0;

    // 2.4 x 1.8, centred.
    c_ui_main_menu_multiplayer_view();

    // Hides itself at once, then builds the tab row, the three tabs and the buttons.
    void init(mm_ui_context& ctx) override;
    // The tabs re-apply their fades at the alpha; New Game and Load Game show only on Host.
    void apply_alpha(mm_ui_context& ctx, uint8_t value) override;
    // A click in a list: the clicked rows' servers are read before the click climbs on.
    void on_child_click(mm_ui_context& ctx, c_ui_element_composite_ext* sender, uint32_t arg) override;

    // Selects tab 0 (Host), 1 (Friends) or 2 (Internet), shows it and hides the others;
    // another value changes nothing.
    void set_tab(mm_ui_context& ctx, uint32_t tab);
    // Both lists lose their search text, as when the menu shows the screen.
    void clear_filters(mm_ui_context& ctx);
};

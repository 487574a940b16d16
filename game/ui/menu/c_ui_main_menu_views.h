#pragma once

#include "engine/foundation/mm_color8.h"
#include "engine/foundation/mm_string.h"
#include "engine/templates/mm_queue_owned.h"
#include "engine/ui/widgets/c_ui_element_composite_ext.h"
#include "game/editors/mission_ui/mission_location_entry.h"

#include <cstdint>

// The main menu's screens in their first form: what the menu's commands read and write.
// Their widgets and drawing come with the menus' own build; until then each is an empty
// box that only the interface shows and hides.

// The title screen: the main buttons and the community links.
class c_ui_main_menu_default_view : public c_ui_element_composite_ext
{
public:
    // Whether "Continue" can be pressed.
    bool continue_enabled = true;

    c_ui_main_menu_default_view();
    void set_continue_enabled(mm_ui_context& ctx, bool enabled);
};

// The new-game screen: mode, world seed, start base, addons, host settings.
class c_ui_main_menu_new_game_view : public c_ui_element_composite_ext
{
public:
    // Selects the title and what the start button does.
    bool multiplayer = false;
    // The text id of the title.
    uint32_t title_text = 0;
    // The preset the mode picks, 0 to 2; mode 2 has two game-mode presets.
    uint32_t mode = 0;
    bool mode_2_switch = false;
    mm_string world_seed_text;
    // The chosen start base, one of `locations`; null while none is chosen.
    const mission_location_entry* location = nullptr;
    mm_queue_owned<mission_location_entry> locations;

    c_ui_main_menu_new_game_view();
    // Shows the game settings of the preset.
    void set_preset(mm_ui_context& ctx, uint32_t preset);
};

// The saved games, for loading or hosting one.
class c_ui_main_menu_load_game_view : public c_ui_element_composite_ext
{
public:
    bool multiplayer = false;
    uint32_t title_text = 0;
    // The folder name under "saves/" of the chosen save; empty for none.
    mm_string selected_save;

    c_ui_main_menu_load_game_view();
    // Lists the saves folder again; the choice does not outlive it.
    void rescan(mm_ui_context& ctx);
};

// Hosting and the friends' and public server lists.
class c_ui_main_menu_multiplayer_view : public c_ui_element_composite_ext
{
public:
    static constexpr uint32_t tab_host = 0;
    static constexpr uint32_t tab_friends = 1;
    static constexpr uint32_t tab_internet = 2;

    uint32_t current_tab = tab_host;
    // The host tab.
    bool requires_password = false;
    mm_string password;
    uint32_t max_players = 8;
    // The online ids of the chosen entries of the two lists; 0 for none.
    uint64_t friends_selected_id = 0;
    uint64_t internet_selected_id = 0;

    c_ui_main_menu_multiplayer_view();
    void set_tab(mm_ui_context& ctx, uint32_t tab);
};

// The wait while a join is under way.
class c_ui_main_menu_multiplayer_joining_view : public c_ui_element_composite_ext
{
public:
    mm_string status_text;
    mm_color8 status_colour{255, 255, 255, 255};
    // Owned by the tree; null until the screen's widgets exist.
    mm_ui_element* back_button = nullptr;
    // Back is offered only once the join has failed.
    bool back_shown = false;

    c_ui_main_menu_multiplayer_joining_view();
    void set_status(mm_ui_context& ctx, const mm_string& text, mm_color8 colour);
    void show_back_button(mm_ui_context& ctx, bool shown);
};

// The password asked by a server.
class c_ui_main_menu_multiplayer_password_view : public c_ui_element_composite_ext
{
public:
    mm_string password;
    mm_string message;
    mm_color8 message_colour{255, 255, 255, 255};

    c_ui_main_menu_multiplayer_password_view();
    void set_message(mm_ui_context& ctx, const mm_string& text, mm_color8 colour);
};

// A title and a message whose texts and colours the caller sets, with one button.
class c_ui_main_menu_message_view : public c_ui_element_composite_ext
{
public:
    mm_string title;
    mm_color8 title_colour{255, 255, 255, 255};
    mm_string message;
    mm_color8 message_colour{255, 255, 255, 255};

    c_ui_main_menu_message_view();
    void set_title(mm_ui_context& ctx, const mm_string& text, mm_color8 colour);
    void set_text(mm_ui_context& ctx, const mm_string& text, mm_color8 colour);
};

// A line of text while something runs.
class c_ui_main_menu_loading_screen : public c_ui_element_composite_ext
{
public:
    mm_string text;

    c_ui_main_menu_loading_screen();
    void set_text(mm_ui_context& ctx, const mm_string& value);
};

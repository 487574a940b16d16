#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/net/workshop/c_steam_ugc_query_handler.h"
#include "engine/templates/mm_queue.h"
#include "engine/ui/widgets/containers/c_ui_element_view_container.h"
#include "game/services/env_mod_addon_choice.h"
#include "game/ui/addons/env_mod_pending_workshop_item.h"

#include <cstdint>

class c_application_data;
class c_ui_element_editbox;
class c_ui_element_heading;
class c_ui_element_list_container;
class c_ui_element_loading_icon;
class c_ui_element_point_button;
class c_ui_element_scroll_container;
class c_ui_element_tab_button_group;
class mm_file_system;

// The new-game screen's addon chooser: the player's saved addons, the subscribed Workshop
// addons and the game's own, in three tabs, each addon switched on or off before the world
// is made, with the property panel its script declares. The owner handles the commands its
// buttons push by calling the operations below.
class c_ui_env_mod_selector : public c_ui_element_view_container
{
public:
    // The three tabs under their row of tab buttons (c_ui_env_mod_selector_playlist_list.cpp).
    class playlist_list : public c_ui_element_view_container
    {
    public:
        class tab;
        class c_ui_element_list_container_playlist;
        class playlist;

        // Owned children, made by init.
        c_ui_element_tab_button_group* tab_row = nullptr;
        tab* tabs[3] = {};
        uint32_t current_tab = 2;
        uint32_t toggle_all_command = 0;

        playlist_list(float x_offset, float y_offset, float box_width, float box_height, uint32_t anchor_kind,
                      uint32_t toggle_all);

        // The tab row ("Official", "Saved", "Workshop") and the tabs, the Official one shown.
        void init(mm_ui_context& ctx) override;
        // The tab row and every tab.
        void apply_alpha(mm_ui_context& ctx, uint8_t value) override;

        // The tab buttons' clicks, with the list as user data.
        static void on_saved_tab(mm_ui_context& ctx, void* list);
        static void on_workshop_tab(mm_ui_context& ctx, void* list);
        static void on_official_tab(mm_ui_context& ctx, void* list);
        // Makes the tab current and shows it alone, animated.
        void show_tab(uint32_t index);
    };

    static constexpr uint32_t tab_saved = 0;
    static constexpr uint32_t tab_workshop = 1;
    static constexpr uint32_t tab_official = 2;
    static constexpr uint32_t tab_count = 3;

    // What the tabs show: by name A to Z, enabled first, the search's matches, newest first.
    static constexpr uint32_t sort_by_name = 0;
    static constexpr uint32_t sort_by_enabled = 1;
    static constexpr uint32_t sort_by_search = 2;
    static constexpr uint32_t sort_by_date = 3;

    // Scripts larger than this are not read: the addon has no properties.
    static constexpr uint32_t script_max_bytes = 8u << 20;

    c_steam_ugc_query_handler workshop_query;
    // Filled by the query's answer, taken by the next update.
    mm_queue<env_mod_pending_workshop_item> pending_workshop_items;
    // Owned children, made by init.
    c_ui_element_heading* heading = nullptr;
    c_ui_element_point_button* back_button = nullptr;
    c_ui_element_point_button* toggle_all_button = nullptr;
    playlist_list* list = nullptr;
    c_ui_element_loading_icon* loading_icon = nullptr;
    uint32_t back_command = 0;
    uint32_t select_command = 0;
    uint32_t toggle_command = 0;
    // The property panel shown now; it belongs to an entry, which keeps it.
    c_ui_element_list_container* shown_panel_list = nullptr;
    c_ui_element_scroll_container* shown_panel_scroll = nullptr;
    // From sending the Workshop query until it is answered; the loading icon shows meanwhile.
    bool query_pending = false;
    // The resolved paths of the addons that were off when the view was last left; a rescan
    // keeps them off.
    mm_queue<mm_string> disabled_addons;
    uint32_t toggle_all_command = 0;
    c_ui_element_editbox* search_box = nullptr;
    c_ui_element_point_button* group_enabled_button = nullptr;
    c_ui_element_point_button* group_name_button = nullptr;
    c_ui_element_point_button* group_date_button = nullptr;
    uint32_t sort_mode = sort_by_name;
    uint32_t previous_sort_mode = sort_by_name;
    // The search text the current tab was last filtered with.
    mm_string search_text;

    // The commands default to the main menu's.
    c_ui_env_mod_selector(float x_offset, float y_offset, float box_width, float box_height, uint32_t anchor_kind,
                          uint32_t back = 36, uint32_t select = 34, uint32_t toggle = 35, uint32_t toggle_all = 37);

    // Builds the heading, the list, the buttons and the search box.
    void init(mm_ui_context& ctx) override;
    // The children, then the search step and the Workshop items that came in.
    void update(mm_platform& platform, mm_ui_context& ctx) override;
    // The three grouping buttons; every other sender is ignored.
    void on_child_click(mm_ui_context& ctx, c_ui_element_composite_ext* sender, uint32_t arg) override;
    // Every part; the loading icon only while the query is pending.
    void apply_alpha(mm_ui_context& ctx, uint8_t value) override;

    // Shows the list and sends the Workshop query; with `rescan` reads the saved and the
    // official folders again. Then sorts every tab.
    void refresh_list(mm_platform& platform, mm_ui_context& ctx, bool rescan = true);
    // Lists the addons of "data/missions" under one store into a tab.
    void scan_folder(mm_file_system& files, mm_ui_context& ctx, const mm_string& folder, uint32_t kind,
                     uint32_t tab, bool enabled_by_default);
    // Adds the addon of the folder to the tab, or updates its entry; a folder without
    // "playlist.xml" is left out.
    void add_or_update_entry(mm_file_system& files, mm_ui_context& ctx, const mm_string& path, uint32_t kind,
                             uint64_t time_stamp, bool is_workshop, uint32_t tab, bool enabled_by_default);
    // The Workshop query's answer, with the selector as user data.
    static void on_workshop_query_completed(const mm_queue<workshop_item_details>& results, void* selector);
    // The Workshop items that came in become entries of the Workshop tab.
    void add_pending_workshop_items(mm_file_system& files, mm_ui_context& ctx);
    // Disables every entry of the current tab when one is enabled, else enables them all.
    void toggle_all(mm_ui_context& ctx);
    // The enabled, loaded entries (Official, Saved, Workshop) with their property values;
    // true when there are none.
    bool collect_enabled_addons(mm_queue<env_mod_addon_choice>& out, bool all_tabs);
    // The resolved paths of the disabled, loaded entries; true when there are none.
    bool collect_disabled_addons(mm_queue<mm_string>& out);
    // The enabled addons become the new game's: their values and their folders.
    void write_selection(c_application_data& data);

    // Shows the entry's property panel, built from its script the first time; null hides
    // the panel shown.
    void show_properties(mm_ui_context& ctx, playlist_list::playlist* entry);
    // Builds every entry's panel (Official, Saved, Workshop); the last one stays shown.
    void show_all_properties(mm_ui_context& ctx);
    // Appends the entry's choice when it is enabled and loaded.
    void append_enabled_addon(mm_queue<env_mod_addon_choice>& out, const playlist_list::playlist& entry) const;
    // The entry of the current tab that was clicked last; null before any.
    playlist_list::playlist* clicked_entry() const;

    // Sorts or filters the current tab by `sort_mode` and stacks its shown entries.
    void sort_current_tab(mm_ui_context& ctx);
    // Shows the entries of the current tab whose name or folder holds the search text.
    void apply_search_filter(mm_ui_context& ctx);

private:
    // The tab shown, sorted after a change of mode.
    void set_sort_mode(mm_ui_context& ctx, uint32_t mode);
};

// The search form of a text: lower case, only letters, digits and spaces.
mm_string env_mod_search_form(const mm_string& text);

#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/templates/e_sort_compare_result.h"
#include "game/ui/menu/c_tidehollow_server_manager.h"
#include "game/ui/menu/c_ui_main_menu_multiplayer_view.h"

#include <cstdint>

class c_ui_element_editbox;
class c_ui_element_heading;
class c_ui_element_point_button;
class c_ui_element_scroll_container;
class c_ui_element_text;

// A server list of the multiplayer screen: Friends (the games friends host, read from their
// rich presence) or Internet (the dedicated servers of the service's server list), with a
// search box, a heading and a refresh button. Rows whose folded name holds the search text
// show, on top; Join on a row pushes 14 (Friends) or 15 (Internet).
class c_ui_main_menu_multiplayer_view::tab_join : public c_ui_element_view_container
{
public:
    class server_list_entry;

    bool internet = false;
    c_tidehollow_server_manager server_manager;
    // Owned children, made by init.
    c_ui_element_heading* heading = nullptr;
    c_ui_element_text* description = nullptr;
    c_ui_element_scroll_container* server_list = nullptr;
    c_ui_element_point_button* refresh_button = nullptr;
    c_ui_element_editbox* search_box = nullptr;
    // Folded: lower-case letters, digits and spaces.
    mm_string filter;
    // The server manager's completed requests the list shows.
    uint32_t shown_requests = 0;

    tab_join(float x_offset, float y_offset, float box_width, float box_height, bool internet_tab);

    // Hides itself at once, builds the parts, lists and (Internet) asks for the servers.
    void init(mm_ui_context& ctx) override;
    // The search box's folded text becomes the filter; (Internet) the answers of a request
    // show once it is complete.
    void update(mm_platform& platform, mm_ui_context& ctx) override;
    void apply_alpha(mm_ui_context& ctx, uint8_t value) override;

    // A new filter narrows the list; an empty one lists every server again.
    void set_filter(mm_ui_context& ctx, const mm_string& text);
    // Rows whose name holds the filter show, moved to the top in their order.
    void apply_filter(mm_ui_context& ctx);
    // 0: a first, 1: b first, 2: no order.
    e_sort_compare_result compare_rows(const server_list_entry& a, const server_list_entry& b) const;
    // Lists the friends' games or the answered servers again.
    void rebuild_list(mm_ui_context& ctx);
    // The refresh button's click: the friends' games again, or (Internet) a new request.
    static void on_refresh_clicked(mm_ui_context& ctx, void* tab);
    // The server of the row last clicked; 0 for none.
    uint64_t clicked_steam_id() const;
};

// Lower-case ASCII, keeping only "abcdefghijklmnopqrstuvwxyz0123456789 ".
mm_string multiplayer_fold_server_name(const mm_string& text);

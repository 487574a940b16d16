#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/ui/widgets/c_ui_element_composite_ext.h"
#include "game/ui/menu/c_ui_main_menu_multiplayer_view_tab_join.h"

#include <cstdint>

class c_ui_element_icon_rectangle;
class c_ui_element_point_button;
class c_ui_element_rectangle;
class c_ui_element_text;

// One server of a list: its name, players (with ping and tick rate when known), the
// password and expansion icons and a Join button; dark red when it is of another version
// or did not answer.
class c_ui_main_menu_multiplayer_view::tab_join::server_list_entry : public c_ui_element_composite_ext
{
public:
    // Owned children, made by init.
    c_ui_element_rectangle* background = nullptr;
    c_ui_element_point_button* join_button = nullptr;
    c_ui_element_text* name_text = nullptr;
    c_ui_element_text* players_text = nullptr;
    c_ui_element_icon_rectangle* padlock_icon = nullptr;
    c_ui_element_icon_rectangle* pistol_icon = nullptr;
    c_ui_element_icon_rectangle* arid_icon = nullptr;
    uint64_t steam_id = 0;
    bool internet = false;

    // A row `row_width` wide of a Friends (false) or Internet (true) list.
    server_list_entry(float row_width, bool internet_row);

    void init(mm_ui_context& ctx) override;
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;
    // Shows one server; `status` 0 current, 2 another version, 3 silent.
    void set_values(mm_ui_context& ctx, const mm_string& name, uint32_t players, uint32_t max_players, uint32_t ping,
                    uint32_t tick_rate, bool password, uint32_t expansion_flags, int32_t status, uint64_t id);
};

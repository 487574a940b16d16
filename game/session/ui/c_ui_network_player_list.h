#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_queue_owned.h"
#include "engine/ui/widgets/c_ui_element_composite_ext.h"

#include <cstdint>

class c_network_player;
class c_ui_element_icon;
class c_ui_element_rectangle;
class c_ui_element_rounded_rectangle;
class c_ui_element_scroll_container;
class c_ui_element_text;

// The multiplayer player list: the server's tick rate in the title and a row per player
// with its peer id, name, buffered frames, ping and whether it keeps up.
class c_ui_network_player_list : public c_ui_element_composite_ext
{
public:
    class player_listing : public c_ui_element_composite_ext
    {
    public:
        static constexpr float row_height = 0.075f;
        static constexpr float name_width = 0.49f;

        mm_string player_name;
        uint16_t peer_id = 0;
        c_ui_element_text* name_text = nullptr;
        c_ui_element_text* peer_id_text = nullptr;
        c_ui_element_text* frame_text = nullptr;
        c_ui_element_text* status_text = nullptr;
        c_ui_element_text* ping_text = nullptr;

        player_listing(float box_width, const mm_string& name, uint16_t peer);
        // The five columns; the row is as tall as its name.
        void init(mm_ui_context& ctx) override;
        // Every column fades with the list.
        void set_alpha(mm_ui_context& ctx, uint8_t value) override;
    };

    static constexpr float list_size = 1.2f;

    c_ui_element_rounded_rectangle* background = nullptr;
    c_ui_element_text* title = nullptr;
    c_ui_element_rectangle* divider = nullptr;
    c_ui_element_icon* icon = nullptr;
    c_ui_element_scroll_container* rows = nullptr;

    c_ui_network_player_list();

    void init(mm_ui_context& ctx) override;
    // A row for the player below the others.
    player_listing* add_listing(mm_ui_context& ctx, const mm_string& name, uint16_t peer_id);
    // Takes the player's row out; the rows below move up. Nothing when there is none.
    void remove_listing(mm_ui_context& ctx, uint16_t peer_id);
    // The title from the tick rate, and each row from its player's record; rows without a
    // record stay as they are.
    void refresh(mm_ui_context& ctx, const mm_queue_owned<c_network_player>& players, uint32_t ticks_per_second);
    // The ping's colour: green up to 20 ms, red from 200 ms.
    static float ping_hue(uint32_t ping_ms);
};

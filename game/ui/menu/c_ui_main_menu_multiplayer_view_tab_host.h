#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/ui/widgets/inputs/c_ui_element_named_dropdown_list.h"
#include "game/ui/menu/c_ui_main_menu_multiplayer_view.h"

#include <cstdint>

class c_ui_element_named_checkbox;
class c_ui_element_named_editbox;
class c_ui_element_text;

// The Host tab: what a hosted game takes, the password (when the switch requires one) and
// the most players. The password box is editable only while the switch is on. Its text
// starts as the setting TIDEHOLLOW_HOST_PASSWORD, empty when unset: no password is built in.
class c_ui_main_menu_multiplayer_view::tab_host : public c_ui_element_view_container
{
public:
    // Owned children, made by init.
    c_ui_element_text* description = nullptr;
    c_ui_element_named_checkbox* password_switch = nullptr;
    c_ui_element_named_editbox* password_box = nullptr;
    c_ui_element_named_dropdown_list<unsigned int>* max_players_list = nullptr;
    // A hosted start was refused for want of a password: the password's caption shows red
    // until one is typed.
    bool password_missing = false;

    tab_host(float x_offset, float y_offset, float box_width, float box_height);

    // Hides itself at once, then the description, the switch, the box and the players list.
    void init(mm_ui_context& ctx) override;
    // The box follows the switch (editing stops when it turns off); the caption leaves red
    // once a password is typed.
    void update(mm_platform& platform, mm_ui_context& ctx) override;
    void apply_alpha(mm_ui_context& ctx, uint8_t value) override;

    bool requires_password() const;
    // The box's text.
    mm_string password() const;
    // 2 to 32; 6 at first.
    uint32_t max_players() const;
    // The password a hosted game takes: the box's text with the switch on, else empty.
    mm_string hosted_password() const;
    // Shows the password's caption red until a password is typed.
    void mark_password_missing(mm_ui_context& ctx);
};

// The host password's setting, empty when unset; at most 128 bytes.
mm_string multiplayer_host_password_setting();

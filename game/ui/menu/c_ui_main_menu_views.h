#pragma once

#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/ui/widgets/c_ui_element_composite_ext.h"
#include "engine/ui/widgets/containers/c_ui_element_view_container.h"

#include <cstdint>

class c_ui_element_point_button;
class c_ui_element_text;

// The main menu's screens in their first form: what the menu's commands read and write.
// Their widgets and drawing come with the menus' own build; until then each is an empty
// box that only the interface shows and hides.

// The wait while a join is under way: a status line the menu state writes every frame and
// Cancel (command 30), usable only once the join has failed.
class c_ui_main_menu_multiplayer_joining_view : public c_ui_element_view_container
{
public:
    // Owned children, made by init.
    c_ui_element_text* status = nullptr;
    c_ui_element_point_button* cancel_button = nullptr;

    // 2.4 x 1.8, centred.
    c_ui_main_menu_multiplayer_joining_view();

    // Hides itself at once, then makes the status line ("Waiting for server...") and Cancel,
    // disabled.
    void init(mm_ui_context& ctx) override;
    // The status line and Cancel at the alpha.
    void apply_alpha(mm_ui_context& ctx, uint8_t value) override;

    // Lays the line out again only for another text, and recolours it only for another colour.
    void set_status(mm_ui_context& ctx, const mm_string& text, mm_color8 colour);
    void set_cancel_enabled(mm_ui_context& ctx, bool enabled);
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

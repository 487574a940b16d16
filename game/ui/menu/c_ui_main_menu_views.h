#pragma once

#include "engine/foundation/mm_color8.h"
#include "engine/foundation/mm_string.h"
#include "engine/ui/widgets/c_ui_element_composite_ext.h"

#include <cstdint>

// The main menu's screens in their first form: what the menu's commands read and write.
// Their widgets and drawing come with the menus' own build; until then each is an empty
// box that only the interface shows and hides.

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

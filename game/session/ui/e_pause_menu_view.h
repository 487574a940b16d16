/*
 * Gives each pause menu screen a fixed number, with 0 for closed, so a zero-initialised view means
 * no menu is up.
 */
#pragma once

#include <cstdint>

// What the pause menu shows.
enum e_pause_menu_view : int32_t
{
    pause_menu_view_closed = 0,
    pause_menu_view_main = 1,
    pause_menu_view_save = 2,
    pause_menu_view_load = 3,
    pause_menu_view_delete_save = 4,
    pause_menu_view_settings = 5,
    pause_menu_view_quit = 6,
    pause_menu_view_unsaved_progress = 7,
    pause_menu_view_return_to_editor = 8,
    pause_menu_view_chat = 9,
};

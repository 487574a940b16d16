#pragma once

#include <cstdint>

// The UI command codes of the pause menu, by role; the application state hands the table
// to the menu and handles every code.
enum e_pause_menu_code : uint32_t
{
    pause_menu_code_resume,
    pause_menu_code_save,
    pause_menu_code_save_confirm,
    pause_menu_code_load,
    pause_menu_code_load_selected,
    pause_menu_code_delete_selected,
    pause_menu_code_delete_confirm,
    pause_menu_code_quit_confirm,
    pause_menu_code_quit_to_menu,
    pause_menu_code_photo_mode,
    pause_menu_code_custom_menu,
    pause_menu_code_back,
    pause_menu_code_chat_send,
    pause_menu_code_report_bug,
    pause_menu_code_community_chat,
    pause_menu_code_workshop,
    pause_menu_code_video_tutorials,
    pause_menu_code_merch_store,
    pause_menu_code_settings_apply,
    pause_menu_code_settings_action_18,
    pause_menu_code_settings,
    pause_menu_code_settings_action_19,
    pause_menu_code_settings_action_20,
    pause_menu_code_addon_editor,
    pause_menu_code_return_to_editor_confirm,
    pause_menu_code_save_and_quit,
    pause_menu_code_count,
};

// The table in role order.
struct pause_menu_codes
{
    int32_t codes[pause_menu_code_count] = {1,  2,  3,  6,  7,  4,  5,  11, 12, 8,  9,  10, 21,
                                            22, 23, 24, 27, 28, 17, 18, 15, 19, 20, 25, 26, 13};

    uint32_t operator[](e_pause_menu_code role) const { return uint32_t(codes[role]); }
};

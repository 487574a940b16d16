#pragma once

#include "engine/ui/widgets/containers/c_ui_element_clip_container.h"
#include "game/session/ui/e_pause_menu_view.h"
#include "game/session/ui/pause_menu_codes.h"

#include <cstdint>

class c_application_data;
class c_game_state_menus;
class c_ui_element_background;
class c_ui_element_confirm_cancel_dialog;
class c_ui_element_confirm_cancel_dialog_basic;
class c_ui_element_save_game_dialog;
class c_ui_pause_menu_main_panel;

// The in-game menu of a running session, above whatever game state runs: the main panel,
// the save dialog, the main menu's load and settings screens (made through the menus
// service, absent without it), three confirmations and the chat box. Its buttons only push
// codes of its table; the application state handles them and switches views through
// show_view. It owns no game data.
class c_ui_pause_menu_interface : public c_ui_element_clip_container
{
public:
    // Update steps the chat stays up after its input closes or a message arrives.
    static constexpr uint32_t chat_countdown_steps = 300;
    // The last steps of the countdown, over which the chat fades out.
    static constexpr uint32_t chat_fade_steps = 60;

    mm_ui_context* ui = nullptr;
    pause_menu_codes codes;
    int32_t current_view = pause_menu_view_closed;
    float alpha = 0.0f;
    uint32_t chat_countdown = 0;
    // The settings view is open (its tabs were re-read on entering it).
    uint8_t settings_open = 0;
    // Not owned; null without the menus of subsystem 31.
    c_game_state_menus* menus = nullptr;
    c_ui_element_background* background = nullptr;
    c_ui_pause_menu_main_panel* main_panel = nullptr;
    c_ui_element_save_game_dialog* save_dialog = nullptr;
    c_ui_element_composite_ext* load_view = nullptr;
    c_ui_element_confirm_cancel_dialog* delete_dialog = nullptr;
    c_ui_element_composite_ext* settings_view = nullptr;
    c_ui_element_confirm_cancel_dialog_basic* quit_dialog = nullptr;
    c_ui_element_confirm_cancel_dialog_basic* unsaved_progress_dialog = nullptr;
    c_ui_element_confirm_cancel_dialog_basic* return_to_editor_dialog = nullptr;
    // The display scale as the session's UI step hands it over each frame.
    float scale_values[2] = {2.0f, 2.0f};

    c_ui_pause_menu_interface(float box_width, float box_height, const pause_menu_codes& table,
                              c_game_state_menus* menu_service);

    // Makes the children in their order and starts closed at alpha 0.
    void init(mm_ui_context& ctx) override;
    // The screen's size: the menu clips to it, its backdrop covers it and the main panel
    // spans it. The owner gives it whenever the window's size changes, since the menu may
    // be made before the root knows the window.
    void set_size(mm_ui_context& ctx, float screen_width, float screen_height) override;
    // The children's step, the menu's fade and the chat countdown.
    void update(mm_platform& platform, mm_ui_context& ctx) override;
    // The confirmation dialogs fade with the menu.
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;
    // Switches to a view; data gives the settings the settings view re-reads.
    void show_view(mm_ui_context& ctx, c_application_data* data, int32_t view);
    // Volumes 0..1 into the main panel's sliders and the settings view's audio tab.
    void set_audio_volumes(mm_ui_context& ctx, float master, float sounds, float environment, float music, float voice);
    // The main panel's volumes 0..1; true while one of the sliders is held.
    bool get_audio_volumes(float& master, float& sounds, float& environment, float& music, float& voice) const;
    // The chat box's alpha for a running countdown: opaque, then fading over its last steps.
    static uint8_t chat_alpha(uint32_t countdown);
};

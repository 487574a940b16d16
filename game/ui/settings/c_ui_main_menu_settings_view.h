#pragma once

#include "engine/foundation/mm_string.h"
#include "engine/ui/widgets/c_ui_element_composite_ext.h"

#include <cstdint>

class c_application_data;

// The settings screen of the main menu and of the pause menu. This first form holds what
// the menus' commands use: the current tab, the dialog state, the audio tab with its five
// sliders and the language list; the tab row, bottom bar, dialogs and the apply and reset
// protocol come with the view's own build.
class c_ui_main_menu_settings_view : public c_ui_element_composite_ext
{
public:
    // The controls tab's scrolling list of bindings.
    class keybinder;
    // Its headings and rows.
    class key_table;
    // The full-screen overlay that captures the next key, mouse or pad button.
    class key_target;
    class graphics_tab;
    class audio_tab;
    class controls_tab;
    // The languages to choose from and the player's own translations.
    class language_tab;

    uint32_t current_tab = 0;
    // One of the dialogs (a reset confirmation or the new-language name) is open.
    bool dialog_open = false;
    bool new_language_dialog_shown = false;
    // The name typed into the new-language dialog.
    mm_string new_language_text;
    // Children made by init.
    audio_tab* audio = nullptr;
    language_tab* languages = nullptr;

    c_ui_main_menu_settings_view(float x_offset, float y_offset, float box_width, float box_height,
                                 uint32_t anchor_kind, mm_color8 background_color);

    void init(mm_ui_context& ctx) override;
    // Shows the new-language dialog.
    void open_new_language_dialog();
    // Hides every dialog and the backdrop behind them.
    void close_dialogs();
};

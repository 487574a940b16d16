#pragma once

#include "engine/ui/widgets/c_ui_element_composite_ext.h"

// The settings screen of the main menu and of the pause menu. This first form only names
// the tab classes that live inside it; the screen itself (tab row, bottom bar, dialogs and
// the apply and reset protocol) comes with the view's own build.
class c_ui_main_menu_settings_view : public c_ui_element_composite_ext
{
public:
    using c_ui_element_composite_ext::c_ui_element_composite_ext;

    // The controls tab's scrolling list of bindings.
    class keybinder;
    // Its headings and rows.
    class key_table;
    // The full-screen overlay that captures the next key, mouse or pad button.
    class key_target;
    class graphics_tab;
    class audio_tab;
    class controls_tab;
};

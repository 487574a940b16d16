#pragma once

#include "engine/ui/widgets/popups/c_ui_main_menu_loading_screen.h"

// The editor's wait screen (during a Workshop upload): the menu's loading screen, with the
// editor's own size and "Loading..." as its first line.
class c_ui_vehicle_editor_loading_screen : public c_ui_main_menu_loading_screen
{
public:
    void init(mm_ui_context& ctx) override;
};

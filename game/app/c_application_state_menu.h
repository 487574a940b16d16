#pragma once

#include "engine/ui/mm_application_state.h"
#include "game/app/services/c_application_data.h"

// The main menu. For now it only clears the screen, and runs until the window is closed.
class c_application_state_menu : public mm_application_state<c_application_data>
{
public:
    // Fetches the input actions' display texts again, for a language chosen since start-up.
    void load(mm_platform& platform, c_application_data& data) override;
    void render(mm_platform& platform, c_application_data& data) override;
};

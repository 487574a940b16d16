#pragma once

#include "engine/audio/c_audio_manager.h"
#include "engine/ui/mm_application_state.h"
#include "game/app/services/c_application_data.h"

// The main menu. For now it clears the screen and plays the main theme, and runs until
// the window is closed.
class c_application_state_menu : public mm_application_state<c_application_data>
{
public:
    c_audio_manager audio_manager;

    // Fetches the input actions' display texts again, for a language chosen since start-up;
    // fills the sound bank and sets the master and music volumes from the settings.
    void load(mm_platform& platform, c_application_data& data) override;
    void unload(mm_platform& platform, c_application_data& data) override;
    // Asks the music for the main theme.
    void update(mm_platform& platform, c_application_data& data) override;
    void render(mm_platform& platform, c_application_data& data) override;
};

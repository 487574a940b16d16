#pragma once

#include "engine/audio/c_audio_manager.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "engine/ui/mm_application_state.h"
#include "game/app/services/c_application_data.h"
#include "game/render/c_render_shared_resources.h"

// The main menu. For now it clears the screen and plays the main theme, and runs until
// the window is closed.
class c_application_state_menu : public mm_application_state<c_application_data>
{
public:
    c_audio_manager audio_manager;
    // GPU work asked for by load and unload, run on the main thread.
    c_resource_manager_deferred resource_events;
    c_render_shared_resources shared_resources;

    // Fetches the input actions' display texts again, for a language chosen since start-up;
    // fills the sound bank and sets the master and music volumes from the settings.
    void load(mm_platform& platform, c_application_data& data) override;
    void unload(mm_platform& platform, c_application_data& data) override;
    // Runs the GPU work that load and unload asked for.
    void after_unload() override;
    // Asks the music for the main theme; runs the GPU work queued so far.
    void update(mm_platform& platform, c_application_data& data) override;
    void render(mm_platform& platform, c_application_data& data) override;
};

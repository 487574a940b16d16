#pragma once

#include "engine/ui/application/mm_application.h"
#include "game/app/game/game_tick_observer.h"
#include "game/services/c_application_data.h"

// The game's application: which state runs for each requested kind.
class c_application : public mm_application<c_application_data>
{
public:
    mm_application_state_transition<c_application_data>* create_transition_state(mm_platform& platform) override;
    // Reads the live-tuned values, registers the built-in texts, reads "save.xml" and starts
    // the network thread, then the main menu.
    mm_application_state<c_application_data>* create_first_state(mm_platform& platform) override;
    // Writes "save.xml", then the state of the kind; null for a kind that has none.
    mm_application_state<c_application_data>* create_state(mm_platform& platform, uint32_t kind) override;

    // Handed to every running game this application makes.
    game_tick_observer tick_observer = nullptr;
};

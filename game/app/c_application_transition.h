#pragma once

#include "engine/ui/mm_application_state.h"
#include "game/app/services/c_application_data.h"

// The loading screen shown while the application switches states. For now it shows a
// black screen.
class c_application_transition : public mm_application_state_transition<c_application_data>
{
public:
    void render(mm_platform& platform, c_application_data& data) override;
};

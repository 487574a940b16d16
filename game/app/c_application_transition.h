#pragma once

#include "engine/ui/c_ui_element_progress_bar.h"
#include "engine/ui/mm_ui.h"
#include "engine/ui/mm_ui_element_graphic.h"
#include "engine/ui/mm_ui_element_image.h"
#include "engine/ui/mm_ui_element_text.h"
#include "engine/ui/mm_application_state.h"
#include "game/app/services/c_application_data.h"

// The loading screen shown while the application switches states: its own UI root over a
// black backdrop, with the progress pie, its ring and the percentage built but hidden.
class c_application_transition : public mm_application_state_transition<c_application_data>
{
public:
    mm_ui ui;
    // Owned by the root.
    mm_ui_element_graphic* backdrop = nullptr;
    mm_ui_element_image* ring = nullptr;
    c_ui_element_progress_bar* pie = nullptr;
    mm_ui_element_text* percent_text = nullptr;

    // Builds the screen: sprites, fonts, the root and its elements.
    void load(mm_platform& platform, c_application_data& data) override;
    // Gives the root's GPU resources back.
    void unload(mm_platform& platform, c_application_data& data) override;
    void update_fixed(mm_platform& platform, c_application_data& data) override;
    void render(mm_platform& platform, c_application_data& data) override;
};

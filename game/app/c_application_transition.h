#pragma once

#include "engine/foundation/system/mm_clock.h"
#include "engine/ui/application/mm_application_state.h"
#include "engine/ui/elements/c_ui_element_progress_bar.h"
#include "engine/ui/elements/mm_ui_element_graphic.h"
#include "engine/ui/elements/mm_ui_element_image.h"
#include "engine/ui/elements/mm_ui_element_text.h"
#include "engine/ui/mm_ui.h"
#include "engine/ui/widgets/visuals/c_ui_element_image.h"
#include "game/services/c_application_data.h"

#include <cstdint>

// The loading screen shown while the application switches states: the logo and the version
// label on black and, while a game session is being entered, an orange pie with the
// percentage over its ring. The state machine writes the share of the new state's GPU work
// done into load_progress before every render; the screen turns it into a percentage that
// rises by at most half a percent per 16 ms step, creeps towards 90 % on its own while
// nothing is uploaded, never shows 100 before the load has finished, and then runs up to
// 100. Only then is it finished. The same screen serves every switch of the session.
class c_application_transition : public mm_application_state_transition<c_application_data>
{
public:
    using clock_function = uint32_t (*)();

    // The root's children, owned by the root.
    mm_ui_element_text* percent_text = nullptr;
    mm_ui_element_graphic* backdrop = nullptr;
    c_ui_element_image* logo = nullptr;
    c_ui_element_progress_bar* pie = nullptr;
    mm_ui_element_image* ring = nullptr;
    // A slowly rising lower bound of the progress shown.
    float estimate = 0.0f;
    // 0 to 1.
    float shown_progress = 0.0f;
    // -1 not loaded, 0 showing, 1 finished.
    int32_t phase = -1;
    // When the phase last changed, on the millisecond clock.
    uint32_t phase_time_ms = 0;
    mm_ui ui;
    bool load_finished = false;
    // The millisecond clock of the screen and its root; tests put their own in its place.
    clock_function clock_ms;

    explicit c_application_transition(clock_function clock = get_time_ms);

    // The profiler shows one section, "render", and no thread rows.
    void activate(mm_platform& platform, c_application_data& data) override;
    // Builds the screen: sprites, fonts, the root and its elements.
    void load(mm_platform& platform, c_application_data& data) override;
    // Gives the root's GPU resources back.
    void unload(mm_platform& platform, c_application_data& data) override;
    // The root's step, a new switch's reset, the progress rules and the pie.
    void update_fixed(mm_platform& platform, c_application_data& data) override;
    void render(mm_platform& platform, c_application_data& data) override;
    // The bar reached 100 % after the load finished.
    bool is_finished() override { return phase == 1; }
    bool is_ready_for_load() override { return phase == 0 || phase == 1; }
    void on_load_finished(c_application_data&) override { load_finished = true; }

private:
    void set_phase(int32_t value);
    // The ring, the pie and the percentage.
    void set_loading_widgets_visible(bool value);
};

#pragma once

#include "engine/audio/c_audio_environment_sound_set.h"
#include "engine/ui/mm_ui_element_composite.h"

class c_audio_environment_manager;
class c_audio_manager;
class c_ui_audio_environment_sound_bar;
class mm_ui_element_graphic;
class mm_ui_element_text;

// The developer panel "Environment Audio": how many ambient loops play against the
// voices the environment may use, and for wind, rain and the ocean the gain of each of
// the six loops, the intensity and the volume factor (and for the wind its altitude
// ramp). It reads the plain numbers of the audio objects.
class c_ui_audio_environment_manager_profiler : public mm_ui_element_composite
{
public:
    // The loops the environment audio plays at most, the scale of the global row.
    static constexpr uint32_t loop_budget = 24;
    static constexpr uint32_t set_count = 3; // wind, rain, ocean
    static constexpr uint32_t loop_count = c_audio_environment_sound_set::loop_count;

    const c_audio_manager* audio_manager = nullptr;
    const c_audio_environment_manager* environment = nullptr;
    mm_ui_element_graphic* background_graphic = nullptr;
    mm_ui_element_text* title = nullptr;
    c_ui_audio_environment_sound_bar* global_row = nullptr;
    // Per set, in the set's loop order (outdoor low to high, indoor low to high).
    c_ui_audio_environment_sound_bar* loop_rows[set_count][loop_count] = {};
    c_ui_audio_environment_sound_bar* intensity_rows[set_count] = {};
    c_ui_audio_environment_sound_bar* volume_rows[set_count] = {};
    c_ui_audio_environment_sound_bar* altitude_row = nullptr; // the wind's

    c_ui_audio_environment_manager_profiler(const c_audio_manager* shown_manager,
                                            const c_audio_environment_manager* shown_environment);

    // The background, the title, the global row and for each set its three rows of loops
    // (outdoor beside indoor) and its value rows.
    void init(mm_ui_context& ctx) override;

    using mm_ui_element_composite::update;
    // Refreshes every row; the owner calls it at most once per UI step.
    void update(mm_ui_context& ctx);

private:
    const c_audio_environment_sound_set* set_at(uint32_t index) const;
};

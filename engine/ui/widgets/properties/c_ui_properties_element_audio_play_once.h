#pragma once

#include "engine/audio/mm_audio_source.h"
#include "engine/ui/widgets/properties/c_ui_properties_element.h"

class c_ui_element_point_button;

// A play button that previews a sound of the edited object: each new press plays the
// sound once, stopping the previous preview when it still plays. The button's own
// interface sounds are silenced, so only the preview is heard.
class c_ui_properties_element_audio_play_once : public c_ui_properties_element
{
public:
    // The sound's file name under "rom/".
    mm_string* sound_name = nullptr;
    // Null: 1.
    float* gain = nullptr;
    float* pitch = nullptr;
    mm_string label;
    c_ui_element_text* label_text = nullptr;
    c_ui_element_point_button* play_button = nullptr;
    uint8_t was_pressed = 0;
    // The voice of the last preview; empty before the first.
    mm_audio_voice_handle voice;

    void init(mm_ui_context& ctx) override;
    // Plays when a press has just begun.
    void commit_value(mm_platform& platform, mm_ui_context& ctx, c_audio_manager* audio) override;

private:
    // Stops the last preview when it still plays and lets go of its voice.
    void stop_voice(c_audio_manager& audio);
};

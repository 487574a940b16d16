/*
 * Turns presses of a play button into single previews of a named sound. commit_value compares the
 * button with its state at the previous commit, and on a new press ends the last voice before it
 * starts another, so it has to be called every frame.
 */
#include "engine/ui/widgets/properties/c_ui_properties_element_audio_play_once.h"

#include "engine/audio/c_audio_manager.h"
#include "engine/audio/mm_audio.h"
#include "engine/audio/mm_audio_al.h"
#include "engine/platform/mm_platform.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"

void c_ui_properties_element_audio_play_once::init(mm_ui_context& ctx)
{
    label_text = add_label(ctx, label);
    play_button = add_child(ctx, new c_ui_element_point_button(control_x(), 0.0f, 3, height, 0, mm_string("resume")));
    // The button's own sounds play at its opacity.
    play_button->set_opacity(0.0f);
    grow_to(label_text->height);
}

void c_ui_properties_element_audio_play_once::stop_voice(c_audio_manager& audio)
{
    if (voice.get() != nullptr && audio.audio != nullptr)
    {
        // The audio system may end or hand on the voice meanwhile: look at it under its lock.
        mm_ticket_lock_guard guard(&audio.audio->lock);
        mm_audio_source* source = voice.get()->source;
        if (source != nullptr && audio.audio->context != nullptr)
        {
            ALint state = 0;
            // On failure `state` keeps its 0, which doesn't count as playing; the alGetError call
            // below then clears the error so that a later check doesn't pick it up.
            alGetSourcei(source->source, AL_SOURCE_STATE, &state);
            alGetError();
            // The lock is already held, hence the unlocked variant.
            if (state == AL_PLAYING)
                audio.audio->end_voice_unlocked(*source);
        }
    }
    voice = mm_audio_voice_handle();
}

void c_ui_properties_element_audio_play_once::commit_value(mm_platform& platform, mm_ui_context&,
                                                           c_audio_manager* audio)
{
    if (play_button == nullptr)
        return;
    const bool pressed = play_button->is_pressed != 0;
    // Only the change from up to down plays: a button held for 30 commits gives one sound. Name,
    // gain and pitch are read at that moment, so edits are heard on the next press.
    if (!was_pressed && pressed && audio != nullptr && sound_name != nullptr)
    {
        const float g = gain != nullptr ? *gain : 1.0f;
        const float p = pitch != nullptr ? *pitch : 1.0f;
        stop_voice(*audio);
        voice = audio->play_sound_by_name(platform.file_system, *sound_name, g, p);
    }
    // Recorded even when nothing could play, so a press made without an audio manager doesn't
    // sound later.
    was_pressed = pressed ? 1 : 0;
}

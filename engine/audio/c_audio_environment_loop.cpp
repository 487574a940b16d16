/*
 * Shuts an ambient loop down in two stages: under the audio lock it halts the OpenAL source, gives
 * the voice up and lowers the manager's count, then with the lock released it has the audio system
 * update its voices.
 */
#include "engine/audio/c_audio_environment_loop.h"

#include "engine/audio/c_audio_manager.h"
#include "engine/audio/mm_audio.h"
#include "engine/audio/mm_audio_al.h"

void c_audio_environment_loop::stop(mm_file_system& files)
{
    if (!playing)
        return;
    auto silence = [this](mm_audio* audio) {
        playing = false;
        gain = 0.0f;
        if (mm_audio_voice_ref* ref = voice.get())
        {
            if (ref->source != nullptr && audio != nullptr && audio->context != nullptr)
            {
                alSourceStop(ref->source->source);
                alGetError();
            }
            ref->source = nullptr;
        }
        voice.release();
        if (audio_manager != nullptr && audio_manager->active_environment_loops > 0)
            --audio_manager->active_environment_loops;
    };

    mm_audio* audio = audio_manager != nullptr ? audio_manager->audio : nullptr;
    // Without an audio system there is no lock to take, yet the flags, handle and count are still
    // reset.
    if (audio == nullptr)
    {
        silence(nullptr);
        return;
    }
    {
        mm_ticket_lock_guard guard(&audio->lock);
        silence(audio);
    }
    // The stopped voice gets its buffer detached and becomes free.
    audio->update_voices(files);
}

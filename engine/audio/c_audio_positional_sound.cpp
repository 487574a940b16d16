#include "engine/audio/c_audio_positional_sound.h"

#include "engine/audio/mm_audio.h"
#include "engine/audio/mm_audio_al.h"

void c_audio_positional_sound::stop()
{
    if (audio != nullptr)
    {
        mm_ticket_lock_guard guard(&audio->lock);
        mm_audio_source* source = voice.get() != nullptr ? voice.get()->source : nullptr;
        if (source != nullptr && audio->context != nullptr)
        {
            // The voice goes back as a plain voice for its next user.
            alSourcef(source->source, AL_PITCH, 1.0f);
            alSourcei(source->source, AL_DIRECT_FILTER, AL_FILTER_NULL);
            alSource3i(source->source, AL_AUXILIARY_SEND_FILTER, AL_EFFECTSLOT_NULL, 0, AL_FILTER_NULL);
            alGetError();
        }
        for (mm_audio_source& v : audio->voices)
            if (&v == source && v.playing)
                audio->end_voice_unlocked(v);
    }
    has_channel = 0;
}

mm_string c_audio_positional_sound_handle::get_name() const
{
    const c_audio_positional_sound* s = sound.get();
    return s != nullptr ? s->sound.file_name : mm_string();
}

/*
 * Silences a positional sound, converts between pitch and playback rate, and reports how far a
 * sound has played. The rate is the stored value, and pitch is worked out from it and the buffer's
 * sample rate. Handles end a sound through their pool, while stop works on the voice itself under
 * the audio lock.
 */
#include "engine/audio/c_audio_positional_sound.h"

#include "engine/audio/c_audio_positional_manager_base.h"
#include "engine/audio/mm_audio.h"
#include "engine/audio/mm_audio_al.h"

#include <cmath>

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
            // Clears the OpenAL error flag, so a failure in these resets does not show up in a
            // later check.
            alGetError();
        }
        // Matched by address and ended under the lock already held; a voice that is no longer
        // playing is not ended twice.
        for (mm_audio_source& v : audio->voices)
            if (&v == source && v.playing)
                audio->end_voice_unlocked(v);
    }
    has_channel = 0;
}

uint32_t c_audio_positional_sound::rate_for_pitch(const c_audio_sound& sound, float pitch)
{
    const mm_sound_buffer* buffer = sound.buffer.get();
    // Written as a negated comparison so that NaN is rejected too.
    if (buffer == nullptr || !(pitch > 0.0f) || !std::isfinite(pitch))
        return 0;
    // Converting a value outside the 32-bit range to an integer is undefined.
    const float product = float(buffer->sample_rate) * pitch;
    // The limit is 2^32, which a float holds exactly. At 44100 Hz a pitch of 1.5 gives 66150.
    if (!(product < 4294967296.0f))
        return UINT32_MAX;
    return uint32_t(product);
}

float c_audio_positional_sound::pitch() const
{
    const mm_sound_buffer* buffer = sound.buffer.get();
    if (buffer == nullptr || buffer->sample_rate == 0)
        return 0.0f;
    return float(rate) / float(buffer->sample_rate);
}

float c_audio_positional_sound::played_fraction() const
{
    if (length == 0)
        return 2.0f;
    return float(play_position) / float(length);
}

void c_audio_positional_sound_handle::remove_and_release()
{
    // The pool goes first: this handle's reference keeps the record alive while remove_sound works
    // on it.
    if (pool != nullptr)
        pool->remove_sound(sound.get());
    sound.release();
    pool = nullptr;
}

bool c_audio_positional_sound_handle::holds_file(const mm_string& file_name) const
{
    const c_audio_positional_sound* s = sound.get();
    return s != nullptr && s->sound.file_name.equals(file_name);
}

mm_string c_audio_positional_sound_handle::get_name() const
{
    const c_audio_positional_sound* s = sound.get();
    return s != nullptr ? s->sound.file_name : mm_string();
}

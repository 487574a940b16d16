/*
 * Plays sounds that have no position on voices of the audio system and controls their volume. The
 * play methods find a buffer by slot, sound or name and meet in play_on_voice, which takes a voice
 * and resets its pitch and effects. Callers keep the returned handle to change or stop the sound.
 * A voice can be taken over for another sound at any time, so its source is looked up again under
 * the audio lock before use.
 */
#include "engine/audio/c_audio_manager.h"

#include "engine/audio/mm_audio.h"
#include "engine/audio/mm_audio_al.h"
#include "engine/foundation/math/mm_scalar.h"

namespace
{

constexpr float max_pitch = 4.0f;

} // namespace

c_audio_manager::c_audio_manager() : music(&audio_music_instance()) {}

void c_audio_manager::load(mm_audio& audio_system, mm_file_system& files, float master_volume)
{
    load_sound_bank(bank, files);
    audio = &audio_system;
    muted = false;
    master_gain = master_volume;
    active_environment_loops = 0;
    mm_ticket_lock_guard guard(&audio->lock);
    // The distance model is state of the OpenAL context, so it can only be set when there is one.
    if (audio->context != nullptr)
    {
        alDistanceModel(AL_LINEAR_DISTANCE);
        alGetError();
    }
}

mm_audio_voice_handle c_audio_manager::play_on_voice(const mm_sound_buffer_handle& buffer, bool loop, float pitch,
                                                     float gain)
{
    mm_audio_voice_handle voice;
    if (audio == nullptr)
        return voice;
    // Comes before the guard below, so the lock is not held between taking the voice and adjusting
    // it.
    audio->play_voice(buffer, math_clamp_or_low(gain, 0.0f, 1.0f), loop, voice);

    // The voice may still carry the filter and effect send of its last user. Another
    // thread may have taken it since: only a live reference is followed.
    mm_ticket_lock_guard guard(&audio->lock);
    mm_audio_source* source = voice.get() != nullptr ? voice.get()->source : nullptr;
    // The handle is returned even when its voice is already lost; later calls on it find no source
    // and leave OpenAL alone.
    if (source == nullptr)
        return voice;
    alSourcef(source->source, AL_PITCH, math_clamp_or_low(pitch, 0.0f, max_pitch));
    alSourcei(source->source, AL_DIRECT_FILTER, AL_FILTER_NULL);
    alSource3i(source->source, AL_AUXILIARY_SEND_FILTER, AL_EFFECTSLOT_NULL, 0, AL_FILTER_NULL);
    alGetError();
    return voice;
}

mm_audio_voice_handle c_audio_manager::play_sound(uint32_t sound_id, bool loop, float pitch, float gain)
{
    // A negative id cast to unsigned becomes a huge number and is refused here too.
    if (sound_id >= audio_sound_count)
        return mm_audio_voice_handle();
    return play_on_voice(bank.get_slot(sound_id).buffer, loop, pitch, gain);
}

mm_audio_voice_handle c_audio_manager::play_sound_buffer(const c_audio_sound& sound, float gain)
{
    if (sound.buffer.get() == nullptr)
        return mm_audio_voice_handle();
    return play_on_voice(sound.buffer, false, 1.0f, gain);
}

mm_audio_voice_handle c_audio_manager::play_sound_by_name(mm_file_system& files, const mm_string& file_name,
                                                          float gain, float pitch)
{
    c_audio_sound sound = bank.get_sound(files, file_name);
    // A name that yields no buffer gives an empty handle, and no voice is taken.
    if (sound.buffer.get() == nullptr)
        return mm_audio_voice_handle();
    return play_on_voice(sound.buffer, false, pitch, gain);
}

void c_audio_manager::set_master_gain(float gain)
{
    // Kept as requested, before clamping and even while muted or without audio; only the applied
    // value is limited or set to 0.
    master_gain = gain;
    if (audio == nullptr)
        return;
    const float applied = muted ? 0.0f : math_clamp_or_low(gain, 0.0f, 1.0f);
    mm_ticket_lock_guard guard(&audio->lock);
    audio->voice_gain = applied;
    for (mm_audio_source& voice : audio->voices)
        voice.gain = applied;
    if (audio->context == nullptr)
        return;
    for (mm_audio_source& voice : audio->voices)
        alSourcef(voice.source, AL_GAIN, audio->voice_gain * voice.gain);
    alGetError();
}

// The handle is empty afterwards in every case, including when the voice had already gone to
// another sound.
void c_audio_manager::stop_voice(mm_audio_voice_handle& voice)
{
    if (audio != nullptr && voice.get() != nullptr)
    {
        mm_ticket_lock_guard guard(&audio->lock);
        // The reference is cleared when the voice is taken for another sound.
        if (mm_audio_source* source = voice.get()->source)
            audio->end_voice_unlocked(*source);
    }
    voice.release();
}

void c_audio_manager::set_voice_gain(const mm_audio_voice_handle& voice, float gain)
{
    if (audio == nullptr || voice.get() == nullptr)
        return;
    mm_ticket_lock_guard guard(&audio->lock);
    mm_audio_source* source = voice.get()->source;
    if (source == nullptr)
        return;
    // Stored even without a context; only the OpenAL call is left out then.
    source->gain = math_clamp_or_low(gain, 0.0f, 1.0f);
    if (audio->context == nullptr)
        return;
    // The source gets the product of both gains: a voice at 0.5 under a shared gain of 0.8 plays
    // at 0.4.
    alSourcef(source->source, AL_GAIN, audio->voice_gain * source->gain);
    alGetError();
}

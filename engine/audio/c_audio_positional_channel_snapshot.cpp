/*
 * Hands the state of the pool's channels to readers on other threads by copying it twice: publish
 * fills the stored views from the live sounds, and read copies those views into the caller's
 * array. Both hold the same mutex for the whole pass, so a reader gets the sixteen channels of one
 * publish and not a mix of two.
 */
#include "engine/audio/c_audio_positional_channel_snapshot.h"

void c_audio_positional_channel_snapshot::publish(
    const mm_shared_data<c_audio_positional_sound> (&channels)[audio_positional_channel_count])
{
    std::lock_guard<std::mutex> guard(m_lock);
    for (uint32_t i = 0; i < audio_positional_channel_count; ++i)
    {
        c_audio_positional_channel_view& view = m_channels[i];
        const c_audio_positional_sound* sound = channels[i].get();
        view.occupied = sound != nullptr;
        if (sound == nullptr)
        {
            // Cleared so that a free channel does not go on showing its last sound.
            view.file_name.resize(0);
            view.gain = 0.0f;
            view.pitch = 0.0f;
            view.audibility = 0.0f;
            continue;
        }
        // The same sound usually stays on its channel: its name is copied only when it changed.
        if (!view.file_name.equals(sound->sound.file_name))
            view.file_name.assign(sound->sound.file_name);
        view.gain = sound->gain;
        view.pitch = sound->pitch();
        view.audibility = sound->audibility;
    }
}

void c_audio_positional_channel_snapshot::read(c_audio_positional_channel_view (&out)[audio_positional_channel_count]) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    for (uint32_t i = 0; i < audio_positional_channel_count; ++i)
    {
        const c_audio_positional_channel_view& view = m_channels[i];
        out[i].occupied = view.occupied;
        // An array that the caller keeps between reads saves the name copies here as well.
        if (!out[i].file_name.equals(view.file_name))
            out[i].file_name.assign(view.file_name);
        out[i].gain = view.gain;
        out[i].pitch = view.pitch;
        out[i].audibility = view.audibility;
    }
}

/*
 * Picks and streams the music one tick at a time from the mood that callers request. update
 * compares the inputs with those of the last tick, notices a stream that has ended and lets the
 * mood's rules call play_track, which retires the old stream and starts the next. The silence
 * count grows while no track plays, and the switched flag tells whether the present mood has had a
 * switch yet; together they time the next start. play_track takes the audio lock itself, so update
 * gives the lock back before calling it.
 */
#include "engine/audio/c_audio_music.h"

#include "engine/audio/mm_audio.h"
#include "engine/audio/mm_audio_al.h"
#include "engine/foundation/math/mm_scalar.h"

namespace
{

constexpr uint32_t mood_theme = 1;
constexpr uint32_t mood_low = 2;
constexpr uint32_t mood_mid = 3;
constexpr uint32_t mood_high = 4;

constexpr uint32_t track_theme = 0;
constexpr uint32_t track_low = 1;

} // namespace

c_audio_music& audio_music_instance()
{
    static c_audio_music music;
    return music;
}

uint32_t c_audio_music::stream_position() const
{
    const mm_sound_stream* s = stream.get();
    if (s == nullptr || s->source == nullptr)
        return 0;
    // Summed in 64 bits and capped on return. With two finished chunks of 65536 bytes and an
    // offset of 1000 the result is 132072.
    uint64_t position = 0;
    for (uint32_t i = 0; i < s->current && i < s->chunks.size(); ++i)
        position += s->chunks.at(i)->data_size;
    ALint offset = 0;
    alGetSourcei(s->source->source, AL_BYTE_OFFSET, &offset);
    alGetError();
    if (offset > 0)
        position += uint64_t(offset);
    return position < UINT32_MAX ? uint32_t(position) : UINT32_MAX;
}

void c_audio_music::play_track(mm_audio& audio, mm_file_system& files, uint32_t track, bool continue_position,
                               bool loop, float fade_time)
{
    // The mood rules ask for the same track tick after tick; this return keeps a playing track
    // from restarting and the silence count from being reset.
    if (track == current_track)
        return;
    current_track = track;
    switched = true;
    silence_ticks = 0;

    mm_ticket_lock_guard guard(&audio.lock);
    if (mm_sound_stream* old = stream.get())
    {
        // Fades out over the new track's fade time, or stops at once without one.
        old->fade_time = fade_time;
        old->stop_requested = 1;
    }
    if (track >= track_count)
        return;
    // Read before stream is replaced below, as it names the old track only until then. An old
    // stream that has left its source gives 0.
    uint32_t start = continue_position ? stream_position() : 0;
    mm_sound_stream_handle next;
    audio.play_tile_stream(files, track_files[track], start, fade_time, volume, loop, next);
    stream = std::move(next);
}

void c_audio_music::set_volume(mm_audio& audio, float new_volume)
{
    mm_ticket_lock_guard guard(&audio.lock);
    volume = math_clamp_or_low(new_volume, 0.0f, 1.0f);
    mm_sound_stream* s = stream.get();
    if (s == nullptr || s->source == nullptr)
        return;
    // The stream's own volume too, so that its fades go on from the new level.
    s->volume = volume;
    // A fade under way is kept: volume 0.5 at fade level 0.4 gives 0.2, and a group gain of 0.5
    // then sends 0.1 to OpenAL.
    s->source->gain = volume * s->fade_level;
    alSourcef(s->source->source, AL_GAIN, *s->source->group_gain * s->source->gain);
    alGetError();
}

void c_audio_music::update(mm_audio& audio, mm_file_system& files)
{
    const uint32_t a = ticks_per_second;
    if (current_track == track_none)
        ++silence_ticks;

    const uint32_t mood = inputs.requested_mood;
    {
        mm_ticket_lock_guard guard(&audio.lock);
        if (mood != previous_inputs.requested_mood)
        {
            // Leaving the menu: the theme fades out slowly.
            if (previous_inputs.requested_mood == mood_theme && stream.get() != nullptr)
            {
                stream.get()->fade_time = 20.0f;
                stream.get()->stop_requested = 1;
            }
            switched = false;
        }
        // A track that ran out or finished its fade turns into silence here, counted from 0.
        if ((stream.get() == nullptr || !stream.get()->active) && current_track != track_none)
        {
            current_track = track_none;
            silence_ticks = 0;
        }
    }

    // Stays 0 while a track plays, so the thresholds below pass only in silence. At 60 ticks per
    // second 600 * a is 36000 ticks, ten minutes.
    const uint32_t silence = silence_ticks;
    switch (mood)
    {
    case mood_theme:
        play_track(audio, files, track_theme, false, true, 0.0f);
        break;
    case mood_low:
        if (silence > 600 * a)
            play_track(audio, files, track_low, true, false, 10.0f);
        else if ((!switched || silence > 120 * a) &&
                 (inputs.seated || (inputs.altitude > 80.0f && inputs.motion < 5.0f)))
            play_track(audio, files, track_low, true, false, 0.0f);
        else if (silence > 300 * a && previous_inputs.editing && !inputs.editing)
            play_track(audio, files, track_low, true, false, 10.0f);
        break;
    case mood_mid:
    case mood_high:
        update_intense_mood(audio, files, mood, silence);
        break;
    default:
        play_track(audio, files, track_none, false, false, 15.0f);
        break;
    }
    // Copied last, so that leaving an editor shows for one tick. A mood lowered by
    // update_intense_mood is copied too and does not count as a change on the next tick.
    previous_inputs = inputs;
}

void c_audio_music::update_intense_mood(mm_audio& audio, mm_file_system& files, uint32_t mood, uint32_t silence)
{
    const uint32_t a = ticks_per_second;
    const uint32_t target = mood - 1;
    if (!switched && inputs.seated)
    {
        bool steady = false;
        {
            mm_ticket_lock_guard guard(&audio.lock);
            mm_sound_stream* old = stream.get();
            steady = current_track != track_none && old != nullptr && old->active &&
                     old->fade_state == mm_sound_stream_playing;
            // The old track must not run out while the long cross-fade lasts; when the
            // target plays already there is no cross-fade, and the track must not loop.
            steady = steady && current_track != target;
            if (steady)
                old->loop = 1;
        }
        play_track(audio, files, target, true, false, steady ? 30.0f : 5.0f);
    }
    else if (silence > 120 * a && inputs.seated)
        play_track(audio, files, target, true, false, mood == mood_mid ? 0.0f : 10.0f);
    else if (silence > 300 * a)
        play_track(audio, files, target, true, false, 10.0f);

    // Intense moods wear off: high to mid after 10 minutes, mid to low after 20.
    ++mood_ticks;
    if (mood_ticks > (mood == mood_mid ? 1200 * a : 600 * a))
    {
        // Starting the count again gives mood 3 its own 72000 ticks, at 60 per second, after mood
        // 4 has worn off.
        mood_ticks = 0;
        inputs.requested_mood = mood - 1;
    }
}

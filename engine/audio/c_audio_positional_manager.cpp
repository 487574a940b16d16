/*
 * Shares sixteen voices among any number of placed sounds. play_sound records a request and may
 * start it at once; from then on update decides, in a fixed order: score the pending sounds, drop
 * the silent and finished ones, rank the rest, free the channels of those that fell out, start the
 * newcomers, set gains, then advance play positions. Two measures are kept apart: audibility ranks
 * the sounds, while the channel gain is what the listener hears. The pending list holds a
 * reference to each record, so a sound can lose its channel and win one back later.
 */
#include "engine/audio/c_audio_positional_manager.h"

#include "engine/audio/mm_audio.h"
#include "engine/audio/mm_audio_al.h"
#include "engine/foundation/math/mm_scalar.h"

#include <algorithm>
#include <cmath>

namespace
{

// Stretches the heard distance for each muffle flag that is set.
constexpr float muffle_distance_factor = 4.0f;

// A handle alone is not enough: its OpenAL buffer name may still be 0, which is no buffer.
bool has_loaded_buffer(const c_audio_sound& sound)
{
    const mm_sound_buffer* buffer = sound.buffer.get();
    return buffer != nullptr && buffer->buffer != 0;
}

// The one threshold for holding a channel, used by play_sound and update alike so that they agree.
// NaN counts as silent.
bool is_audible(float audibility)
{
    return audibility > 0.0f;
}

} // namespace

c_audio_positional_manager::~c_audio_positional_manager()
{
    stop_all();
}

void c_audio_positional_manager::init(mm_audio& audio_system)
{
    audio = &audio_system;
    effects.init(audio_system);
}

// The subtraction is done in double and only the result is narrowed: near 100000000 neighbouring
// floats lie 8 apart, which would swallow small distances.
float c_audio_positional_manager::squared_distance(const c_audio_positional_sound& sound) const
{
    const double dx = sound.position[0] - listener_position[0];
    const double dy = sound.position[1] - listener_position[1];
    const double dz = sound.position[2] - listener_position[2];
    return float(dx * dx + dy * dy + dz * dz);
}

float c_audio_positional_manager::nearness(const c_audio_positional_sound& sound) const
{
    // Ranges come from peers and files: a sound without an outer range is silent.
    const float outer = sound.range_outer;
    // Written as a negated test so that NaN is turned away along with zero and negative ranges,
    // before the division below.
    if (!(outer > 0.0f))
        return 0.0f;
    const float outer_squared = outer * outer;
    const float room = outer_squared - squared_distance(sound);
    // At half the outer range this is 0.75 of the priority: range 10 and distance 5 give (100 -
    // 25) / 100. A priority above 1 can lift the result above 1.
    return (room > 0.0f ? room : 0.0f) / outer_squared * sound.priority;
}

// The caller supplies the nearness of the others, so that update can look it up in a table while
// compute_sound_volume works it out on the spot. The comparison is strict, so equally near copies
// do not halve each other. Three copies at 0.9, 0.8 and 0.7 come out as 0.9, 0.4 and 0.175.
template <typename nearness_of_entry>
float c_audio_positional_manager::masked_volume(const c_audio_positional_sound& sound, float own,
                                                nearness_of_entry nearness_of) const
{
    float factor = 1.0f;
    for (uint32_t i = 0; i < pending.size(); ++i)
    {
        const c_audio_positional_sound* other = pending.get(i).get();
        if (other == nullptr || other == &sound)
            continue;
        // Louder copies of one file mask it: many like explosions do not fill the channels.
        if (nearness_of(i, *other) > own && other->sound.file_name.equals(sound.sound.file_name))
            factor *= 0.5f;
    }
    return factor * own;
}

float c_audio_positional_manager::compute_sound_volume(const c_audio_positional_sound& sound) const
{
    return masked_volume(sound, nearness(sound),
                         [this](uint32_t, const c_audio_positional_sound& other) { return nearness(other); });
}

// Fades linearly between the ranges: with inner 10, outer 50 and distance 30 the fade is 20 / 40,
// so a gain of 0.8 becomes 0.4. Both muffle flags together stretch the distance sixteen times. The
// ranking does not see the muffle, so a muffled sound can keep its channel at gain 0.
float c_audio_positional_manager::compute_channel_gain(const c_audio_positional_sound& sound) const
{
    const float outer = sound.range_outer;
    if (!(outer > 0.0f))
        return 0.0f;
    float distance = std::sqrt(squared_distance(sound));
    if (effects.muffle_underwater)
        distance *= muffle_distance_factor;
    if (effects.muffle_character)
        distance *= muffle_distance_factor;
    // With equal ranges this is full inside (x / 0 = infinity) and 0 at the edge (NaN).
    const float fade = math_clamp_or_low((outer - distance) / (outer - sound.range_inner), 0.0f, 1.0f);
    return math_clamp_or_low(sound.gain * fade, 0.0f, 1.0f);
}

int32_t c_audio_positional_manager::find_channel(const c_audio_positional_sound& sound) const
{
    int32_t quietest = 0;
    for (uint32_t c = 0; c < channel_count; ++c)
    {
        if (channels[c].get() == nullptr)
            return int32_t(c);
        // Reading both sides is sound because the loop returns at the first empty channel: each
        // one up to here holds a sound.
        if (channels[c].get()->audibility < channels[quietest].get()->audibility)
            quietest = int32_t(c);
    }
    // Strictly more audible, so that two equal sounds do not push each other off in turn.
    return sound.audibility > channels[quietest].get()->audibility ? quietest : -1;
}

void c_audio_positional_manager::release_channel(uint32_t channel)
{
    // Stopped before the release, which may drop the last reference and free the record.
    if (c_audio_positional_sound* held = channels[channel].get())
        held->stop();
    channels[channel].release();
}

void c_audio_positional_manager::take_off_channels(c_audio_positional_sound* sound)
{
    if (sound->has_channel)
        sound->stop();
    for (mm_shared_data<c_audio_positional_sound>& channel : channels)
        if (channel.get() == sound)
            channel.release();
}

// Uses audio without a null test, so callers check it first. A voice that has no source any more
// is left alone.
void c_audio_positional_manager::apply_channel_unlocked(const c_audio_positional_sound& sound)
{
    mm_audio_source* source = sound.voice.get() != nullptr ? sound.voice.get()->source : nullptr;
    if (source == nullptr || audio->context == nullptr)
        return;
    const float gain = math_clamp_or_low(compute_channel_gain(sound) * sound_volume, 0.0f, 1.0f);
    // The source keeps the gain without the voices' base gain, and OpenAL gets the product: 0.2 at
    // a voice gain of 0.5 is sent as 0.1.
    source->gain = gain;
    alSourcef(source->source, AL_GAIN, audio->voice_gain * gain);
    alSourcef(source->source, AL_PITCH, sound.pitch());
    alGetError();
}

void c_audio_positional_manager::start_on_channel(const mm_shared_data<c_audio_positional_sound>& shared,
                                                  uint32_t channel)
{
    c_audio_positional_sound* sound = shared.get();
    // Tested before the channel is emptied, so a sound whose buffer is not loaded pushes nothing
    // off.
    if (sound == nullptr || channel >= channel_count || !has_loaded_buffer(sound->sound))
        return;
    if (channels[channel].get() != nullptr)
        release_channel(channel);
    channels[channel].assign(shared);
    sound->has_channel = 1;
    // Without an audio system the sound still holds its channel but has no voice.
    if (audio == nullptr)
        return;

    const float gain = math_clamp_or_low(compute_channel_gain(*sound) * sound_volume, 0.0f, 1.0f);
    audio->play_voice(sound->sound.buffer, gain, sound->looping != 0, sound->voice);
    {
        // The voice may carry the pitch of its last user: the sound's own applies from
        // its first sample, not from the next update.
        mm_ticket_lock_guard guard(&audio->lock);
        apply_channel_unlocked(*sound);
    }
    effects.apply_positional_filter(*sound, listener_position);
}

c_audio_positional_sound_handle c_audio_positional_manager::play_sound(const c_audio_sound& sound,
                                                                       const double position[3], float range_inner,
                                                                       float range_outer, float gain, float pitch,
                                                                       float priority, bool looping,
                                                                       bool underwater_affected)
{
    auto* record = new c_audio_positional_sound();
    record->sound = sound;
    record->position[0] = position[0];
    record->position[1] = position[1];
    record->position[2] = position[2];
    record->range_inner = range_inner;
    record->range_outer = range_outer;
    record->gain = math_clamp_or_low(gain, 0.0f, 1.0f);
    record->rate = c_audio_positional_sound::rate_for_pitch(sound, pitch);
    record->priority = priority;
    record->looping = looping ? 1 : 0;
    // Taken once, in frames. A sound without a buffer gets 0, so unless it loops the next update
    // drops it.
    record->length = sound.buffer.get() != nullptr ? sound.buffer.get()->frames : 0;
    record->underwater_affected = underwater_affected ? 1 : 0;
    record->audio = audio;

    c_audio_positional_sound_handle handle;
    handle.sound.reset(record);
    handle.pool = this;

    const float outer = range_outer;
    if (outer > 0.0f && squared_distance(*record) < outer * outer)
    {
        // Only the new sound is scored here; the copies it masks keep their old audibility until
        // the next update.
        record->audibility = compute_sound_volume(*record);
        // A sound that cannot be heard takes no channel: it would lose it at the next
        // update and restart from its beginning at the one after.
        if (is_audible(record->audibility))
        {
            const int32_t channel = find_channel(*record);
            if (channel >= 0)
                start_on_channel(handle.sound, uint32_t(channel));
        }
    }
    // Queued with or without a channel, so that a later update can start it. The caller gets a
    // handle either way.
    pending.push_back(handle);
    return handle;
}

void c_audio_positional_manager::remove_sound(c_audio_positional_sound* sound)
{
    if (sound == nullptr)
        return;
    // Done while the pending list still holds its reference, since stopping needs a live record.
    take_off_channels(sound);
    // The last reference may go with any of these: the record is not read after.
    for (uint32_t i = 0; i < pending.size();)
    {
        if (pending.get(i).get() == sound)
            pending.erase(i);
        else
            ++i;
    }
}

void c_audio_positional_manager::update()
{
    if (audio != nullptr)
        effects.update_emitters(*audio);

    // Each sound's nearness once, not once per pair: the halving rule compares every pair.
    m_nearness.resize(pending.size());
    // All nearness values must be ready before the next loop, which reads those of other sounds by
    // their index in pending. The list must not change between the two loops.
    for (uint32_t i = 0; i < pending.size(); ++i)
        m_nearness[i] = nearness(*pending.get(i).get());
    for (uint32_t i = 0; i < pending.size(); ++i)
    {
        c_audio_positional_sound& sound = *pending.get(i).get();
        sound.audibility = masked_volume(sound, m_nearness[i],
                                         [this](uint32_t j, const c_audio_positional_sound&) { return m_nearness[j]; });
    }

    for (uint32_t c = 0; c < channel_count; ++c)
    {
        c_audio_positional_sound* held = channels[c].get();
        if (held == nullptr)
            continue;
        // A sound that went silent loses its channel but stays pending; if it becomes audible
        // again it starts from the beginning of its buffer.
        if (!is_audible(held->audibility))
            release_channel(c);
        else if (!held->looping && held->play_position > held->length)
            remove_sound(held);
    }

    // The sixteen most audible, loudest first; equal audibility keeps request order.
    const mm_shared_data<c_audio_positional_sound>* ranked[channel_count] = {};
    // The ranking points at entries inside pending, so nothing may be added to or removed from
    // that list until the newcomers have been started.
    uint32_t ranked_count = 0;
    for (const c_audio_positional_sound_handle& entry : pending)
    {
        const float audibility = entry.get()->audibility;
        if (!is_audible(audibility))
            continue;
        uint32_t place = 0;
        while (place < ranked_count && !(ranked[place]->get()->audibility < audibility))
            ++place;
        if (place >= channel_count)
            continue;
        // Later entries move down one place, and with a full list the last one drops out. With 0.9
        // and 0.4 ranked, a new 0.6 takes place 1 and 0.4 moves to place 2.
        const uint32_t last = std::min(ranked_count, channel_count - 1);
        for (uint32_t k = last; k > place; --k)
            ranked[k] = ranked[k - 1];
        ranked[place] = &entry.sound;
        ranked_count = std::min(ranked_count + 1, channel_count);
    }

    // Runs before the newcomers start, so that they find free channels instead of having to outbid
    // a holder.
    for (uint32_t c = 0; c < channel_count; ++c)
    {
        const c_audio_positional_sound* held = channels[c].get();
        if (held == nullptr)
            continue;
        bool listed = false;
        for (uint32_t k = 0; k < ranked_count && !listed; ++k)
            listed = ranked[k]->get() == held;
        if (!listed)
            release_channel(c);
    }

    for (uint32_t k = 0; k < ranked_count; ++k)
    {
        const c_audio_positional_sound* sound = ranked[k]->get();
        // A sound that kept its channel plays on; starting it again would send it back to its
        // beginning.
        if (sound->has_channel)
            continue;
        const int32_t channel = find_channel(*sound);
        if (channel >= 0)
            start_on_channel(*ranked[k], uint32_t(channel));
    }

    update_channel_volumes();

    for (uint32_t i = 0; i < pending.size();)
    {
        c_audio_positional_sound* sound = pending.get(i).get();
        if (sound->looping)
        {
            ++i;
            continue;
        }
        // Advances for waiting sounds too, so a one-shot can end without having had a channel. At
        // a rate of 44100 each update adds 735 frames, and a sound of 44100 frames ends at the
        // sixtieth. The 64-bit sum is capped so that it cannot wrap back to the start.
        const uint64_t advanced = uint64_t(sound->play_position) + sound->rate / updates_per_second;
        sound->play_position = uint32_t(std::min<uint64_t>(advanced, UINT32_MAX));
        if (sound->play_position < sound->length)
        {
            ++i;
            continue;
        }
        // Ended: the entry's removal may free the record, so it goes last.
        take_off_channels(sound);
        pending.erase(i);
    }

    // Published last, so the copy already lacks the sounds that ended in this update.
    m_snapshot.publish(channels);
}

// Works from the listener position and sound volume as they stand and leaves the ranking alone.
// The lock is taken for one channel at a time and given back before the filter is applied.
void c_audio_positional_manager::update_channel_volumes()
{
    for (const mm_shared_data<c_audio_positional_sound>& channel : channels)
    {
        const c_audio_positional_sound* sound = channel.get();
        if (sound == nullptr || audio == nullptr)
            continue;
        {
            mm_ticket_lock_guard guard(&audio->lock);
            apply_channel_unlocked(*sound);
        }
        effects.apply_positional_filter(*sound, listener_position);
    }
}

void c_audio_positional_manager::stop_all()
{
    for (uint32_t c = 0; c < channel_count; ++c)
        if (channels[c].get() != nullptr)
            release_channel(c);
    pending.clear();
    // Published here as well, so that readers see the channels empty without waiting for another
    // update.
    m_snapshot.publish(channels);
}

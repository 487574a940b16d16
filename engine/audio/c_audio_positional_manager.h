#pragma once

#include "engine/audio/c_audio_effects.h"
#include "engine/audio/c_audio_positional_channel_snapshot.h"
#include "engine/audio/c_audio_positional_manager_base.h"
#include "engine/audio/c_audio_positional_sound.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>
#include <vector>

class mm_audio;

// The pool through which every world sound with a place plays. Callers ask for a sound at
// a position with an audible range, gain, pitch and priority; the pool keeps every request
// pending, ranks the pending sounds by audibility once per update and gives the sixteen
// most audible a voice of the audio system. The voices are not spatialised: the pool sets
// each channel's gain from the distance to the listener, and the effects add the distance
// damping and the muffle.
//
// No lock of its own: every operation runs on the thread that owns the pool's scene. The
// channel snapshot is the one part other threads may read.
class c_audio_positional_manager : public c_audio_positional_manager_base
{
public:
    static constexpr uint32_t channel_count = audio_positional_channel_count;
    // Sixty updates per second: the play position advances rate / 60 per update.
    static constexpr uint32_t updates_per_second = 60;

    mm_audio* audio = nullptr; // set by the owner's load
    // Every sound that plays or waits for a channel, in the order of the requests.
    mm_queue<c_audio_positional_sound_handle> pending;
    mm_shared_data<c_audio_positional_sound> channels[channel_count];
    double listener_position[3] = {0.0, 0.0, 0.0};
    float sound_volume = 1.0f; // the user's sound-effect volume
    c_audio_effects effects;

    c_audio_positional_manager() = default;
    // Stops whatever still plays; the audio system must outlive the pool.
    ~c_audio_positional_manager() override;
    c_audio_positional_manager(const c_audio_positional_manager&) = delete;
    c_audio_positional_manager& operator=(const c_audio_positional_manager&) = delete;

    // The owner's load: the audio system whose voices and effects the pool uses.
    void init(mm_audio& audio_system);

    // Queues a sound; when it is within its outer range and loud enough to win a channel
    // it starts at once. The gain is clamped to 0..1 (NaN gives 0).
    c_audio_positional_sound_handle play_sound(const c_audio_sound& sound, const double position[3], float range_inner,
                                               float range_outer, float gain, float pitch, float priority,
                                               bool looping, bool underwater_affected);
    // Stops the sound's voice and takes it off its channel and out of the pending list.
    void remove_sound(c_audio_positional_sound* sound) override;
    // Once per tick of the owner: audibility, ranking, channels, volumes, play positions.
    void update();
    // Each channel's gain from its distance and the sound volume, its pitch from its rate,
    // and its filter.
    void update_channel_volumes();
    // Stops every channel and empties the pending list. Records live on while callers hold
    // handles.
    void stop_all();

    // The copy of the channels as the last update (or stop_all) left them; any thread.
    void read_channel_snapshot(c_audio_positional_channel_view (&out)[channel_count]) const
    {
        m_snapshot.read(out);
    }

    // The sound's audibility against the other pending sounds: its weighted nearness,
    // halved for each louder pending sound of the same file.
    float compute_sound_volume(const c_audio_positional_sound& sound) const;
    // The sound's gain at the listener's distance, which the muffle flags stretch.
    float compute_channel_gain(const c_audio_positional_sound& sound) const;
    // A free channel, else that of the least audible sound when this sound is strictly
    // more audible; -1 when none is granted.
    int32_t find_channel(const c_audio_positional_sound& sound) const;
    // Puts the sound on the channel (stopping what played there) and starts a voice from
    // the beginning of its buffer; a sound without a loaded buffer stays without one.
    void start_on_channel(const mm_shared_data<c_audio_positional_sound>& sound, uint32_t channel);

private:
    float squared_distance(const c_audio_positional_sound& sound) const;
    // Outer range² less distance², over outer range², times the priority; 0 out of range.
    float nearness(const c_audio_positional_sound& sound) const;
    // The sound's nearness times one half for each louder pending sound of its file.
    template <typename nearness_of_entry>
    float masked_volume(const c_audio_positional_sound& sound, float own, nearness_of_entry nearness_of) const;
    void release_channel(uint32_t channel);
    // Stops the sound's voice and releases every channel that holds it; the pending list
    // keeps it alive.
    void take_off_channels(c_audio_positional_sound* sound);
    // Gain and pitch of the channel's live voice. The caller holds the audio lock.
    void apply_channel_unlocked(const c_audio_positional_sound& sound);

    c_audio_positional_channel_snapshot m_snapshot;
    // Scratch of the update, kept so that a steady pool allocates nothing.
    std::vector<float> m_nearness;
};

#pragma once

#include "engine/audio/c_audio_positional_sound.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_shared_data.h"

#include <cstdint>
#include <mutex>

constexpr uint32_t audio_positional_channel_count = 16;

// What a channel profiler shows of one channel of the positional pool.
struct c_audio_positional_channel_view
{
    bool occupied = false;
    mm_string file_name; // empty while the channel is free
    float gain = 0.0f;   // the sound's own gain
    float pitch = 0.0f;  // rate / sample rate
    float audibility = 0.0f;
};

// A copy of the pool's channels for readers on other threads. The pool's records change
// and are freed on the thread that owns the pool; a panel on the main thread reads only
// this copy, which the pool writes under a lock of its own at the end of each update.
class c_audio_positional_channel_snapshot
{
public:
    void publish(const mm_shared_data<c_audio_positional_sound> (&channels)[audio_positional_channel_count]);
    void read(c_audio_positional_channel_view (&out)[audio_positional_channel_count]) const;

private:
    mutable std::mutex m_lock;
    c_audio_positional_channel_view m_channels[audio_positional_channel_count];
};

/*
 * Collects PCM blocks for positioned sounds and updates their settings. `queue_pcm` wraps each
 * block in its own sound buffer and appends it to `pending`, the queue that `has_over_4096_bytes`
 * measures. The setters write to the emitter, except `set_volume`, which acts on its source.
 */
#include "engine/audio/mm_sound_emitter.h"

#include "engine/audio/mm_audio_al.h"

mm_sound_emitter::~mm_sound_emitter()
{
    // Normally the audio system frees the source first; a source must never point here.
    if (source != nullptr && source->emitter == this)
        source->emitter = nullptr;
}

// Blocks already moved to `queued` do not count, and exactly 4096 bytes is not yet enough.
bool mm_sound_emitter::has_over_4096_bytes() const
{
    uint64_t total = 0;
    for (const mm_sound_buffer_handle& block : pending)
        total += block.get() != nullptr ? block.get()->byte_size : 0;
    return total > mm_sound_emitter_start_bytes;
}

void mm_sound_emitter::queue_pcm(const mm_sound_emitter_handle& handle, const void* bytes, uint32_t byte_count,
                                 uint32_t rate)
{
    mm_sound_emitter* emitter = handle.get();
    if (emitter == nullptr || bytes == nullptr || byte_count == 0 || byte_count > mm_sound_emitter_max_pending_bytes)
        return;
    mm_sound_buffer_handle block;
    block.reset(new mm_sound_buffer());
    // A block left without an OpenAL buffer is queued too, and its recorded `byte_size` still
    // counts toward the limit.
    block.get()->load_pcm_mono16(bytes, byte_count, rate);
    emitter->pending.push_back(std::move(block));

    uint64_t total = 0;
    for (const mm_sound_buffer_handle& b : emitter->pending)
        total += b.get()->byte_size;
    // With 300000 bytes pending, a new block of 100000 exceeds 384000, so the oldest go until the
    // total fits. The new block survives, as it is no longer than the limit itself.
    while (total > mm_sound_emitter_max_pending_bytes)
    {
        total -= emitter->pending.at(0)->get()->byte_size;
        emitter->pending.pop_front();
    }
}

void mm_sound_emitter::set_position(const mm_sound_emitter_handle& handle, double x, double y, double z)
{
    mm_sound_emitter* emitter = handle.get();
    if (emitter == nullptr)
        return;
    emitter->position[0] = x;
    emitter->position[1] = y;
    emitter->position[2] = z;
}

void mm_sound_emitter::set_user_values(const mm_sound_emitter_handle& handle, uint8_t byte, int32_t integer)
{
    mm_sound_emitter* emitter = handle.get();
    if (emitter == nullptr)
        return;
    emitter->user_byte = byte;
    emitter->user_integer = integer;
}

void mm_sound_emitter::set_volume(const mm_sound_emitter_handle& handle, float volume)
{
    mm_sound_emitter* emitter = handle.get();
    if (emitter == nullptr || emitter->source == nullptr)
        return;
    mm_audio_source& source = *emitter->source;
    // The source keeps the bare volume; the group gain is multiplied in only for OpenAL, so 0.5
    // and 0.8 play at 0.4.
    source.gain = volume;
    alSourcef(source.source, AL_GAIN, *source.group_gain * volume);
    alGetError();
}

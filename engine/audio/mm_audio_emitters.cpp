#include "engine/audio/mm_audio.h"

#include "engine/audio/mm_audio_al.h"

#include <cmath>

namespace
{

// Moves the first pending block to the queued ones and onto the source. A block that
// OpenAL rejected, or refuses to queue, is dropped instead: it would only play as
// silence, and the queued list must match what the source holds.
void move_first_pending_to_source(mm_sound_emitter& emitter, mm_audio_source& source)
{
    mm_sound_buffer_handle block = emitter.pending.pop_front();
    if (audio_source_queue(source, block))
        emitter.queued.push_back(std::move(block));
}

void place_emitter_source(const mm_sound_emitter& emitter, mm_audio_source& source)
{
    alSource3f(source.source, AL_POSITION, float(emitter.position[0]), float(emitter.position[1]),
               float(emitter.position[2]));
    alSourcef(source.source, AL_MAX_DISTANCE, emitter.range);
    alSourcef(source.source, AL_REFERENCE_DISTANCE, emitter.range * 0.5f);
    alSourcef(source.source, AL_ROLLOFF_FACTOR, 1.0f);
    alGetError();
}

// The source reports how many of its buffers are done (its current buffer is not
// reported for a queue); each is unqueued and its block, the oldest queued, let go.
void release_played_blocks(mm_sound_emitter& emitter)
{
    ALint processed = 0;
    alGetSourcei(emitter.source->source, AL_BUFFERS_PROCESSED, &processed);
    alGetError();
    for (; processed > 0 && !emitter.queued.empty(); --processed)
    {
        ALuint done = 0;
        alSourceUnqueueBuffers(emitter.source->source, 1, &done);
        if (alGetError() != AL_NO_ERROR)
            return;
        for (uint32_t k = 0; k < emitter.queued.size(); ++k)
        {
            if (audio_buffer_name(*emitter.queued.at(k)) != done)
                continue;
            for (uint32_t drop = 0; drop <= k; ++drop)
                emitter.queued.pop_front();
            break;
        }
    }
}

float emitter_priority(const mm_sound_emitter& emitter, const float listener[3])
{
    float dx = float(emitter.position[0]) - listener[0];
    float dy = float(emitter.position[1]) - listener[1];
    float dz = float(emitter.position[2]) - listener[2];
    float priority = emitter.range / std::sqrt(dx * dx + dy * dy + dz * dz);
    if (!(priority > 0.0f))
        return 0.0f;
    return priority < 1.0f ? priority : 1.0f;
}

} // namespace

void audio_free_emitter_source(mm_audio_source& source)
{
    audio_source_stop_and_clear(source);
    source.playing = 0;
    // Nothing plays it any more: the block may go with the emitter's others.
    source.buffer.release();
    if (source.emitter != nullptr)
        source.emitter->source = nullptr;
    source.emitter = nullptr;
}

void mm_audio::create_emitter(mm_sound_emitter_handle& out)
{
    mm_ticket_lock_guard guard(&lock);
    create_emitter_unlocked(out);
}

void mm_audio::create_emitter_unlocked(mm_sound_emitter_handle& out)
{
    out.reset(new mm_sound_emitter());
    emitters.push_back(out);
}

void mm_audio::release_unused_emitters()
{
    for (uint32_t i = 0; i < emitters.size();)
    {
        mm_sound_emitter* emitter = emitters.at(i)->get();
        if (emitters.at(i)->get_block()->count != 1)
        {
            ++i;
            continue;
        }
        if (emitter->source != nullptr)
            audio_free_emitter_source(*emitter->source);
        emitters.erase(i);
    }
}

void mm_audio::update_emitters(const float listener[3])
{
    uint32_t n = emitters.size();
    for (uint32_t i = 0; i < n; ++i)
    {
        mm_sound_emitter& e = *emitters.at(i)->get();
        e.priority = e.has_over_4096_bytes() || e.source != nullptr ? emitter_priority(e, listener) : 0.0f;
    }
    // Exchange sort of neighbours, ascending: equal priorities keep their order.
    for (uint32_t i = 1; i < n;)
    {
        if (i > 0 && emitters.at(i - 1)->get()->priority > emitters.at(i)->get()->priority)
        {
            emitters.swap_elements(i - 1, i);
            --i;
        }
        else
            ++i;
    }

    for (uint32_t i = 0; i < n; ++i)
    {
        mm_sound_emitter& e = *emitters.at(i)->get();

        // Let go of the blocks the source has played.
        if (e.source == nullptr)
            e.queued.clear();
        else
            release_played_blocks(e);

        if (i + emitters_heard < n)
        {
            if (e.source != nullptr)
                audio_free_emitter_source(*e.source);
            continue;
        }

        if (e.source == nullptr && e.has_over_4096_bytes())
        {
            mm_audio_source* source = nullptr;
            for (mm_audio_source& s : emitter_sources)
                if (source == nullptr && !s.playing)
                    source = &s;
            for (mm_audio_source& s : emitter_sources)
                if (source == nullptr && s.buffer.get_block() == e.pending.at(0)->get_block())
                    source = &s;
            if (source == nullptr)
                source = &emitter_sources[0];

            audio_source_stop_and_clear(*source);
            source->buffer = *e.pending.at(0);
            source->playing = 1;
            if (source->emitter != nullptr)
                source->emitter->source = nullptr;
            source->emitter = &e;
            e.source = source;
            alSourcei(source->source, AL_LOOPING, AL_FALSE);
            move_first_pending_to_source(e, *source);
            alSourcei(source->source, AL_SOURCE_RELATIVE, AL_FALSE);
            place_emitter_source(e, *source);
            alSourcePlay(source->source);
            alGetError();
        }
        else if (e.source != nullptr)
        {
            while (!e.pending.empty())
                move_first_pending_to_source(e, *e.source);
            place_emitter_source(e, *e.source);
        }
    }
}

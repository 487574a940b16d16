/*
 * Plays long sounds in chunks: play_tile_stream loads the chunk list, takes a stream source and
 * queues the chunk holding the start offset, then update_streams drops finished chunks, queues
 * more ahead of the play position and moves the fade each frame. The stream's queued list follows
 * the order of the source's OpenAL queue, but may also hold chunks that never reached it. Source
 * and stream point at each other, the source through a counted handle; detaching clears both links
 * and marks the stream ended. The caller holds the audio lock throughout.
 */
#include "engine/audio/mm_audio.h"

#include "engine/audio/mm_audio_al.h"

namespace
{

mm_file_path chunk_path(const mm_sound_stream& stream, uint32_t index)
{
    return mm_file_path(uint8_t(stream.root), stream.chunks.at(index)->file_name);
}

// Loads a chunk, lists it as queued and queues it on the stream's source. A chunk that
// cannot be queued (unreadable, or refused by OpenAL) stays listed until a later chunk has
// played, so it is not loaded again on every frame.
void queue_chunk(mm_sound_stream& stream, mm_audio_source& source, uint32_t index, mm_file_system& files)
{
    mm_sound_stream_chunk* chunk = stream.queued.emplace_back();
    chunk->index = index;
    chunk->buffer = audio_load_sound_buffer(files, chunk_path(stream, index));
    audio_source_queue(source, chunk->buffer);
}

void apply_stream_gain(mm_sound_stream& stream, mm_audio_source& source)
{
    source.gain = stream.volume * stream.fade_level;
    alSourcef(source.source, AL_GAIN, *source.group_gain * source.gain);
    alGetError();
}

// One buffer the source has finished: unqueued and its entry dropped, with any entries
// listed before it (chunks that never made it onto the source), then the play position
// moves on.
void retire_processed_chunk(mm_sound_stream& stream, mm_audio_source& source)
{
    ALint processed = 0;
    alGetSourcei(source.source, AL_BUFFERS_PROCESSED, &processed);
    alGetError();
    // At most one buffer is taken off per call; further finished ones wait for later frames.
    if (processed < 1)
        return;
    ALuint done = 0;
    alSourceUnqueueBuffers(source.source, 1, &done);
    if (alGetError() != AL_NO_ERROR || done == 0)
        return;

    uint32_t found = stream.queued.size();
    for (uint32_t i = 0; i < stream.queued.size() && found == stream.queued.size(); ++i)
        if (audio_buffer_name(stream.queued.at(i)->buffer) == done)
            found = i;
    if (found == stream.queued.size())
        return;
    // Read before the entry is popped. If chunk 3 was refused and chunk 4 has played, the list
    // starts 3, 4: found is 1 and both entries go.
    uint32_t index = stream.queued.at(found)->index;
    for (uint32_t i = 0; i <= found; ++i)
        stream.queued.pop_front();

    uint32_t count = stream.chunks.size();
    // With 4 chunks, a looping stream goes from index 3 to (3 + 1) % 4 = 0. Without looping the
    // last chunk marks the stream ended, while the source itself is freed by end_stopped_sources
    // once it stops.
    if (stream.loop)
        stream.current = (index + 1) % count;
    else if (stream.current + 1 < count)
        ++stream.current;
    else
        stream.active = 0;
}

// Keeps about 10 s of audio queued beyond the play position.
void fill_ahead(mm_sound_stream& stream, mm_audio_source& source, int64_t byte_offset, mm_file_system& files)
{
    uint32_t count = stream.chunks.size();
    // Signed 64-bit, so that an offset beyond the chunk gives a negative count rather than a huge
    // one. With 100000 bytes in the chunk and 30000 played, 70000 are ahead.
    int64_t ahead = int64_t(stream.chunks.at(stream.current)->data_size) - byte_offset;
    if (ahead >= int64_t(mm_sound_stream_ahead_bytes))
        return;
    uint32_t next = stream.current;
    // At most one round: a short looping stream comes back to its own chunks.
    for (uint32_t step = 0; step < count; ++step)
    {
        if (next + 1 < count)
            ++next;
        else if (stream.loop)
            next = 0;
        else
            return;
        ahead += stream.chunks.at(next)->data_size;
        if (!stream.has_queued(next))
        {
            alSourcei(source.source, AL_LOOPING, AL_FALSE);
            queue_chunk(stream, source, next, files);
        }
        if (ahead >= int64_t(mm_sound_stream_ahead_bytes))
            return;
    }
}

} // namespace

bool mm_sound_stream::has_queued(uint32_t index) const
{
    for (const mm_sound_stream_chunk& chunk : queued)
        if (chunk.index == index)
            return true;
    return false;
}

void audio_detach_stream(mm_sound_stream_handle& owner)
{
    if (mm_sound_stream* stream = owner.get())
    {
        // Written before the release, which may drop the last handle; a caller who still holds the
        // stream sees it inactive.
        stream->source = nullptr;
        stream->active = 0;
    }
    owner.release();
}

void audio_free_stream_source(mm_audio_source& source)
{
    audio_source_stop_and_clear(source);
    source.playing = 0;
    source.buffer.release();
    audio_detach_stream(source.stream);
}

void mm_audio::play_tile_stream(mm_file_system& files, const mm_string& index_path, uint32_t start_offset,
                                float fade_time, float volume, bool loop, mm_sound_stream_handle& out)
{
    out.reset(new mm_sound_stream());
    mm_sound_stream& stream = *out.get();
    stream.fade_state = mm_sound_stream_playing;
    stream.root = mm_file_root_rom;
    audio_tile_index_load(files, index_path, stream.chunks);
    stream.current = 0;
    stream.fade_time = fade_time;
    stream.volume = volume;
    stream.loop = loop ? 1 : 0;
    stream.fade_level = 0.0f;
    stream.active = 1;
    if (context == nullptr || stream.chunks.empty())
    {
        // Nothing to play: handed back already ended.
        stream.active = 0;
        return;
    }

    uint32_t offset = start_offset;
    // With chunks of 1000, 1000 and 500 bytes, a start at 1500 gives chunk 1 and offset 500; a
    // start at exactly 1000 gives chunk 1 and offset 0. The last chunk is never passed, and keeps
    // what remains of a larger offset.
    while (stream.current + 1 < stream.chunks.size() && offset >= stream.chunks.at(stream.current)->data_size)
    {
        offset -= stream.chunks.at(stream.current)->data_size;
        ++stream.current;
    }

    mm_audio_source* source = nullptr;
    for (mm_audio_source& s : stream_sources)
        if (source == nullptr && !s.playing)
            source = &s;
    if (source == nullptr)
        source = &stream_sources[0];

    audio_source_stop_and_clear(*source);
    // The stream playing here before has ended.
    audio_detach_stream(source->stream);
    source->stream = out;
    stream.source = source;
    source->playing = 1;
    // A looping source reports no buffers as processed, so retire_processed_chunk would never get
    // one back.
    alSourcei(source->source, AL_LOOPING, AL_FALSE);
    queue_chunk(stream, *source, stream.current, files);
    source->buffer = stream.queued.at(0)->buffer;
    // The offset counts from the start of the source's queue, so the first chunk has to be queued
    // before it is set.
    alSourcei(source->source, AL_BYTE_OFFSET, ALint(offset));
    alGetError();

    // Zero, negative and NaN times all skip the fade, so a fade-in starts only with a time that
    // can be divided by.
    if (!(fade_time > 0.0f))
    {
        stream.fade_state = mm_sound_stream_playing;
        stream.fade_level = 1.0f;
    }
    else
    {
        stream.fade_state = mm_sound_stream_fading_in;
        stream.fade_level = 0.0f;
    }
    apply_stream_gain(stream, *source);
    alSourcePlay(source->source);
    alGetError();
}

void mm_audio::update_streams(float dt, mm_file_system& files)
{
    for (mm_audio_source& source : stream_sources)
    {
        mm_sound_stream* stream = source.stream.get();
        if (!source.playing || stream == nullptr)
            continue;

        ALint byte_offset = 0;
        alGetSourcei(source.source, AL_BYTE_OFFSET, &byte_offset);
        alGetError();
        retire_processed_chunk(*stream, source);
        fill_ahead(*stream, source, byte_offset, files);

        bool stop_now = false;
        switch (stream->fade_state)
        {
        case mm_sound_stream_fading_in:
            // A stop during the fade-in turns it round at the level reached: at 0.4 with a 2 s
            // fade, silence comes after about 0.8 s.
            if (stream->stop_requested)
                stream->fade_state = mm_sound_stream_fading_out;
            else
            {
                stream->fade_level += dt / stream->fade_time;
                if (stream->fade_level >= 1.0f)
                {
                    stream->fade_level = 1.0f;
                    stream->fade_state = mm_sound_stream_playing;
                }
            }
            apply_stream_gain(*stream, source);
            break;
        case mm_sound_stream_playing:
            if (stream->stop_requested)
            {
                if (stream->fade_time > 0.0f)
                    stream->fade_state = mm_sound_stream_fading_out;
                else
                    stop_now = true;
            }
            break;
        default:
            // The fade-out: without a fade time the whole level goes in one step; with 2 s and a
            // frame of 0.1 s it drops by 0.05.
            stream->fade_level -= stream->fade_time > 0.0f ? dt / stream->fade_time : 1.0f;
            if (stream->fade_level <= 0.0f)
            {
                stream->fade_level = 0.0f;
                stop_now = true;
            }
            apply_stream_gain(*stream, source);
            break;
        }
        // The stream may go with its source's reference: it is not touched after this.
        if (stop_now)
            audio_free_stream_source(source);
    }
}

#pragma once

#include "engine/foundation/files/mm_file_system.h"
#include "engine/templates/mm_shared_data.h"

#include <cstdint>

// Sound data in one OpenAL buffer, shared by reference count. The last handle to go
// deletes the OpenAL buffer when the record owns it.
struct mm_sound_buffer
{
    uint32_t buffer = 0; // OpenAL name; 0 when nothing was uploaded
    uint32_t frames = 0; // samples per channel
    uint32_t sample_rate = 0;
    uint32_t byte_size = 0;
    uint8_t owned = 0;

    mm_sound_buffer() = default;
    ~mm_sound_buffer();
    mm_sound_buffer(const mm_sound_buffer&) = delete;
    mm_sound_buffer& operator=(const mm_sound_buffer&) = delete;

    // Decodes a whole sound file into the buffer, choosing the format by the path: Ogg
    // Vorbis when it contains ".ogg", RIFF/WAVE when it contains ".wav". True when nothing
    // playable was uploaded, and then no buffer is kept: no audio device, an unknown
    // format, an unreadable or broken file, a format other than 1 or 2 channels of 8 or
    // 16 bits at a rate above 0, or a rejected upload.
    bool load(mm_file_system& files, const mm_file_path& path);

    // A buffer of 16-bit mono PCM. True when the upload was rejected (no buffer is kept).
    bool load_pcm_mono16(const void* bytes, uint32_t byte_count, uint32_t rate);

private:
    // A fresh OpenAL name, owned; false without an audio device.
    bool generate();
    void delete_buffer();
    // No buffer and every size 0.
    void reset();
    bool upload(int32_t format, const void* data, uint32_t byte_count, uint32_t rate);
    // Fills the record and uploads, unless OpenAL could not play the format.
    bool upload_pcm(const void* data, uint32_t byte_count, uint32_t channels, uint32_t rate, uint32_t bits);
};

using mm_sound_buffer_handle = mm_shared_data<mm_sound_buffer>;

// A new record, loaded from the file.
mm_sound_buffer_handle audio_load_sound_buffer(mm_file_system& files, const mm_file_path& path);
// Drops one reference.
inline void audio_release_sound_buffer(mm_sound_buffer_handle& handle)
{
    handle.release();
}

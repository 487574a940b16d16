/*
 * Puts sound files or raw PCM into an OpenAL buffer. Both public loaders reset the record and then
 * go through `upload_pcm`, which checks the format, records the sizes, gets a name from `generate`
 * and passes the bytes to `upload`. Loading and uploading return true on failure, whereas
 * `generate` returns true on success.
 */
#include "engine/audio/mm_sound_buffer.h"

#include "engine/audio/mm_ogg_vorbis_data.h"
#include "engine/audio/mm_wave_data.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <cstdint>
#include <cstring>

namespace
{

bool path_contains(const mm_file_path& path, const char* needle)
{
    // Matches anywhere in the path and is case-sensitive: "a.ogg.bak" contains ".ogg", "A.OGG"
    // does not.
    return std::strstr(path.path.c_str(), needle) != nullptr;
}

// Without a device every OpenAL call would be refused; nothing is made instead.
bool audio_device_current()
{
    return alcGetCurrentContext() != nullptr;
}

} // namespace

mm_sound_buffer::~mm_sound_buffer()
{
    delete_buffer();
}

void mm_sound_buffer::delete_buffer()
{
    // Without a current context the name is only forgotten, since no OpenAL call could delete it.
    if (owned && buffer != 0 && audio_device_current())
    {
        ALuint name = buffer;
        alDeleteBuffers(1, &name);
        alGetError();
    }
    owned = 0;
    buffer = 0;
}

bool mm_sound_buffer::upload(int32_t format, const void* data, uint32_t byte_count, uint32_t rate)
{
    // Reading the error also clears it. One left by an earlier call would otherwise make a good
    // upload look rejected.
    alGetError();
    alBufferData(buffer, format, data, ALsizei(byte_count), ALsizei(rate));
    if (alGetError() != AL_NO_ERROR)
    {
        delete_buffer();
        return true;
    }
    return false;
}

bool mm_sound_buffer::generate()
{
    if (!audio_device_current())
        return false;
    ALuint name = 0;
    alGenBuffers(1, &name);
    if (alGetError() != AL_NO_ERROR || name == 0)
        return false;
    buffer = name;
    owned = 1;
    return true;
}

void mm_sound_buffer::reset()
{
    delete_buffer();
    frames = 0;
    sample_rate = 0;
    byte_size = 0;
}

bool mm_sound_buffer::load(mm_file_system& files, const mm_file_path& path)
{
    reset();
    // Nothing of a broken file is played.
    if (path_contains(path, ".ogg"))
    {
        mm_ogg_vorbis_data sound;
        // A failed load skips the upload. The samples go away with `sound`, which is fine because
        // alBufferData copies them.
        return sound.load(files, path) || upload_pcm(sound.samples.data, sound.samples.size, sound.channels, sound.sample_rate, 16);
    }
    if (path_contains(path, ".wav"))
    {
        mm_wave_data wave;
        return wave.load(files, path) ||
               upload_pcm(wave.samples.data, wave.samples.size, wave.channels, wave.sample_rate, wave.bits_per_sample);
    }
    return true;
}

bool mm_sound_buffer::load_pcm_mono16(const void* bytes, uint32_t byte_count, uint32_t rate)
{
    reset();
    return upload_pcm(bytes, byte_count, 1, rate, 16);
}

bool mm_sound_buffer::upload_pcm(const void* data, uint32_t byte_count, uint32_t channels, uint32_t rate, uint32_t bits)
{
    // A reader may pass on a format it never saw (0 channels at 0 Hz): refused here.
    if ((channels != 1 && channels != 2) || rate == 0 || rate > uint32_t(INT32_MAX) || (bits != 8 && bits != 16) ||
        byte_count > uint32_t(INT32_MAX))
        return true;
    // For 16-bit stereo the divisor is 2 * 16 / 8 = 4, so 4000 bytes make 1000 frames. These
    // fields are set before `generate`, so they stay filled even when no buffer results.
    frames = byte_count / (channels * bits / 8);
    sample_rate = rate;
    byte_size = byte_count;
    if (!generate())
        return true;
    int32_t format = channels == 2 ? (bits == 16 ? AL_FORMAT_STEREO16 : AL_FORMAT_STEREO8)
                                   : (bits == 16 ? AL_FORMAT_MONO16 : AL_FORMAT_MONO8);
    return upload(format, data, byte_count, rate);
}

mm_sound_buffer_handle audio_load_sound_buffer(mm_file_system& files, const mm_file_path& path)
{
    mm_sound_buffer_handle handle;
    handle.reset(new mm_sound_buffer());
    // The result is dropped: callers get a handle to a record either way, and `buffer` is 0 when
    // loading failed.
    handle.get()->load(files, path);
    return handle;
}

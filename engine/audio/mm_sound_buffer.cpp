#include "engine/audio/mm_sound_buffer.h"

#include "engine/audio/mm_wave_data.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <cstdlib>
#include <cstring>

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace
{

bool path_contains(const mm_file_path& path, const char* needle)
{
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

bool mm_sound_buffer::load(mm_file_system& files, const mm_file_path& path)
{
    delete_buffer();
    frames = 0;
    sample_rate = 0;
    byte_size = 0;
    bool ogg = path_contains(path, ".ogg");
    if (!ogg && !path_contains(path, ".wav"))
        return true;
    bool device = generate();

    if (ogg)
    {
        mm_byte_buffer file;
        int channels = 0;
        int rate = 0;
        short* decoded = nullptr;
        int per_channel = -1;
        if (!files.read_file(path, file) && file.size <= uint32_t(INT32_MAX))
            per_channel = stb_vorbis_decode_memory(file.data, int(file.size), &channels, &rate, &decoded);
        uint64_t bytes = per_channel > 0 && channels > 0 ? uint64_t(per_channel) * uint64_t(channels) * 2 : 0;
        if (per_channel < 0 || bytes > uint64_t(INT32_MAX))
        {
            // Unreadable: the buffer stays, empty, and plays as silence.
            std::free(decoded);
            return true;
        }
        byte_size = uint32_t(bytes);
        sample_rate = uint32_t(rate);
        frames = channels == 1 || channels == 2 ? uint32_t(per_channel) : 0;
        bool failed = !device || upload(channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, decoded, byte_size, sample_rate);
        std::free(decoded);
        return failed;
    }

    mm_wave_data wave;
    if (wave.load(files, path))
    {
        // Nothing of a broken file is played.
        delete_buffer();
        return true;
    }
    byte_size = wave.samples.size;
    sample_rate = wave.sample_rate;
    frames = wave.channels == 2 ? byte_size / 4 : byte_size / 2;
    return !device || upload(wave.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, wave.samples.data, byte_size, sample_rate);
}

bool mm_sound_buffer::load_pcm_mono16(const void* bytes, uint32_t byte_count, uint32_t rate)
{
    delete_buffer();
    frames = byte_count / 2;
    sample_rate = rate;
    byte_size = byte_count;
    if (!generate())
        return true;
    return upload(AL_FORMAT_MONO16, bytes, byte_count, rate);
}

mm_sound_buffer_handle audio_load_sound_buffer(mm_file_system& files, const mm_file_path& path)
{
    mm_sound_buffer_handle handle;
    handle.reset(new mm_sound_buffer());
    handle.get()->load(files, path);
    return handle;
}

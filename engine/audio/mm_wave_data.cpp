/*
 * Reads a RIFF/WAVE file by walking its chunks up to the first "data" chunk, whose bytes become
 * `samples`. `load` clears the old result, checks the file header, then takes the format from "fmt
 * " and steps over unknown chunks with `skip`. All reading advances one stream, whose `remaining`
 * bounds every chunk.
 */
#include "engine/audio/mm_wave_data.h"

#include "engine/foundation/serialise/mm_stream.h"

#include <cstring>

namespace
{

bool skip(mm_stream& in, uint32_t count)
{
    // Tested before anything moves, so `remaining` cannot wrap below 0.
    if (count > in.remaining)
        return false;
    in.cursor += count;
    in.remaining -= count;
    return true;
}

bool tag_is(const char (&tag)[4], const char* expected)
{
    // Compares exactly 4 bytes with no terminator, which is why "fmt " needs its trailing space.
    return std::memcmp(tag, expected, 4) == 0;
}

struct wave_format
{
    uint16_t audio_format = 0;
    uint16_t channels = 0;
    uint32_t sample_rate = 0;
    uint32_t byte_rate = 0;
    uint16_t block_align = 0;
    uint16_t bits_per_sample = 0;
};

} // namespace

bool mm_wave_data::load(mm_file_system& files, const mm_file_path& path)
{
    // Nothing of an earlier read carries over: a data chunk before any "fmt " chunk
    // reads as no format at all.
    samples.free();
    channels = 0;
    sample_rate = 0;
    bits_per_sample = 0;
    mm_byte_buffer file;
    if (files.read_file(path, file))
        return true;

    mm_stream in(&file, false);
    char riff[4] = {};
    uint32_t riff_size = 0;
    char wave[4] = {};
    in.serialise(riff);
    in.serialise(riff_size);
    in.serialise(wave);
    // `riff_size` is read only to step past it; the bounds come from the real file length.
    if (in.failed || !tag_is(riff, "RIFF") || !tag_is(wave, "WAVE"))
        return true;

    // Every chunk is read only as far as the file goes: a chunk header or body that runs
    // past the end is a truncated file.
    for (;;)
    {
        char id[4] = {};
        uint32_t size = 0;
        // A chunk header is a 4-byte id and a 4-byte size. A file that runs out without a "data"
        // chunk ends here as a failure.
        if (in.remaining < 8)
            return true;
        in.serialise(id);
        in.serialise(size);

        if (tag_is(id, "fmt "))
        {
            // The six fields below take 16 bytes, so a smaller size would wrap `size - 16`. A size
            // of 18 leaves 2 bytes to skip, and that skip cannot fail because the whole chunk is
            // known to fit.
            if (size < 16 || size > in.remaining)
                return true;
            wave_format format;
            in.serialise(format.audio_format);
            in.serialise(format.channels);
            in.serialise(format.sample_rate);
            in.serialise(format.byte_rate);
            in.serialise(format.block_align);
            in.serialise(format.bits_per_sample);
            skip(in, size - 16);
            if (format.audio_format != 1 || (format.channels != 1 && format.channels != 2) ||
                format.sample_rate < 22000 || format.sample_rate > 49000 || format.bits_per_sample != 16)
                return true;
            channels = format.channels;
            sample_rate = format.sample_rate;
            bits_per_sample = format.bits_per_sample;
        }
        else if (tag_is(id, "data"))
        {
            if (size > in.remaining)
                return true;
            // The size was checked against the bytes left, so a false claim cannot cause a huge
            // allocation. An empty chunk succeeds with no samples.
            samples.resize(size);
            if (size != 0)
                std::memcpy(samples.data, in.cursor, size);
            return false;
        }
        else if (!skip(in, size))
            return true;
    }
}

/*
 * Walks the chunks of a RIFF/WAVE file to collect its format and samples, finds a frame's peak,
 * and builds the configuration text that has OpenAL write such a file.
 */
#include "support/wave_output.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

test_wave_output test_wave_output::read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    test_wave_output out;
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        return out;
    for (std::size_t at = 12; at + 8 <= bytes.size();)
    {
        uint32_t size = 0;
        std::memcpy(&size, bytes.data() + at + 4, 4);
        std::size_t body = at + 8;
        // A size running past the end of the file is cut to the bytes present, so a truncated data
        // chunk still yields samples.
        std::size_t available = std::min<std::size_t>(size, bytes.size() - body);
        if (bytes.compare(at, 4, "fmt ") == 0 && available >= 16)
        {
            std::memcpy(&out.channels, bytes.data() + body + 2, 2);
            std::memcpy(&out.rate, bytes.data() + body + 4, 4);
            std::memcpy(&out.bits, bytes.data() + body + 14, 2);
        }
        else if (bytes.compare(at, 4, "data") == 0)
        {
            out.samples.resize(available / 2);
            std::memcpy(out.samples.data(), bytes.data() + body, out.samples.size() * 2);
            break;
        }
        // Chunk bodies are padded to an even length: a size of 5 advances 6 bytes.
        at = body + size + (size & 1);
    }
    return out;
}

// `frame` must be below frames(); in stereo, frame 3 compares samples 6 and 7. Widening to int
// lets -32768 count as 32768.
int test_wave_output::loudness(std::size_t frame) const
{
    int loudest = 0;
    for (uint16_t c = 0; c < channels; ++c)
        loudest = std::max(loudest, std::abs(int(samples[frame * channels + c])));
    return loudest;
}

std::string test_wave_backend_config(const std::string& wave_path)
{
    return "[general]\nchannels = stereo\nsample-type = int16\nfrequency = 44100\n[wave]\nfile = " + wave_path + "\n";
}

#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What OpenAL's wave-file backend wrote: its format and 16-bit samples (interleaved). A
// file the backend never finished still gives the samples it holds.
struct test_wave_output
{
    uint16_t channels = 0;
    uint32_t rate = 0;
    uint16_t bits = 0;
    std::vector<int16_t> samples;

    static test_wave_output read(const std::string& path);
    // The loudest sample of every channel, frame by frame.
    int loudness(std::size_t frame) const;
    std::size_t frames() const { return channels != 0 ? samples.size() / channels : 0; }
};

// An OpenAL configuration (for ALSOFT_CONF) that makes its wave backend write 16-bit stereo
// at 44.1 kHz into `wave_path`.
std::string test_wave_backend_config(const std::string& wave_path);

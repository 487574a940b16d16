#pragma once

#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/memory/mm_byte_buffer.h"

#include <cstdint>

// A RIFF/WAVE sound: the raw bytes of its data chunk, 16-bit signed little-endian PCM,
// interleaved when there are two channels.
class mm_wave_data
{
public:
    mm_byte_buffer samples;
    uint32_t channels = 0;
    uint32_t sample_rate = 0;
    uint32_t bits_per_sample = 0;

    // True on failure: the file cannot be read, is not RIFF/WAVE, has a "fmt " chunk that
    // is not 16-bit PCM with 1 or 2 channels at 22000 to 49000 Hz, or ends before its
    // "data" chunk is whole. A failed load keeps no sample block. Every load starts from
    // 0 channels, 0 Hz and 0 bits, which is what a "data" chunk before any "fmt " chunk
    // leaves.
    bool load(mm_file_system& files, const mm_file_path& path);
};

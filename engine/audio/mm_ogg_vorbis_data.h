#pragma once

#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/memory/mm_byte_buffer.h"

#include <cstddef>
#include <cstdint>

// An Ogg Vorbis sound decoded whole: 16-bit signed little-endian PCM, interleaved when
// there are two channels.
class mm_ogg_vorbis_data
{
public:
    // Ten minutes of 48 kHz stereo.
    static constexpr uint32_t max_sample_bytes = 600u * 48000u * 2u * 2u;

    mm_byte_buffer samples;
    uint32_t channels = 0;
    uint32_t sample_rate = 0;

    // True on failure: the file cannot be read, is refused by ogg_vorbis_screen, is not
    // Vorbis with 1 or 2 channels, states a length above max_sample_bytes, or decodes to
    // more or fewer samples than it states. A failed load keeps no sample block and reads
    // 0 channels at 0 Hz.
    bool load(mm_file_system& files, const mm_file_path& path);
    // The same from the file's bytes in memory.
    bool decode(const uint8_t* bytes, size_t size);

private:
    void clear();
};

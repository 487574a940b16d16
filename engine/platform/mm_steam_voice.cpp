/*
 * Turns a voice packet back into raw samples: the length prefix is checked against the packet
 * size, then the payload is copied out, with no state kept between calls.
 */
#include "engine/platform/mm_steam_voice.h"

#include <cstring>

namespace
{
constexpr uint32_t voice_header_size = 4;
}

e_steam_voice_result steam_decompress_voice(const uint8_t* compressed, uint32_t compressed_size,
                                            uint8_t* destination, uint32_t destination_size,
                                            uint32_t& bytes_written, uint32_t desired_sample_rate)
{
    (void)desired_sample_rate;
    bytes_written = 0;
    // Guarantees that the four prefix bytes exist and that the subtraction below cannot wrap.
    if (compressed == nullptr || compressed_size < voice_header_size)
        return steam_voice_data_corrupted;
    // Bytes 4, 1, 0, 0 give 4 + 256 = 260, which only a 264-byte packet matches.
    const uint32_t count = uint32_t(compressed[0]) | uint32_t(compressed[1]) << 8 | uint32_t(compressed[2]) << 16 |
                           uint32_t(compressed[3]) << 24;
    // The count must describe exactly the samples that follow.
    if (count % 2 != 0 || count != compressed_size - voice_header_size)
        return steam_voice_data_corrupted;
    if (count > destination_size || (count > 0 && destination == nullptr))
    {
        bytes_written = count;
        return steam_voice_buffer_too_small;
    }
    // An empty payload may come with a null destination, which memcpy must not be given.
    if (count > 0)
        std::memcpy(destination, compressed + voice_header_size, count);
    bytes_written = count;
    return steam_voice_ok;
}

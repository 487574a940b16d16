#pragma once

#include <cstdint>

// The online service's voice decoding as this layer's own codec: a packet is a u32 byte
// count (little-endian) followed by that many bytes of 16-bit mono PCM, which decode as they
// are at any sample rate.
enum e_steam_voice_result : int32_t
{
    steam_voice_ok = 0,
    steam_voice_no_data = 2,
    steam_voice_buffer_too_small = 4,
    steam_voice_data_corrupted = 5,
};

// Decodes a packet into `destination`. OK with the byte count written; buffer-too-small with
// the byte count needed and nothing written; corrupted (nothing written, 0 bytes) for a packet
// whose count is odd or does not match the bytes that follow.
e_steam_voice_result steam_decompress_voice(const uint8_t* compressed, uint32_t compressed_size,
                                            uint8_t* destination, uint32_t destination_size,
                                            uint32_t& bytes_written, uint32_t desired_sample_rate);

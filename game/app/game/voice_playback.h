#pragma once

#include "engine/foundation/memory/mm_byte_buffer.h"

#include <cstdint>

// The decompression buffer's first size.
constexpr uint32_t voice_decode_initial_bytes = 20480;

// Decodes a received voice packet into `out` (16-bit mono PCM), growing it to the size the
// decoder asks for; false when the packet is malformed or would need more than an emitter
// ever holds, so a peer's packet cannot make this peer allocate without bound.
bool voice_decode(const mm_byte_buffer& packet, uint32_t sample_rate, mm_byte_buffer& out, uint32_t& byte_count);

// Every sample times 4, held to the 16-bit range.
void voice_amplify(int16_t* samples, uint32_t count);

// The radio's gain at a distance: 1.5 up to 15 m, rising to 4.5 at 1015 m and beyond; a
// distance that is not finite counts as 0.
float voice_radio_gain(float distance);

// The radio's sound over the samples, in place: gain by distance (1.5 to 4.5; a distance that
// is not finite counts as 0), samples held to steps of 128 in pairs, noise of ±a with a from
// the quality (held to 0 to 1; not finite counts as 0), and dropouts to a sixth where the
// gradient noise passes (1 - quality) × 10. Draws from the thread's generator.
void voice_radio_effect(int16_t* samples, uint32_t count, float distance, float quality);

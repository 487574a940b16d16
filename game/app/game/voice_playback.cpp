/*
 * Decodes voice packets to 16-bit samples and alters such samples in place for loudness or a radio
 * sound. The functions share no state of their own; the caller carries the buffer from one to the
 * next. Results are widened and then clamped, so loud input flattens at the limits instead of
 * wrapping round.
 */
#include "game/app/game/voice_playback.h"

#include "engine/audio/mm_sound_emitter.h"
#include "engine/foundation/math/mm_noise.h"
#include "engine/foundation/math/mm_random.h"
#include "engine/platform/mm_steam_voice.h"

#include <algorithm>
#include <cmath>

namespace
{

int16_t saturate_16(int64_t value)
{
    return int16_t(std::clamp<int64_t>(value, INT16_MIN, INT16_MAX));
}

float finite_or_zero(float value)
{
    return std::isfinite(value) ? value : 0.0f;
}

} // namespace

bool voice_decode(const mm_byte_buffer& packet, uint32_t sample_rate, mm_byte_buffer& out, uint32_t& byte_count)
{
    out.resize(voice_decode_initial_bytes);
    for (;;)
    {
        e_steam_voice_result result = steam_decompress_voice(packet.data, packet.size, out.data,
                                                             out.size, byte_count, sample_rate);
        if (result == steam_voice_ok)
            return true;
        // A growth that would not help, or that asks for more than an emitter holds, ends it.
        if (result != steam_voice_buffer_too_small || byte_count <= out.size ||
            byte_count > mm_sound_emitter_max_pending_bytes)
            return false;
        // Each retry has a strictly larger buffer under a fixed cap, so the loop ends. The buffer
        // is not trimmed on success: byte_count, not out.size, tells how much is sound.
        out.resize(byte_count);
    }
}

void voice_amplify(int16_t* samples, uint32_t count)
{
    // A sample of 10000 would become 40000 and is held at 32767.
    for (uint32_t i = 0; i < count; ++i)
        samples[i] = saturate_16(int64_t(samples[i]) * 4);
}

float voice_radio_gain(float distance)
{
    // At 265 m the rise is 250 / 500 = 0.5, so the gain is 1.5 × 1.5 = 2.25.
    const float d = finite_or_zero(distance);
    return (std::min(std::max((d - 15.0f) / 500.0f, 0.0f), 2.0f) + 1.0f) * 1.5f;
}

void voice_radio_effect(int16_t* samples, uint32_t count, float distance, float quality)
{
    const float q = std::clamp(finite_or_zero(quality), 0.0f, 1.0f);
    const float gain = voice_radio_gain(distance);
    // Quality 0 gives threshold 10 and noise of 128, quality 1 gives 0 and 2048: noise and
    // dropouts both grow with it.
    const float threshold = (1.0f - q) * 10.0f;
    const int32_t amplitude = int32_t(q * 1920.0f + 128.0f);
    const mm_noise_cell cell{4, 4};
    for (uint32_t i = 0; i < count; ++i)
    {
        int32_t s = saturate_16(int64_t(gain * float(samples[i])));
        // Pairs hold one value: an odd sample repeats its finished partner.
        if (i % 2 != 0)
            s = samples[i - 1];
        // Integer division rounds towards zero, so 300 becomes 256 and -300 becomes -256. Odd
        // samples pass through here too and draw their own noise.
        s = (s / 128) * 128;
        s = saturate_16(int64_t(s) + mm_rand() % (2 * amplitude) - amplitude);
        if (math_gradient_noise_2d(cell, float(i), 1.0f) > threshold)
            s /= 6;
        samples[i] = int16_t(s);
    }
}

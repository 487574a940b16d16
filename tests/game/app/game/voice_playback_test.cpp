#include "engine/audio/mm_sound_emitter.h"
#include "engine/foundation/math/mm_noise.h"
#include "engine/foundation/math/mm_random.h"
#include "engine/platform/mm_steam_voice.h"
#include "game/app/game/voice_playback.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

namespace
{

// A packet of the stand-in codec: the byte count it claims, then `pcm_bytes` bytes.
mm_byte_buffer voice_packet(uint32_t claimed, uint32_t pcm_bytes)
{
    mm_byte_buffer packet;
    packet.resize(4 + pcm_bytes);
    for (uint32_t i = 0; i < 4; ++i)
        packet.data[i] = uint8_t(claimed >> (8 * i));
    for (uint32_t i = 0; i < pcm_bytes; ++i)
        packet.data[4 + i] = uint8_t(i * 7);
    return packet;
}

} // namespace

TEST(voice_codec, the_stand_in_answers_ok_too_small_with_the_size_needed_and_corrupt)
{
    const mm_byte_buffer packet = voice_packet(100, 100);
    uint8_t out[200];
    uint32_t written = 0;
    EXPECT_EQ(steam_decompress_voice(packet.data, packet.size, out, 200, written, 24000), steam_voice_ok);
    EXPECT_EQ(written, 100u);
    EXPECT_EQ(std::memcmp(out, packet.data + 4, 100), 0);
    EXPECT_EQ(steam_decompress_voice(packet.data, packet.size, out, 50, written, 24000), steam_voice_buffer_too_small);
    EXPECT_EQ(written, 100u);
    for (const mm_byte_buffer& bad : {voice_packet(101, 101), voice_packet(100, 98), voice_packet(0, 0)})
    {
        const e_steam_voice_result result = steam_decompress_voice(bad.data, bad.size, out, 200, written, 24000);
        if (bad.size == 4)
            EXPECT_EQ(result, steam_voice_ok);
        else
            EXPECT_EQ(result, steam_voice_data_corrupted) << bad.size;
    }
    EXPECT_EQ(steam_decompress_voice(packet.data, 3, out, 200, written, 24000), steam_voice_data_corrupted);
}

TEST(voice_codec, a_large_packet_decodes_after_one_resize_and_a_huge_claim_is_dropped_before_it)
{
    mm_byte_buffer out;
    uint32_t count = 0;
    ASSERT_TRUE(voice_decode(voice_packet(30000, 30000), 24000, out, count));
    EXPECT_EQ(count, 30000u);
    EXPECT_EQ(out.size, 30000u);

    // A peer claiming 1 MiB with the bytes to match still gets no buffer of that size.
    const uint32_t mebibyte = 1u << 20;
    EXPECT_FALSE(voice_decode(voice_packet(mebibyte, mebibyte), 24000, out, count));
    EXPECT_LE(out.size, mm_sound_emitter_max_pending_bytes);
    EXPECT_FALSE(voice_decode(voice_packet(10, 12), 24000, out, count));
}

TEST(voice_effects, amplification_saturates_and_the_radio_gain_follows_the_distance)
{
    int16_t samples[] = {9000, -9000, 1000, 0, -1};
    voice_amplify(samples, 5);
    EXPECT_EQ(samples[0], 32767);
    EXPECT_EQ(samples[1], -32768);
    EXPECT_EQ(samples[2], 4000);
    EXPECT_EQ(samples[3], 0);
    EXPECT_EQ(samples[4], -4);

    const struct
    {
        float distance;
        float gain;
    } cases[] = {{0.0f, 1.5f},   {15.0f, 1.5f}, {515.0f, 3.0f}, {1015.0f, 4.5f}, {5000.0f, 4.5f},
                 {-20.0f, 1.5f}, {std::numeric_limits<float>::quiet_NaN(), 1.5f},
                 {std::numeric_limits<float>::infinity(), 1.5f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(voice_radio_gain(c.distance), c.gain) << c.distance;
}

TEST(voice_effects, full_quality_divides_exactly_where_the_noise_is_positive_and_none_at_zero_quality)
{
    const uint32_t count = 4000;
    // Silence in: what comes out is the noise step, then the dropout.
    std::vector<int16_t> clear(count, 0);
    mm_srand(7);
    voice_radio_effect(clear.data(), count, 15.0f, 1.0f);
    std::vector<int16_t> plain(count, 0);
    mm_srand(7);
    voice_radio_effect(plain.data(), count, 15.0f, 0.0f);

    uint32_t divided_seen = 0;
    uint32_t loud_seen = 0;
    for (uint32_t i = 0; i < count; ++i)
    {
        const float n = math_gradient_noise_2d(mm_noise_cell{4, 4}, float(i), 1.0f);
        // Quality 1: noise of ±2048 on the pair's start (an odd sample starts from its
        // finished partner held to a step of 128), a sixth of it where the noise is positive.
        const int32_t start = i % 2 != 0 ? std::abs((int32_t(clear[i - 1]) / 128) * 128) : 0;
        if (n > 0.0f)
        {
            EXPECT_LE(std::abs(int32_t(clear[i])), (start + 2048) / 6) << i;
            ++divided_seen;
        }
        else if (std::abs(int32_t(clear[i])) > (start + 2048) / 6)
            ++loud_seen;
        // Quality 0: noise of ±128, never divided.
        const int32_t plain_start = i % 2 != 0 ? std::abs((int32_t(plain[i - 1]) / 128) * 128) : 0;
        EXPECT_LE(std::abs(int32_t(plain[i])), plain_start + 128) << i;
    }
    EXPECT_GT(divided_seen, 100u);
    EXPECT_GT(loud_seen, 100u);
    uint32_t plain_loud = 0;
    for (int16_t s : plain)
        plain_loud += std::abs(int32_t(s)) > 128 / 6 ? 1u : 0u;
    EXPECT_GT(plain_loud, count / 2);
}

TEST(voice_effects, samples_are_held_in_steps_of_128_in_pairs_and_bad_numbers_play)
{
    // Quality 0: gain 1.5 here, noise within ±128 and no dropout.
    const std::vector<int16_t> in = {1000, 7, -1000, 7, 30000, 7};
    std::vector<int16_t> out = in;
    mm_srand(3);
    voice_radio_effect(out.data(), uint32_t(out.size()), 15.0f, 0.0f);
    const int32_t even_expected[] = {1408, -1408, 32640};
    for (uint32_t i = 0; i < out.size(); i += 2)
    {
        EXPECT_LE(std::abs(int32_t(out[i]) - even_expected[i / 2]), 128) << i;
        // An odd sample starts from its finished partner, held to a step of 128.
        EXPECT_LE(std::abs(int32_t(out[i + 1]) - (int32_t(out[i]) / 128) * 128), 128) << i + 1;
    }

    std::vector<int16_t> odd = {100, 200, 300};
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), -5.0f, 7.0f, std::numeric_limits<float>::infinity()})
        voice_radio_effect(odd.data(), 3, bad, bad);
}

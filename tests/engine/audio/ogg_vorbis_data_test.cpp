#include "engine/audio/mm_ogg_vorbis_data.h"

#include "support/audio_test_support.h"
#include "test_ogg.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{

bool decode(mm_ogg_vorbis_data& sound, const std::string& bytes)
{
    return sound.decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

void expect_nothing_kept(const mm_ogg_vorbis_data& sound)
{
    EXPECT_EQ(sound.samples.data, nullptr);
    EXPECT_EQ(sound.samples.size, 0u);
    EXPECT_EQ(sound.channels, 0u);
    EXPECT_EQ(sound.sample_rate, 0u);
}

// A short valid file for the damage loops.
std::string small_file()
{
    return test_encode_ogg(test_tone(1000, 1, 8000), 1, 8000);
}

// The lengths and rates are those the earlier decoder gave for the same files.
TEST(ogg_vorbis_data, files_decode_to_their_length_rate_and_tone)
{
    struct
    {
        uint32_t frames;
        uint32_t channels;
        uint32_t rate;
    } cases[] = {{1, 1, 8000}, {1000, 1, 22050}, {44100, 2, 44100}, {48001, 2, 48000}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.frames << " frames, " << c.channels << " channels at " << c.rate);
        std::vector<int16_t> tone = test_tone(c.frames, c.channels, c.rate);
        mm_ogg_vorbis_data sound;
        ASSERT_FALSE(decode(sound, test_encode_ogg(tone, int(c.channels), long(c.rate))));
        EXPECT_EQ(sound.channels, c.channels);
        EXPECT_EQ(sound.sample_rate, c.rate);
        ASSERT_EQ(sound.samples.size, c.frames * c.channels * 2);

        // Lossy, but the tone is still the tone, channels in their places.
        const auto* decoded = reinterpret_cast<const int16_t*>(sound.samples.data);
        double error = 0;
        for (std::size_t i = 0; i < tone.size(); ++i)
            error += std::abs(decoded[i] - tone[i]);
        EXPECT_LT(error / double(tone.size()), 600.0);
    }
}

TEST(ogg_vorbis_data, a_file_cut_anywhere_fails_and_keeps_nothing)
{
    const std::string file = small_file();
    mm_ogg_vorbis_data sound;
    ASSERT_FALSE(decode(sound, file));
    for (std::size_t cut = 0; cut < file.size(); ++cut)
    {
        EXPECT_TRUE(decode(sound, file.substr(0, cut))) << "cut at " << cut;
        expect_nothing_kept(sound);
    }
}

// Every byte of every packet changed in turn, in valid pages: the decoder meets damaged
// headers and audio. Each either fails or gives a playable format and whole frames.
TEST(ogg_vorbis_data, a_damaged_packet_fails_or_decodes_whole_frames)
{
    const std::vector<test_ogg_packet> packets = test_ogg_packets(small_file());
    ASSERT_GT(packets.size(), 3u);
    for (std::size_t p = 0; p < packets.size(); ++p)
    {
        for (std::size_t i = 0; i < packets[p].bytes.size(); ++i)
        {
            SCOPED_TRACE(testing::Message() << "packet " << p << ", byte " << i);
            std::vector<test_ogg_packet> damaged = packets;
            damaged[p].bytes[i] = char(damaged[p].bytes[i] ^ (1 << (i % 8)));
            mm_ogg_vorbis_data sound;
            if (decode(sound, test_ogg_file(damaged)))
            {
                expect_nothing_kept(sound);
                continue;
            }
            EXPECT_TRUE(sound.channels == 1 || sound.channels == 2);
            EXPECT_GT(sound.sample_rate, 0u);
            EXPECT_EQ(sound.samples.size % (sound.channels * 2), 0u);
        }
    }
}

} // namespace

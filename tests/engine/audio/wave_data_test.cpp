/*
 * Builds small RIFF/WAVE images in memory, writes them to a temporary folder and loads them, to
 * pin down which ones the reader takes and what it holds afterwards. Chunks are made one at a time
 * and joined as strings, then riff puts the file header in front, so a test can reorder, shorten
 * or misdeclare any part. Loading returns true on failure, which is why successful loads are
 * asserted false. The fixture keeps one reader for a whole test, so state left over from an
 * earlier load would show.
 */
#include "engine/audio/mm_wave_data.h"

#include "support/temp_folder.h"
#include "support/test_bytes.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{

// The byte rate and block size are derived from the other fields: 2 channels at 48000 Hz and 16
// bits give 192000 and 4. A size above 16 appends that many more zero bytes, so the declared size
// stays true.
test_bytes fmt_chunk(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits, uint32_t size = 16)
{
    test_bytes b;
    b.tag("fmt ").u32(size).u16(format).u16(channels).u32(rate).u32(rate * channels * bits / 8);
    b.u16(uint16_t(channels * bits / 8)).u16(bits);
    if (size > 16)
        b.fill(size - 16, 0);
    return b;
}

// The size field counts the "WAVE" tag as well as the chunks, hence the 4; the first 8 bytes of
// the file are not counted.
std::string riff(const std::string& chunks)
{
    test_bytes b;
    b.tag("RIFF").u32(uint32_t(4 + chunks.size())).tag("WAVE");
    return b.bytes + chunks;
}

// Declared and present sizes are separate so that a header can promise more bytes than follow.
// Byte i has the value i, which lets a test recognise where the samples began.
std::string data_chunk(uint32_t declared, uint32_t present)
{
    test_bytes b;
    b.tag("data").u32(declared);
    for (uint32_t i = 0; i < present; ++i)
        b.u8(uint8_t(i));
    return b.bytes;
}

class wave_file : public testing::Test
{
protected:
    // Returns true on failure, passing on the reader's own result. Each call writes the same path
    // again, so one test can load many images in turn.
    bool load(const std::string& bytes)
    {
        test_write_file(m_folder.file("s.wav"), bytes);
        return wave.load(files, mm_file_path(mm_file_root_absolute, m_folder.file("s.wav").c_str()));
    }

    mm_file_system files;
    mm_wave_data wave;

private:
    test_temp_folder m_folder;
};

TEST_F(wave_file, stereo_with_a_chunk_before_the_data_loads)
{
    test_bytes list;
    list.tag("LIST").u32(6).fill(6, 'x');
    ASSERT_FALSE(load(riff(fmt_chunk(1, 2, 48000, 16).bytes + list.bytes + data_chunk(8, 8))));
    EXPECT_EQ(wave.channels, 2u);
    EXPECT_EQ(wave.sample_rate, 48000u);
    ASSERT_EQ(wave.samples.size, 8u);
    // Sample byte 7 holding 7 shows that the LIST chunk was skipped by its exact length; starting
    // early or late would shift the values.
    EXPECT_EQ(wave.samples.data[7], 7);
}

TEST_F(wave_file, a_longer_fmt_chunk_is_read_as_sixteen_bytes)
{
    // The format chunk has 2 bytes beyond the 16 that are used. They must be stepped over, or the
    // next chunk header would be read 2 bytes too early.
    ASSERT_FALSE(load(riff(fmt_chunk(1, 1, 22050, 16, 18).bytes + data_chunk(4, 4))));
    EXPECT_EQ(wave.channels, 1u);
    EXPECT_EQ(wave.sample_rate, 22050u);
    EXPECT_EQ(wave.samples.size, 4u);
}

TEST_F(wave_file, unsupported_formats_fail_without_samples)
{
    struct
    {
        const char* what;
        uint16_t format;
        uint16_t channels;
        uint32_t rate;
        uint16_t bits;
    } cases[] = {
        {"8000 Hz", 1, 1, 8000, 16}, {"8-bit", 1, 1, 44100, 8},    {"float", 3, 1, 44100, 16},
        {"3 channels", 1, 3, 44100, 16}, {"no channel", 1, 0, 44100, 16}, {"96 kHz", 1, 2, 96000, 16},
    };
    // Each row differs from a format that loads in a single field, so the refusal can be traced to
    // that field.
    for (const auto& c : cases)
    {
        EXPECT_TRUE(load(riff(fmt_chunk(c.format, c.channels, c.rate, c.bits).bytes + data_chunk(4, 4)))) << c.what;
        EXPECT_EQ(wave.samples.size, 0u) << c.what;
    }
}

TEST_F(wave_file, malformed_and_truncated_files_fail_without_samples)
{
    std::string fmt = fmt_chunk(1, 1, 44100, 16).bytes;
    test_bytes short_fmt;
    short_fmt.tag("fmt ").u32(12).fill(12, 0);
    test_bytes skip_past_end;
    // Declares about 2 GB but is followed by only 4 bytes of its own, so stepping over it leads
    // past the end of the file.
    skip_past_end.tag("junk").u32(0x7fffffff).fill(4, 0);
    test_bytes not_wave;
    not_wave.tag("RIFF").u32(4).tag("AVI ");

    // In "fmt cut short", 14 bytes remain: the 8-byte chunk header and 6 of the 16 format bytes.
    struct
    {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"not WAVE", not_wave.bytes + fmt + data_chunk(4, 4)},
        {"data cut short", riff(fmt + data_chunk(100, 10))},
        {"data size forged", riff(fmt + data_chunk(0xffffffffu, 4))},
        {"no data chunk", riff(fmt)},
        {"chunk header cut", riff(fmt + "dat")},
        {"fmt under 16 bytes", riff(short_fmt.bytes + data_chunk(4, 4))},
        {"fmt cut short", riff(std::string(fmt, 0, 14))},
        {"skip past the end", riff(fmt + skip_past_end.bytes + data_chunk(4, 4))},
    };
    for (const auto& c : cases)
    {
        // A good load first fills the samples, so the checks below prove that a failed load drops
        // them and does not merely find them empty.
        ASSERT_FALSE(load(riff(fmt + data_chunk(4, 4))));
        EXPECT_TRUE(load(c.bytes)) << c.what;
        EXPECT_EQ(wave.samples.size, 0u) << c.what;
        EXPECT_EQ(wave.samples.data, nullptr) << c.what;
    }
    EXPECT_TRUE(wave.load(files, mm_file_path(mm_file_root_absolute, "/nonexistent/s.wav")));
}

TEST_F(wave_file, a_reused_reader_starts_from_no_format)
{
    // Leaves a stereo 48000 Hz format in the reader. The next load must not inherit it, nor pick
    // up the format chunk that comes after its data, so all three fields end at 0.
    ASSERT_FALSE(load(riff(fmt_chunk(1, 2, 48000, 16).bytes + data_chunk(4, 4))));
    EXPECT_EQ(wave.bits_per_sample, 16u);
    // A data chunk before any "fmt " chunk reads, with no format.
    ASSERT_FALSE(load(riff(data_chunk(4, 4) + fmt_chunk(1, 1, 22050, 16).bytes)));
    EXPECT_EQ(wave.channels, 0u);
    EXPECT_EQ(wave.sample_rate, 0u);
    EXPECT_EQ(wave.bits_per_sample, 0u);
    EXPECT_EQ(wave.samples.size, 4u);
}

} // namespace

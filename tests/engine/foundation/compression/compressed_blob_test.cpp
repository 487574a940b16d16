/*
 * Checks MD5, upper-case hex text and the compressed blob built on them. A blob is a 16-byte MD5
 * digest, a 4-byte little-endian unpacked size and, from offset 20, a zlib stream; the digest
 * covers the stream alone. Blobs are made by the real writer or assembled by hand with a matching
 * digest, then unpacked into a buffer that already holds data. That shows both whether a blob is
 * accepted and that a refusal leaves the output as it was.
 */
#include "engine/foundation/compression/mm_compressed_blob.h"
#include "engine/foundation/compression/mm_md5.h"
#include "engine/foundation/memory/mm_byte_buffer.h"
#include "engine/foundation/text/mm_string_hex.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>
#include <zlib.h>

namespace
{

// Goes through string_hex_upper, so the 16 bytes become 32 upper-case digits and the expected
// digests must be written in upper case.
std::string md5_hex(const std::string& data)
{
    uint8_t digest[16];
    md5_compute(data.data(), data.size(), digest);
    mm_string hex = string_hex_upper(digest, 16);
    return std::string(hex.c_str(), hex.length);
}

std::vector<uint8_t> make_blob(const std::string& text)
{
    mm_byte_buffer blob;
    EXPECT_TRUE(blob_compress(reinterpret_cast<const uint8_t*>(text.data()), uint32_t(text.size()), blob));
    return std::vector<uint8_t>(blob.data, blob.data + blob.size);
}

// Unpacks into a buffer that already holds "old" bytes; the text on success, "old" when
// the blob is refused (the output must then be untouched), or "old?" if it was changed.
std::string unpack(const std::vector<uint8_t>& blob)
{
    mm_byte_buffer out;
    out.resize(3);
    std::memcpy(out.data, "old", 3);
    bool accepted = blob_check_and_uncompress(blob.data(), uint32_t(blob.size()), out);
    std::string result(reinterpret_cast<const char*>(out.data), out.size);
    if (!accepted && result != "old")
        return "old?";
    return result;
}

// A zlib stream of `data` wrapped with a correct digest and the given size field.
std::vector<uint8_t> forge_blob(const std::string& data, uint32_t stated, bool compress_data = true)
{
    std::vector<uint8_t> stream;
    if (compress_data)
    {
        // compressBound gives the largest size the stream can need. compress then overwrites room
        // with the length really used, and the second resize trims the buffer to it.
        uLongf room = compressBound(data.size());
        stream.resize(room);
        EXPECT_EQ(compress(stream.data(), &room, reinterpret_cast<const Bytef*>(data.data()), data.size()), Z_OK);
        stream.resize(room);
    }
    else
    {
        stream.assign(data.begin(), data.end());
    }
    // Written through memcpy: GCC 12 at -O3 misjudges the vector copies' bounds here.
    std::vector<uint8_t> blob(20 + stream.size());
    if (!stream.empty())
        std::memcpy(blob.data() + 20, stream.data(), stream.size());
    // Only the bytes from offset 20 on are hashed. The size field lies outside, so a wrong size
    // passes the digest check and has to be caught by comparing it with what unpacks.
    md5_compute(blob.data() + 20, stream.size(), blob.data());
    // Lowest byte first: 1000, which is 0x3E8, is stored as E8 03 00 00.
    for (int i = 0; i < 4; ++i)
        blob[16 + i] = uint8_t(stated >> (8 * i));
    return blob;
}

} // namespace

TEST(md5, reproduces_the_reference_test_suite)
{
    // The last two inputs need a second 64-byte block: 62 bytes leave no room for the padding and
    // length, and 80 bytes are longer than a block by themselves.
    const std::pair<std::string, const char*> cases[] = {
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
        {"a", "0CC175B9C0F1B6A831C399E269772661"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72"},
        {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
        {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "D174AB98D277D9F5A5611C2C9F419D9F"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57EDF4A22BE3C955AC49DA2E2107B67A"},
    };
    for (const auto& [input, expected] : cases)
        EXPECT_EQ(md5_hex(input), expected) << "input of " << input.size() << " bytes";
}

TEST(md5, padding_boundaries_and_long_inputs)
{
    // 55, 56 and 64 bytes put the length in the first block, force a second one, and end
    // exactly on a block; a million bytes crosses many blocks.
    EXPECT_EQ(md5_hex(std::string(55, 'a')), "EF1772B6DFF9A122358552954AD0DF65");
    // MD5 adds at least one marker byte and an 8-byte length. 55 + 1 + 8 is exactly 64 and fits
    // one block; 56 makes 65 and spills into a second.
    EXPECT_EQ(md5_hex(std::string(56, 'a')), "3B0C8AC703F828B04C6C197006D17218");
    EXPECT_EQ(md5_hex(std::string(64, 'a')), "014842D480B571495A4A0363793F7367");
    EXPECT_EQ(md5_hex(std::string(1000000, 'a')), "7707D6AE4E027C70EEA2A935C2296F21");
}

TEST(md5, concurrent_digests_do_not_disturb_each_other)
{
    // The shared context must not mix two digests running on different threads.
    const std::string inputs[2] = {"abc", std::string(1000, 'x')};
    // Worked out before any thread starts, so the expected values cannot be affected by what the
    // test is looking for.
    const std::string expected[2] = {md5_hex(inputs[0]), md5_hex(inputs[1])};
    // One counter per thread: no two threads write the same element, so counting needs no lock.
    std::vector<int> wrong(4, 0);
    std::vector<std::thread> threads;
    // Even threads hash the short input and odd ones the long input, so a mix-up between threads
    // gives a wrong digest instead of the same one. The index is captured by value because the
    // loop goes on changing it.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 300; ++i)
                wrong[t] += md5_hex(inputs[t % 2]) != expected[t % 2];
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(wrong, std::vector<int>(4, 0));
}

TEST(string_hex_upper, two_digits_per_byte)
{
    // A byte below 0x10 must still give two digits, so 0x00 becomes "00" and the text is always
    // twice as long as the input.
    const uint8_t bytes[] = {0x00, 0xAB, 0xFF};
    EXPECT_STREQ(string_hex_upper(bytes, 3).c_str(), "00ABFF");
    EXPECT_TRUE(string_hex_upper(bytes, 0).empty());
}

TEST(compressed_blob, round_trip_and_layout)
{
    for (const std::string& text : {std::string(), std::string("x"), std::string(100000, 'q')})
    {
        std::vector<uint8_t> blob = make_blob(text);
        ASSERT_GE(blob.size(), 20u);
        // The top byte is widened to unsigned before the shift; as a plain int, a value of 0x80 or
        // more would be shifted into the sign bit.
        uint32_t stated = blob[16] | blob[17] << 8 | blob[18] << 16 | uint32_t(blob[19]) << 24;
        EXPECT_EQ(stated, text.size());
        // Offset 20 on is a plain zlib stream.
        std::vector<uint8_t> plain(text.size() + 1);
        // On entry this is the room in the buffer, on return the length written. The buffer has
        // one byte more than the text, so it is not empty even for the empty text.
        uLongf plain_size = plain.size();
        ASSERT_EQ(uncompress(plain.data(), &plain_size, blob.data() + 20, blob.size() - 20), Z_OK);
        EXPECT_EQ(std::string(plain.begin(), plain.begin() + plain_size), text);
        EXPECT_EQ(unpack(blob), text);
    }
}

TEST(compressed_blob, any_changed_byte_is_refused)
{
    std::string text;
    for (int i = 0; i < 3000; ++i)
        text += char('a' + (i * 7) % 26);
    std::vector<uint8_t> blob = make_blob(text);
    // A flip in the digest or the stream breaks the digest match. A flip in bytes 16 to 19 does
    // not, and must be refused because of the size: at byte 16 the stated 3000 becomes 3001.
    for (size_t i = 0; i < blob.size(); ++i)
    {
        std::vector<uint8_t> damaged = blob;
        damaged[i] ^= 0x01;
        EXPECT_EQ(unpack(damaged), "old") << "byte " << i;
    }
}

TEST(compressed_blob, forged_blobs_with_matching_digests_are_refused)
{
    std::string text(1000, 'z');
    struct forged_case
    {
        const char* what;
        std::vector<uint8_t> blob;
    };
    // The added byte is hashed again along with the stream, so the digest matches and only the
    // check for leftover bytes can refuse the blob.
    std::vector<uint8_t> trailing = forge_blob(text, 1000);
    trailing.push_back(0);
    md5_compute(trailing.data() + 20, trailing.size() - 20, trailing.data());
    // Loses the last byte of the checksum that closes a zlib stream. The digest is redone over the
    // shorter stream, so the refusal has to come from unpacking.
    std::vector<uint8_t> cut = forge_blob(text, 1000);
    cut.pop_back();
    md5_compute(cut.data() + 20, cut.size() - 20, cut.data());
    const forged_case cases[] = {
        {"too short", std::vector<uint8_t>(19, 0)},
        {"header only", forge_blob("", 0, false)},
        {"size too small", forge_blob(text, 999)},
        {"size too large", forge_blob(text, 1001)},
        {"size over the cap", forge_blob(std::string(1, 'a'), mm_blob_max_size + 1)},
        {"not a zlib stream", forge_blob("plain bytes, not deflated", 25, false)},
        {"bytes after the stream", trailing},
        {"stream cut short", cut},
    };
    // "Header only" states size 0 with no stream behind it and is refused, whereas a blob made
    // from an empty text does hold a short zlib stream and is accepted.
    for (const forged_case& c : cases)
        EXPECT_EQ(unpack(c.blob), "old") << c.what;
    // The same forging with the true size is accepted, so the refusals above come from the altered
    // part and not from the way the blobs are put together.
    EXPECT_EQ(unpack(forge_blob(text, 1000)), text);
}

TEST(compressed_blob, writer_refuses_data_above_the_cap)
{
    // The cap is checked before any byte is read, so no real data is needed.
    static const uint8_t byte = 0;
    // Holds one byte beforehand, so the size check shows that a refused write does not clear or
    // grow the output.
    mm_byte_buffer out;
    out.resize(1);
    EXPECT_FALSE(blob_compress(&byte, mm_blob_max_size + 1, out));
    EXPECT_EQ(out.size, 1u);
}

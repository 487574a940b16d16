/*
 * Assembles PNG files from a signature and chunks, using zlib only for compression and checksums.
 * Both builders share the header and chunk helpers and differ in how they make the image data: one
 * packs all its rows in a single call, the other streams one repeated row through deflate.
 */
#include "support/test_png.h"

#include <zlib.h>

namespace
{

void put_u32(std::string& out, uint32_t value)
{
    // Most significant byte first: 258 comes out as 0, 0, 1, 2.
    for (int shift = 24; shift >= 0; shift -= 8)
        out += char(value >> shift);
}

std::string png_header(uint32_t width, uint32_t height, uint8_t bit_depth, uint8_t colour_type)
{
    std::string header;
    put_u32(header, width);
    put_u32(header, height);
    // The three zeros are the compression, filter and interlace methods, which complete the 13
    // header bytes.
    return header + std::string{char(bit_depth), char(colour_type), 0, 0, 0};
}

} // namespace

std::string test_png_chunk(const char* type, const std::string& data)
{
    std::string out;
    put_u32(out, uint32_t(data.size()));
    // The checksum covers type and data but not the length, and the length counts the data alone.
    std::string body = type + data;
    out += body;
    put_u32(out, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()))));
    return out;
}

std::string test_build_png(uint32_t width, uint32_t height, uint8_t colour_type, const std::string& rows,
                           const std::string& palette)
{
    std::string filtered;
    // The row size comes from the data, so height must not be zero and must divide it evenly: 12
    // bytes over 2 rows give 6 each.
    size_t row = rows.size() / height;
    for (uint32_t y = 0; y < height; ++y)
        filtered += '\0' + rows.substr(y * row, row);
    // compressBound gives the worst case; compress then sets size to the bytes written, and the
    // string is trimmed to that.
    uLongf size = compressBound(filtered.size());
    std::string packed(size, '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(filtered.data()),
             filtered.size());
    packed.resize(size);
    std::string png = "\x89PNG\r\n\x1a\n" + test_png_chunk("IHDR", png_header(width, height, 8, colour_type));
    if (!palette.empty())
        png += test_png_chunk("PLTE", palette);
    return png + test_png_chunk("IDAT", packed) + test_png_chunk("IEND", "");
}

std::string test_build_flat_grey_png(uint32_t width, uint32_t height, uint8_t bit_depth)
{
    z_stream stream{};
    deflateInit(&stream, Z_BEST_COMPRESSION);
    // Pixel bits round up to whole bytes, plus one filter byte: 10 pixels at 1 bit need 2 + 1 = 3.
    // Widening first keeps a huge width from overflowing.
    std::string row((uint64_t(width) * bit_depth + 7) / 8 + 1, '\0');
    std::string packed;
    char out[1 << 16];
    for (uint32_t y = 0; y < height; ++y)
    {
        stream.next_in = reinterpret_cast<Bytef*>(row.data());
        stream.avail_in = uInt(row.size());
        int flush = y + 1 == height ? Z_FINISH : Z_NO_FLUSH;
        int result;
        // A full output buffer may mean more is pending, so deflate runs again; the last row also
        // loops until the stream's end is written.
        do
        {
            stream.next_out = reinterpret_cast<Bytef*>(out);
            stream.avail_out = sizeof(out);
            result = deflate(&stream, flush);
            packed.append(out, sizeof(out) - stream.avail_out);
        } while (stream.avail_out == 0 || (flush == Z_FINISH && result != Z_STREAM_END));
    }
    deflateEnd(&stream);
    return "\x89PNG\r\n\x1a\n" + test_png_chunk("IHDR", png_header(width, height, bit_depth, 0)) +
           test_png_chunk("IDAT", packed) + test_png_chunk("IEND", "");
}

// Writes a ".txtr" texture from a square, power-of-two PNG image, with its mip levels.
//
//   txtr_writer [--kind grey|rgba|dxt5] [--srgb] [--top-down] [--no-mips] input.png output.txtr
//
// grey keeps the red channel, one byte per texel; rgba keeps four bytes per texel; dxt5
// compresses 4 x 4 blocks. Each level halves the one before by averaging 2 x 2 texels,
// down to 1 x 1. Rows are written bottom row first, as GL reads them, unless --top-down
// keeps the PNG's order.

#include "engine/render/mm_texture_data.h"
#include "tools/tool_output.h"

#include <lodepng.h>
#include <stb/stb_dxt.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace
{

using rgba_image = std::vector<uint8_t>; // square, 4 bytes per texel, rows in file order

// Returns 1 so that main can print and leave with a failing exit status in one statement, return
// fail(...).
int fail(const std::string& message)
{
    std::fprintf(stderr, "txtr_writer: %s\n", message.c_str());
    return 1;
}

// Expects an even edge. An edge of 1 would give an empty image, so main stops before halving a 1 x
// 1 level.
rgba_image half_size(const rgba_image& image, uint32_t edge)
{
    uint32_t half = edge / 2;
    rgba_image out(std::size_t(half) * half * 4);
    for (uint32_t y = 0; y < half; ++y)
        for (uint32_t x = 0; x < half; ++x)
            for (uint32_t c = 0; c < 4; ++c)
            {
                auto at = [&](uint32_t xx, uint32_t yy) { return uint32_t(image[(std::size_t(yy) * edge + xx) * 4 + c]); };
                uint32_t sum = at(2 * x, 2 * y) + at(2 * x + 1, 2 * y) + at(2 * x, 2 * y + 1) + at(2 * x + 1, 2 * y + 1);
                // Adding 2 before the division rounds to nearest instead of down: texels 0, 0, 1
                // and 1 sum to 2, and (2 + 2) / 4 stores 1 where plain division would store 0.
                out[(std::size_t(y) * half + x) * 4 + c] = uint8_t((sum + 2) / 4);
            }
    return out;
}

// Turns one RGBA level into the bytes stored for the given kind and leaves the image untouched, so
// main can still halve it for the next level. A kind that is neither rgba8 nor r8 is packed as
// DXT5.
std::vector<uint8_t> encode_level(const rgba_image& image, uint32_t edge, uint32_t kind)
{
    std::vector<uint8_t> out;
    if (kind == mm_texture_kind_rgba8)
        return image;
    if (kind == mm_texture_kind_r8)
    {
        for (std::size_t i = 0; i < image.size(); i += 4)
            out.push_back(image[i]);
        return out;
    }
    // DXT5: blocks of 4 x 4, edge texels repeated for levels under 4 wide.
    uint32_t blocks = (edge + 3) / 4;
    for (uint32_t by = 0; by < blocks; ++by)
        for (uint32_t bx = 0; bx < blocks; ++bx)
        {
            uint8_t block[64];
            for (uint32_t y = 0; y < 4; ++y)
                for (uint32_t x = 0; x < 4; ++x)
                {
                    // Clamping repeats the last column and row. With edge 2 there is one block,
                    // and x = 0 to 3 reads columns 0, 1, 1, 1; without it the copy would read
                    // beyond the image.
                    uint32_t sx = std::min(bx * 4 + x, edge - 1);
                    uint32_t sy = std::min(by * 4 + y, edge - 1);
                    std::memcpy(block + (y * 4 + x) * 4, &image[(std::size_t(sy) * edge + sx) * 4], 4);
                }
            uint8_t packed[16];
            // The third argument asks for alpha as well, which makes each block 16 bytes.
            stb_compress_dxt_block(packed, block, 1, STB_DXT_HIGHQUAL);
            out.insert(out.end(), packed, packed + 16);
        }
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    uint32_t kind = mm_texture_kind_rgba8;
    bool srgb = false;
    bool top_down = false;
    bool mips = true;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i)
    {
        std::string arg = argv[i];
        // A trailing --kind without a value fails this test and is reported as an unknown option
        // further down.
        if (arg == "--kind" && i + 1 < argc)
        {
            std::string k = argv[++i];
            if (k == "grey")
                kind = mm_texture_kind_r8;
            else if (k == "rgba")
                kind = mm_texture_kind_rgba8;
            else if (k == "dxt5")
                kind = mm_texture_kind_dxt5;
            else
                return fail("unknown kind '" + k + "' (grey, rgba or dxt5)");
        }
        else if (arg == "--srgb")
            srgb = true;
        else if (arg == "--top-down")
            top_down = true;
        else if (arg == "--no-mips")
            mips = false;
        else if (!arg.empty() && arg[0] == '-')
            return fail("unknown option '" + arg + "'");
        else
            files.push_back(arg);
    }
    if (files.size() != 2)
        return fail("usage: txtr_writer [--kind grey|rgba|dxt5] [--srgb] [--top-down] [--no-mips] input.png output.txtr");

    rgba_image image;
    unsigned width = 0, height = 0;
    if (unsigned error = lodepng::decode(image, width, height, files[0], LCT_RGBA, 8))
        return fail(files[0] + ": " + lodepng_error_text(error));
    // A power of two shares no bit with the number below it: 64 & 63 is 0, but 96 & 95 is 64. Zero
    // would pass that test, hence its own check. The halving loop relies on this to reach exactly
    // 1.
    if (width != height || width == 0 || (width & (width - 1)) != 0 || width > mm_texture_max_edge)
        return fail(files[0] + ": the image must be square with a power-of-two edge up to 32768, not " +
                    std::to_string(width) + " x " + std::to_string(height));

    // Flipping comes before the levels are made, so every mip inherits the row order and the DXT5
    // blocks are packed from rows already in place.
    if (!top_down)
    {
        std::size_t row = std::size_t(width) * 4;
        for (uint32_t y = 0; y < height / 2; ++y)
            std::swap_ranges(image.begin() + std::ptrdiff_t(y * row), image.begin() + std::ptrdiff_t((y + 1) * row),
                             image.begin() + std::ptrdiff_t((height - 1 - y) * row));
    }

    std::vector<std::vector<uint8_t>> levels;
    uint32_t edge = width;
    for (;;)
    {
        // Each level is encoded from the uncompressed image, so DXT5 losses do not build up from
        // level to level. A width of 8 gives edges 8, 4, 2 and 1, four levels.
        levels.push_back(encode_level(image, edge, kind));
        if (int64_t(levels.back().size()) != texture_level_byte_count(kind, width, uint32_t(levels.size() - 1)))
            return fail("internal error: level size");
        if (!mips || edge == 1)
            break;
        // Needs the edge of the current image, so edge is halved only afterwards.
        image = half_size(image, edge);
        edge /= 2;
    }

    // The header takes 19 bytes, then each level follows, largest first, behind its own 32-bit
    // byte count. Field order and widths are the file format, so a reader must match any change.
    tool_output out;
    out.raw(mm_texture_file_tag, 4);
    out.u32(mm_texture_file_version);
    out.u32(kind);
    // The flag only labels the file; no texel is converted for it.
    out.u8(srgb ? 1 : 0);
    out.u16(uint16_t(width));
    out.u16(uint16_t(height));
    out.u16(uint16_t(levels.size()));
    for (const std::vector<uint8_t>& level : levels)
    {
        out.u32(uint32_t(level.size()));
        out.raw(level.data(), level.size());
    }
    if (!out.save(files[1]))
        return fail(files[1] + ": cannot be written");
    return 0;
}

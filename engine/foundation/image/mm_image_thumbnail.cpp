/*
 * Shrinks or enlarges the centred square of an RGBA image with a box average over raw bytes. Both
 * images store rows from the bottom up, so rows are matched directly without a flip.
 */
#include "engine/foundation/image/mm_image_thumbnail.h"

#include <algorithm>

bool image_square_thumbnail(const mm_image& source, uint16_t side, mm_image& out)
{
    const uint32_t square = std::min(source.width, source.height);
    // The loops below read memory without checking each pixel, so the stride and block size must
    // fit the dimensions first.
    if (source.format != mm_image_format_rgba || side == 0 || square == 0 ||
        uint64_t(source.stride) * source.height > source.pixels.size || uint32_t(source.width) * 4 > source.stride)
        return false;
    const uint32_t left = (source.width - square) / 2;
    const uint32_t bottom = (source.height - square) / 2;
    out.allocate(mm_image_format_rgba, side, side);
    for (uint32_t y = 0; y < side; ++y)
    {
        // The source rows and columns this pixel covers; rows count from the bottom in both.
        const uint32_t y0 = bottom + y * square / side;
        // At least one row is taken: with square 2 and side 4, y = 0 would otherwise span 0 to 0,
        // leaving a count of 0 to divide by. The products fit 32 bits because both factors are at
        // most 65535.
        const uint32_t y1 = std::max(y0 + 1, bottom + (y + 1) * square / side);
        uint8_t* row = out.pixels.data + size_t(y) * out.stride;
        for (uint32_t x = 0; x < side; ++x)
        {
            const uint32_t x0 = left + x * square / side;
            const uint32_t x1 = std::max(x0 + 1, left + (x + 1) * square / side);
            uint32_t sum[4] = {};
            for (uint32_t sy = y0; sy < y1; ++sy)
            {
                const uint8_t* p = source.pixels.data + size_t(sy) * source.stride + size_t(x0) * 4;
                for (uint32_t sx = x0; sx < x1; ++sx, p += 4)
                    for (uint32_t c = 0; c < 4; ++c)
                        sum[c] += p[c];
            }
            const uint32_t count = (x1 - x0) * (y1 - y0);
            // Adding half the count rounds to nearest: a sum of 7 over 4 pixels gives (7 + 2) / 4
            // = 2. Alpha is averaged like the colours and does not weight them.
            for (uint32_t c = 0; c < 4; ++c)
                row[x * 4 + c] = uint8_t((sum[c] + count / 2) / count);
        }
    }
    return true;
}

/*
 * Stores image rows bottom-up while callers count y from the top. get_pixel and set_pixel get
 * their byte from pixel_address, which does the bounds checks for both and answers null for what
 * lies outside; fill goes through set_pixel. allocate comes first, since addresses follow from the
 * format, size and stride it sets.
 */
#include "engine/foundation/mm_image.h"

namespace
{

uint32_t bytes_per_pixel(int32_t format)
{
    switch (format)
    {
    case mm_image_format_grey8:
        return 1;
    case mm_image_format_rgb8:
        return 3;
    case mm_image_format_rgba8:
        return 4;
    default:
        return 0;
    }
}

} // namespace

void mm_image::allocate(int32_t new_format, uint16_t new_width, uint16_t new_height)
{
    format = new_format;
    width = new_width;
    height = new_height;
    uint32_t pixel_bytes = bytes_per_pixel(new_format);
    // An unknown format keeps the old stride and storage, but pixel_address refuses it because its
    // pixel size is 0.
    if (pixel_bytes == 0)
        return;

    // Rows are padded to 4 bytes, as GL's default unpack alignment expects.
    uint32_t row_bytes = (pixel_bytes * new_width + 3u) & ~3u;
    // An rgba8 row of 16383 pixels takes 65532 bytes and passes; 16384 pixels need 65536 and are
    // refused.
    if (row_bytes > UINT16_MAX)
    {
        // A wrapped 16-bit stride would address rows past the storage.
        format = mm_image_format_none;
        width = 0;
        height = 0;
        stride = 0;
        pixels.free();
        return;
    }
    stride = uint16_t(row_bytes);
    pixels.resize(uint32_t(new_height) * row_bytes);
}

uint8_t* mm_image::pixel_address(uint16_t x, uint16_t y) const
{
    uint32_t pixel_bytes = bytes_per_pixel(format);
    if (pixel_bytes == 0 || x >= width || y >= height || pixels.data == nullptr)
        return nullptr;
    // In a 3 x 2 rgb8 image the stride is 12, so pixel (1, 0) starts at (2 - 0 - 1) * 12 + 1 * 3 =
    // 15.
    uint32_t offset = uint32_t(height - y - 1) * stride + uint32_t(x) * pixel_bytes;
    if (offset + pixel_bytes > pixels.size)
        return nullptr;
    return pixels.data + offset;
}

void mm_image::get_pixel(uint16_t x, uint16_t y, mm_color8& out) const
{
    const uint8_t* p = pixel_address(x, y);
    if (p == nullptr)
        return;
    switch (format)
    {
    case mm_image_format_grey8:
        out = {p[0], p[0], p[0], 255};
        break;
    case mm_image_format_rgb8:
        out = {p[0], p[1], p[2], 255};
        break;
    // Only rgba8 gets here: pixel_address has returned null for formats without pixels.
    default:
        out = {p[0], p[1], p[2], p[3]};
        break;
    }
}

void mm_image::set_pixel(uint16_t x, uint16_t y, const mm_color8& colour)
{
    uint8_t* p = pixel_address(x, y);
    if (p == nullptr)
        return;
    p[0] = colour.r;
    if (format == mm_image_format_grey8)
        return;
    p[1] = colour.g;
    p[2] = colour.b;
    if (format == mm_image_format_rgba8)
        p[3] = colour.a;
}

void mm_image::fill(const mm_color8& colour)
{
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
            set_pixel(uint16_t(x), uint16_t(y), colour);
}

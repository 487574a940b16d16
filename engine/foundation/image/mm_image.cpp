/*
 * Stores grey, RGB or RGBA pixels in one padded block. Reads and writes of single pixels go
 * through one address calculation that checks bounds and flips y, and fill goes through the pixel
 * writer.
 */
#include "engine/foundation/image/mm_image.h"

namespace
{

uint32_t bytes_per_pixel(int32_t format)
{
    switch (format)
    {
    case mm_image_format_grey:
        return 1;
    case mm_image_format_rgb:
        return 3;
    case mm_image_format_rgba:
        return 4;
    default:
        return 0;
    }
}

} // namespace

mm_image& mm_image::construct()
{
    format = mm_image_format_none;
    pixels.free();
    width = 0;
    height = 0;
    stride = 0;
    return *this;
}

void mm_image::allocate(int32_t new_format, uint16_t new_width, uint16_t new_height)
{
    uint32_t pixel_bytes = bytes_per_pixel(new_format);
    // Adding 3 and clearing the low two bits rounds up to a multiple of 4: an RGB row 5 pixels
    // wide takes 15 bytes and gets 16.
    uint32_t row = (pixel_bytes * new_width + 3) & ~3u;
    // Tested before narrowing to 16 bits: an RGBA width of 16384 needs 65536 bytes, which would
    // wrap to a stride of 0.
    if (row > UINT16_MAX)
    {
        construct();
        return;
    }
    format = new_format;
    width = new_width;
    height = new_height;
    if (pixel_bytes == 0)
    {
        stride = 0;
        pixels.free();
        return;
    }
    stride = uint16_t(row);
    pixels.resize(uint32_t(stride) * height);
}

const uint8_t* mm_image::address(uint32_t x, uint32_t y) const
{
    uint32_t pixel_bytes = bytes_per_pixel(format);
    // The fields are public and can be changed apart from each other, so stride and block size are
    // checked again on each access.
    if (pixel_bytes == 0 || x >= width || y >= height || uint64_t(stride) * height > pixels.size ||
        pixel_bytes * width > stride)
        return nullptr;
    // With height 4, y = 0 selects memory row 3, the last one stored.
    return pixels.data + (height - y - 1) * uint32_t(stride) + x * pixel_bytes;
}

void mm_image::get_pixel(uint32_t x, uint32_t y, mm_color8& out) const
{
    const uint8_t* p = address(x, y);
    if (p == nullptr)
        return;
    if (format == mm_image_format_grey)
        out = {p[0], p[0], p[0], 255};
    else if (format == mm_image_format_rgb)
        out = {p[0], p[1], p[2], 255};
    else
        out = {p[0], p[1], p[2], p[3]};
}

void mm_image::set_pixel(uint32_t x, uint32_t y, const mm_color8& colour)
{
    uint8_t* p = const_cast<uint8_t*>(address(x, y));
    if (p == nullptr)
        return;
    p[0] = colour.r;
    // Grey pixels are one byte apart, so writing further would overwrite the neighbours.
    if (format == mm_image_format_grey)
        return;
    p[1] = colour.g;
    p[2] = colour.b;
    if (format == mm_image_format_rgba)
        p[3] = colour.a;
}

void mm_image::fill(const mm_color8& colour)
{
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
            set_pixel(x, y, colour);
}

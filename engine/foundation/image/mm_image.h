#pragma once

#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/memory/mm_byte_buffer.h"

#include <cstdint>

constexpr int32_t mm_image_format_none = 0;
constexpr int32_t mm_image_format_grey = 1; // 8-bit
constexpr int32_t mm_image_format_rgb = 2;  // 24-bit
constexpr int32_t mm_image_format_rgba = 3; // 32-bit

// A CPU image. Rows lie in memory from the bottom row up, each `stride` bytes apart; the
// pixel reader and writer count y from the top.
class mm_image
{
public:
    int32_t format = mm_image_format_none;
    mm_byte_buffer pixels;
    uint16_t width = 0;
    uint16_t height = 0;
    uint16_t stride = 0;

    // Makes the image empty: format 0, no pixels, all sizes 0.
    mm_image& construct();
    // Sets format, width and height. Formats 1 to 3 get a stride of the row's bytes rounded
    // up to a multiple of 4 and a pixel block of stride x height bytes, reallocated only
    // when its size changes (old contents dropped); other formats get neither. A row too
    // long for a 16-bit stride leaves the image empty.
    void allocate(int32_t new_format, uint16_t new_width, uint16_t new_height);
    // Pixel (x, y), y from the top: grey reads as (g, g, g, 255), RGB as (r, g, b, 255).
    // Outside the image or for other formats `out` is unchanged.
    void get_pixel(uint32_t x, uint32_t y, mm_color8& out) const;
    // Writes pixel (x, y) in the image's format (grey takes red, RGB the first three);
    // outside the image or for other formats nothing is written.
    void set_pixel(uint32_t x, uint32_t y, const mm_color8& colour);
    // Writes every pixel of the image; padding bytes keep their values.
    void fill(const mm_color8& colour);

private:
    // The pixel's first byte, or null outside the image or for other formats.
    const uint8_t* address(uint32_t x, uint32_t y) const;
};

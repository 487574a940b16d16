#pragma once

#include "engine/foundation/mm_byte_buffer.h"
#include "engine/foundation/mm_color8.h"

#include <cstdint>

// Image formats: bytes per pixel 1 (grey), 3 (r, g, b) and 4 (r, g, b, a).
constexpr int32_t mm_image_format_none = 0;
constexpr int32_t mm_image_format_grey8 = 1;
constexpr int32_t mm_image_format_rgb8 = 2;
constexpr int32_t mm_image_format_rgba8 = 3;

// A small CPU-side image. Rows are stored bottom-up: image row y, counted from the top,
// is stored row height - y - 1; each stored row takes `stride` bytes.
class mm_image
{
public:
    int32_t format = mm_image_format_none;
    mm_byte_buffer pixels;
    uint16_t width = 0;
    uint16_t height = 0;
    uint16_t stride = 0;

    // Sets format and size; for the three pixel formats also the stride and the storage,
    // which is kept (pixels and all) when its byte size does not change. A size whose rows
    // do not fit a 16-bit stride leaves an empty image of format none.
    void allocate(int32_t new_format, uint16_t new_width, uint16_t new_height);

    // Pixels outside the image, and images of no pixel format, read and write nothing.
    void get_pixel(uint16_t x, uint16_t y, mm_color8& out) const;
    void set_pixel(uint16_t x, uint16_t y, const mm_color8& colour);
    void fill(const mm_color8& colour);

private:
    uint8_t* pixel_address(uint16_t x, uint16_t y) const;
};

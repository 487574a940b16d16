#pragma once

#include <cstdint>
#include <string>

// PNG files made without the library under test, for reader fixtures.

// A chunk: big-endian length, type, data and CRC.
std::string test_png_chunk(const char* type, const std::string& data);

// A PNG of 8-bit samples: rows top first, each unfiltered; a palette for colour type 3.
std::string test_build_png(uint32_t width, uint32_t height, uint8_t colour_type, const std::string& rows,
                           const std::string& palette = "");

// A grey PNG of one level (0) at `bit_depth` bits per pixel whose rows are deflated one at a
// time, so that a file claiming a huge image is made without an image-sized buffer.
std::string test_build_flat_grey_png(uint32_t width, uint32_t height, uint8_t bit_depth = 8);

#pragma once

#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/image/mm_image.h"
#include "engine/foundation/memory/mm_byte_buffer.h"
#include "engine/foundation/text/mm_string.h"

#include <cstdint>
#include <string>

// PNG files are written as 8-bit RGBA (colour type 6), top row first, and read back into
// 8-bit RGBA pixels whose rows run from the bottom up, as in mm_image and as a texture
// upload wants them.

// The image as PNG bytes; the buffer's old block is freed first. Grey and RGB images are
// widened to RGBA. An empty image (or one that cannot be encoded) leaves the buffer empty.
void image_encode_png(const mm_image& image, mm_byte_buffer& out);
// Writes the PNG to the path as given, through mm_file_system::write_file. Not reported.
void file_write_png(mm_file_system& file_system, const mm_image& image, const mm_string& path);
// Writes the PNG to a path relative to the user data folder, creating folders. Not reported.
void user_file_write_png(mm_file_system& file_system, const mm_image& image, const mm_string& path);
// Writes the PNG to a path relative to the temporary folder, creating folders. `full_path`
// receives the full path before the write (empty when the path is refused). True when the
// file was written.
bool temp_file_write_png(mm_file_system& file_system, const mm_image& image, const mm_string& path,
                         std::u16string& full_path);
// The same in the workshop staging folder (workshop_vehicle_temp_path); false too when there
// is no private staging folder.
bool workshop_temp_file_write_png(mm_file_system& file_system, const mm_image& image, const mm_string& path,
                                  std::u16string& full_path);

// Images larger than this on either side, or with more pixels in all, are refused from
// their header before they are decoded: 4096 x 4096 holds every image the game makes or
// reads, at 64 MiB of RGBA.
constexpr uint32_t mm_png_max_side = 16384;
constexpr uint64_t mm_png_max_pixels = 4096ull * 4096;
// Larger files are not read: even stored uncompressed, 16-bit RGBA of the largest image
// takes half of this.
constexpr uint32_t mm_png_max_file_size = 256u << 20;

// Reads a PNG of any colour type as 8-bit RGBA, bottom row first, into `pixels` (width x
// height x 4 bytes). For root kind 4 the path is relative to the user data folder; other
// kinds resolve as file_locate does, so neither leaves its root. False, with all outputs
// unchanged, for a missing or invalid file or one larger than the limits above.
bool user_file_read_png(mm_file_system& file_system, const mm_string& path, mm_byte_buffer& pixels,
                        uint32_t& width, uint32_t& height, uint8_t root_kind);
// The same for a picture that must be exactly width x height pixels: a header that gives
// any other size is refused before anything is decoded.
bool user_file_read_png_of_size(mm_file_system& file_system, const mm_string& path, mm_byte_buffer& pixels,
                                uint32_t width, uint32_t height, uint8_t root_kind);

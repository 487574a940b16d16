#include "engine/foundation/image/mm_png_file.h"

#include "engine/foundation/files/mm_user_paths.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <lodepng.h>
#include <memory>
#include <vector>

namespace
{

struct lodepng_state_owner
{
    LodePNGState state;
    lodepng_state_owner() { lodepng_state_init(&state); }
    ~lodepng_state_owner() { lodepng_state_cleanup(&state); }
};

struct malloc_free
{
    void operator()(unsigned char* p) const { std::free(p); }
};
using malloc_block = std::unique_ptr<unsigned char, malloc_free>;

// Encodes and writes, creating folders; the caller holds the lock.
bool write_png_locked(const mm_image& image, const mm_file_location& where)
{
    mm_byte_buffer png;
    image_encode_png(image, png);
    return !file_write_whole(where, png, true);
}

} // namespace

void image_encode_png(const mm_image& image, mm_byte_buffer& out)
{
    out.free();
    uint32_t width = image.width;
    uint32_t height = image.height;
    if (width == 0 || height == 0 || image.format < mm_image_format_grey || image.format > mm_image_format_rgba)
        return;

    // A PNG holds its top row first.
    std::vector<unsigned char> rgba(size_t(width) * height * 4);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
        {
            mm_color8 colour;
            image.get_pixel(x, y, colour);
            unsigned char* p = &rgba[(size_t(y) * width + x) * 4];
            p[0] = colour.r;
            p[1] = colour.g;
            p[2] = colour.b;
            p[3] = colour.a;
        }

    lodepng_state_owner owner;
    LodePNGState& state = owner.state;
    // Always RGBA at 8 bits, never a colour type the encoder picks for the content.
    state.encoder.auto_convert = 0;
    state.info_raw.colortype = LCT_RGBA;
    state.info_raw.bitdepth = 8;
    state.info_png.color.colortype = LCT_RGBA;
    state.info_png.color.bitdepth = 8;
    unsigned char* encoded = nullptr;
    size_t size = 0;
    unsigned error = lodepng_encode(&encoded, &size, rgba.data(), width, height, &state);
    malloc_block owned(encoded);
    if (error != 0 || size == 0 || size > UINT32_MAX)
        return;
    out.resize(uint32_t(size));
    std::memcpy(out.data, encoded, size);
}

void file_write_png(mm_file_system& file_system, const mm_image& image, const mm_string& path)
{
    mm_byte_buffer png;
    image_encode_png(image, png);
    file_system.write_file(mm_file_path(mm_file_root_absolute, path), png);
}

void user_file_write_png(mm_file_system& file_system, const mm_image& image, const mm_string& path)
{
    mm_file_location where;
    if (!user_file_locate(path, where))
        return;
    mm_ticket_lock_guard guard(&file_system.lock);
    write_png_locked(image, where);
}

namespace
{

// Writes the PNG to a path relative to a folder ending with "/".
bool folder_file_write_png(mm_file_system& file_system, const std::u16string& folder, const mm_image& image,
                           const mm_string& path, std::u16string& full_path)
{
    mm_file_location where;
    if (folder.empty() || !user_path_locate(folder, path, where))
    {
        full_path.clear();
        return false;
    }
    full_path = file_location_text(where).to_wstring();
    mm_ticket_lock_guard guard(&file_system.lock);
    return write_png_locked(image, where);
}

} // namespace

bool workshop_temp_file_write_png(mm_file_system& file_system, const mm_image& image, const mm_string& path,
                                  std::u16string& full_path)
{
    return folder_file_write_png(file_system, workshop_vehicle_temp_path(), image, path, full_path);
}

bool temp_file_write_png(mm_file_system& file_system, const mm_image& image, const mm_string& path,
                         std::u16string& full_path)
{
    return folder_file_write_png(file_system, file_get_temp_path(), image, path, full_path);
}

namespace
{

// Reads and decodes the PNG when the size its header gives passes the limits and, unless
// wanted_width is 0, is the wanted size. Outputs are touched only on success.
bool read_png(mm_file_system& file_system, const mm_string& path, mm_byte_buffer& pixels, uint32_t& width,
              uint32_t& height, uint8_t root_kind, uint32_t wanted_width, uint32_t wanted_height)
{
    mm_file_location where;
    if (root_kind == mm_file_root_user_data ? !user_file_locate(path, where)
                                            : !file_locate(root_kind, path, where) || where.path.empty())
        return false;
    mm_byte_buffer file;
    {
        mm_ticket_lock_guard guard(&file_system.lock);
        if (file_read_whole(where, file, mm_png_max_file_size))
            return false;
    }

    lodepng_state_owner owner;
    LodePNGState& state = owner.state;
    unsigned w = 0;
    unsigned h = 0;
    // The header alone tells how much the image will take; a small file can claim gigabytes.
    if (file.size == 0 || lodepng_inspect(&w, &h, &state, file.data, file.size) != 0 || w == 0 || h == 0 ||
        w > mm_png_max_side || h > mm_png_max_side || uint64_t(w) * h > mm_png_max_pixels)
        return false;
    if (wanted_width != 0 && (w != wanted_width || h != wanted_height))
        return false;
    // The file's own layout, often smaller than RGBA; it is widened straight into `pixels`.
    state.decoder.color_convert = 0;
    state.decoder.read_text_chunks = 0;
    // No more inflated bytes than the largest layout of this size needs (8 bytes a pixel,
    // a filter byte a row, interlaced passes included).
    state.decoder.zlibsettings.max_output_size = size_t(uint64_t(h) * (uint64_t(w) * 8 + 16) + 1024);
    unsigned char* decoded = nullptr;
    unsigned error = lodepng_decode(&decoded, &w, &h, &state, file.data, file.size);
    malloc_block owned(decoded);
    file.free();
    if (error != 0 || decoded == nullptr)
        return false;

    uint32_t row = w * 4;
    pixels.resize(row * h);
    LodePNGColorMode rgba = lodepng_color_mode_make(LCT_RGBA, 8);
    // The decoder has accepted the file's layout, so this does not fail in practice.
    if (lodepng_convert(pixels.data, decoded, &rgba, &state.info_png.color, w, h) != 0)
        return false;
    owned.reset();
    // Bottom row first, swapped in place.
    for (uint32_t y = 0; y < h / 2; ++y)
    {
        uint8_t* top = pixels.data + size_t(y) * row;
        std::swap_ranges(top, top + row, pixels.data + size_t(h - 1 - y) * row);
    }
    width = w;
    height = h;
    return true;
}

} // namespace

bool user_file_read_png(mm_file_system& file_system, const mm_string& path, mm_byte_buffer& pixels,
                        uint32_t& width, uint32_t& height, uint8_t root_kind)
{
    return read_png(file_system, path, pixels, width, height, root_kind, 0, 0);
}

bool user_file_read_png_of_size(mm_file_system& file_system, const mm_string& path, mm_byte_buffer& pixels,
                                uint32_t width, uint32_t height, uint8_t root_kind)
{
    // A size of 0 would take any picture.
    if (width == 0 || height == 0)
        return false;
    uint32_t read_width = 0;
    uint32_t read_height = 0;
    return read_png(file_system, path, pixels, read_width, read_height, root_kind, width, height);
}

/*
 * Checks images and their PNG form end to end: pixels are set in memory, encoded, written under
 * the user, temporary or absolute root, and read back as packed RGBA. An image and a read both
 * keep the bottom row first, while the PNG itself holds the top row first, so each comparison of
 * raw bytes depends on which side it looks at. The fixture's reader also checks that a failed read
 * leaves its outputs as they were. Under the address sanitizer, hooks count the memory taken by a
 * read, which shows that oversized or wrongly sized files are refused before their pixels are
 * decoded.
 */
#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/files/mm_user_paths.h"
#include "engine/foundation/image/mm_image.h"
#include "engine/foundation/image/mm_png_file.h"
#include "engine/foundation/memory/mm_byte_buffer.h"

#include "support/test_files.h"
#include "support/test_png.h"
#include "support/user_files.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <lodepng.h>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
// From the address sanitizer's runtime (GCC ships no header for it).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*on_malloc)(const volatile void*, size_t),
                                                        void (*on_free)(const volatile void*));
// Needed because the free hook is handed only a pointer, not the size of the block.
extern "C" size_t __sanitizer_get_allocated_size(const volatile void* block);
#endif

namespace fs = std::filesystem;

namespace
{

const mm_color8 red{255, 0, 0, 255};
const mm_color8 green{0, 255, 0, 255};
const mm_color8 blue{0, 0, 255, 255};

#if defined(__SANITIZE_ADDRESS__)
// Allocations since the last reset, seen through the sanitizer's hooks (they also see the
// PNG library's own): the largest block, and the most bytes held at once.
std::atomic<size_t> largest_allocation{0};
// Signed, because a block allocated before the last reset can be freed after it and take the count
// below zero.
std::atomic<int64_t> held_bytes{0};
std::atomic<int64_t> most_held_bytes{0};

// Lifts value to candidate without a lock, as the hooks can run on several threads at once. A
// failed exchange reloads seen, so the loop ends either with the store done or with another
// thread's value that is at least as large.
template <typename T>
void raise_to(std::atomic<T>& value, T candidate)
{
    T seen = value.load();
    while (candidate > seen && !value.compare_exchange_weak(seen, candidate))
    {
    }
}

// Runs inside the allocation itself, so it must not allocate: that would call the hook again
// without end.
void note_allocation(const volatile void*, size_t size)
{
    raise_to(largest_allocation, size);
    // The += gives the total right after this very addition, so no peak is missed: 64 MiB and then
    // 16 MiB with nothing freed records 80 MiB.
    raise_to(most_held_bytes, held_bytes += int64_t(size));
}

// The hook is called before the block is released, while its size can still be looked up.
void note_free(const volatile void* block)
{
    held_bytes -= int64_t(__sanitizer_get_allocated_size(const_cast<const void*>(block)));
}

// Starts a new measurement by clearing the counters; call it right before the code to be measured.
void watch_allocations()
{
    // The static installs the hooks on the first call only. A second pair would count each block
    // twice.
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(note_allocation, note_free) != 0;
    EXPECT_TRUE(installed);
    largest_allocation = 0;
    held_bytes = 0;
    most_held_bytes = 0;
}
#endif

// Packs a colour into four raw bytes in the order of the decoded pixels. The list of chars keeps
// zero bytes, at which a C string would end.
std::string rgba(const mm_color8& c)
{
    return std::string{char(c.r), char(c.g), char(c.b), char(c.a)};
}

class png_files : public test_user_files
{
protected:
    // Reads a PNG from the user folder; "" when the read fails (and left outputs alone).
    std::string read_user_png(const char* path, uint32_t& width, uint32_t& height)
    {
        // Known values go into the outputs first (one byte 0x5a, 77 and 88), so a failing read
        // that touches them is noticed below.
        mm_byte_buffer pixels;
        pixels.resize(1);
        pixels.data[0] = 0x5a;
        uint32_t w = 77, h = 88;
        if (!user_file_read_png(files, mm_string(path), pixels, w, h, mm_file_root_user_data))
        {
            EXPECT_TRUE(w == 77 && h == 88 && pixels.size == 1 && pixels.data[0] == 0x5a) << path;
            return "";
        }
        // Reached only on success; after a failure the caller's width and height keep what they
        // held.
        width = w;
        height = h;
        return std::string(reinterpret_cast<const char*>(pixels.data), pixels.size);
    }
};

} // namespace

TEST(image, rows_are_stored_bottom_up_with_padded_strides)
{
    mm_image image;
    image.allocate(mm_image_format_rgb, 3, 2);
    // Three pixels of 3 bytes take 9, padded to 12, and two such rows make 24.
    EXPECT_EQ(image.stride, 12);
    EXPECT_EQ(image.pixels.size, 24u);
    // Column 2 starts at byte 6 of its row, and row 0 of two is the second one stored, from byte
    // 12.
    image.set_pixel(2, 0, mm_color8{1, 2, 3, 4});
    // Top row, stored last.
    EXPECT_EQ(image.pixels.data[12 + 6], 1);
    EXPECT_EQ(image.pixels.data[12 + 8], 3);
    mm_color8 colour;
    image.get_pixel(2, 0, colour);
    // RGB has no room for alpha, so the 4 that was set comes back as 255.
    EXPECT_EQ(rgba(colour), rgba({1, 2, 3, 255}));

    image.allocate(mm_image_format_grey, 5, 1);
    EXPECT_EQ(image.stride, 8);
    // Of the colour 9, 1, 1 the single grey byte keeps the 9, which reads back as red, green and
    // blue.
    image.set_pixel(4, 0, mm_color8{9, 1, 1, 1});
    image.get_pixel(4, 0, colour);
    EXPECT_EQ(rgba(colour), rgba({9, 9, 9, 255}));
    // Outside the image nothing is read or written.
    image.set_pixel(5, 0, red);
    image.get_pixel(0, 1, colour);
    EXPECT_EQ(rgba(colour), rgba({9, 9, 9, 255}));

    // Format 7 gets no storage here, and the pixels held before are dropped.
    image.allocate(7, 4, 4);
    EXPECT_EQ(image.stride, 0);
    EXPECT_EQ(image.pixels.size, 0u);
    // A row of 20000 RGBA pixels takes 80000 bytes, more than 16 bits can count (65535), so the
    // image ends up with no format.
    image.allocate(mm_image_format_rgba, 20000, 1);
    EXPECT_EQ(image.format, mm_image_format_none);
    EXPECT_EQ(image.construct().width, 0);
}

TEST_F(png_files, an_image_is_written_top_row_first_and_read_back_bottom_row_first)
{
    mm_image image;
    image.allocate(mm_image_format_rgba, 2, 3);
    // Three different rows, so that any change of their order shows.
    const mm_color8 rows[3] = {red, green, blue};
    for (uint32_t y = 0; y < 3; ++y)
        for (uint32_t x = 0; x < 2; ++x)
            image.set_pixel(x, y, rows[y]);

    mm_byte_buffer png;
    image_encode_png(image, png);
    // 33 bytes are the 8-byte signature and the whole IHDR chunk (length 4, type 4, data 13,
    // checksum 4). The width therefore starts at byte 16, after signature, length and type.
    ASSERT_GT(png.size, 33u);
    // IHDR: width 2, height 3, 8 bits, colour type 6.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(png.data) + 16, 10),
              std::string("\0\0\0\2\0\0\0\3\x08\x06", 10));
    unsigned char* decoded = nullptr;
    unsigned w = 0, h = 0;
    // Decoding with the library directly gives the file's own order, so the two red pixels of the
    // top row come first.
    ASSERT_EQ(lodepng_decode32(&decoded, &w, &h, png.data, png.size), 0u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(decoded), 8), rgba(red) + rgba(red));
    // The library allocates the result with malloc and leaves it to the caller to free.
    std::free(decoded);

    user_file_write_png(files, image, mm_string("thumbs/t.png"));
    uint32_t width = 0, height = 0;
    std::string pixels = read_user_png("thumbs/t.png", width, height);
    EXPECT_EQ(width, 2u);
    EXPECT_EQ(height, 3u);
    EXPECT_EQ(pixels, rgba(blue) + rgba(blue) + rgba(green) + rgba(green) + rgba(red) + rgba(red));
}

TEST_F(png_files, every_pixel_survives_for_each_format_and_shape)
{
    struct shape_case
    {
        int32_t format;
        uint16_t width;
        uint16_t height;
    };
    for (const shape_case& c : {shape_case{mm_image_format_rgba, 4, 2}, shape_case{mm_image_format_rgba, 1, 5},
                                shape_case{mm_image_format_rgb, 3, 2}, shape_case{mm_image_format_grey, 5, 3}})
    {
        mm_image image;
        image.allocate(c.format, c.width, c.height);
        // Pixels differ along both axes without wrapping a byte: the largest red is 10 + 4 * 40 +
        // 2 = 172 in the grey image, the largest green 4 * 60 = 240 in the 1 x 5 one.
        for (uint32_t y = 0; y < c.height; ++y)
            for (uint32_t x = 0; x < c.width; ++x)
                image.set_pixel(x, y, mm_color8{uint8_t(10 + x * 40 + y), uint8_t(y * 60), 7, uint8_t(200 + x)});
        // Both RGBA shapes share a name, so the second write also has to replace a file of another
        // size.
        std::string name = "shape" + std::to_string(c.format) + ".png";
        user_file_write_png(files, image, mm_string(name.c_str()));
        uint32_t width = 0, height = 0;
        std::string pixels = read_user_png(name.c_str(), width, height);
        ASSERT_EQ(pixels.size(), size_t(c.width) * c.height * 4) << name;
        for (uint32_t y = 0; y < c.height; ++y)
            for (uint32_t x = 0; x < c.width; ++x)
            {
                // Taken from the image rather than from the values set, since grey and RGB don't
                // keep all of them.
                mm_color8 expected;
                image.get_pixel(x, y, expected);
                // y counts from the top, the read pixels from the bottom: in the 4 x 2 image, x 1
                // and y 0 is at (1 * 4 + 1) * 4 = 20.
                size_t at = (size_t(c.height - 1 - y) * c.width + x) * 4;
                EXPECT_EQ(pixels.substr(at, 4), rgba(expected)) << name << " at " << x << "," << y;
            }
    }
}

TEST_F(png_files, grey_rgb_and_palette_files_read_as_opaque_rgba)
{
    struct colour_case
    {
        const char* name;
        uint8_t colour_type;
        // Samples with the top row first and no filter bytes; for the palette case they are
        // indices.
        std::string rows;
        std::string palette;
    };
    // Palette entry 0 is 0x20 and entry 1 is 0x10, so the indices 1, 0 draw the same picture as
    // the other two files.
    const colour_case cases[] = {
        {"grey.png", 0, std::string("\x10\x20", 2), ""},
        {"rgb.png", 2, std::string("\x10\x10\x10\x20\x20\x20", 6), ""},
        {"palette.png", 3, std::string("\x01\x00", 2), std::string("\x20\x20\x20\x10\x10\x10", 6)},
    };
    for (const colour_case& c : cases)
    {
        // One column, two rows: 0x10 on top, 0x20 below.
        test_write_file(user + "/" + c.name, test_build_png(1, 2, c.colour_type, c.rows, c.palette));
        uint32_t width = 0, height = 0;
        EXPECT_EQ(read_user_png(c.name, width, height), std::string("\x20\x20\x20\xff\x10\x10\x10\xff", 8)) << c.name;
        EXPECT_EQ(height, 2u) << c.name;
    }
}

TEST_F(png_files, broken_missing_and_oversized_files_fail_cleanly)
{
    std::string good = test_build_png(2, 1, 2, std::string(6, '\x33'));
    std::string bad_crc = good;
    // Byte 29 is the first of the IHDR checksum (8 + 4 + 4 + 13), so the header's fields stay
    // intact and only the checksum is wrong.
    bad_crc[29] = char(bad_crc[29] ^ 1);
    std::string bad_data = good;
    bad_data[good.size() - 20] = char(bad_data[good.size() - 20] ^ 0x55);
    struct broken_case
    {
        const char* name;
        std::string bytes;
    };
    // The wide and tall files hold just 20000 and 16385 pixels, far fewer than the 4096 x 4096
    // read elsewhere, so it is the length of a side that gets them refused.
    const broken_case cases[] = {
        {"empty.png", ""},
        {"garbage.png", "not a png at all"},
        {"cut.png", good.substr(0, good.size() / 2)},
        {"crc.png", bad_crc},
        {"data.png", bad_data},
        {"wide.png", test_build_png(20000, 1, 0, std::string(20000, '\0'))},
        {"tall.png", test_build_png(1, 16385, 0, std::string(16385, '\0'))},
    };
    uint32_t width = 0, height = 0;
    for (const broken_case& c : cases)
    {
        test_write_file(user + "/" + c.name, c.bytes);
        EXPECT_EQ(read_user_png(c.name, width, height), "") << c.name;
    }
    EXPECT_EQ(read_user_png("missing.png", width, height), "");
    EXPECT_EQ(read_user_png("../user/missing.png", width, height), "");
    // The same bytes intact do read.
    test_write_file(user + "/good.png", good);
    // Two RGB pixels, 6 bytes in the file's rows, grow to 8 with alpha.
    EXPECT_EQ(read_user_png("good.png", width, height).size(), 8u);
}

TEST_F(png_files, temporary_and_absolute_writes)
{
    mm_image image;
    image.allocate(mm_image_format_rgba, 1, 1);
    image.set_pixel(0, 0, green);

    std::u16string full;
    EXPECT_TRUE(temp_file_write_png(files, image, mm_string("shots/a.png"), full));
    EXPECT_EQ(full, mm_string((temp + "/shots/a.png").c_str()).to_wstring());
    // The PNG signature has one non-text byte before these three letters.
    EXPECT_EQ(test_read_file(temp + "/shots/a.png").substr(1, 3), "PNG");

    // A file where the folder should be: the path is still given, the write fails.
    test_write_file(temp + "/blocker", "x");
    EXPECT_FALSE(temp_file_write_png(files, image, mm_string("blocker/b.png"), full));
    EXPECT_EQ(full, mm_string((temp + "/blocker/b.png").c_str()).to_wstring());
    // A path that climbs out of the folder yields no full path either: the string is emptied, not
    // left at the value from the call before.
    EXPECT_FALSE(temp_file_write_png(files, image, mm_string("../c.png"), full));
    EXPECT_TRUE(full.empty());

    file_write_png(files, image, mm_string(root.file("abs.png").c_str()));
    uint32_t width = 0, height = 0;
    mm_byte_buffer pixels;
    ASSERT_TRUE(user_file_read_png(files, mm_string(root.file("abs.png").c_str()), pixels, width, height,
                                   mm_file_root_absolute));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(pixels.data), pixels.size), rgba(green));
}

// The limit is on the product of the sides: 4096 x 4096 is 16777216 pixels and is read, while 4097
// x 4096 (4096 more) and 16384 x 1025 (16384 more) are not.
TEST_F(png_files, images_with_too_many_pixels_are_refused_from_their_header)
{
    struct size_case
    {
        uint32_t width;
        uint32_t height;
        bool read;
    };
    // The first is a file of about 261 KB that would decode to a gigabyte of RGBA.
    for (const size_case& c : {size_case{16384, 16384, false}, size_case{4097, 4096, false},
                               size_case{16384, 1025, false}, size_case{4096, 4096, true}})
    {
        std::string name = std::to_string(c.width) + "x" + std::to_string(c.height) + ".png";
        test_write_file(user + "/" + name, test_build_flat_grey_png(c.width, c.height));
        mm_byte_buffer pixels;
        uint32_t width = 0, height = 0;
#if defined(__SANITIZE_ADDRESS__)
        // Reset only now, so that building and writing the test file isn't counted.
        watch_allocations();
#endif
        EXPECT_EQ(user_file_read_png(files, mm_string(name.c_str()), pixels, width, height, mm_file_root_user_data),
                  c.read)
            << name;
#if defined(__SANITIZE_ADDRESS__)
        // The bound of 96 MiB lies between the 80 MiB needed and the 144 MiB that another RGBA
        // copy would bring.
        if (c.read)
        {
            // The RGBA result (64 MiB) and the decoder's grey rows (16 MiB), but no second
            // RGBA copy for turning the rows over.
            EXPECT_LT(most_held_bytes.load(), int64_t(96) << 20) << name;
        }
        else
        {
            // Below 1 MiB there is room to load the file of 261 KB, but not to decode it.
            EXPECT_LT(largest_allocation.load(), size_t(1) << 20) << name;
        }
#endif
        EXPECT_EQ(size_t(pixels.size), c.read ? size_t(c.width) * c.height * 4 : 0u) << name;
    }
}

TEST_F(png_files, a_read_of_one_size_refuses_any_other_from_the_header)
{
    test_write_file(user + "/small.png", test_build_flat_grey_png(8, 4));
    // Within the limits, but 64 MiB of RGBA that a read of another size must not decode.
    test_write_file(user + "/large.png", test_build_flat_grey_png(4096, 4096));
    struct size_case
    {
        const char* name;
        uint32_t width;
        uint32_t height;
        bool read;
    };
    // 4 x 8 has as many pixels as the real 8 x 4, so both sides must be compared and not just
    // their product; 0 x 0 does not stand for any size.
    for (const size_case& c : {size_case{"small.png", 8, 4, true}, size_case{"small.png", 4, 8, false},
                               size_case{"small.png", 0, 0, false}, size_case{"large.png", 512, 512, false},
                               size_case{"missing.png", 8, 4, false}})
    {
        SCOPED_TRACE(testing::Message() << c.name << " as " << c.width << " x " << c.height);
        mm_byte_buffer pixels;
#if defined(__SANITIZE_ADDRESS__)
        watch_allocations();
#endif
        EXPECT_EQ(user_file_read_png_of_size(files, mm_string(c.name), pixels, c.width, c.height,
                                             mm_file_root_user_data),
                  c.read);
#if defined(__SANITIZE_ADDRESS__)
        // Holds for the accepted read as well, whose result is just 8 * 4 * 4 = 128 bytes.
        EXPECT_LT(largest_allocation.load(), size_t(1) << 20);
#endif
        EXPECT_EQ(size_t(pixels.size), c.read ? size_t(c.width) * c.height * 4 : 0u);
    }
}

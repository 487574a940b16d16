#pragma once

#include "engine/foundation/memory/mm_byte_buffer.h"

#include <cstdint>

// A checked compressed blob, little-endian:
//   offset 0, 16 bytes: MD5 digest of every byte from offset 20 to the end
//   offset 16, 4 bytes: size of the data after decompression
//   offset 20: one zlib stream (header, deflate data, Adler-32)

// Neither side handles data above this size, so nothing is written that could not be read
// and a forged size cannot make a reader allocate more.
constexpr uint32_t mm_blob_max_size = 256u << 20;

// Unpacks the blob into `out`. True only when the blob is at least 20 bytes, the digest
// matches, the stated size is at most mm_blob_max_size, and the stream inflates whole to
// exactly the stated size with no bytes after it. On false `out` is untouched.
bool blob_check_and_uncompress(const uint8_t* blob, uint32_t length, mm_byte_buffer& out);

// Builds the blob of `size` bytes at default compression into `out`. False, with `out`
// untouched, for data above mm_blob_max_size or when compression fails.
bool blob_compress(const uint8_t* data, uint32_t size, mm_byte_buffer& out);

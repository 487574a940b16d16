#pragma once

#include "engine/foundation/memory/mm_byte_buffer.h"

#include <cstdint>

// zlib's single-call forms over whole buffers, shared by the checked blobs and the network
// buffers.

// `out` becomes `header_size` bytes for the caller to fill, then the zlib stream of the
// data at the default level. False, with `out` untouched, when memory cannot be had or the
// result would not fit in 32 bits.
bool zlib_compress_after_header(const uint8_t* data, uint32_t size, uint32_t header_size, mm_byte_buffer& out);

// Inflates the zlib stream at the start of `stream` into exactly `expected_size` bytes and
// gives zlib's status: 0 (Z_OK) only when the stream ends whole having produced exactly
// that many bytes; `consumed` is the bytes of the stream it took. A size that `length`
// bytes of deflate data could never produce fails before anything is allocated. `out` is
// replaced only on success.
int zlib_uncompress_exact(const uint8_t* stream, uint32_t length, uint32_t expected_size, mm_byte_buffer& out,
                          uint32_t& consumed);

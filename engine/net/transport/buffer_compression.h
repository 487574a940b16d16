#pragma once

#include "engine/foundation/memory/mm_byte_buffer.h"

#include <cstdint>

// Replicated state in compressed form: the uncompressed size as a little-endian u32, then
// one zlib stream of the bytes. Neither side handles more than mm_blob_max_size bytes.

// The destination becomes the compressed form of the source. False, with the destination
// empty, for a source above the size limit or when memory cannot be had.
bool buffer_compress(const mm_byte_buffer& source, mm_byte_buffer& destination);

// The destination becomes the bytes of a compressed buffer. Gives 0 on success and a
// negative zlib status otherwise: the input is shorter than its size field, the recorded
// size is above the limit or more than the stream could hold (refused before anything is
// allocated), or the stream is damaged or does not give exactly the recorded size. On
// failure the destination is empty.
int32_t buffer_decompress(const mm_byte_buffer& compressed, mm_byte_buffer& destination);

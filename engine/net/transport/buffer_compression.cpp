/*
 * Packs a buffer as a size field followed by a zlib stream, and unpacks it with that size as the
 * exact length to expect. Both directions apply the same upper limit, so what compression accepts
 * is not refused for its size on the way back.
 */
#include "engine/net/transport/buffer_compression.h"

#include "engine/foundation/compression/mm_compressed_blob.h"
#include "engine/foundation/compression/mm_zlib.h"

#include <utility>
#include <zlib.h>

namespace
{

// Used by both functions; changing it alone breaks the reader, which assembles exactly four bytes.
constexpr uint32_t size_field_bytes = 4;

} // namespace

bool buffer_compress(const mm_byte_buffer& source, mm_byte_buffer& destination)
{
    mm_byte_buffer packed;
    // The limit is tested first, so an oversized source is never compressed. The stream is placed
    // after four bytes kept for the size.
    if (source.size > mm_blob_max_size || !zlib_compress_after_header(source.data, source.size, size_field_bytes, packed))
    {
        destination.free();
        return false;
    }
    // Lowest byte first: a size of 300 is stored as 2C 01 00 00 in hexadecimal.
    for (uint32_t i = 0; i < size_field_bytes; ++i)
        packed.data[i] = uint8_t(source.size >> (8 * i));
    destination = std::move(packed);
    return true;
}

int32_t buffer_decompress(const mm_byte_buffer& compressed, mm_byte_buffer& destination)
{
    // Clears the output before the input is read, so the two arguments must be different buffers.
    destination.free();
    // Also keeps the subtraction below from wrapping.
    if (compressed.size < size_field_bytes)
        return Z_DATA_ERROR;
    const uint8_t* bytes = compressed.data;
    // Each byte is widened before its shift; otherwise a top byte of 128 or more would be shifted
    // into the sign bit of an int.
    uint32_t recorded = uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
                        uint32_t(bytes[3]) << 24;
    if (recorded > mm_blob_max_size)
        return Z_DATA_ERROR;
    // Bytes after the end of the stream are ignored, as the single-call inflater does.
    uint32_t consumed = 0;
    return zlib_uncompress_exact(bytes + size_field_bytes, compressed.size - size_field_bytes, recorded, destination,
                                 consumed);
}

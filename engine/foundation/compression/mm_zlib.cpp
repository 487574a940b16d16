/*
 * Wraps zlib's one-shot calls so that results are built in a local buffer and moved to the caller
 * only once complete.
 */
#include "engine/foundation/compression/mm_zlib.h"

#include <cstdint>
#include <utility>
#include <zlib.h>

namespace
{

// Deflate cannot expand data by more than this factor: one 258-byte match in at most two
// bits.
constexpr uint64_t deflate_max_ratio = 1032;

} // namespace

bool zlib_compress_after_header(const uint8_t* data, uint32_t size, uint32_t header_size, mm_byte_buffer& out)
{
    if (data == nullptr && size != 0)
        return false;
    // The worst-case size is reserved first and cut down to the real stream size afterwards.
    uLong room = ::compressBound(size);
    // Widening to 64 bits keeps the sum from wrapping before it is compared.
    if (uint64_t(header_size) + room > UINT32_MAX)
        return false;
    mm_byte_buffer packed;
    packed.resize(uint32_t(header_size + room));
    uLongf stream_size = room;
    // zlib wants a real pointer even for no input.
    static const uint8_t nothing = 0;
    if (::compress2(packed.data + header_size, &stream_size, size != 0 ? data : &nothing, size,
                    Z_DEFAULT_COMPRESSION) != Z_OK ||
        !packed.resize_keeping_contents(uint32_t(header_size + stream_size)))
        return false;
    out = std::move(packed);
    return true;
}

int zlib_uncompress_exact(const uint8_t* stream, uint32_t length, uint32_t expected_size, mm_byte_buffer& out,
                          uint32_t& consumed)
{
    consumed = 0;
    static const uint8_t nothing = 0;
    if (stream == nullptr)
    {
        if (length != 0)
            return Z_STREAM_ERROR;
        // Gives zlib a valid pointer for empty input; the call still fails, since no bytes hold no
        // complete stream.
        stream = &nothing;
    }
    // Ten bytes of input allow at most 10320 bytes of output, so a stated 10321 is refused here.
    if (uint64_t(expected_size) > uint64_t(length) * deflate_max_ratio)
        return Z_DATA_ERROR;
    mm_byte_buffer unpacked;
    unpacked.resize(expected_size);
    uLongf produced = expected_size;
    // In and out: the bytes available going in, the bytes used coming back.
    uLong taken = length;
    int status = ::uncompress2(unpacked.data, &produced, stream, &taken);
    consumed = uint32_t(taken);
    if (status != Z_OK)
        return status;
    // zlib also reports success for a stream that ends early, so a short result is caught here.
    if (produced != expected_size)
        return Z_DATA_ERROR;
    out = std::move(unpacked);
    return Z_OK;
}

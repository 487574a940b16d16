#include "engine/foundation/mm_compressed_blob.h"

#include "engine/foundation/mm_md5.h"

#include <cstring>
#include <utility>
#include <zlib.h>

namespace
{

constexpr uint32_t header_size = 20;

} // namespace

bool blob_check_and_uncompress(const uint8_t* blob, uint32_t length, mm_byte_buffer& out)
{
    if (blob == nullptr || length < header_size)
        return false;
    uint8_t digest[16];
    md5_compute(blob + header_size, length - header_size, digest);
    if (std::memcmp(digest, blob, 16) != 0)
        return false;
    uint32_t stated = uint32_t(blob[16]) | uint32_t(blob[17]) << 8 | uint32_t(blob[18]) << 16 |
                      uint32_t(blob[19]) << 24;
    if (stated > mm_blob_max_size)
        return false;

    // Anyone can compute a matching digest, so the stream itself is checked as well.
    mm_byte_buffer unpacked;
    unpacked.resize(stated);
    uLongf produced = stated;
    uLong consumed = length - header_size;
    int status = ::uncompress2(unpacked.data, &produced, blob + header_size, &consumed);
    if (status != Z_OK || produced != stated || consumed != length - header_size)
        return false;
    out = std::move(unpacked);
    return true;
}

bool blob_compress(const uint8_t* data, uint32_t size, mm_byte_buffer& out)
{
    if (size > mm_blob_max_size || (data == nullptr && size != 0))
        return false;
    uLong room = ::compressBound(size);
    mm_byte_buffer blob;
    blob.resize(uint32_t(header_size + room));
    uLongf stream_size = room;
    // zlib wants a real pointer even for no input.
    static const uint8_t nothing = 0;
    if (::compress2(blob.data + header_size, &stream_size, size != 0 ? data : &nothing, size,
                    Z_DEFAULT_COMPRESSION) != Z_OK ||
        !blob.resize_keeping_contents(uint32_t(header_size + stream_size)))
        return false;
    md5_compute(blob.data + header_size, stream_size, blob.data);
    for (int i = 0; i < 4; ++i)
        blob.data[16 + i] = uint8_t(size >> (8 * i));
    out = std::move(blob);
    return true;
}

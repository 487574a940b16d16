/*
 * Packs data into a digest-protected blob and unpacks it again. Writing compresses behind a
 * reserved header and then fills that header; reading checks from cheapest to costliest, so the
 * digest and the size limit are settled before memory for the result is requested.
 */
#include "engine/foundation/compression/mm_compressed_blob.h"

#include "engine/foundation/compression/mm_md5.h"
#include "engine/foundation/compression/mm_zlib.h"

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
    // The casts to uint32_t come before the shifts because a byte promotes to int, where a shift
    // by 24 could reach the sign bit. Bytes 00 01 00 00 read as 256.
    uint32_t stated = uint32_t(blob[16]) | uint32_t(blob[17]) << 8 | uint32_t(blob[18]) << 16 |
                      uint32_t(blob[19]) << 24;
    if (stated > mm_blob_max_size)
        return false;

    // Anyone can compute a matching digest, so the stream itself is checked as well.
    mm_byte_buffer unpacked;
    uint32_t consumed = 0;
    if (zlib_uncompress_exact(blob + header_size, length - header_size, stated, unpacked, consumed) != Z_OK ||
        consumed != length - header_size)
        return false;
    out = std::move(unpacked);
    return true;
}

bool blob_compress(const uint8_t* data, uint32_t size, mm_byte_buffer& out)
{
    if (size > mm_blob_max_size || (data == nullptr && size != 0))
        return false;
    mm_byte_buffer blob;
    if (!zlib_compress_after_header(data, size, header_size, blob))
        return false;
    // The digest covers the finished stream, so it has to follow the compression.
    md5_compute(blob.data + header_size, blob.size - header_size, blob.data);
    for (int i = 0; i < 4; ++i)
        blob.data[16 + i] = uint8_t(size >> (8 * i));
    out = std::move(blob);
    return true;
}

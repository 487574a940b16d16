/*
 * Checks a blob's four-byte size prefix, inflates the rest into a temporary buffer and hands that
 * over only on success.
 */
#include "game/world/creatures/kraken_rig_blob.h"

#include "engine/foundation/compression/mm_zlib.h"

#include <utility>
#include <zlib.h>

bool kraken_rig_inflate(std::span<const uint8_t> blob, mm_byte_buffer& out)
{
    if (blob.size() < 4 || blob.size() > UINT32_MAX)
        return false;
    const uint32_t stated =
        uint32_t(blob[0]) | uint32_t(blob[1]) << 8 | uint32_t(blob[2]) << 16 | uint32_t(blob[3]) << 24;
    if (stated > kraken_rig_max_size)
        return false;
    const uint32_t length = uint32_t(blob.size() - 4);
    mm_byte_buffer unpacked;
    uint32_t consumed = 0;
    // Bytes left over after the end of the stream also count as failure.
    if (zlib_uncompress_exact(blob.data() + 4, length, stated, unpacked, consumed) != Z_OK || consumed != length)
        return false;
    out = std::move(unpacked);
    return true;
}

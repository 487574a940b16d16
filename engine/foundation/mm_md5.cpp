/*
 * Computes the 16-byte MD5 digest of a byte range. md5_compute resets one shared context and feeds
 * it through md5_update, which cuts the input into 64-byte blocks for md5_transform and keeps the
 * remainder waiting. md5_output then pads a copy of the context and writes the digest from it.
 * Because the context is shared by the whole process, its mutex stays held from the reset until
 * the digest is written.
 */
#include "engine/foundation/mm_md5.h"

#include "engine/foundation/mm_lock.h"

#include <cstring>
#include <mutex>

namespace
{

struct md5_context
{
    uint32_t state[4];
    // Bytes already transformed in whole blocks, as two 32-bit halves.
    uint32_t count_low;
    uint32_t count_high;
    uint8_t block[64];
    // Bytes in `block` not yet transformed; below 64 whenever md5_update returns.
    uint32_t waiting;
};

constexpr uint32_t md5_shift[64] = {
    7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
    5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
    4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
    6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21,
};

// floor(abs(sin(i + 1)) * 2^32), as tabulated in RFC 1321.
constexpr uint32_t md5_sine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};

// n must lie between 1 and 31, since 0 would shift right by 32, which is undefined for a 32-bit
// value. The amounts in md5_shift run from 4 to 23.
uint32_t rotate_left(uint32_t x, uint32_t n)
{
    return (x << n) | (x >> (32 - n));
}

void md5_transform(uint32_t state[4], const uint8_t block[64])
{
    uint32_t m[16];
    // The words are built byte by byte, lowest first, so the digest does not depend on the host's
    // byte order or on the alignment of `block`.
    for (int i = 0; i < 16; ++i)
        m[i] = uint32_t(block[i * 4]) | uint32_t(block[i * 4 + 1]) << 8 | uint32_t(block[i * 4 + 2]) << 16 |
               uint32_t(block[i * 4 + 3]) << 24;
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    // Four rounds of 16 steps, each with its own mixing function f and its own order g of reading
    // the message words. Step 17, for example, reads word (5 * 17 + 1) & 15 = 6.
    for (int i = 0; i < 64; ++i)
    {
        uint32_t f;
        int g;
        if (i < 16)
        {
            f = (b & c) | (~b & d);
            g = i;
        }
        else if (i < 32)
        {
            f = (d & b) | (~d & c);
            g = (5 * i + 1) & 15;
        }
        else if (i < 48)
        {
            f = b ^ c ^ d;
            g = (3 * i + 5) & 15;
        }
        else
        {
            f = c ^ (b | ~d);
            g = (7 * i) & 15;
        }
        uint32_t next = b + rotate_left(a + f + md5_sine[i] + m[g], md5_shift[i]);
        a = d;
        d = c;
        c = b;
        b = next;
    }
    // Adding to the state the block started from, not replacing it, chains each block to those
    // before it.
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

void md5_add_to_count(md5_context& context, uint32_t bytes)
{
    uint32_t before = context.count_low;
    context.count_low += bytes;
    // An unsigned sum smaller than before has wrapped: 0xffffffc0 + 64 gives 0, so the carry goes
    // into the high half.
    if (context.count_low < before)
        ++context.count_high;
}

void md5_update(md5_context& context, const uint8_t* data, size_t length)
{
    // Lets an empty input come with a null pointer, which must not reach memcpy.
    if (length == 0)
        return;
    if (context.waiting > 0)
    {
        // Tops up the block left from the previous call: with 60 bytes waiting and 10 new ones, 4
        // complete the block and 6 are left to wait.
        size_t take = 64 - context.waiting;
        if (take > length)
            take = length;
        std::memcpy(context.block + context.waiting, data, take);
        context.waiting += uint32_t(take);
        data += take;
        length -= take;
        if (context.waiting < 64)
            return;
        md5_transform(context.state, context.block);
        md5_add_to_count(context, 64);
        context.waiting = 0;
    }
    for (; length >= 64; data += 64, length -= 64)
    {
        md5_transform(context.state, data);
        md5_add_to_count(context, 64);
    }
    if (length > 0)
        std::memcpy(context.block, data, length);
    context.waiting = uint32_t(length);
}

// Pads and finishes: 0x80, zeros up to 56 bytes of a block, then the bit count.
void md5_finalize(md5_context& context)
{
    // The length has to be taken before the padding is fed in, because md5_update counts the
    // padding as well.
    uint64_t bytes = (uint64_t(context.count_high) << 32 | context.count_low) + context.waiting;
    uint64_t bits = bytes << 3;
    uint8_t tail[72] = {0x80};
    // Brings the waiting bytes to 56 modulo 64, leaving room for the 8 length bytes. 3 waiting
    // bytes get 53 of padding and fill one block; 60 get 60 and fill two. The longest case, 56
    // waiting, needs 64 + 8 = 72 bytes, the size of `tail`.
    uint32_t pad = context.waiting < 56 ? 56 - context.waiting : 120 - context.waiting;
    for (int i = 0; i < 8; ++i)
        tail[pad + i] = uint8_t(bits >> (8 * i));
    md5_update(context, tail, pad + 8);
}

// Writes the digest of everything fed so far and leaves the running context as it was.
void md5_output(const md5_context& context, uint8_t out[16])
{
    md5_context finished = context;
    md5_finalize(finished);
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 4; ++k)
            out[i * 4 + k] = uint8_t(finished.state[i] >> (8 * k));
}

struct md5_shared
{
    std::mutex mutex;
    md5_context context;
};

md5_shared& md5_instance()
{
    static md5_shared shared;
    return shared;
}

} // namespace

void md5_compute(const void* data, size_t length, uint8_t out[16])
{
    md5_shared& shared = md5_instance();
    auto guard = lock_mutex_unique(shared.mutex);
    md5_context& context = shared.context;
    context.state[0] = 0x67452301;
    context.state[1] = 0xefcdab89;
    context.state[2] = 0x98badcfe;
    context.state[3] = 0x10325476;
    context.count_low = 0;
    context.count_high = 0;
    // With nothing waiting, the old bytes in `block` are never read, so they need no clearing.
    context.waiting = 0;
    md5_update(context, static_cast<const uint8_t*>(data), length);
    md5_output(context, out);
}

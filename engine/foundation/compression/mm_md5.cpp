/*
 * Computes an MD5 digest in one call. md5_compute sets up a context on its own stack, md5_update
 * sends whole 64-byte blocks through md5_transform and stores the remainder, and md5_output pads a
 * copy and writes out the state. The update step must keep the byte count and the stored remainder
 * in step, since the padding is worked out from both.
 */
#include "engine/foundation/compression/mm_md5.h"

#include <cstring>

namespace
{

struct md5_context
{
    uint32_t state[4];
    // Bytes already transformed in whole blocks, as two 32-bit halves.
    uint32_t count_low;
    uint32_t count_high;
    // Holds the partial block; only the first `waiting` bytes have meaning, and md5_compute leaves
    // the rest unset.
    uint8_t block[64];
    // Stays between 0 and 63 between calls, because a full block is transformed at once.
    uint32_t waiting;
};

// n must be 1 to 31: with 0 or 32 one of the shifts would be by the full width, which is
// undefined. The steps use 4 to 23.
uint32_t rotate_left(uint32_t x, uint32_t n)
{
    return (x << n) | (x >> (32 - n));
}

// The four round functions, ordered so that as little as possible waits for b, the value
// the previous step just made.
inline void step_f(uint32_t& a, uint32_t b, uint32_t c, uint32_t d, uint32_t input, uint32_t shift)
{
    // A bitwise choice with b as the mask: where b is 1 the result is c, since (c ^ d) ^ d = c,
    // and where b is 0 it is d.
    a = b + rotate_left(a + input + (((c ^ d) & b) ^ d), shift);
}

inline void step_g(uint32_t& a, uint32_t b, uint32_t c, uint32_t d, uint32_t input, uint32_t shift)
{
    // The two halves share no bits, so they add; only the second waits for b.
    a = b + rotate_left(a + input + (~d & c) + (d & b), shift);
}

inline void step_h(uint32_t& a, uint32_t b, uint32_t c, uint32_t d, uint32_t input, uint32_t shift)
{
    a = b + rotate_left(a + input + (b ^ (c ^ d)), shift);
}

inline void step_i(uint32_t& a, uint32_t b, uint32_t c, uint32_t d, uint32_t input, uint32_t shift)
{
    a = b + rotate_left(a + input + (c ^ (b | ~d)), shift);
}

// The 64 steps written out, each with its message word, its constant (floor(abs(sin(i + 1))
// * 2^32), as tabulated in RFC 1321) and its shift: a loop that picks the round function,
// word and shift per step runs markedly slower.
void md5_transform(uint32_t state[4], const uint8_t block[64])
{
    // Words are assembled byte by byte, so the host's byte order and the alignment of the caller's
    // data don't matter. Bytes 01 02 03 04 become 0x04030201.
    uint32_t m[16];
    for (int i = 0; i < 16; ++i)
        m[i] = uint32_t(block[i * 4]) | uint32_t(block[i * 4 + 1]) << 8 | uint32_t(block[i * 4 + 2]) << 16 |
               uint32_t(block[i * 4 + 3]) << 24;
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    // The arguments shift by one place per step, so the variable just written is passed as b to
    // the next step. After four steps the names are back in their first places.
    step_f(a, b, c, d, m[0] + 0xd76aa478u, 7);
    step_f(d, a, b, c, m[1] + 0xe8c7b756u, 12);
    step_f(c, d, a, b, m[2] + 0x242070dbu, 17);
    step_f(b, c, d, a, m[3] + 0xc1bdceeeu, 22);
    step_f(a, b, c, d, m[4] + 0xf57c0fafu, 7);
    step_f(d, a, b, c, m[5] + 0x4787c62au, 12);
    step_f(c, d, a, b, m[6] + 0xa8304613u, 17);
    step_f(b, c, d, a, m[7] + 0xfd469501u, 22);
    step_f(a, b, c, d, m[8] + 0x698098d8u, 7);
    step_f(d, a, b, c, m[9] + 0x8b44f7afu, 12);
    step_f(c, d, a, b, m[10] + 0xffff5bb1u, 17);
    step_f(b, c, d, a, m[11] + 0x895cd7beu, 22);
    step_f(a, b, c, d, m[12] + 0x6b901122u, 7);
    step_f(d, a, b, c, m[13] + 0xfd987193u, 12);
    step_f(c, d, a, b, m[14] + 0xa679438eu, 17);
    step_f(b, c, d, a, m[15] + 0x49b40821u, 22);

    // From here the message words are taken 5 apart, modulo 16: 1, 6, 11, 0 and so on.
    step_g(a, b, c, d, m[1] + 0xf61e2562u, 5);
    step_g(d, a, b, c, m[6] + 0xc040b340u, 9);
    step_g(c, d, a, b, m[11] + 0x265e5a51u, 14);
    step_g(b, c, d, a, m[0] + 0xe9b6c7aau, 20);
    step_g(a, b, c, d, m[5] + 0xd62f105du, 5);
    step_g(d, a, b, c, m[10] + 0x02441453u, 9);
    step_g(c, d, a, b, m[15] + 0xd8a1e681u, 14);
    step_g(b, c, d, a, m[4] + 0xe7d3fbc8u, 20);
    step_g(a, b, c, d, m[9] + 0x21e1cde6u, 5);
    step_g(d, a, b, c, m[14] + 0xc33707d6u, 9);
    step_g(c, d, a, b, m[3] + 0xf4d50d87u, 14);
    step_g(b, c, d, a, m[8] + 0x455a14edu, 20);
    step_g(a, b, c, d, m[13] + 0xa9e3e905u, 5);
    step_g(d, a, b, c, m[2] + 0xfcefa3f8u, 9);
    step_g(c, d, a, b, m[7] + 0x676f02d9u, 14);
    step_g(b, c, d, a, m[12] + 0x8d2a4c8au, 20);

    // Words are 3 apart, starting at 5.
    step_h(a, b, c, d, m[5] + 0xfffa3942u, 4);
    step_h(d, a, b, c, m[8] + 0x8771f681u, 11);
    step_h(c, d, a, b, m[11] + 0x6d9d6122u, 16);
    step_h(b, c, d, a, m[14] + 0xfde5380cu, 23);
    step_h(a, b, c, d, m[1] + 0xa4beea44u, 4);
    step_h(d, a, b, c, m[4] + 0x4bdecfa9u, 11);
    step_h(c, d, a, b, m[7] + 0xf6bb4b60u, 16);
    step_h(b, c, d, a, m[10] + 0xbebfbc70u, 23);
    step_h(a, b, c, d, m[13] + 0x289b7ec6u, 4);
    step_h(d, a, b, c, m[0] + 0xeaa127fau, 11);
    step_h(c, d, a, b, m[3] + 0xd4ef3085u, 16);
    step_h(b, c, d, a, m[6] + 0x04881d05u, 23);
    step_h(a, b, c, d, m[9] + 0xd9d4d039u, 4);
    step_h(d, a, b, c, m[12] + 0xe6db99e5u, 11);
    step_h(c, d, a, b, m[15] + 0x1fa27cf8u, 16);
    step_h(b, c, d, a, m[2] + 0xc4ac5665u, 23);

    // Words are 7 apart, starting at 0.
    step_i(a, b, c, d, m[0] + 0xf4292244u, 6);
    step_i(d, a, b, c, m[7] + 0x432aff97u, 10);
    step_i(c, d, a, b, m[14] + 0xab9423a7u, 15);
    step_i(b, c, d, a, m[5] + 0xfc93a039u, 21);
    step_i(a, b, c, d, m[12] + 0x655b59c3u, 6);
    step_i(d, a, b, c, m[3] + 0x8f0ccc92u, 10);
    step_i(c, d, a, b, m[10] + 0xffeff47du, 15);
    step_i(b, c, d, a, m[1] + 0x85845dd1u, 21);
    step_i(a, b, c, d, m[8] + 0x6fa87e4fu, 6);
    step_i(d, a, b, c, m[15] + 0xfe2ce6e0u, 10);
    step_i(c, d, a, b, m[6] + 0xa3014314u, 15);
    step_i(b, c, d, a, m[13] + 0x4e0811a1u, 21);
    step_i(a, b, c, d, m[4] + 0xf7537e82u, 6);
    step_i(d, a, b, c, m[11] + 0xbd3af235u, 10);
    step_i(c, d, a, b, m[2] + 0x2ad7d2bbu, 15);
    step_i(b, c, d, a, m[9] + 0xeb86d391u, 21);

    // The block's result is added to the state from before it, modulo 2^32, which chains the
    // blocks together.
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

void md5_add_to_count(md5_context& context, uint32_t bytes)
{
    // Unsigned addition wraps, so a sum smaller than the old value means a carry: 0xffffffc0 + 64
    // gives 0 and raises the high half by one.
    uint32_t before = context.count_low;
    context.count_low += bytes;
    if (context.count_low < before)
        ++context.count_high;
}

void md5_update(md5_context& context, const uint8_t* data, size_t length)
{
    if (length == 0)
        return;
    // A stored remainder comes first in the message, so it is completed before new blocks are
    // read. With 60 bytes waiting and 100 arriving, 4 fill the block, 64 are transformed in place
    // and 32 are stored.
    if (context.waiting > 0)
    {
        size_t take = 64 - context.waiting;
        if (take > length)
            take = length;
        std::memcpy(context.block + context.waiting, data, take);
        context.waiting += uint32_t(take);
        data += take;
        length -= take;
        // Without this return the last line would set `waiting` to the used-up length, 0, and lose
        // the stored bytes.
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
    // The total must be taken before the padding is fed, as md5_update moves both the count and
    // `waiting`.
    uint64_t bytes = (uint64_t(context.count_high) << 32 | context.count_low) + context.waiting;
    uint64_t bits = bytes << 3;
    uint8_t tail[72] = {0x80};
    // With 3 bytes waiting, pad is 53 and 3 + 53 + 8 = 64. With 60 there is no room for the
    // length, so pad is 60 and the total is 128. The longest tail, at 56 waiting, is 64 + 8 = 72
    // bytes, the size of the array.
    uint32_t pad = context.waiting < 56 ? 56 - context.waiting : 120 - context.waiting;
    for (int i = 0; i < 8; ++i)
        tail[pad + i] = uint8_t(bits >> (8 * i));
    // This ends exactly on a block boundary, so the last block is transformed and nothing is left
    // waiting.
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

} // namespace

void md5_compute(const void* data, size_t length, uint8_t out[16])
{
    md5_context context;
    context.state[0] = 0x67452301;
    context.state[1] = 0xefcdab89;
    context.state[2] = 0x98badcfe;
    context.state[3] = 0x10325476;
    context.count_low = 0;
    context.count_high = 0;
    context.waiting = 0;
    md5_update(context, static_cast<const uint8_t*>(data), length);
    md5_output(context, out);
}

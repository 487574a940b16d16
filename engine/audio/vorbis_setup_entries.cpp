/*
 * Adds up the entries and lookup values that the codebooks of a Vorbis setup header claim, without
 * building any book. `vorbis_setup_codebook_entries` checks the packet's start, then runs
 * `codebook_entries` for each book on one shared `bit_reader`. Each book must be consumed to its
 * last bit, or the next would start at the wrong place.
 */
#include "engine/audio/vorbis_setup_entries.h"

#include <ogg/ogg.h>

#include <climits>
#include <cmath>
#include <cstring>

namespace
{

constexpr long codebook_sync = 0x564342;
constexpr uint64_t malformed = UINT64_MAX;

// The bits needed to write `v`: 0 gives 0, 5 gives 3 and 8 gives 4.
int bit_count(uint64_t v)
{
    int bits = 0;
    for (; v != 0; v >>= 1)
        ++bits;
    return bits;
}

// r^dimensions <= entries, without overflow (entries < 2^24).
bool power_fits(uint64_t r, uint64_t dimensions, uint64_t entries)
{
    // Powers of 0 and 1 never grow, so they are settled without the loop. From 2 upward the
    // product passes any 24-bit `entries` within 24 rounds, however large `dimensions` is.
    if (r <= 1)
        return r <= entries;
    uint64_t product = 1;
    for (uint64_t i = 0; i < dimensions; ++i)
    {
        product *= r;
        if (product > entries)
            return false;
    }
    return true;
}

// The value count of a lookup type 1 book: the largest r with r^dimensions <= entries.
uint64_t lookup1_values(uint64_t entries, uint64_t dimensions)
{
    // `pow` may land just beside the true root, so the loops correct it both ways. For 125 entries
    // in 3 dimensions, 4.999 would floor to 4 and be raised to 5. `dimensions` must not be 0.
    auto r = uint64_t(std::floor(std::pow(double(entries), 1.0 / double(dimensions))));
    while (r > 0 && !power_fits(r, dimensions, entries))
        --r;
    while (power_fits(r + 1, dimensions, entries))
        ++r;
    return r;
}

class bit_reader
{
public:
    bit_reader(const uint8_t* data, size_t size) : m_bits(uint64_t(size) * 8)
    {
        oggpack_readinit(&m_buffer, const_cast<uint8_t*>(data), int(size));
    }

    // -1 once the packet has ended.
    long read(int bits) { return oggpack_read(&m_buffer, bits); }

    bool skip(uint64_t bits)
    {
        // Call this only after checking that the preceding reads succeeded; the position is then
        // inside the packet and the subtraction cannot wrap.
        if (bits > m_bits - uint64_t(oggpack_bits(&m_buffer)))
            return false;
        while (bits > 0)
        {
            // `oggpack_adv` takes an int, so long distances are split into steps of at most 2^30
            // bits.
            int step = bits > (uint64_t(1) << 30) ? 1 << 30 : int(bits);
            oggpack_adv(&m_buffer, step);
            bits -= uint64_t(step);
        }
        return true;
    }

private:
    oggpack_buffer m_buffer;
    uint64_t m_bits;
};

// One codebook's entry count, as above; `malformed` when it is cut short or invalid.
uint64_t codebook_entries(bit_reader& in)
{
    if (in.read(24) != codebook_sync)
        return malformed;
    long dimensions = in.read(16);
    long entries = in.read(24);
    long ordered = in.read(1);
    if (dimensions < 0 || entries < 0 || ordered < 0)
        return malformed;

    if (ordered == 0)
    {
        long sparse = in.read(1);
        if (sparse < 0)
            return malformed;
        for (long i = 0; i < entries; ++i)
        {
            // Without the sparse flag every entry has a 5-bit length; with it, a leading bit tells
            // whether one follows. Each round reads at least one bit, so a false entry count stops
            // at the packet's end.
            long used = sparse != 0 ? in.read(1) : 1;
            if (used < 0 || (used != 0 && in.read(5) < 0))
                return malformed;
        }
    }
    else
    {
        if (in.read(5) < 0)
            return malformed;
        // Runs of entries per code length; every run costs at least one bit.
        for (long i = 0; i < entries;)
        {
            // The field is just wide enough for the entries left: with 10 left it has 4 bits and
            // can still say 15, hence the check.
            long run = in.read(bit_count(uint64_t(entries - i)));
            if (run < 0 || run > entries - i)
                return malformed;
            i += run;
        }
    }

    long lookup = in.read(4);
    if (lookup == 0)
        return uint64_t(entries);
    if ((lookup != 1 && lookup != 2) || dimensions == 0)
        return malformed;
    // Not checked here, because after the packet's end the later reads return -1 as well.
    in.read(32); // minimum value
    in.read(32); // delta
    long value_bits = in.read(4);
    if (value_bits < 0 || in.read(1) < 0)
        return malformed;
    // For 100 entries in 2 dimensions, type 1 stores 10 shared values and type 2 stores 200.
    uint64_t values = lookup == 1 ? lookup1_values(uint64_t(entries), uint64_t(dimensions))
                                  : uint64_t(entries) * uint64_t(dimensions);
    // The width field holds one less than the real width, so 0 means 1 bit.
    if (!in.skip(values * uint64_t(value_bits + 1)))
        return malformed;
    // Both types count as fully expanded: 100 entries in 2 dimensions give 100 + 200 = 300.
    return uint64_t(entries) + uint64_t(entries) * uint64_t(dimensions);
}

} // namespace

uint64_t vorbis_setup_codebook_entries(const uint8_t* packet, size_t size)
{
    if (size < 7 || size > size_t(INT_MAX) || packet[0] != 5 || std::memcmp(packet + 1, "vorbis", 6) != 0)
        return malformed;
    bit_reader in(packet + 7, size - 7);
    long books = in.read(8);
    if (books < 0)
        return malformed;
    uint64_t total = 0;
    // The count is stored less one, so the loop includes `books`: 0 means one book and 255 means
    // 256.
    for (long i = 0; i <= books; ++i)
    {
        uint64_t entries = codebook_entries(in);
        if (entries == malformed)
            return malformed;
        total += entries;
    }
    return total;
}

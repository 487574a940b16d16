#include "game/world/environment/ocean/ocean_wave_bins.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

// The gathering of a calm sea's bins: while every grid point lies near its rest place, a
// triangle can only reach the four bins beside its quad, so each bin is filled from the
// sixteen quads that can reach it.

namespace
{
static_assert(ocean_grid == ocean_cells_per_side * 2, "a bin spans two grid quads each way");
// A row of quads' covers: the row's last quad, its 64, its first again, and room to read
// eight bytes from any bin's first.
constexpr uint32_t ocean_cover_row = (ocean_grid + 2) * 2 + 4;

// The first of the two bins that the triangles of grid quad row (or column) q can reach while
// their corners lie near rest: a corner on a bin's edge may fall in the bin before it.
constexpr int32_t ocean_reach_low(int32_t q)
{
    return (q - 1) >> 1;
}

// A quad row (or column) that can reach a bin row (or column): the quad's place in the grid,
// which of its two reachable bins this one is, and the patch shift of its triangles there.
struct ocean_reach
{
    uint32_t quad = 0;
    uint32_t side = 0;
    int16_t patches = 0;
};

// What the gathering of one bin row (or column) takes from its four quad rows (or columns),
// the two triangles of each in grid order: the triangles' places in a row of quads, as
// entries' bits (with their patch shift along x), the bit of a cover each tests (one byte
// each), and by how many bits to turn the eight covers read from the padded row, whose order
// wraps round at the patch's edge, into that order.
struct ocean_bin_reach
{
    std::array<ocean_reach, 4> quads;
    uint64_t entries[8] = {};
    uint64_t tested = 0;
    uint32_t turn = 0;
};
using ocean_reaches = std::array<ocean_bin_reach, ocean_cells_per_side>;

// The four quad rows (or columns) that can reach each bin row (or column), in grid order; at
// the patch's edge they wrap round to the other side.
const ocean_reaches& ocean_reaches_of_bins()
{
    static const ocean_reaches made = [] {
        ocean_reaches all{};
        for (int32_t bin = 0; bin < int32_t(ocean_cells_per_side); ++bin)
        {
            ocean_bin_reach& reach = all[uint32_t(bin)];
            uint32_t read[4] = {};
            for (int32_t k = 0; k < 4; ++k)
            {
                const int32_t unwrapped = 2 * bin - 1 + k;
                const int32_t quad = unwrapped & int32_t(ocean_grid - 1);
                const int32_t side = bin - ocean_reach_low(unwrapped);
                const int32_t reached = ocean_reach_low(quad) + side;
                reach.quads[uint32_t(k)] = {uint32_t(quad), uint32_t(side), int16_t(-(reached >> 5))};
                read[k] = uint32_t(quad);
            }
            std::sort(reach.quads.begin(), reach.quads.end(),
                      [](const ocean_reach& a, const ocean_reach& b) { return a.quad < b.quad; });
            // The covers are read as they lie, from the quad before the bin's first; the
            // order differs by a turn at the edges.
            while (read[reach.turn / 16] != reach.quads[0].quad)
                reach.turn += 16;
            for (uint32_t k = 0; k < 8; ++k)
            {
                const ocean_reach& quad = reach.quads[k / 2];
                reach.entries[k] = uint64_t(quad.quad * 2 + k % 2) | uint64_t(uint16_t(quad.patches)) << 16;
                reach.tested |= uint64_t(1u << quad.side) << (8 * k);
            }
        }
        return all;
    }();
    return made;
}

// Which of its quad's four reachable bins a triangle covers, bit side_x + 2 × side_z, from its
// corners' bins counted from the quad's first reachable bin each way (0 or 1).
inline uint8_t ocean_triangle_cover(uint8_t ax, uint8_t bx, uint8_t cx, uint8_t az, uint8_t bz, uint8_t cz)
{
    const uint8_t first_x = uint8_t(((ax & bx & cx) ^ 1u) & 1u);
    const uint8_t second_x = uint8_t((ax | bx | cx) & 1u);
    const uint8_t first_z = uint8_t(((az & bz & cz) ^ 1u) & 1u);
    const uint8_t second_z = uint8_t((az | bz | cz) & 1u);
    return uint8_t((first_x & first_z) | (second_x & first_z) << 1 | (first_x & second_z) << 2 |
                   (second_x & second_z) << 3);
}
} // namespace

bool ocean_wave_bins::cover_near_rest()
{
    if (!covers)
    {
        covers.reset(new uint8_t[ocean_grid * ocean_cover_row]());
        offsets.reset(new uint8_t[ocean_vertex_count * 2]);
    }
    const int32_t* __restrict bins_x = point_bins.get();
    const int32_t* __restrict bins_z = bins_x + ocean_vertex_count;
    uint8_t* __restrict low_x = &offsets[0];
    uint8_t* __restrict low_z = &offsets[ocean_vertex_count];
    // Each point's bins counted from the first its column's (row's) quads reach: 0 or 1 on a
    // bin's edge (even column or row), 0 elsewhere. Any other count (an unbinned point's too,
    // as it wraps round) leaves bits above the lowest, or the lowest on an odd one.
    uint32_t reach = 0;
    for (uint32_t r = 0; r < ocean_grid_side; ++r)
    {
        const int32_t first_z = ocean_reach_low(int32_t(r));
        const uint32_t edge_z = 1u - (r & 1u);
        for (uint32_t c = 0; c < ocean_grid_side; ++c)
        {
            const uint32_t at = r * ocean_grid_side + c;
            const uint32_t edge_x = 1u - (c & 1u);
            const uint32_t x = uint32_t(bins_x[at]) - uint32_t(ocean_reach_low(int32_t(c)));
            const uint32_t z = uint32_t(bins_z[at]) - uint32_t(first_z);
            reach |= (x & ~edge_x) | (z & ~edge_z) | (x | z) >> 1;
            low_x[at] = uint8_t(x);
            low_z[at] = uint8_t(z);
        }
    }
    if (reach != 0)
        return false;
    for (uint32_t r = 0; r < ocean_grid; ++r)
    {
        const uint8_t* __restrict x0 = &low_x[r * ocean_grid_side];
        const uint8_t* __restrict x1 = x0 + ocean_grid_side;
        const uint8_t* __restrict z0 = &low_z[r * ocean_grid_side];
        const uint8_t* __restrict z1 = z0 + ocean_grid_side;
        // The next row's points counted from this row's quads' first bin.
        const uint8_t down = uint8_t(1u - (r & 1u));
        uint8_t* __restrict out = &covers[r * ocean_cover_row + 2];
        for (uint32_t c = 0; c < ocean_grid; ++c)
        {
            // Each corner counted from the quad's first reachable bin each way.
            const uint8_t across = uint8_t(1u - (c & 1u));
            const uint8_t here_x = x0[c];
            const uint8_t right_x = uint8_t(x0[c + 1] + across);
            const uint8_t below_x = x1[c];
            const uint8_t diagonal_x = uint8_t(x1[c + 1] + across);
            const uint8_t here_z = z0[c];
            const uint8_t right_z = z0[c + 1];
            const uint8_t below_z = uint8_t(z1[c] + down);
            const uint8_t diagonal_z = uint8_t(z1[c + 1] + down);
            // The quad's triangles: here, diagonal, below; here, right, diagonal.
            out[2 * c] = ocean_triangle_cover(here_x, diagonal_x, below_x, here_z, diagonal_z, below_z);
            out[2 * c + 1] = ocean_triangle_cover(here_x, right_x, diagonal_x, here_z, right_z, diagonal_z);
        }
        // The row's last quad again before its first, and its first after its last.
        out[-2] = out[2 * ocean_grid - 2];
        out[-1] = out[2 * ocean_grid - 1];
        out[2 * ocean_grid] = out[0];
        out[2 * ocean_grid + 1] = out[1];
    }
    return true;
}

uint32_t ocean_wave_bins::gather(ocean_wave_cell* cells, bin_set& set)
{
    static_assert(sizeof(ocean_wave_binned_triangle) == 6 && std::endian::native == std::endian::little,
                  "an entry is written as the low six bytes of eight");
    // Sixteen quads reach a bin; the entry written past the last takes one slot more.
    constexpr uint32_t reach = 16 * 2;
    if (set.entries.size() < size_t(reach) * ocean_cell_count + 2)
        set.entries.resize(size_t(reach) * ocean_cell_count + 2);
    auto* out = reinterpret_cast<unsigned char*>(set.entries.data());
    const ocean_reaches& reaches = ocean_reaches_of_bins();
    const uint8_t* cover = covers.get();
    uint32_t n = 0;
    uint32_t fullest = 0;
    for (uint32_t j = 0; j < ocean_cells_per_side; ++j)
    {
        for (uint32_t i = 0; i < ocean_cells_per_side; ++i)
        {
            const ocean_bin_reach& columns = reaches[i];
            const uint32_t first = n;
            for (const ocean_reach& row : reaches[j].quads)
            {
                // The eight triangles of the four quads, a byte each, from the quad before the
                // bin's first.
                uint64_t read;
                std::memcpy(&read, &cover[row.quad * ocean_cover_row + 4 * i], sizeof(read));
                const uint64_t tested = (std::rotr(read, int(columns.turn)) >> (2 * row.side)) & columns.tested;
                const uint64_t hits = (tested | tested >> 1) & 0x0101010101010101u;
                const uint64_t row_bits = uint64_t(row.quad * ocean_grid * 2) | uint64_t(uint16_t(row.patches)) << 32;
                for (uint32_t k = 0; k < 8; ++k)
                {
                    // Written whether or not the triangle covers the bin: a miss is overwritten.
                    const uint64_t entry = row_bits | columns.entries[k];
                    std::memcpy(out + size_t(n) * sizeof(ocean_wave_binned_triangle), &entry, sizeof(entry));
                    n += uint32_t(hits >> (8 * k)) & 1u;
                }
            }
            ocean_wave_cell& cell = cells[i * ocean_cells_per_side + j];
            cell.binned = set.entries.data() + first;
            cell.binned_count = std::min(n - first, cell.capacity);
            fullest = std::max(fullest, cell.binned_count);
        }
    }
    return fullest;
}

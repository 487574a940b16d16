#include "game/world/environment/ocean/ocean_wave_bins.h"

#include <algorithm>

namespace
{
// Cells one triangle may be binned in; a larger spread is cut there.
constexpr uint32_t ocean_cells_per_triangle = 16;
// Entries a bin has room for beyond the fullest bin of the last binning.
constexpr uint32_t ocean_spare_room = 8;

static_assert(ocean_cells_per_side == 32, "the bins wrap round the patch by masking and shifting by 5");
} // namespace

void ocean_wave_bins::build_triangle_indices()
{
    indices.reserve(ocean_triangle_count * 3);
    for (uint32_t r = 0; r < ocean_grid; ++r)
    {
        for (uint32_t c = 0; c < ocean_grid; ++c)
        {
            const uint16_t here = uint16_t(r * ocean_grid_side + c);
            const uint16_t right = uint16_t(here + 1);
            const uint16_t below = uint16_t(here + ocean_grid_side);
            const uint16_t diagonal = uint16_t(below + 1);
            indices.insert(indices.end(), {here, diagonal, below, here, right, diagonal});
        }
    }
}

ocean_wave_bins::bin_set& ocean_wave_bins::set_for(const ocean_wave_cell* cells)
{
    bin_set* set = nullptr;
    for (bin_set& candidate : sets)
        if (candidate.cells == cells)
            set = &candidate;
    if (set == nullptr)
    {
        set = &sets[next_set];
        next_set = (next_set + 1) % 2;
        set->cells = cells;
    }
    if (!set->points)
        set->points.reset(new ocean_wave_point[ocean_vertex_count]);
    if (!point_bins)
        point_bins.reset(new int32_t[ocean_vertex_count * 2]);
    return *set;
}

void ocean_wave_bins::bin_triangles(ocean_wave_cell* cells, bin_set& set)
{
    // Made on first use, so an ocean that never runs (a world only built to convert a save)
    // does not pay for it.
    if (indices.empty())
        build_triangle_indices();
    for (uint32_t i = 0; i < ocean_cell_count; ++i)
    {
        cells[i].points = set.points.get();
        cells[i].corners = indices.data();
    }
    // A calm sea, whose points all lie near their rest places, has its bins gathered; a rougher
    // one has its triangles placed one by one.
    if (cover_near_rest())
    {
        room = gather(cells, set) + ocean_spare_room;
        return;
    }
    const uint32_t wanted = place(cells, set);
    // A bin wanted more room than it had: placed again with room for the fullest.
    if (wanted > room)
    {
        room = wanted;
        place(cells, set);
    }
    // The field changes little from one update to the next, so the next binning rarely has
    // to place twice.
    room = wanted + ocean_spare_room;
}

uint32_t ocean_wave_bins::place(ocean_wave_cell* cells, bin_set& set)
{
    // Each bin has one slot past its room, which takes what the placing below writes for a
    // bin a triangle does not reach, or for a bin that is full.
    const size_t stride = size_t(room) + 1;
    if (set.entries.size() < stride * ocean_cell_count)
        set.entries.resize(stride * ocean_cell_count);
    ocean_wave_binned_triangle* entries = set.entries.data();

    // Counted by a bin's place in the entries (row along z, then column along x), kept here
    // while placing: read through each cell, they would be loaded again for every triangle.
    // The counts go on past a bin's room, so that the fullest bin is known.
    uint32_t counts[ocean_cell_count] = {};
    uint32_t limits[ocean_cell_count];
    for (uint32_t i = 0; i < ocean_cells_per_side; ++i)
        for (uint32_t j = 0; j < ocean_cells_per_side; ++j)
            limits[j * ocean_cells_per_side + i] = std::min(room, cells[i * ocean_cells_per_side + j].capacity);
    const int32_t* bins_x = point_bins.get();
    const int32_t* bins_z = bins_x + ocean_vertex_count;
    // Writes the entry whether or not the bin takes it (`take` 0 or 1): past the bin's count
    // it is overwritten by the next entry the bin takes, or never read.
    const auto place_entry = [&](uint32_t at, const ocean_wave_binned_triangle& entry, uint32_t take) {
        const uint32_t n = counts[at];
        entries[at * stride + std::min(n, limits[at])] = entry;
        counts[at] = n + take;
    };

    for (uint32_t t = 0; t < ocean_triangle_count; ++t)
    {
        const uint16_t* corner = &indices[t * 3];
        const int32_t a[2] = {bins_x[corner[0]], bins_z[corner[0]]};
        const int32_t b[2] = {bins_x[corner[1]], bins_z[corner[1]]};
        const int32_t c[2] = {bins_x[corner[2]], bins_z[corner[2]]};
        if (a[0] == ocean_unbinned_point || b[0] == ocean_unbinned_point || c[0] == ocean_unbinned_point)
            continue;
        const int32_t lo_i = std::min(std::min(a[0], b[0]), c[0]);
        const int32_t hi_i = std::max(std::max(a[0], b[0]), c[0]);
        const int32_t lo_j = std::min(std::min(a[1], b[1]), c[1]);
        const int32_t hi_j = std::max(std::max(a[1], b[1]), c[1]);
        const uint16_t number = uint16_t(t);
        if (hi_i - lo_i <= 1 && hi_j - lo_j <= 1)
        {
            // Most triangles of a calm sea: one bin or two each way, placed without a branch
            // on which, since a point on a bin's edge falls either side of it at random.
            const uint32_t more_i = uint32_t(hi_i - lo_i);
            const uint32_t more_j = uint32_t(hi_j - lo_j);
            const uint32_t wi0 = uint32_t(lo_i & int32_t(ocean_cells_per_side - 1));
            const uint32_t wi1 = uint32_t((lo_i + 1) & int32_t(ocean_cells_per_side - 1));
            const uint32_t row0 = uint32_t(lo_j & int32_t(ocean_cells_per_side - 1)) * ocean_cells_per_side;
            const uint32_t row1 = uint32_t((lo_j + 1) & int32_t(ocean_cells_per_side - 1)) * ocean_cells_per_side;
            const int16_t px0 = int16_t(-(lo_i >> 5));
            const int16_t px1 = int16_t(-((lo_i + 1) >> 5));
            const int16_t pz0 = int16_t(-(lo_j >> 5));
            const int16_t pz1 = int16_t(-((lo_j + 1) >> 5));
            place_entry(row0 + wi0, {number, px0, pz0}, 1);
            place_entry(row1 + wi0, {number, px0, pz1}, more_j);
            place_entry(row0 + wi1, {number, px1, pz0}, more_i);
            place_entry(row1 + wi1, {number, px1, pz1}, more_i & more_j);
            continue;
        }
        uint32_t binned = 0;
        for (int32_t i = lo_i; i <= hi_i && binned < ocean_cells_per_triangle; ++i)
        {
            // A triangle across the patch edge is also placed 208 m away on the other side.
            const uint32_t wi = uint32_t(i & int32_t(ocean_cells_per_side - 1));
            const int16_t patches_x = int16_t(-(i >> 5));
            for (int32_t j = lo_j; j <= hi_j && binned < ocean_cells_per_triangle; ++j, ++binned)
            {
                const uint32_t wj = uint32_t(j & int32_t(ocean_cells_per_side - 1));
                place_entry(wj * ocean_cells_per_side + wi, {number, patches_x, int16_t(-(j >> 5))}, 1);
            }
        }
    }

    uint32_t wanted = 0;
    for (uint32_t i = 0; i < ocean_cells_per_side; ++i)
    {
        for (uint32_t j = 0; j < ocean_cells_per_side; ++j)
        {
            const uint32_t at = j * ocean_cells_per_side + i;
            ocean_wave_cell& cell = cells[i * ocean_cells_per_side + j];
            const uint32_t kept = std::min(counts[at], cell.capacity);
            wanted = std::max(wanted, kept);
            cell.binned = &entries[at * stride];
            cell.binned_count = std::min(kept, room);
        }
    }
    return wanted;
}

#pragma once

#include "game/world/environment/ocean/ocean_wave_records.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

// A grid point's bin row or column when it lies too far out to bin.
constexpr int32_t ocean_unbinned_point = INT32_MIN;
// Displaced points further out than this many bins are taken as a broken field and not
// binned.
constexpr int32_t ocean_bin_limit = 1000000;
// Beyond this many bins a place is not converted to an integer at all.
constexpr double ocean_convert_limit = 1.0e9;

// The bin row or column of a place along x or z, counted from the patch's corner: the floor
// of `cells`, or ocean_unbinned_point for a place too far out (or not a number). Inline: the
// update calls it twice for every grid point.
inline int32_t ocean_bin_of(double cells)
{
    const bool near = std::fabs(cells) < ocean_convert_limit;
    const double held = near ? cells : 0.0;
    const int32_t truncated = int32_t(held);
    const int32_t floor = truncated - (held < double(truncated) ? 1 : 0);
    const bool sane = near && floor > -ocean_bin_limit && floor < ocean_bin_limit;
    return sane ? floor : ocean_unbinned_point;
}

// The wave thread's binning of the patch's triangles for the surface queries. The bins hold
// triangles by number; what they read (the update's grid points and the bins' entries) is
// kept once per cell array binned into, since the logic thread reads one array while an
// update fills the other.
class ocean_wave_bins
{
public:
    struct bin_set
    {
        const ocean_wave_cell* cells = nullptr;
        std::unique_ptr<ocean_wave_point[]> points;
        // Every bin's entries in one array, `room` a bin, bin rows along z kept together: the
        // entries of one row of triangles then land close together.
        std::vector<ocean_wave_binned_triangle> entries;
    };
    bin_set sets[2];
    uint32_t next_set = 0;
    // Two triangles per grid quad, as vertex indices of the 65 × 65 grid; made by the first
    // binning.
    std::vector<uint16_t> indices;
    // Of each grid point, filled by the update before binning: its bin column (along x) at
    // [point] and its bin row (along z) at [ocean_vertex_count + point], before they wrap round
    // the patch, or ocean_unbinned_point for a point too far out to bin.
    std::unique_ptr<int32_t[]> point_bins;
    // Of each grid quad, while every grid point lies near its rest place: which of the four
    // bins its quad can reach each of its two triangles covers (see gather).
    std::unique_ptr<uint8_t[]> covers;
    // Of each grid point, made with the covers: its bin column, then its bin row, counted from
    // the first bin its quads reach.
    std::unique_ptr<uint8_t[]> offsets;
    // Entries each bin has room for in its set: the fullest bin of the last binning and some
    // spare, grown (and that binning done again) when a bin needs more.
    uint32_t room = 32;

    // The set that bins into `cells`, with its grid points made; point_bins made too.
    bin_set& set_for(const ocean_wave_cell* cells);
    // Each triangle by number into every bin its corners' bins span, in triangle order,
    // reading point_bins; the cells then read `set`'s points and entries.
    void bin_triangles(ocean_wave_cell* cells, bin_set& set);

private:
    void build_triangle_indices();
    // True when every grid point's bins lie within a quad's reach: a point on a bin's edge
    // (even row or column) in either bin beside it, any other in its own. The covers are made
    // then.
    bool cover_near_rest();
    // The bins filled bin after bin from the quads that can reach each, in triangle order:
    // the same entries as place gives, while cover_near_rest holds. Returns the most entries
    // a bin holds.
    uint32_t gather(ocean_wave_cell* cells, bin_set& set);
    // The placing itself at `room` entries a bin; returns the most entries a bin wanted,
    // up to its capacity.
    uint32_t place(ocean_wave_cell* cells, bin_set& set);
};

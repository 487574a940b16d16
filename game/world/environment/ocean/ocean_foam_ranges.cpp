/*
 * Numbers a sea grid's triangles and collects the index runs worth drawing for foam, walking the
 * quads in index buffer order so that the runs come out sorted and apart.
 */
#include "game/world/environment/ocean/ocean_foam_ranges.h"

namespace
{

constexpr uint32_t foam_range_gap = 3 * 256;

} // namespace

void ocean_quad_indices(uint32_t quads, uint32_t row, uint32_t column, uint16_t out[6])
{
    // Indices fit 16 bits up to 255 quads a side. With 64 quads, row 1, column 2 gives 67, 133,
    // 132 and 67, 68, 133.
    const uint16_t v = uint16_t(row * (quads + 1) + column);
    const uint16_t b = uint16_t(quads);
    out[0] = v;
    out[1] = uint16_t(v + b + 2);
    out[2] = uint16_t(v + b + 1);
    out[3] = v;
    out[4] = uint16_t(v + 1);
    out[5] = uint16_t(v + b + 2);
}

void ocean_foam_ranges(uint32_t quads, const float* foam, std::vector<ocean_index_range>& out)
{
    out.clear();
    const auto shown = [foam](uint16_t v) { return !(foam[v] < ocean_foam_shown_amount); };
    uint32_t first = 0;
    for (uint32_t row = 0; row < quads; ++row)
        for (uint32_t column = 0; column < quads; ++column, first += 6)
        {
            uint16_t corners[6];
            ocean_quad_indices(quads, row, column, corners);
            for (uint32_t t = 0; t < 6; t += 3)
            {
                if (!shown(corners[t]) && !shown(corners[t + 1]) && !shown(corners[t + 2]))
                    continue;
                const uint32_t i = first + t;
                // Counted in indices: after a run ending at 6, a triangle at 774 still joins it,
                // 768 being the limit.
                if (!out.empty() && i - out.back().end <= foam_range_gap)
                    out.back().end = i + 3;
                else
                    out.push_back({i, i + 3});
            }
        }
}

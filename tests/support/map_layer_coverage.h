#pragma once

#include "game/world/tiles/map/c_tile_map_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

// Which of the tile's 1024 x 1024 map pixels (0.9765625 m, rows from the north) a layer's
// triangles cover, by each pixel's centre.
class map_layer_coverage
{
public:
    static constexpr int side = 1024;

    explicit map_layer_coverage(const c_tile_map_geometry_layer& layer) : covered(size_t(side) * side, 0)
    {
        for (uint32_t t = 0; t + 2 < layer.indices.size(); t += 3)
        {
            double px[3], py[3];
            bool whole = true;
            for (int k = 0; k < 3; ++k)
            {
                const uint16_t i = layer.indices.get(t + uint32_t(k));
                whole = whole && i < layer.vertices.size();
                if (!whole)
                    break;
                const mm_vec3 v = layer.vertices.get(i);
                px[k] = double(v.x) / metres + 512.0;
                py[k] = -double(v.z) / metres + 512.0;
            }
            if (whole)
                fill(px, py);
        }
    }

    bool at(int x, int y) const { return covered[size_t(y) * side + size_t(x)] != 0; }

    // The pixels it leaves uncovered.
    map_layer_coverage outside() const
    {
        map_layer_coverage out;
        for (size_t i = 0; i < covered.size(); ++i)
            out.covered[i] = covered[i] ^ 1;
        return out;
    }

    // The pixels at least `radius` pixels inside: the whole square of that reach about them
    // is covered (beyond the picture's border counts as covered).
    map_layer_coverage inner(int radius) const
    {
        const map_layer_coverage rows = eroded(radius, 1, side);
        return rows.eroded(radius, side, 1);
    }

    uint32_t count() const { return uint32_t(std::count(covered.begin(), covered.end(), uint8_t(1))); }

    // Pixels covered by both, and by either.
    static uint32_t both(const map_layer_coverage& a, const map_layer_coverage& b) { return combined(a, b, true); }
    static uint32_t either(const map_layer_coverage& a, const map_layer_coverage& b) { return combined(a, b, false); }

    // The share of the pixels either covers that both cover: 1 for the same region.
    static double overlap(const map_layer_coverage& a, const map_layer_coverage& b)
    {
        const uint32_t any = either(a, b);
        return any == 0 ? 1.0 : double(both(a, b)) / double(any);
    }

private:
    static constexpr double metres = 0.9765625;

    map_layer_coverage() : covered(size_t(side) * side, 0) {}

    // Each line of pixels (`step` apart, lines `next` apart) kept only where the `radius`
    // pixels to either side along it are covered too.
    map_layer_coverage eroded(int radius, size_t step, size_t next) const
    {
        map_layer_coverage out;
        std::vector<int> uncovered(side + 1);
        for (int line = 0; line < side; ++line)
        {
            const size_t first = size_t(line) * next;
            for (int i = 0; i < side; ++i)
                uncovered[size_t(i) + 1] = uncovered[size_t(i)] + (covered[first + size_t(i) * step] == 0 ? 1 : 0);
            for (int i = 0; i < side; ++i)
            {
                const int lo = std::max(0, i - radius), hi = std::min(side - 1, i + radius);
                out.covered[first + size_t(i) * step] = uncovered[size_t(hi) + 1] == uncovered[size_t(lo)] ? 1 : 0;
            }
        }
        return out;
    }

    static uint32_t combined(const map_layer_coverage& a, const map_layer_coverage& b, bool need_both)
    {
        uint32_t n = 0;
        for (size_t i = 0; i < a.covered.size(); ++i)
            n += need_both ? (a.covered[i] & b.covered[i]) : (a.covered[i] | b.covered[i]);
        return n;
    }

    void fill(const double* px, const double* py)
    {
        const int x0 = std::max(0, int(std::floor(std::min({px[0], px[1], px[2]}))));
        const int x1 = std::min(side - 1, int(std::ceil(std::max({px[0], px[1], px[2]}))));
        const int y0 = std::max(0, int(std::floor(std::min({py[0], py[1], py[2]}))));
        const int y1 = std::min(side - 1, int(std::ceil(std::max({py[0], py[1], py[2]}))));
        const auto edge = [&](int a, int b, double qx, double qy) {
            return (px[b] - px[a]) * (qy - py[a]) - (py[b] - py[a]) * (qx - px[a]);
        };
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
            {
                const double qx = x + 0.5, qy = y + 0.5;
                const double d0 = edge(0, 1, qx, qy), d1 = edge(1, 2, qx, qy), d2 = edge(2, 0, qx, qy);
                if ((d0 >= 0 && d1 >= 0 && d2 >= 0) || (d0 <= 0 && d1 <= 0 && d2 <= 0))
                    covered[size_t(y) * side + size_t(x)] = 1;
            }
    }

    std::vector<uint8_t> covered;
};

/*
 * Reduces closed loops of map points to fewer vertices, then puts detail back where two sides
 * meet. map_outline_simplify_outline must fill each loop's outline first; map_outline_untangle
 * then rewrites those outlines in place, pass after pass. A pass lists the sides of all loops,
 * finds crossing pairs through a grid of cells, and refines the marked sides from the loop's
 * points or else its corners. Outline vertices are indices, so points, kept and corners must not
 * change between the two calls.
 */
#include "game/world/tiles/map/map_outline_simplify.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace
{

// The point of a run farthest from the line through its ends (the earliest of equals), and
// its squared distance; -1 for a run with no point between its ends.
uint32_t farthest(const std::vector<map_outline_point>& points, uint32_t a, uint32_t b, float& largest)
{
    const map_outline_point p = points[a], q = points[b];
    // Ends at the same place give no direction and a length of 0 to divide by, so distance is then
    // measured from the level line through p.
    float ux = 1.0f, uy = 0.0f;
    if (!(p == q))
    {
        const float dx = float(q.x - p.x), dy = float(q.y - p.y);
        const float length = std::sqrt(dx * dx + dy * dy);
        ux = dx / length;
        uy = dy / length;
    }
    largest = -1.0f;
    uint32_t split = a;
    for (uint32_t i = a + 1; i < b; ++i)
    {
        const float dx = float(points[i].x - p.x), dy = float(points[i].y - p.y);
        // The cross product with a unit vector is the distance to the line, signed by side. From
        // (0, 0) to (10, 0), the point (5, 3) gives -3, squared 9: above the limit of 4 for a
        // tolerance of 2.
        const float cross = dx * uy - dy * ux;
        const float distance = cross * cross;
        if (distance > largest)
        {
            largest = distance;
            split = i;
        }
    }
    return split;
}

// One side of a loop's outline, for the crossing search: from vertex `at` to the next.
struct side
{
    map_outline_point from, to;
    uint32_t loop;
    uint32_t at;
};

using vertex = map_outline_simplified::vertex;

uint32_t corner_of(const map_outline_simplified& loop, const vertex& v)
{
    return v.point >= 0 ? loop.kept[size_t(v.point)] : v.corner;
}

// Whether the side from vertex i to the next can be drawn as finer steps, and as which.
enum class refinement
{
    none,
    simplify, // the run of points between its ends, simplified again about its farthest
    corners   // the corners thinning dropped between its ends
};

refinement refinement_of(const map_outline_simplified& loop, size_t i)
{
    const vertex& u = loop.outline[i];
    const vertex& v = loop.outline[(i + 1) % loop.outline.size()];
    if (u.point >= 0 && v.point > u.point + 1)
        return refinement::simplify;
    const size_t n = loop.corners.size();
    // Adding n counts steps across the end of the loop: with 10 corners, corner 8 to corner 1 is
    // (1 + 10 - 8) % 10 = 3 steps, so two corners lie between. The side closing the loop comes
    // here too, since its point index falls.
    const size_t span = (size_t(corner_of(loop, v)) + n - size_t(corner_of(loop, u))) % n;
    return span > 1 ? refinement::corners : refinement::none;
}

// The vertices that come between vertex i and the next once that side is refined.
void refine(float tolerance, const map_outline_simplified& loop, size_t i, std::vector<vertex>& out)
{
    const vertex& u = loop.outline[i];
    const vertex& v = loop.outline[(i + 1) % loop.outline.size()];
    if (refinement_of(loop, i) == refinement::simplify)
    {
        const uint32_t a = uint32_t(u.point), b = uint32_t(v.point);
        float largest = 0.0f;
        // The split is forced whatever the distance: the side's points already lie within
        // tolerance, so simplifying a to b as a whole would return the same side.
        const uint32_t m = farthest(loop.points, a, b, largest);
        std::vector<std::pair<uint32_t, uint32_t>> runs;
        map_outline_simplify_runs(tolerance, loop.points, a, m, runs);
        map_outline_simplify_runs(tolerance, loop.points, m + 1, b, runs);
        // The runs' ends, but the side's own two.
        std::vector<vertex> ends;
        for (const auto& [first, last] : runs)
        {
            ends.push_back({int64_t(first), loop.kept[first]});
            ends.push_back({int64_t(last), loop.kept[last]});
        }
        // The caller has already added u and adds v itself. With a = 2, b = 6 and m = 4, runs (2,
        // 4) and (5, 6) leave 4 and 5 to insert.
        out.insert(out.end(), ends.begin() + 1, ends.end() - 1);
        return;
    }
    const size_t n = loop.corners.size();
    // The two ends must be different corners, or the walk would go round the whole loop.
    for (size_t c = (size_t(corner_of(loop, u)) + 1) % n; c != size_t(corner_of(loop, v)); c = (c + 1) % n)
        out.push_back({-1, uint32_t(c)});
}

constexpr int32_t cell_pixels = 16;
// Pixel corners run from -1 to 1025; the cells take a margin of one more on each side.
constexpr int32_t cell_origin = -cell_pixels;
constexpr int32_t cells_across = (map_outline_picture_size + 2 * cell_pixels) / cell_pixels + 1;

int32_t cell_of(int32_t v)
{
    // Clamping keeps the order of coordinates, so sides whose boxes overlap share a cell even
    // beyond the grid.
    return std::clamp((v - cell_origin) / cell_pixels, 0, cells_across - 1);
}

} // namespace

void map_outline_simplify_runs(float tolerance, const std::vector<map_outline_point>& points, uint32_t first,
                               uint32_t last, std::vector<std::pair<uint32_t, uint32_t>>& runs)
{
    // The runs left to do, the next on top: the recursion's order without its depth, which a
    // long straight-sided loop would make as deep as the loop is long.
    std::vector<std::pair<uint32_t, uint32_t>> pending{{first, last}};
    const float limit = tolerance * tolerance;
    while (!pending.empty())
    {
        const auto [a, b] = pending.back();
        pending.pop_back();
        float largest = 0.0f;
        const uint32_t split = farthest(points, a, b, largest);
        // A run with no inner point has -1 here and ends, so below this split lies strictly
        // between a and b, and split + 1 never passes b.
        if (largest <= limit)
        {
            runs.push_back({a, b});
            continue;
        }
        pending.push_back({split + 1, b});
        pending.push_back({a, split});
    }
}

bool map_outline_segments_cross(const map_outline_point& a, const map_outline_point& b, const map_outline_point& c,
                                const map_outline_point& d)
{
    // Neighbouring sides of a loop meet at a vertex and must not count, so any shared end gives
    // false, whatever the rest of the segments does.
    if (a == c || a == d || b == c || b == d)
        return false;
    const auto turn = [](const map_outline_point& p, const map_outline_point& q, const map_outline_point& r) {
        const int64_t v = int64_t(q.x - p.x) * int64_t(r.y - p.y) - int64_t(q.y - p.y) * int64_t(r.x - p.x);
        return v > 0 ? 1 : v < 0 ? -1 : 0;
    };
    const int d1 = turn(a, b, c), d2 = turn(a, b, d), d3 = turn(c, d, a), d4 = turn(c, d, b);
    if (d1 != d2 && d3 != d4 && d1 != 0 && d2 != 0 && d3 != 0 && d4 != 0)
        return true;
    const auto on = [](const map_outline_point& p, const map_outline_point& q, const map_outline_point& r) {
        // The box alone would not do: it decides only for a point that turn has found exactly on
        // the line.
        return std::min(p.x, q.x) <= r.x && r.x <= std::max(p.x, q.x) && std::min(p.y, q.y) <= r.y &&
               r.y <= std::max(p.y, q.y);
    };
    return (d1 == 0 && on(a, b, c)) || (d2 == 0 && on(a, b, d)) || (d3 == 0 && on(c, d, a)) ||
           (d4 == 0 && on(c, d, b));
}

void map_outline_simplify_outline(float tolerance, map_outline_simplified& loop)
{
    loop.outline.clear();
    const uint32_t n = uint32_t(loop.points.size());
    if (n <= 2)
        return;
    std::vector<std::pair<uint32_t, uint32_t>> runs;
    // The points are treated as an open run, so the first and last are always kept. Runs (0, 4)
    // and (5, 9) give vertices 0, 4, 5, 9, and the side from 9 back to 0 is never measured.
    map_outline_simplify_runs(tolerance, loop.points, 0, n - 1, runs);
    for (const auto& [a, b] : runs)
    {
        loop.outline.push_back({int64_t(a), loop.kept[a]});
        loop.outline.push_back({int64_t(b), loop.kept[b]});
    }
}

void map_outline_untangle(float tolerance, std::vector<map_outline_simplified>& loops)
{
    std::vector<side> sides;
    std::vector<std::vector<uint32_t>> cells(size_t(cells_across) * cells_across);
    std::vector<std::vector<uint8_t>> split(loops.size());
    for (;;)
    {
        sides.clear();
        for (std::vector<uint32_t>& cell : cells)
            cell.clear();
        for (uint32_t l = 0; l < loops.size(); ++l)
        {
            const map_outline_simplified& loop = loops[l];
            const size_t n = loop.outline.size();
            split[l].assign(n, 0);
            for (size_t i = 0; i < n; ++i)
                sides.push_back({loop.at(i), loop.at((i + 1) % n), l, uint32_t(i)});
        }
        for (uint32_t s = 0; s < sides.size(); ++s)
        {
            const side& e = sides[s];
            const int32_t x0 = cell_of(std::min(e.from.x, e.to.x)), x1 = cell_of(std::max(e.from.x, e.to.x));
            const int32_t y0 = cell_of(std::min(e.from.y, e.to.y)), y1 = cell_of(std::max(e.from.y, e.to.y));
            // A side goes into every cell its bounding box touches, so a crossing pair shares at
            // least one. A pair sharing several is tested again, which just sets the same marks.
            for (int32_t y = y0; y <= y1; ++y)
                for (int32_t x = x0; x <= x1; ++x)
                    cells[size_t(y) * cells_across + size_t(x)].push_back(s);
        }
        bool any = false;
        const auto splittable = [&](const side& e) { return refinement_of(loops[e.loop], e.at) != refinement::none; };
        for (const std::vector<uint32_t>& cell : cells)
            for (size_t i = 0; i < cell.size(); ++i)
                for (size_t j = i + 1; j < cell.size(); ++j)
                {
                    const side &e = sides[cell[i]], &f = sides[cell[j]];
                    if (!map_outline_segments_cross(e.from, e.to, f.from, f.to))
                        continue;
                    // A crossing where neither side can be refined marks nothing, so it cannot
                    // keep the passes going for ever.
                    for (const side* g : {&e, &f})
                        if (splittable(*g))
                        {
                            split[g->loop][g->at] = 1;
                            any = true;
                        }
                }
        if (!any)
            return;
        for (uint32_t l = 0; l < loops.size(); ++l)
        {
            map_outline_simplified& loop = loops[l];
            if (std::find(split[l].begin(), split[l].end(), uint8_t(1)) == split[l].end())
                continue;
            // Built apart because refine still reads the old outline by index, and the marks in
            // split belong to its numbering.
            std::vector<vertex> outline;
            for (size_t i = 0; i < loop.outline.size(); ++i)
            {
                outline.push_back(loop.outline[i]);
                if (split[l][i])
                    refine(tolerance, loop, i, outline);
            }
            loop.outline = std::move(outline);
        }
    }
}

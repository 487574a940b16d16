#pragma once

// The simplification of outlines (a Douglas-Peucker variant), kept from crossing.
// Thinning and then simplifying each loop on its own to 2 pixels can lay the two sides of a
// band thinner than that across each other, or a loop across the next one: the loop then no
// longer bounds its region, and its ear clipping covers what lies outside or stalls with part
// of it uncovered. Where two sides cross, each is split again at its farthest point, as a
// finer simplification would, and a side that joins two neighbouring points of the thinned
// loop gives back the corners thinning dropped, until no side crosses another.

#include "game/world/tiles/map/map_outline.h"

#include <cstdint>
#include <utility>
#include <vector>

struct map_outline_simplified
{
    // The loop's corners before thinning, in order.
    std::vector<map_outline_point> corners;
    // Its points after thinning, each the corner `kept` names.
    std::vector<map_outline_point> points;
    std::vector<uint32_t> kept;
    // The simplified loop in order, closing from the last to the first: each a point (its
    // index), or where a side gave back what thinning dropped, a corner (point -1).
    struct vertex
    {
        int64_t point = -1;
        uint32_t corner = 0;
    };
    std::vector<vertex> outline;

    map_outline_point at(size_t i) const
    {
        return outline[i].point >= 0 ? points[size_t(outline[i].point)] : corners[outline[i].corner];
    }
};

// Appends the runs that the simplification of points first to last keeps, in order: each
// run (a, b) is drawn from point a to point b, the next starting at the point after b.
void map_outline_simplify_runs(float tolerance, const std::vector<map_outline_point>& points, uint32_t first,
                               uint32_t last, std::vector<std::pair<uint32_t, uint32_t>>& runs);
// The loop's outline: each run of its points' simplification, first to last, gives its two
// ends. Empty for a loop of two points or fewer.
void map_outline_simplify_outline(float tolerance, map_outline_simplified& loop);

// Splits the sides of the loops' outlines until no side that can still be split crosses
// another side of any of them.
void map_outline_untangle(float tolerance, std::vector<map_outline_simplified>& loops);

// Whether segments a-b and c-d cross or touch anywhere but at a shared end.
bool map_outline_segments_cross(const map_outline_point& a, const map_outline_point& b, const map_outline_point& c,
                                const map_outline_point& d);

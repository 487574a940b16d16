/*
 * Turns regions of a picture into closed outlines and writes these as map polygons or contour
 * ribbons. A test on each pixel gives an inside mask, and the borders of the mask become unit
 * edges with a fixed direction. map_outline_build_loops chains the edges into loops, thins and
 * simplifies them, and then either triangulates them or trims them at the picture's border. The
 * two write functions convert the loops from pixels to tile metres and append them to a layer or a
 * contour. Triangulated loops suit the layers, trimmed ones the ribbons.
 */
#include "game/editors/tile/map_outline.h"

#include "engine/foundation/system/mm_log_output.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace
{

// 1000 / 1024: the picture's 1024 pixels span 1000 metres.
constexpr float metres_per_pixel = 0.9765625f;
constexpr int32_t band_low = 1;
// Corners run from 0 to 1024, so the band from 1 to 1022 leaves out those at 0, 1023 and 1024.
constexpr int32_t band_high = map_outline_picture_size - 2;
// Counted in unit edges before thinning: a square of 5 x 5 pixels has 20 and stays, one of 4 x 4
// has 16 and is dropped.
constexpr uint32_t shortest_loop = 20;
constexpr uint32_t thinning_keep_every = 4;
constexpr float simplify_tolerance = 2.0f;
constexpr float ribbon_half_width = 2.0f;
constexpr float ribbon_u_per_pixel = 0.25f;
// Cells scanned per axis: the picture plus a ring of black outside it.
constexpr int32_t cells = map_outline_picture_size + 2;

// Inside flags of the picture with its outer ring, cell (c, r) at (r + 1) * cells + c + 1.
template <typename Inside>
std::vector<uint8_t> inside_mask(const mm_image& picture, Inside&& inside)
{
    const mm_color8 black{0, 0, 0, 255};
    // The ring gets whatever the test says of black. If black counts as inside, the surroundings
    // do too, and black pixels at the border produce no edge there.
    const uint8_t outside_value = inside(black) ? 1 : 0;
    std::vector<uint8_t> mask(size_t(cells) * size_t(cells), outside_value);
    for (int32_t r = 0; r < map_outline_picture_size; ++r)
        for (int32_t c = 0; c < map_outline_picture_size; ++c)
        {
            // Reset for each pixel, so that one get_pixel does not fill counts as black and not as
            // its neighbour.
            mm_color8 pixel = black;
            picture.get_pixel(uint32_t(c), uint32_t(r), pixel);
            mask[size_t(r + 1) * cells + size_t(c + 1)] = inside(pixel) ? 1 : 0;
        }
    return mask;
}

// The four edge rules over every corner cell -1 to 1024, columns outermost.
void edges_of_mask(const std::vector<uint8_t>& mask, map_outline_edge_list& edges)
{
    edges.clear();
    // The neighbour lookups reach column and row 1025, one past the mask. They get the ring's
    // value, so no edge arises beyond the ring.
    auto at = [&](int32_t c, int32_t r) -> bool {
        if (c < -1 || r < -1 || c > map_outline_picture_size || r > map_outline_picture_size)
            return mask[0] != 0; // the ring's value: black
        return mask[size_t(r + 1) * cells + size_t(c + 1)] != 0;
    };
    for (int32_t c = -1; c <= map_outline_picture_size; ++c)
        for (int32_t r = -1; r <= map_outline_picture_size; ++r)
        {
            // Each cell is compared only with its neighbours at c + 1 and r + 1, so a border
            // between two cells is found once. The directions make the edges run head to tail
            // around a region: the single inside pixel (5, 5) gives (6,5)-(6,6), (6,6)-(5,6),
            // (5,6)-(5,5) and (5,5)-(6,5). Around a hole they run the other way, which chain_loops
            // uses to tell the two apart.
            const bool a = at(c, r), b = at(c + 1, r), d = at(c, r + 1);
            if (a)
            {
                if (!b)
                    edges.push_back({c + 1, r, c + 1, r + 1});
                if (!d)
                    edges.push_back({c + 1, r + 1, c, r + 1});
            }
            else
            {
                if (b)
                    edges.push_back({c + 1, r + 1, c + 1, r});
                if (d)
                    edges.push_back({c, r + 1, c + 1, r + 1});
            }
        }
}

bool in_band(int32_t x, int32_t y)
{
    return x >= band_low && x <= band_high && y >= band_low && y <= band_high;
}

map_outline_point start_of(const map_outline_edge& e)
{
    return {e.x0, e.y0};
}

uint64_t point_key(int32_t x, int32_t y)
{
    // Packs a corner into one number that is unique to it, so sorting brings edges with the same
    // start together.
    return (uint64_t(uint32_t(x)) << 32) | uint64_t(uint32_t(y));
}

// Chains the edges into loops. Candidates are found through the edges sorted by start
// point and index, which takes them in list order as a scan of the whole list would.
void chain_loops(map_outline_edge_list& edge_list, map_outline_loop_list& loops)
{
    const uint32_t n = edge_list.size();
    std::vector<map_outline_edge> edges;
    edges.reserve(n);
    while (!edge_list.empty())
        edges.push_back(edge_list.pop_front());
    std::vector<uint32_t> by_start(n);
    for (uint32_t i = 0; i < n; ++i)
        by_start[i] = i;
    std::sort(by_start.begin(), by_start.end(), [&](uint32_t a, uint32_t b) {
        const uint64_t ka = point_key(edges[a].x0, edges[a].y0), kb = point_key(edges[b].x0, edges[b].y0);
        return ka != kb ? ka < kb : a < b;
    });
    std::vector<uint8_t> used(n, 0);
    uint32_t head = 0;
    uint32_t remaining = n;
    auto take = [&](uint32_t i) {
        used[i] = 1;
        --remaining;
        // Keeps head on the lowest unused index, or on n once all edges are taken; the callers
        // test remaining before they use it.
        while (head < n && used[head])
            ++head;
        return edges[i];
    };
    while (remaining > 0)
    {
        auto loop = std::make_unique<map_outline_loop>();
        loop->edges.push_back(take(head));
        int32_t winding = 0;
        const map_outline_edge first = *loop->edges.at(0);
        while (remaining > 0)
        {
            const map_outline_edge last = *loop->edges.back();
            if (last.x1 == first.x0 && last.y1 == first.y0)
                break;
            const int32_t pdx = last.x1 - last.x0, pdy = last.y1 - last.y0;
            const uint64_t key = point_key(last.x1, last.y1);
            auto it = std::lower_bound(by_start.begin(), by_start.end(), key, [&](uint32_t e, uint64_t k) {
                return point_key(edges[e].x0, edges[e].y0) < k;
            });
            int32_t best_score = -1;
            uint32_t best = head;
            for (; it != by_start.end() && point_key(edges[*it].x0, edges[*it].y0) == key; ++it)
            {
                if (used[*it])
                    continue;
                // Several edges start at a corner where two inside pixels touch diagonally, and
                // the score picks one by its turn. With pixels (0, 0) and (1, 1) inside, the edge
                // (1,0)-(1,1) can go on to (0,1) with score 1 or to (2,1) with score 3. The second
                // wins, so the two pixels share one loop.
                const int32_t dx = edges[*it].x1 - edges[*it].x0, dy = edges[*it].y1 - edges[*it].y0;
                int32_t score = 0;
                if (dx == pdy && dy == -pdx)
                    score = 3;
                else if (dx == pdx && dy == pdy)
                    score = 2;
                else if (dx == -pdy && dy == pdx)
                    score = 1;
                if (score > best_score)
                {
                    best_score = score;
                    best = *it;
                }
            }
            if (best_score < 0)
                best_score = 0; // no candidate: the head edge, scored 0
            loop->edges.push_back(take(best));
            // Adds +1, 0 or -1 for scores 3, 2 and 1. The closing turn is not counted, so a single
            // inside pixel ends at -3 and a one-pixel hole at +3.
            winding += best_score - 2;
        }
        loop->orientation = winding > 0 ? 1 : 0;
        // triangulate accepts ears of one winding only. Reversing a hole takes both its edge order
        // and the ends of each edge; orientation still records that it was a hole.
        if (loop->orientation == 1)
        {
            map_outline_loop reversed;
            for (uint32_t i = loop->edges.size(); i-- > 0;)
            {
                const map_outline_edge& e = *loop->edges.at(i);
                reversed.edges.push_back({e.x1, e.y1, e.x0, e.y0});
            }
            loop->edges = std::move(reversed.edges);
        }
        loops.push_back(std::move(loop));
    }
}

// Of a run of corners inside the band three are dropped and every fourth kept; corners
// near the border always stay. A dropped edge's start passes to the edge after it.
void thin(map_outline_loop& loop)
{
    mm_queue<map_outline_edge> kept;
    uint32_t counter = 0;
    bool carry = false;
    map_outline_point carried{};
    const uint32_t n = loop.edges.size();
    for (uint32_t i = 0; i < n; ++i)
    {
        // For the edges (10,5)-(11,5) to (13,5)-(14,5) the first three are dropped, each handing
        // on the start (10,5), and the fourth is kept as (10,5)-(14,5).
        map_outline_edge e = *loop.edges.at(i);
        if (carry)
        {
            e.x0 = carried.x;
            e.y0 = carried.y;
            carry = false;
        }
        if (in_band(e.x1, e.y1))
        {
            if (++counter == thinning_keep_every)
            {
                counter = 0;
                kept.push_back(e);
            }
            else
            {
                carry = true;
                carried = start_of(e);
            }
        }
        else
        {
            // An edge ending near the border also restarts the count, so the next run inside the
            // band again drops its first three.
            counter = 0;
            kept.push_back(e);
        }
    }
    // The list ended on dropped edges: their start goes to the first kept edge, which closes the
    // loop again. A loop of 20 or more edges has at least one kept edge.
    if (carry && !kept.empty())
    {
        kept.at(0)->x0 = carried.x;
        kept.at(0)->y0 = carried.y;
    }
    loop.edges = std::move(kept);
}

void simplify_loop(map_outline_loop& loop)
{
    const uint32_t n = loop.edges.size();
    if (n <= 2)
        return;
    mm_queue<map_outline_point> points;
    for (uint32_t i = 0; i < n; ++i)
        points.push_back(start_of(*loop.edges.at(i)));
    mm_queue<map_outline_point> out;
    // The loop is treated as an open line from its first to its last point, so these two always
    // stay. The edge that closes it is put back below by pairing the last point with the first.
    map_outline_simplify(simplify_tolerance, points, out, 0, n - 1);
    loop.edges.clear();
    for (uint32_t i = 0; i < out.size(); ++i)
    {
        const map_outline_point a = *out.at(i), b = *out.at((i + 1) % out.size());
        loop.edges.push_back({a.x, a.y, b.x, b.y});
    }
}

// Clips ears: three successive corners form a triangle if they turn the right way and no other
// remaining corner lies inside, and the middle one is then removed. Indices are edge numbers, each
// standing for that edge's start, so the edge list must not change afterwards. A simple loop of n
// corners gives n - 2 triangles.
void triangulate(map_outline_loop& loop)
{
    loop.indices.clear();
    std::vector<int32_t> remaining(loop.edges.size());
    std::vector<map_outline_point> points(loop.edges.size());
    for (uint32_t i = 0; i < loop.edges.size(); ++i)
    {
        remaining[i] = int32_t(i);
        points[i] = start_of(*loop.edges.at(i));
    }
    size_t s = 0;
    size_t without_ear = 0;
    // without_ear counts failures in a row. Once it reaches the number of corners left, a whole
    // round found nothing, and the loop ends with those corners untriangulated instead of running
    // forever.
    while (remaining.size() >= 3 && without_ear < remaining.size())
    {
        const size_t count = remaining.size();
        const int32_t i0 = remaining[s % count], i1 = remaining[(s + 1) % count], i2 = remaining[(s + 2) % count];
        const double x0 = points[size_t(i0)].x, y0 = points[size_t(i0)].y;
        const double x1 = points[size_t(i1)].x, y1 = points[size_t(i1)].y;
        const double x2 = points[size_t(i2)].x, y2 = points[size_t(i2)].y;
        // Zero is accepted, so three corners in a line count as an ear. Then det is 0, the
        // divisions below give infinities or NaN that fail the range tests, and the corner is
        // removed with a flat triangle.
        bool ear = (y2 - y1) * (x1 - x0) - (y1 - y0) * (x2 - x1) >= 0.0;
        if (ear)
        {
            const double det = (y0 - y2) * (x2 - x1) + (x0 - x2) * (y1 - y2);
            for (int32_t j : remaining)
            {
                if (j == i0 || j == i1 || j == i2)
                    continue;
                const double qx = points[size_t(j)].x, qy = points[size_t(j)].y;
                // l1, l2 and l3 are the point's weights for corners i0, i1 and i2. The added 0.01
                // puts a point lying on the side i1-i2 or i2-i0 just inside, where it blocks the
                // ear, and one on the side i0-i1 just outside.
                const double l1 = ((qy - y2) * (x2 - x1) + (qx - x2) * (y1 - y2) + 0.01) / det;
                const double l2 = ((y2 - y0) * (qx - x2) + (qy - y2) * (x0 - x2) + 0.01) / det;
                const double l3 = 1.0 - l1 - l2;
                if (l1 >= 0.0 && l1 <= 1.0 && l2 >= 0.0 && l2 <= 1.0 && l3 >= 0.0 && l3 <= 1.0)
                {
                    ear = false;
                    break;
                }
            }
        }
        if (ear)
        {
            loop.indices.push_back(i0);
            loop.indices.push_back(i1);
            loop.indices.push_back(i2);
            remaining.erase(remaining.begin() + std::ptrdiff_t((s + 1) % count));
            without_ear = 0;
        }
        else
            ++without_ear;
        s = s + 1 >= remaining.size() ? 0 : s + 1;
    }
}

// Drops edges with both ends outside the band, such as (0,300)-(0,700), so that no ribbon runs
// along the picture's border; (0,300)-(5,300) stays. The loop may come out open or empty. This
// would break the index-to-edge match of a triangulated loop, so build_loops does one or the
// other.
void trim_border(map_outline_loop& loop)
{
    mm_queue<map_outline_edge> kept;
    for (uint32_t i = 0; i < loop.edges.size(); ++i)
    {
        const map_outline_edge& e = *loop.edges.at(i);
        if (in_band(e.x0, e.y0) || in_band(e.x1, e.y1))
            kept.push_back(e);
    }
    loop.edges = std::move(kept);
}

void log_capped(const char* what)
{
    char line[160];
    std::snprintf(line, sizeof(line), "map outline: %s would pass %u entries; loops left out", what,
                  map_outline_list_limit);
    log_output_write(log_level_file, line);
}

struct unit
{
    float x;
    float y;
};

unit direction(float dx, float dy)
{
    const float length = std::sqrt(dx * dx + dy * dy);
    // Two equal points have no direction; the fixed (1, 0) avoids a division by zero.
    if (length <= 0.0f)
        return {1.0f, 0.0f};
    return {dx / length, dy / length};
}

// The mitred offset at the corner between directions `a` and `b` of the ribbon's edge
// `edge` (one of the two), and its part along the edge. Where the mitre cannot be formed
// (the directions turn back), the edge's unit normal with no along part.
void mitre(unit a, unit b, unit edge, float& ox, float& oy, float& along)
{
    float sx = a.x + b.x, sy = -(a.y + b.y);
    const float length = std::sqrt(sx * sx + sy * sy);
    if (length > 0.0f)
    {
        sx /= length;
        sy /= length;
    }
    else
    {
        sx = 0.0f;
        sy = 1.0f;
    }
    // The divisor is the cosine of half the turn, so the offset grows as the corner sharpens. For
    // a = (1, 0) and b = (0, 1) it is 0.707, and the offset becomes (-1, 1) with length 1.414. Its
    // along part is -1 on edge a and +1 on edge b. Straight on, the offset is the plain normal and
    // the along part 0.
    const float divisor = sx * b.x - sy * b.y;
    const float mx = sx / divisor, my = sy / divisor;
    if (divisor == 0.0f || !std::isfinite(mx) || !std::isfinite(my))
    {
        ox = -edge.y;
        oy = edge.x;
        along = 0.0f;
        return;
    }
    ox = my;
    oy = mx;
    along = my * edge.x + mx * edge.y;
}

} // namespace

mm_vec3 map_outline_tile_point(float x, float y)
{
    // Pixel (0, 0) lands at (-500, 0, 500) and (512, 512) at the origin; z runs against the
    // picture's y.
    return {(x - 512.0f) * metres_per_pixel, 0.0f, (y - 512.0f) * -metres_per_pixel};
}

void map_outline_edges_by_threshold(const mm_image& picture, uint8_t threshold, map_outline_edge_list& edges)
{
    // Strictly above: a pixel whose red equals the threshold is outside.
    edges_of_mask(inside_mask(picture, [threshold](const mm_color8& p) { return p.r > threshold; }), edges);
}

void map_outline_edges_by_color(const mm_image& picture, uint32_t color, uint8_t tolerance,
                                map_outline_edge_list& edges)
{
    // Red sits in the lowest byte of the packed colour; the top byte is ignored.
    const int32_t r = int32_t(color & 0xffu), g = int32_t((color >> 8) & 0xffu), b = int32_t((color >> 16) & 0xffu);
    // Compared in whole units: the same test as on components / 255, without rounding at the
    // tolerance itself.
    const int32_t limit = int32_t(tolerance) * int32_t(tolerance);
    edges_of_mask(inside_mask(picture,
                              [=](const mm_color8& p) {
                                  const int32_t dr = int32_t(p.r) - r, dg = int32_t(p.g) - g, db = int32_t(p.b) - b;
                                  // Squared distance, so no root is needed, and the tolerance
                                  // itself is inside: with tolerance 10, differences of 6, 8 and 0
                                  // give 36 + 64 = 100, which still passes.
                                  return dr * dr + dg * dg + db * db <= limit;
                              }),
                  edges);
}

void map_outline_build_loops(map_outline_edge_list& edges, map_outline_loop_list& loops, uint8_t triangulate_loops)
{
    // Earlier contents of loops are discarded, and edges comes back empty because chaining
    // consumes it.
    loops.clear();
    map_outline_loop_list formed;
    chain_loops(edges, formed);
    while (!formed.empty())
    {
        std::unique_ptr<map_outline_loop> loop = formed.pop_front();
        if (loop->edges.size() < shortest_loop)
            continue;
        thin(*loop);
        simplify_loop(*loop);
        if (triangulate_loops)
            triangulate(*loop);
        else
            trim_border(*loop);
        loops.push_back(std::move(loop));
    }
}

// Keeps the ends of a run if every point between lies within the tolerance of the line joining
// them, else splits the run at the farthest point. The kept points are appended to out. With
// tolerance 2, the points (0,0), (5,1), (10,0) reduce to the two ends, as 1 <= 4; with (5,3) in
// the middle, 9 > 4 splits the run there.
void map_outline_simplify(float tolerance, const mm_queue<map_outline_point>& points, mm_queue<map_outline_point>& out,
                          uint32_t first, uint32_t last)
{
    // The runs left to do, the next on top: the recursion's order without its depth, which a
    // long straight-sided loop would make as deep as the loop is long.
    std::vector<std::pair<uint32_t, uint32_t>> runs{{first, last}};
    const float limit = tolerance * tolerance;
    while (!runs.empty())
    {
        const auto [a, b] = runs.back();
        runs.pop_back();
        const map_outline_point p = *points.at(a), q = *points.at(b);
        unit dir{1.0f, 0.0f};
        if (!(p == q))
            dir = direction(float(q.x - p.x), float(q.y - p.y));
        // Starting below zero lets a run with no points between its ends pass the test at once.
        float largest = -1.0f;
        uint32_t split = a;
        for (uint32_t i = a + 1; i < b; ++i)
        {
            const float dx = float(points.at(i)->x - p.x), dy = float(points.at(i)->y - p.y);
            const float cross = dx * dir.y - dy * dir.x;
            const float distance = cross * cross;
            if (distance > largest)
            {
                largest = distance;
                split = i;
            }
        }
        if (largest <= limit)
        {
            // Both ends are put out even if they are the same point, so a run of one point appears
            // twice.
            out.push_back(p);
            out.push_back(q);
            continue;
        }
        // The later part is pushed first, so the earlier one is popped next and the points come
        // out in loop order. The parts share no point: one ends at split, the other begins after
        // it.
        runs.push_back({split + 1, b});
        runs.push_back({a, split});
    }
}

void map_outline_write_layer(const map_outline_loop_list& loops, c_tile_map_geometry_layer& layer, uint8_t orientation,
                             uint8_t replace)
{
    if (replace)
    {
        layer.vertices.clear();
        layer.indices.clear();
    }
    bool capped = false;
    for (uint32_t l = 0; l < loops.size(); ++l)
    {
        const map_outline_loop& loop = **loops.at(l);
        if (loop.orientation != orientation)
            continue;
        // Tested before anything is written, so a loop goes in whole or not at all, and a smaller
        // one after it may still fit. The 16-bit indices below rely on this limit.
        if (layer.vertices.size() + loop.edges.size() > map_outline_list_limit ||
            layer.indices.size() + loop.indices.size() > map_outline_list_limit)
        {
            capped = true;
            continue;
        }
        const uint32_t base = layer.vertices.size();
        for (uint32_t i = 0; i < loop.edges.size(); ++i)
        {
            const map_outline_edge& e = *loop.edges.at(i);
            layer.vertices.push_back(map_outline_tile_point(float(e.x0), float(e.y0)));
        }
        for (uint32_t t = 0; t + 2 < loop.indices.size(); t += 3)
        {
            // Loop indices count from the loop's own first corner, so base moves them to its place
            // in the layer. The first two corners are swapped, which reverses the triangle's
            // winding.
            layer.indices.push_back(uint16_t(base + uint32_t(*loop.indices.at(t + 1))));
            layer.indices.push_back(uint16_t(base + uint32_t(*loop.indices.at(t))));
            layer.indices.push_back(uint16_t(base + uint32_t(*loop.indices.at(t + 2))));
        }
    }
    if (capped)
        log_capped("a polygon layer");
}

void map_outline_write_ribbons(const map_outline_loop_list& loops, c_tile_map_geometry_contour& contour)
{
    bool capped = false;
    for (uint32_t l = 0; l < loops.size(); ++l)
    {
        const map_outline_loop& loop = **loops.at(l);
        const uint32_t n = loop.edges.size();
        if (n == 0)
            continue;
        // Each edge takes four vertices of its own; nothing is shared between neighbouring quads.
        if (contour.vertices.size() + 4 * n > map_outline_list_limit)
        {
            capped = true;
            continue;
        }
        float length = 0.0f;
        for (uint32_t i = 0; i < n; ++i)
        {
            // Adding n before subtracting 1 keeps the unsigned index from wrapping below zero at
            // the first edge.
            const map_outline_edge& previous = *loop.edges.at((i + n - 1) % n);
            const map_outline_edge& e = *loop.edges.at(i);
            const map_outline_edge& next = *loop.edges.at((i + 1) % n);
            const float bx = float(e.x0), by = float(e.y0), cx = float(e.x1), cy = float(e.y1);
            // Measured from the previous edge's start to this edge's start. Where the two touch
            // this is the previous edge's direction; where trim_border left a gap, it points
            // across the gap. u3 does the same on the other side.
            const unit u1 = direction(bx - float(previous.x0), by - float(previous.y0));
            const unit u2 = direction(cx - bx, cy - by);
            const unit u3 = direction(float(next.x1) - cx, float(next.y1) - cy);
            float obx, oby, ab, ocx, ocy, ac;
            mitre(u1, u2, u2, obx, oby, ab);
            mitre(u2, u3, u2, ocx, ocy, ac);
            const float edge_length = std::sqrt((cx - bx) * (cx - bx) + (cy - by) * (cy - by));
            const float w = ribbon_half_width, k = ribbon_u_per_pixel;
            // The two sides lie 2 pixels either way of the edge, with 1 and 0 as second texture
            // coordinate. The first follows the length run so far in this loop at 0.25 per pixel,
            // so an 8-pixel edge advances it by 2. The along parts enter with opposite signs on
            // the two sides, as the mitre lengthens one and shortens the other.
            const map_geometry_vertex quad[4] = {
                {map_outline_tile_point(bx + w * obx, by + w * oby), {(length + ab) * k, 1.0f}},
                {map_outline_tile_point(bx - w * obx, by - w * oby), {(length - ab) * k, 0.0f}},
                {map_outline_tile_point(cx - w * ocx, cy - w * ocy), {(length + edge_length - ac) * k, 0.0f}},
                {map_outline_tile_point(cx + w * ocx, cy + w * ocy), {(length + edge_length + ac) * k, 1.0f}}};
            for (const map_geometry_vertex& v : quad)
                contour.vertices.push_back(v);
            length += edge_length;
        }
    }
    if (capped)
        log_capped("a contour");
}

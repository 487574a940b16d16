#include "game/world/tiles/map/map_outline.h"

#include "game/world/tiles/map/map_outline_simplify.h"

#include "engine/foundation/system/mm_log_output.h"
#include "game/world/tiles/map/tile_ground_colours.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace
{

constexpr float metres_per_pixel = 0.9765625f;
constexpr int32_t band_low = 1;
constexpr int32_t band_high = map_outline_picture_size - 2;
constexpr uint32_t shortest_loop = 20;
constexpr uint32_t thinning_keep_every = 4;
constexpr float simplify_tolerance = 2.0f;
// The lines as wide as the map's own: a 4 px ribbon drew the coast heavily and closed the
// small rings around knolls into dark blots.
constexpr float ribbon_half_width = tile_map_contour_half_width / metres_per_pixel;
constexpr float ribbon_u_per_pixel = 0.25f;
// Cells held per axis: the picture and a ring of outside cells, two deep on the far sides
// so that the scan reads its right and lower neighbours without a bounds test.
constexpr int32_t span = map_outline_picture_size + 3;

// The picture's rows as words (red in the lowest byte), rows from the top; opaque black
// where the picture has none. A 1024 x 1024 RGBA picture is read in place, any other copied.
class pixel_rows
{
public:
    explicit pixel_rows(const mm_image& picture) : m_picture(picture)
    {
        const size_t side = size_t(map_outline_picture_size);
        m_direct = picture.format == mm_image_format_rgba && picture.width == side && picture.height == side &&
                   picture.stride >= 4 * side && uint64_t(picture.stride) * picture.height <= picture.pixels.size;
        if (m_direct)
            return;
        m_copy.assign(side * side * 4, 0);
        for (uint32_t y = 0; y < side; ++y)
            for (uint32_t x = 0; x < side; ++x)
            {
                mm_color8 p{0, 0, 0, 255};
                picture.get_pixel(x, y, p);
                uint8_t* out = m_copy.data() + (size_t(y) * side + x) * 4;
                out[0] = p.r;
                out[1] = p.g;
                out[2] = p.b;
                out[3] = p.a;
            }
    }

    // Four bytes a pixel, red first.
    const uint8_t* row(size_t y) const
    {
        const size_t side = size_t(map_outline_picture_size);
        // The image's rows lie from the bottom up.
        return m_direct ? m_picture.pixels.data + (side - 1 - y) * m_picture.stride : m_copy.data() + y * side * 4;
    }

private:
    const mm_image& m_picture;
    bool m_direct = false;
    std::vector<uint8_t> m_copy;
};

// Inside flags of the picture with its outer ring, cell (c, r) at (r + 1) * span + c + 1,
// `inside` asked once for each run of equal pixels. Outside the picture, and outside `only`
// where one is given, nothing is inside but black without `only`, as the picture's
// surroundings read black.
template <typename Inside>
std::vector<uint8_t> inside_mask(const mm_image& picture, Inside&& inside, const map_outline_mask* only = nullptr)
{
    const size_t side = size_t(map_outline_picture_size);
    const uint8_t outside_value = only == nullptr && inside(0xff000000u) ? 1 : 0;
    std::vector<uint8_t> mask(size_t(span) * size_t(span), outside_value);
    if (only != nullptr && only->size() != side * side)
    {
        std::fill(mask.begin(), mask.end(), uint8_t(0));
        return mask;
    }
    const pixel_rows rows(picture);
    for (size_t y = 0; y < side; ++y)
    {
        const uint8_t* row = rows.row(y);
        const uint8_t* allowed = only != nullptr ? only->data() + y * side : nullptr;
        uint8_t* cells = mask.data() + (y + 1) * size_t(span) + 1;
        uint32_t last = 0;
        uint8_t last_inside = 0;
        for (size_t x = 0; x < side; ++x)
        {
            const uint8_t* q = row + 4 * x;
            const uint32_t word = uint32_t(q[0]) | uint32_t(q[1]) << 8 | uint32_t(q[2]) << 16 | uint32_t(q[3]) << 24;
            if (x == 0)
                last = word ^ 1u;
            if (word != last)
            {
                last = word;
                last_inside = inside(last) ? 1 : 0;
            }
            cells[x] = allowed != nullptr ? uint8_t(last_inside & allowed[x]) : last_inside;
        }
    }
    return mask;
}

// The four edge rules over every corner cell -1 to 1024, columns outermost.
void edges_of_mask(const std::vector<uint8_t>& mask, map_outline_edge_list& edges)
{
    edges.clear();
    const uint8_t* cells = mask.data();
    for (int32_t c = -1; c <= map_outline_picture_size; ++c)
    {
        const uint8_t* p = cells + size_t(c + 1);
        for (int32_t r = -1; r <= map_outline_picture_size; ++r, p += span)
        {
            const uint8_t a = p[0], b = p[1], d = p[span];
            if (a == b && a == d)
                continue;
            if (a != 0)
            {
                if (b == 0)
                    edges.push_back({c + 1, r, c + 1, r + 1});
                if (d == 0)
                    edges.push_back({c + 1, r + 1, c, r + 1});
            }
            else
            {
                if (b != 0)
                    edges.push_back({c + 1, r + 1, c + 1, r});
                if (d != 0)
                    edges.push_back({c, r + 1, c + 1, r + 1});
            }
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
            winding += best_score - 2;
        }
        loop->orientation = winding > 0 ? 1 : 0;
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
// `starts` gets, for each edge kept, the index of the corner it starts from among the loop's
// corners before thinning.
void thin(map_outline_loop& loop, std::vector<uint32_t>& starts)
{
    mm_queue<map_outline_edge> kept;
    starts.clear();
    uint32_t counter = 0;
    bool carry = false;
    map_outline_point carried{};
    uint32_t carried_start = 0;
    const uint32_t n = loop.edges.size();
    for (uint32_t i = 0; i < n; ++i)
    {
        map_outline_edge e = *loop.edges.at(i);
        uint32_t start = i;
        if (carry)
        {
            e.x0 = carried.x;
            e.y0 = carried.y;
            start = carried_start;
            carry = false;
        }
        if (in_band(e.x1, e.y1))
        {
            if (++counter == thinning_keep_every)
            {
                counter = 0;
                kept.push_back(e);
                starts.push_back(start);
            }
            else
            {
                carry = true;
                carried = start_of(e);
                carried_start = start;
            }
        }
        else
        {
            counter = 0;
            kept.push_back(e);
            starts.push_back(start);
        }
    }
    if (carry && !kept.empty())
    {
        kept.at(0)->x0 = carried.x;
        kept.at(0)->y0 = carried.y;
        starts[0] = carried_start;
    }
    loop.edges = std::move(kept);
}

// The loop as thinning left it, over its corners from before, and as its simplification
// keeps it.
map_outline_simplified simplified(const std::vector<map_outline_point>& corners, const map_outline_loop& loop,
                                  const std::vector<uint32_t>& starts)
{
    map_outline_simplified out;
    out.corners = corners;
    out.kept = starts;
    const uint32_t n = loop.edges.size();
    out.points.reserve(n);
    for (uint32_t i = 0; i < n; ++i)
        out.points.push_back(start_of(*loop.edges.at(i)));
    map_outline_simplify_outline(simplify_tolerance, out);
    return out;
}

// The loop re-formed from its outline: one edge from each point to the next, and a closing
// one from the last to the first. A loop of two points or fewer stays as it was.
void set_simplified(map_outline_loop& loop, const map_outline_simplified& kept)
{
    if (kept.outline.empty())
        return;
    loop.edges.clear();
    const size_t n = kept.outline.size();
    for (size_t i = 0; i < n; ++i)
    {
        const map_outline_point a = kept.at(i), b = kept.at((i + 1) % n);
        loop.edges.push_back({a.x, a.y, b.x, b.y});
    }
}

// Ear clipping of one ring of the loop's corners (edge indices), its triangles appended.
void clip_ears(const std::vector<map_outline_point>& points, std::vector<int32_t> remaining, map_outline_loop& loop)
{
    size_t s = 0;
    size_t without_ear = 0;
    while (remaining.size() >= 3 && without_ear < remaining.size())
    {
        const size_t count = remaining.size();
        const int32_t i0 = remaining[s % count], i1 = remaining[(s + 1) % count], i2 = remaining[(s + 2) % count];
        const double x0 = points[size_t(i0)].x, y0 = points[size_t(i0)].y;
        const double x1 = points[size_t(i1)].x, y1 = points[size_t(i1)].y;
        const double x2 = points[size_t(i2)].x, y2 = points[size_t(i2)].y;
        bool ear = (y2 - y1) * (x1 - x0) - (y1 - y0) * (x2 - x1) >= 0.0;
        if (ear)
        {
            const double det = (y0 - y2) * (x2 - x1) + (x0 - x2) * (y1 - y2);
            for (int32_t j : remaining)
            {
                if (j == i0 || j == i1 || j == i2)
                    continue;
                // A point standing on a corner, as where a hole is joined in, lies on the
                // ear's edge and not in it.
                const map_outline_point q = points[size_t(j)];
                if (q == points[size_t(i0)] || q == points[size_t(i1)] || q == points[size_t(i2)])
                    continue;
                const double qx = points[size_t(j)].x, qy = points[size_t(j)].y;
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

// Twice the signed area the ring's first `count` sides sweep about the origin, for each count.
std::vector<int64_t> swept_areas(const std::vector<map_outline_point>& points, const std::vector<int32_t>& ring)
{
    std::vector<int64_t> swept(ring.size() + 1, 0);
    for (size_t i = 0, n = ring.size(); i < n; ++i)
    {
        const map_outline_point a = points[size_t(ring[i])], b = points[size_t(ring[(i + 1) % n])];
        swept[i + 1] = swept[i] + int64_t(a.x) * b.y - int64_t(b.x) * a.y;
    }
    return swept;
}

} // namespace

void map_outline_triangulate(map_outline_loop& loop)
{
    loop.indices.clear();
    std::vector<map_outline_point> points(loop.edges.size());
    std::vector<int32_t> whole(loop.edges.size());
    for (uint32_t i = 0; i < loop.edges.size(); ++i)
    {
        whole[i] = int32_t(i);
        points[i] = start_of(*loop.edges.at(i));
    }
    // Where the ring comes back to a corner it passed, the run between is a loop of its own
    // if it and the rest both turn the ring's way (a lobe joined at one corner): each is
    // clipped alone, since an ear across the corner would cover the ground between the two.
    // A run turning the other way is a hole joined in, and stays.
    std::vector<std::vector<int32_t>> rings;
    rings.push_back(std::move(whole));
    std::unordered_map<uint64_t, size_t> seen;
    while (!rings.empty())
    {
        std::vector<int32_t> ring = std::move(rings.back());
        rings.pop_back();
        const std::vector<int64_t> swept = swept_areas(points, ring);
        const int64_t total = swept.back();
        seen.clear();
        bool split = false;
        for (size_t t = 0; t < ring.size() && !split; ++t)
        {
            const map_outline_point p = points[size_t(ring[t])];
            const auto [at, added] = seen.try_emplace(point_key(p.x, p.y), t);
            if (added)
                continue;
            const size_t from = at->second;
            // The run from..t-1 closes from t-1 to `from`'s corner, the same as t's.
            const int64_t run = swept[t] - swept[from];
            if (run >= 0 && total - run >= 0)
            {
                rings.emplace_back(ring.begin() + std::ptrdiff_t(from), ring.begin() + std::ptrdiff_t(t));
                ring.erase(ring.begin() + std::ptrdiff_t(from), ring.begin() + std::ptrdiff_t(t));
                rings.push_back(std::move(ring));
                split = true;
            }
            else
                at->second = t;
        }
        if (!split)
            clip_ears(points, std::move(ring), loop);
    }
}

namespace
{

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

using point_ring = std::vector<map_outline_point>;

point_ring points_of(const map_outline_loop& loop)
{
    point_ring ring;
    ring.reserve(loop.edges.size());
    for (const map_outline_edge& e : loop.edges)
        ring.push_back(start_of(e));
    return ring;
}

// Twice the cross product of (b - a) and (c - b): positive where a, b, c turn as the loops
// do after forming (their inside lies on that side of each edge).
int64_t turn(const map_outline_point& a, const map_outline_point& b, const map_outline_point& c)
{
    return int64_t(b.x - a.x) * int64_t(c.y - b.y) - int64_t(b.y - a.y) * int64_t(c.x - b.x);
}

double ring_area(const point_ring& ring)
{
    int64_t twice = 0;
    for (size_t i = 0, n = ring.size(); i < n; ++i)
        twice += int64_t(ring[i].x) * ring[(i + 1) % n].y - int64_t(ring[(i + 1) % n].x) * ring[i].y;
    return std::abs(double(twice)) * 0.5;
}

// Even-odd test of a point off the pixel corners.
bool ring_contains(const point_ring& ring, double x, double y)
{
    bool inside = false;
    for (size_t i = 0, n = ring.size(); i < n; ++i)
    {
        const map_outline_point& a = ring[i];
        const map_outline_point& b = ring[(i + 1) % n];
        if ((double(a.y) > y) != (double(b.y) > y) &&
            x < double(a.x) + (y - double(a.y)) * double(b.x - a.x) / double(b.y - a.y))
            inside = !inside;
    }
    return inside;
}

bool crosses_ring(const point_ring& ring, const map_outline_point& a, const map_outline_point& b)
{
    for (size_t i = 0, n = ring.size(); i < n; ++i)
        if (map_outline_segments_cross(a, b, ring[i], ring[(i + 1) % n]))
            return true;
    return false;
}

// Whether a segment leaving corner i of the ring towards p starts inside the ring.
bool leaves_inwards(const point_ring& ring, size_t i, const map_outline_point& p)
{
    const size_t n = ring.size();
    const map_outline_point& before = ring[(i + n - 1) % n];
    const map_outline_point& at = ring[i];
    const map_outline_point& after = ring[(i + 1) % n];
    const bool into_first = turn(before, at, p) > 0, into_second = turn(at, after, p) > 0;
    return turn(before, at, after) >= 0 ? into_first && into_second : into_first || into_second;
}

// Joins a hole (turning the other way) into the ring: from one of the ring's corners to the
// hole's rightmost point, round the hole and back, along an edge that crosses neither, nor
// any of the holes still to be joined (which it would otherwise cut off from the ring).
// Corners are tried nearest first. False, leaving the ring as it was, when none can see that
// point.
bool join_hole(point_ring& ring, const point_ring& hole, const std::vector<const point_ring*>& pending)
{
    size_t m = 0;
    for (size_t i = 1; i < hole.size(); ++i)
        if (hole[i].x > hole[m].x)
            m = i;
    const map_outline_point from = hole[m];
    std::vector<size_t> order(ring.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    const auto distance = [&](size_t i) {
        const int64_t dx = ring[i].x - from.x, dy = ring[i].y - from.y;
        return dx * dx + dy * dy;
    };
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const int64_t da = distance(a), db = distance(b);
        return da != db ? da < db : a < b;
    });
    for (const size_t v : order)
    {
        if (ring[v] == from || !leaves_inwards(ring, v, from) || crosses_ring(ring, ring[v], from) ||
            crosses_ring(hole, ring[v], from))
            continue;
        if (std::any_of(pending.begin(), pending.end(),
                        [&](const point_ring* other) { return crosses_ring(*other, ring[v], from); }))
            continue;
        point_ring joined;
        joined.reserve(ring.size() + hole.size() + 2);
        joined.insert(joined.end(), ring.begin(), ring.begin() + std::ptrdiff_t(v) + 1);
        for (size_t i = 0; i <= hole.size(); ++i)
            joined.push_back(hole[(m + i) % hole.size()]);
        joined.insert(joined.end(), ring.begin() + std::ptrdiff_t(v), ring.end());
        ring = std::move(joined);
        return true;
    }
    return false;
}

void set_points(map_outline_loop& loop, const point_ring& ring)
{
    loop.edges.clear();
    for (size_t i = 0, n = ring.size(); i < n; ++i)
        loop.edges.push_back({ring[i].x, ring[i].y, ring[(i + 1) % n].x, ring[(i + 1) % n].y});
}

// Each inner loop is joined into the smallest outer loop around it, rightmost holes first so
// that later joining edges can reach past the earlier ones.
void join_holes(map_outline_loop_list& loops)
{
    std::vector<map_outline_loop*> outer;
    std::vector<point_ring> outer_rings;
    std::vector<double> outer_areas;
    for (auto& loop : loops)
        if (loop->orientation == 0)
        {
            outer.push_back(loop.get());
            outer_rings.push_back(points_of(*loop));
            outer_areas.push_back(ring_area(outer_rings.back()));
        }
    struct held_hole
    {
        point_ring ring;
        int32_t right = 0;
    };
    std::vector<std::vector<held_hole>> holes(outer.size());
    for (const auto& loop : loops)
    {
        if (loop->orientation == 0 || loop->edges.size() < 3)
            continue;
        held_hole hole;
        // Back to the other turning, as a hole runs inside its outer loop.
        hole.ring = points_of(*loop);
        std::reverse(hole.ring.begin(), hole.ring.end());
        hole.right = hole.ring.front().x;
        int32_t right_y = hole.ring.front().y;
        for (const map_outline_point& p : hole.ring)
            if (p.x > hole.right)
            {
                hole.right = p.x;
                right_y = p.y;
            }
        // Just right of the hole's rightmost corner: in the ground between it and its outer
        // loop.
        const double x = hole.right + 0.5, y = right_y + 0.25;
        size_t best = outer.size();
        for (size_t o = 0; o < outer.size(); ++o)
            if ((best == outer.size() || outer_areas[o] < outer_areas[best]) && ring_contains(outer_rings[o], x, y))
                best = o;
        if (best < outer.size())
            holes[best].push_back(std::move(hole));
    }
    for (size_t o = 0; o < outer.size(); ++o)
    {
        if (holes[o].empty())
            continue;
        std::sort(holes[o].begin(), holes[o].end(),
                  [](const held_hole& a, const held_hole& b) { return a.right > b.right; });
        std::vector<const point_ring*> pending;
        for (const held_hole& hole : holes[o])
            pending.push_back(&hole.ring);
        for (size_t h = 0; h < holes[o].size(); ++h)
        {
            pending.erase(pending.begin());
            join_hole(outer_rings[o], holes[o][h].ring, pending);
        }
        set_points(*outer[o], outer_rings[o]);
    }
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
    return {(x - 512.0f) * metres_per_pixel, 0.0f, (y - 512.0f) * -metres_per_pixel};
}

map_outline_mask map_outline_mask_by_threshold(const mm_image& picture, uint8_t threshold)
{
    const size_t side = size_t(map_outline_picture_size);
    const pixel_rows rows(picture);
    map_outline_mask mask(side * side, 0);
    for (size_t y = 0; y < side; ++y)
    {
        const uint8_t* row = rows.row(y);
        for (size_t x = 0; x < side; ++x)
            mask[y * side + x] = row[4 * x] > threshold ? 1 : 0;
    }
    return mask;
}

void map_outline_edges_by_threshold(const mm_image& picture, uint8_t threshold, map_outline_edge_list& edges)
{
    edges_of_mask(inside_mask(picture, [threshold](uint32_t word) { return (word & 0xffu) > threshold; }), edges);
}

void map_outline_edges_by_color(const mm_image& picture, uint32_t color, uint8_t tolerance,
                                map_outline_edge_list& edges, uint8_t shade, const map_outline_mask* only)
{
    const int32_t r = int32_t(color & 0xffu), g = int32_t((color >> 8) & 0xffu), b = int32_t((color >> 16) & 0xffu);
    // Compared in whole units: the same test as on components / 255, without rounding at the
    // tolerance itself.
    const int32_t limit = int32_t(tolerance) * int32_t(tolerance);
    const auto component = [](int32_t v) { return std::clamp(v, 0, 255); };
    // A picture holds few colours: each is judged once.
    std::unordered_map<uint32_t, bool> judged;
    const auto inside = [&](uint32_t word) {
        const uint32_t key = word & 0xffffffu;
        const auto known = judged.find(key);
        if (known != judged.end())
            return known->second;
        const int32_t pr = int32_t(key & 0xffu), pg = int32_t((key >> 8) & 0xffu), pb = int32_t(key >> 16);
        bool in = false;
        for (int32_t s = -int32_t(shade); s <= int32_t(shade) && !in; ++s)
        {
            const int32_t dr = pr - component(r + s), dg = pg - component(g + s), db = pb - component(b + s);
            in = dr * dr + dg * dg + db * db <= limit;
        }
        judged.emplace(key, in);
        return in;
    };
    edges_of_mask(inside_mask(picture, inside, only), edges);
}

void map_outline_build_loops(map_outline_edge_list& edges, map_outline_loop_list& loops, uint8_t mode)
{
    loops.clear();
    map_outline_loop_list formed;
    chain_loops(edges, formed);
    std::vector<map_outline_simplified> kept;
    while (!formed.empty())
    {
        std::unique_ptr<map_outline_loop> loop = formed.pop_front();
        if (loop->edges.size() < shortest_loop)
            continue;
        std::vector<map_outline_point> corners;
        corners.reserve(loop->edges.size());
        for (const map_outline_edge& e : loop->edges)
            corners.push_back(start_of(e));
        std::vector<uint32_t> starts;
        thin(*loop, starts);
        kept.push_back(simplified(corners, *loop, starts));
        loops.push_back(std::move(loop));
    }
    // Filled loops must bound their regions for their triangles to cover them.
    if (mode != map_outline_contour)
        map_outline_untangle(simplify_tolerance, kept);
    for (uint32_t l = 0; l < loops.size(); ++l)
        set_simplified(**loops.at(l), kept[l]);
    if (mode == map_outline_with_holes)
        join_holes(loops);
    for (auto& loop : loops)
    {
        if (mode == map_outline_contour)
            trim_border(*loop);
        else if (mode == map_outline_triangulated || loop->orientation == 0)
            map_outline_triangulate(*loop);
    }
}

void map_outline_simplify(float tolerance, const mm_queue<map_outline_point>& points, mm_queue<map_outline_point>& out,
                          uint32_t first, uint32_t last)
{
    std::vector<map_outline_point> all;
    all.reserve(points.size());
    for (uint32_t i = 0; i < points.size(); ++i)
        all.push_back(*points.at(i));
    std::vector<std::pair<uint32_t, uint32_t>> runs;
    map_outline_simplify_runs(tolerance, all, first, last, runs);
    for (const auto& [a, b] : runs)
    {
        out.push_back(all[a]);
        out.push_back(all[b]);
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
        if (contour.vertices.size() + 4 * n > map_outline_list_limit)
        {
            capped = true;
            continue;
        }
        float length = 0.0f;
        for (uint32_t i = 0; i < n; ++i)
        {
            const map_outline_edge& previous = *loop.edges.at((i + n - 1) % n);
            const map_outline_edge& e = *loop.edges.at(i);
            const map_outline_edge& next = *loop.edges.at((i + 1) % n);
            const float bx = float(e.x0), by = float(e.y0), cx = float(e.x1), cy = float(e.y1);
            const unit u1 = direction(bx - float(previous.x0), by - float(previous.y0));
            const unit u2 = direction(cx - bx, cy - by);
            const unit u3 = direction(float(next.x1) - cx, float(next.y1) - cy);
            float obx, oby, ab, ocx, ocy, ac;
            mitre(u1, u2, u2, obx, oby, ab);
            mitre(u2, u3, u2, ocx, ocy, ac);
            const float edge_length = std::sqrt((cx - bx) * (cx - bx) + (cy - by) * (cy - by));
            const float w = ribbon_half_width, k = ribbon_u_per_pixel;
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

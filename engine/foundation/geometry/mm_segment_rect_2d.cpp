/*
 * Solves p0 + r * w = q0 + e * s for each border edge with 2D cross products, and accepts an edge
 * when both parameters lie in [0, 1].
 */
#include "engine/foundation/geometry/mm_segment_rect_2d.h"

bool math_segment_rect_intersection_2d(mm_vec2& out, const mm_vec2& p0, const mm_vec2& p1, const mm_vec2& a,
                                       const mm_vec2& b)
{
    const mm_vec2 edges[4][2] = {
        {{a.x, a.y}, {b.x, a.y}}, {{a.x, b.y}, {b.x, b.y}}, {{a.x, a.y}, {a.x, b.y}}, {{b.x, a.y}, {b.x, b.y}}};
    mm_vec2 r = {p1.x - p0.x, p1.y - p0.y};
    for (const auto& edge : edges)
    {
        const mm_vec2& q0 = edge[0];
        mm_vec2 e = {edge[1].x - q0.x, edge[1].y - q0.y};
        float d = e.x * r.y - e.y * r.x;
        // A zero cross product means the edge and the segment are parallel or one has no length;
        // skipping it avoids a division by zero.
        if (d == 0.0f)
            continue;
        float s = ((q0.y - p0.y) * r.x + (p0.x - q0.x) * r.y) / d;
        float w = ((q0.x - p0.x) * e.y + (p0.y - q0.y) * e.x) / -d;
        if (s >= 0.0f && s <= 1.0f && w >= 0.0f && w <= 1.0f)
        {
            // Rectangle (0, 0)-(2, 2) with segment (1, 1)-(1, 3): edge y = 0 gives w = -0.5 and
            // fails, edge y = 2 gives w = 0.5 and the point (1, 2).
            out = {p0.x + r.x * w, p0.y + r.y * w};
            return true;
        }
    }
    return false;
}

#pragma once

// The shape primitives both drawing files of ui_textures_writer build their pictograms from.
// A shape answers whether a point lies inside it; the units are the caller's.

#include <cmath>
#include <functional>
#include <initializer_list>
#include <vector>

namespace ui_textures_shapes
{

using shape = std::function<bool(double, double)>;

inline shape disc(double cx, double cy, double r)
{
    return [=](double x, double y) { return std::hypot(x - cx, y - cy) < r; };
}

inline shape ring(double cx, double cy, double outer, double band)
{
    return [=](double x, double y) {
        const double d = std::hypot(x - cx, y - cy);
        return d < outer && d >= outer - band;
    };
}

inline shape box(double x0, double y0, double x1, double y1)
{
    return [=](double x, double y) { return x >= x0 && x < x1 && y >= y0 && y < y1; };
}

// A stroke of half-width w from a to b with round ends.
inline shape stroke(double ax, double ay, double bx, double by, double w)
{
    return [=](double x, double y) {
        const double dx = bx - ax;
        const double dy = by - ay;
        const double length2 = dx * dx + dy * dy;
        double t = length2 > 0.0 ? ((x - ax) * dx + (y - ay) * dy) / length2 : 0.0;
        t = t < 0.0 ? 0.0 : t > 1.0 ? 1.0 : t;
        return std::hypot(x - (ax + t * dx), y - (ay + t * dy)) < w;
    };
}

inline shape triangle(double ax, double ay, double bx, double by, double cx, double cy)
{
    return [=](double x, double y) {
        const double d1 = (x - bx) * (ay - by) - (ax - bx) * (y - by);
        const double d2 = (x - cx) * (by - cy) - (bx - cx) * (y - cy);
        const double d3 = (x - ax) * (cy - ay) - (cx - ax) * (y - ay);
        const bool negative = d1 < 0.0 || d2 < 0.0 || d3 < 0.0;
        const bool positive = d1 > 0.0 || d2 > 0.0 || d3 > 0.0;
        return !(negative && positive);
    };
}

// A band of the ring between the angles a0 and a1 (radians from +x, counter-clockwise).
inline shape arc(double cx, double cy, double outer, double band, double a0, double a1)
{
    const shape full = ring(cx, cy, outer, band);
    return [=](double x, double y) {
        double a = std::atan2(y - cy, x - cx);
        while (a < a0)
            a += 2.0 * M_PI;
        return a <= a1 && full(x, y);
    };
}

inline shape any_of(std::initializer_list<shape> parts)
{
    std::vector<shape> list(parts);
    return [list](double x, double y) {
        for (const shape& s : list)
            if (s(x, y))
                return true;
        return false;
    };
}

inline shape minus(shape a, shape b)
{
    return [=](double x, double y) { return a(x, y) && !b(x, y); };
}

// The shape drawn at `scale` with its origin moved to (x, y).
inline shape placed(const shape& s, double x, double y, double scale)
{
    return [=](double px, double py) { return s((px - x) / scale, (py - y) / scale); };
}

} // namespace ui_textures_shapes

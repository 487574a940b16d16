#include "game/world/effects/c_jet_strip_list.h"

#include <algorithm>

void c_jet_strip_list::add_point(uint32_t strip, const mm_vec3_f64& position)
{
    if (strip > strips.size())
        return;
    if (strip == strips.size())
        strips.push_back(c_jet_strip{});
    jet_point point;
    point.position = position;
    strips.get(strip).points.push_back(point);
    bounds.min = {std::min(bounds.min.x, position.x), std::min(bounds.min.y, position.y),
                  std::min(bounds.min.z, position.z)};
    bounds.max = {std::max(bounds.max.x, position.x), std::max(bounds.max.y, position.y),
                  std::max(bounds.max.z, position.z)};
}

bool c_jet_strip_list::has_points() const
{
    for (const c_jet_strip& strip : strips)
    {
        if (!strip.points.empty())
            return true;
    }
    return false;
}

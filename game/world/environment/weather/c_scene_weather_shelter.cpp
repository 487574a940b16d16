/*
 * Keeps a list of box-shaped shelter zones, each tagged with its tile, and measures how strongly
 * they cover a point. The boxes stay in zone space and the point is brought there, so turned zones
 * need only plain range comparisons. Coverage is 1 in the inner box and falls to 0 at the faces of
 * the outer box.
 */
#include "game/world/environment/weather/c_scene_weather.h"

#include <algorithm>

void c_scene_weather::add_shelter_zone(int32_t tile_x, int32_t tile_z, const mm_mat4_f64& zone_to_world,
                                       const mm_vec3_f64& inner_min, const mm_vec3_f64& inner_max,
                                       const mm_vec3_f64& outer_min, const mm_vec3_f64& outer_max)
{
    shelter_zone* zone = shelter_zones.emplace_back();
    zone->tile_x = tile_x;
    zone->tile_z = tile_z;
    // Inverted once here, so a query costs one point transform per zone.
    zone->world_to_zone = math_mat4_f64_inverse(zone_to_world);
    zone->inner_min = inner_min;
    zone->inner_max = inner_max;
    zone->outer_min = outer_min;
    zone->outer_max = outer_max;
}

void c_scene_weather::remove_shelter_zones(int32_t tile_x, int32_t tile_z)
{
    // The index stays put after an erase, because another zone may then sit at it. A tile can own
    // several zones, so the scan runs to the end.
    for (uint32_t i = 0; i < shelter_zones.size();)
    {
        const shelter_zone& zone = shelter_zones.get(i);
        if (zone.tile_x == tile_x && zone.tile_z == tile_z)
            shelter_zones.erase(i);
        else
            ++i;
    }
}

float tile_zone_get_influence(const c_scene_weather& weather, double x, double y, double z)
{
    float result = 0.0f;
    for (const c_scene_weather::shelter_zone& zone : weather.shelter_zones)
    {
        const mm_vec3_f64 p = math_mat4_f64_transform_point(zone.world_to_zone, {x, y, z});
        const double point[3] = {p.x, p.y, p.z};
        const double inner_min[3] = {zone.inner_min.x, zone.inner_min.y, zone.inner_min.z};
        const double inner_max[3] = {zone.inner_max.x, zone.inner_max.y, zone.inner_max.z};
        const double outer_min[3] = {zone.outer_min.x, zone.outer_min.y, zone.outer_min.z};
        const double outer_max[3] = {zone.outer_max.x, zone.outer_max.y, zone.outer_max.z};
        bool inner = true;
        bool outer = true;
        for (int axis = 0; axis < 3; ++axis)
        {
            inner = inner && point[axis] >= inner_min[axis] && point[axis] <= inner_max[axis];
            outer = outer && point[axis] >= outer_min[axis] && point[axis] <= outer_max[axis];
        }
        // Nothing can exceed 1, so the other zones need no look.
        if (inner)
            return 1.0f;
        if (!outer)
            continue;
        double influence = 1.0;
        for (int axis = 0; axis < 3; ++axis)
        {
            double ramp = 1.0;
            // With the outer face at 0 and the inner at 4, a point at 1 gets 0.25. This branch
            // needs outer_min <= point < inner_min, so the divisor is above zero.
            if (point[axis] < inner_min[axis])
                ramp = (point[axis] - outer_min[axis]) / (inner_min[axis] - outer_min[axis]);
            else if (point[axis] > inner_max[axis])
                ramp = 1.0 - (point[axis] - inner_max[axis]) / (outer_max[axis] - inner_max[axis]);
            // The weakest axis decides the zone's coverage.
            influence = std::min(influence, ramp);
        }
        // Overlapping zones do not add up; the strongest one counts.
        result = std::max(result, float(influence));
    }
    return result;
}

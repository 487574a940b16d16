/*
 * Sorts tile indices by squared distance from the eye to each tile's box and leaves the tiles
 * where they are.
 */
#include "game/render/frame/ocean_tile_order.h"

#include <algorithm>
#include <utility>

namespace
{

double squared_distance_to_box(const mm_aabb_f64& box, const mm_vec3& eye)
{
    const double p[3] = {eye.x, eye.y, eye.z};
    const double lo[3] = {box.min.x, box.min.y, box.min.z};
    const double hi[3] = {box.max.x, box.max.y, box.max.z};
    double sum = 0.0;
    for (int a = 0; a < 3; ++a)
    {
        // An eye between the two sides adds nothing: for a box from 10 to 20, an eye at 4 gives 6,
        // at 15 gives 0.
        const double d = p[a] < lo[a] ? lo[a] - p[a] : p[a] > hi[a] ? p[a] - hi[a] : 0.0;
        sum += d * d;
    }
    return sum;
}

} // namespace

void ocean_tiles_near_first(const mm_queue<c_render_single_transform_mesh_record>& tiles, const mm_vec3& eye,
                            std::vector<uint32_t>& order)
{
    std::vector<std::pair<double, uint32_t>> keyed;
    keyed.reserve(tiles.size());
    for (uint32_t i = 0; i < tiles.size(); ++i)
        keyed.emplace_back(squared_distance_to_box(tiles.at(i)->bounds, eye), i);
    // Pairs compare by distance, then index, which keeps ties in list order.
    std::sort(keyed.begin(), keyed.end());
    order.clear();
    for (const auto& [distance, index] : keyed)
        order.push_back(index);
}

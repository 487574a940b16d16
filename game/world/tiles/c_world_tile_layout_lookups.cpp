/*
 * Answers searches around a world position: the nearest tile of a given name, or a random empty
 * cell within a distance range. Both turn the position into a cell, scan a square of cells around
 * it and skip the excluded ones. Candidates are judged by flat distance to the cell centre, while
 * the distance reported back also includes the position's height. A separate test picks out tile
 * names that get special treatment.
 */
#include "engine/foundation/geometry/mm_tile_grid.h"
#include "engine/foundation/math/mm_random.h"
#include "game/world/tiles/c_world_tile_layout.h"

#include <cmath>
#include <cstring>

namespace
{

// Scripts pass any radius; a square twice the world is all there is to scan.
constexpr int32_t tile_lookup_max_reach = 512;

// The sign is dropped and part cells are cut off: 2500 and -2500 both give 2, and 999 gives 0,
// which scans just the position's own cell.
int32_t tile_lookup_reach(float distance)
{
    float cells = std::trunc(std::fabs(distance) / 1000.0f);
    // Written as a negation so that NaN also takes the limit; converting NaN or a huge float to an
    // integer would be undefined.
    if (!(cells < float(tile_lookup_max_reach)))
        return tile_lookup_max_reach;
    return int32_t(cells);
}

bool tile_lookup_is_excluded(const mm_queue<mm_vec2_s32>& excluded, int32_t x, int32_t z)
{
    for (const mm_vec2_s32& cell : excluded)
        if (cell.x == x && cell.y == z)
            return true;
    return false;
}

float tile_lookup_flat_distance_squared(const mm_vec3_f64& position, int32_t x, int32_t z)
{
    // The subtraction is done in double and narrowed afterwards, which keeps precision far from
    // the world's origin.
    float dx = float(double(x) * 1000.0 - position.x);
    float dz = float(double(z) * 1000.0 - position.z);
    return dx * dx + dz * dz;
}

float tile_lookup_distance_squared(const mm_vec3_f64& position, int32_t x, int32_t z)
{
    // Cell centres count as height 0, so the position's height is the whole vertical part: 300 m
    // flat and 400 m up give 250000.
    float dy = float(position.y);
    return tile_lookup_flat_distance_squared(position, x, z) + dy * dy;
}

} // namespace

bool c_world_tile_layout::find_nearest_tile(const mm_vec3_f64& position, const mm_string& tile_file_name, float radius,
                                            const mm_queue<mm_vec2_s32>& excluded, c_pseudo_data_tile*& out_record,
                                            float& out_distance_squared) const
{
    int32_t cx = 0;
    int32_t cz = 0;
    world_to_tile_cell(position, cx, cz);
    int32_t n = tile_lookup_reach(radius);
    c_pseudo_data_tile* best = nullptr;
    float best_rank = 0.0f;
    // The radius only sets the size of the square. From a cell's centre with radius 1000, a
    // diagonal neighbour about 1414 m away still counts.
    for (int32_t x = cx - n; x <= cx + n; ++x)
    {
        for (int32_t z = cz - n; z <= cz + n; ++z)
        {
            c_pseudo_data_tile* record = find_tile_at_cell(x, z);
            if (record == nullptr || !record->tile_file_name.equals(tile_file_name) ||
                tile_lookup_is_excluded(excluded, x, z))
                continue;
            // The height term is the same for all cells, so leaving it out does not change the
            // order. On a tie the first cell scanned stays.
            float rank = tile_lookup_flat_distance_squared(position, x, z);
            if (best == nullptr || rank < best_rank)
            {
                best = record;
                best_rank = rank;
            }
        }
    }
    // On failure both out parameters keep the caller's values.
    if (best == nullptr)
        return false;
    out_record = best;
    out_distance_squared = tile_lookup_distance_squared(position, best->x, best->z);
    return true;
}

bool c_world_tile_layout::find_empty_cell_in_range(const mm_vec3_f64& position, float min_distance, float max_distance,
                                                   const mm_queue<mm_vec2_s32>& excluded, mm_vec2_s32& out_cell,
                                                   float& out_distance_squared) const
{
    int32_t cx = 0;
    int32_t cz = 0;
    world_to_tile_cell(position, cx, cz);
    int32_t n = tile_lookup_reach(max_distance);
    float min_squared = min_distance * min_distance;
    float max_squared = max_distance * max_distance;
    mm_queue<mm_vec2_s32> candidates;
    for (int32_t x = cx - n; x <= cx + n; ++x)
    {
        for (int32_t z = cz - n; z <= cz + n; ++z)
        {
            c_pseudo_data_tile* record = find_tile_at_cell(x, z);
            // A record without a tile name still counts as an empty cell.
            if (record != nullptr && !record->tile_file_name.empty())
                continue;
            // Both bounds are inclusive. From the centre of cell (0, 0) with 1000 to 1500 m, the
            // own cell fails at 0, while side neighbours at 1000000 and diagonal ones at 2000000
            // pass, the upper bound being 2250000.
            float d2 = tile_lookup_flat_distance_squared(position, x, z);
            if (d2 < min_squared || d2 > max_squared || tile_lookup_is_excluded(excluded, x, z))
                continue;
            candidates.push_back({x, z});
        }
    }
    // This return must stay ahead of the draw, which takes a remainder by the candidate count.
    if (candidates.empty())
        return false;
    // The whole count: a 16-bit count would divide by zero at 65536 candidates.
    out_cell = candidates.get(uint32_t(mm_rand()) % candidates.size());
    // The range was tested flat, but this value includes height, so it can exceed the square of
    // `max_distance`.
    out_distance_squared = tile_lookup_distance_squared(position, out_cell.x, out_cell.y);
    return true;
}

bool tile_name_is_special_case(const mm_string& tile_file_name)
{
    if (tile_file_name.equals_c_string("data/tiles/island_41_underwater_mining.xml") ||
        tile_file_name.equals_c_string("data/tiles/island_37_container_depot.xml"))
        return true;
    // These words match anywhere in the path and case counts, unlike the two names above, which
    // must match in full.
    const char* name = tile_file_name.c_str();
    return std::strstr(name, "arctic") != nullptr || std::strstr(name, "ice_shelf") != nullptr ||
           std::strstr(name, "volcano") != nullptr;
}

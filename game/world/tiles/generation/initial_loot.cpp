/*
 * Scatters the starting loot over the world grid, with the same result for the same seed and
 * layout. The walk asks the layout for a tile at each grid point: a tile gets loot at some of its
 * markers, while a point without a tile has a small chance of one floating item. Tiles and empty
 * points use separate generators, and the order of cells and of draws is part of the result.
 */
#include "engine/foundation/math/mm_random.h"
#include "game/world/dynamic/dynamic_object_store.h"
#include "game/world/tiles/c_world_tile_layout.h"

namespace
{

constexpr int32_t initial_loot_marker_kind = 5;
constexpr e_dynamic_object_type initial_loot_object_type = e_dynamic_object_type(24);
constexpr uint32_t initial_loot_max_per_tile = 2;

mm_mat4_f64 initial_loot_at(const mm_vec3_f64& position)
{
    mm_mat4_f64 transform;
    math_mat4_f64_translation(transform) = position;
    return transform;
}

} // namespace

void c_world_tile_layout::spawn_initial_loot(dynamic_object_store& objects) const
{
    mm_random g{seed};
    // Both ends are included, giving 129 steps per axis and 16641 points, with x as the outer
    // loop.
    for (int32_t x = -64000; x <= 64000; x += 1000)
        for (int32_t z = -64000; z <= 64000; z += 1000)
        {
            const c_pseudo_data_tile* record = find_tile_at(double(x), double(z));
            if (record != nullptr)
            {
                // Holds indices into map_markers, not markers, so an entry can be erased after use
                // without touching the layout's record.
                mm_queue<uint32_t> markers;
                for (uint32_t i = 0; i < record->map_markers.size(); ++i)
                    if (record->map_markers.get(i).kind == initial_loot_marker_kind)
                        markers.push_back(i);
                if (!markers.empty())
                {
                    // Every tile draws from the same start, so equal marker lists give equal loot.
                    mm_random h{seed + 8315u};
                    // The remainder runs from 0 to the number of markers, so a tile may get
                    // nothing. With 3 markers a draw of 7 gives 7 % 4 = 3, which the next line
                    // cuts to 2.
                    uint32_t count = h.next() % (markers.size() + 1);
                    count = count < initial_loot_max_per_tile ? count : initial_loot_max_per_tile;
                    for (uint32_t n = 0; n < count; ++n)
                    {
                        uint32_t pick = h.next() % markers.size();
                        const tile_map_marker& marker = record->map_markers.get(markers.get(pick));
                        dynamic_object_data* loot = objects.add_object(
                            initial_loot_at(math_mat4_f64_translation(marker.transform)), initial_loot_object_type);
                        if (loot != nullptr)
                            loot->loot_type = marker.value;
                        // Removing the used entry keeps two items off the same marker. It also
                        // shrinks the size used by the next remainder, and since count never
                        // exceeds the marker count, that size is not 0 when a pick is made.
                        markers.erase(pick);
                    }
                }
                // Each tile found, with or without markers, puts the shared generator back to one
                // fixed state. Empty points after any tile therefore replay the same sequence
                // until the next tile.
                g.state = seed + 1237u;
                continue;
            }
            uint32_t r1 = g.next();
            // Draws up to 3276 pass and 3277 is already above 0.1, so about one empty point in ten
            // gets an item. A rejected point uses one draw, an accepted one four.
            if (float(r1) / 32767.0f > 0.1f)
                continue;
            uint32_t r2 = g.next();
            uint32_t r3 = g.next();
            uint32_t r4 = g.next();
            // Maps a draw from 0 to 32767 onto -450 to +450, which keeps the item inside its own
            // 1000-wide cell. The earlier draw r2 goes to z and r3 to x; swapping them would move
            // the loot of existing seeds.
            mm_vec3_f64 position{double(x) + (2.0 * double(r3) / 32767.0 - 1.0) * 450.0, 0.0,
                                 double(z) + (2.0 * double(r2) / 32767.0 - 1.0) * 450.0};
            dynamic_object_data* loot = objects.add_object(initial_loot_at(position), initial_loot_object_type);
            if (loot != nullptr)
                loot->loot_type = int32_t(r4 & 1);
        }
}

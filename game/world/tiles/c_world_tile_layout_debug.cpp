/*
 * Draws the debug lines of the tile around the camera by walking `active_cells`. The tile's
 * objects are drawn first; the flags then decide whether its terrain quarters follow as boxes and
 * meshes.
 */
#include "engine/platform/mm_platform_api.h"
#include "engine/render/mm_camera.h"
#include "game/world/tiles/c_world_tile_layout.h"

#include <cmath>

namespace
{

constexpr uint32_t tile_layout_debug_flag_quarters = 0x800;
constexpr uint32_t tile_layout_debug_flag_collision = 0x100;

} // namespace

void c_world_tile_layout::draw_debug(mm_platform_api& platform, const mm_camera& camera, uint32_t debug_flags)
{
    const mm_vec3_f64& eye = math_mat4_f64_translation(camera.transform);
    const mm_mat4_f64 identity;
    // Cell centres lie at multiples of 1000 m, so an eye at x = 1400 is 400 from cell 1 and 600
    // from cell 2, and only cell 1 passes on that axis.
    for (c_pseudo_data_tile* record : active_cells)
    {
        if (record->state != tile_live || record->tile == nullptr)
            continue;
        // Only the tile the camera stands in: the others would bury it in lines.
        if (std::fabs(eye.x - record->x * 1000.0) > 500.0 || std::fabs(eye.z - record->z * 1000.0) > 500.0)
            continue;
        c_world_tile& tile = *record->tile;
        tile.definition.draw_debug(platform, camera, nullptr, false, debug_flags);
        if ((debug_flags & tile_layout_debug_flag_quarters) == 0)
            continue;
        for (const c_terrain_physics_mesh& quarter : tile.terrain)
        {
            // The origin is the quarter's middle sample.
            const double half = c_terrain_physics_mesh::grid_spacing;
            // The height limits are offsets from the origin's height, hence the additions.
            const mm_vec3_f64 min{quarter.origin.x - half, quarter.origin.y + quarter.height_min, quarter.origin.z - half};
            const mm_vec3_f64 max{quarter.origin.x + half, quarter.origin.y + quarter.height_max, quarter.origin.z + half};
            platform.draw_box_wire(camera, identity, min, max, mm_color8{255, 128, 0, 255});
            // Only the collision bit is passed on: flags 0x900 arrive as 0x100, and 0x800 as 0.
            quarter.draw_debug(platform, camera, debug_flags & tile_layout_debug_flag_collision);
        }
    }
}

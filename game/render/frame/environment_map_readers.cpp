/*
 * Answers from the draw lists alone whether the rain and water height maps have a reader this
 * frame, and tests ocean tiles against a map camera's frustum. Each map test stops at the first
 * reader it finds, and the functions keep no state between calls.
 */
#include "game/render/frame/environment_map_readers.h"

#include "game/render/frame/render_spot_light_fields.h"
#include "game/render/resources/c_render_target_set.h"
#include "game/vehicle/definitions/render/c_render_draw_lists.h"
#include "game/world/environment/view_frustum.h"

namespace
{

// A coarser patch is stretched by up to 5 % along one axis to close its seam.
constexpr double seam_reach = 0.05;

} // namespace

bool rain_map_read(const c_render_draw_lists& lists)
{
    return lists.is_below_sea_surface == 0 && (!lists.weather_particles.empty() || !lists.rain_splashes.empty());
}

bool water_height_map_read(const c_render_draw_lists& lists, const c_render_target_set& targets,
                           bool light_volumes_drawn)
{
    if (targets.has_foam_particles && !lists.foam_particles.empty())
        return true;
    for (const c_render_shadow_caster& volume : lists.interior_volumes)
        if (volume.visible != 0)
            return true;
    if (light_volumes_drawn)
        for (const c_render_spot_light_record& light : lists.spot_lights)
            if (light.visible != 0 && spot_light_has_volume(light))
                return true;
    return false;
}

bool ocean_tile_in_frustum(const view_frustum& frustum, const c_render_single_transform_mesh_record& tile)
{
    mm_aabb_f64 box = tile.bounds;
    // The seam share grows with the tile, the wave share does not: a tile 1000 m wide gains 32 +
    // 1000 * 0.05 = 82 m on each side, but just 32 m up and down.
    const double reach_x = ocean_wave_reach + (box.max.x - box.min.x) * seam_reach;
    const double reach_z = ocean_wave_reach + (box.max.z - box.min.z) * seam_reach;
    box.min = {box.min.x - reach_x, box.min.y - ocean_wave_reach, box.min.z - reach_z};
    box.max = {box.max.x + reach_x, box.max.y + ocean_wave_reach, box.max.z + reach_z};
    return frustum_overlaps_box(frustum, box);
}

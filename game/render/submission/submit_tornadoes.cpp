#include "engine/foundation/image/mm_color8.h"
#include "engine/render/c_resource_object.h"
#include "game/render/resources/c_render_shared_resources.h"
#include "game/render/submission/scene_world_geometry.h"
#include "game/vehicle/definitions/render/c_render_draw_lists.h"
#include "game/world/environment/weather/c_scene_weather.h"

#include <algorithm>

namespace
{

constexpr uint32_t debris_indices_per_quad = 6;
// The funnel's widest ring, at its top, as a share of its base radius (the world's radius
// factor at height 1, which the tornado program draws).
constexpr double funnel_widest = 12.1;

} // namespace

void submit_tornadoes(scene_geometry_walk& w, c_scene_weather& weather, c_resource_manager_deferred& requests,
                      bool rebuild)
{
    const uint32_t grey = math_color8_to_u32(mm_color8{180, 180, 180, 255});
    const void* spiral = w.resources != nullptr ? w.resources->spiral.object : nullptr;
    for (c_scene_weather::tornado& t : weather.tornados)
    {
        if (rebuild)
            t.build_debris_quads(requests, w.axes[0], w.axes[1]);
        const double r = t.base_radius_outer;
        // Grown by the widest ring, so culling keeps a funnel whose top alone is in view.
        const double grow = funnel_widest * r;
        const mm_aabb_f64 box{{std::min(t.base_pos.x, t.top_pos.x) - grow, std::min(t.base_pos.y, t.top_pos.y),
                               std::min(t.base_pos.z, t.top_pos.z) - grow},
                              {std::max(t.base_pos.x, t.top_pos.x) + grow, std::max(t.base_pos.y, t.top_pos.y),
                               std::max(t.base_pos.z, t.top_pos.z) + grow}};
        // The funnel's radius, how formed it is and its turn.
        const double values[6] = {r, t.active_factor, t.phase, t.intensity, 0.0, 0.0};
        w.lists.add_tornado(0, t.base_pos, t.top_pos, 0, spiral, grey, values, box);
        if (t.quad_count > 0)
            w.lists.add_smoke_particles_masked(static_cast<const c_resource_object_geometry*>(t.render_geometry.object),
                                               t.quad_count * debris_indices_per_quad, mm_mat4_f64{});
    }
}

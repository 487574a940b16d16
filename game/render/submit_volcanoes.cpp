/*
 * Submits a glow light for each volcano and, while one erupts, its ash dome. The dome's mesh comes
 * from the shared resources, so without them only the light is submitted.
 */
#include "game/render/c_render_shared_resources.h"
#include "game/render/scene_submission.h"
#include "game/render/scene_world_geometry.h"
#include "game/vehicle/definitions/c_render_draw_lists.h"
#include "game/world/volcanoes/volcano_manager.h"

namespace
{

constexpr double ash_half_width = 256.0;
const mm_vec3 glow_color{1000.0f, 200.0f, 0.0f};

} // namespace

void submit_volcanoes(scene_geometry_walk& w, const volcano_manager& volcanoes)
{
    for (const volcano_state& volcano : volcanoes.states)
    {
        mm_mat4_f64 at;
        math_mat4_f64_translation(at) = volcano.position;
        // An erupting volcano's ash stands over it as a dome as wide as the eruption's reach
        // and twice as tall, rising with the eruption.
        if (volcano.is_erupting && w.resources != nullptr)
        {
            const double r = volcano.eruption_radius;
            // With a radius of 100 and the eruption at 0.5, h is 100, and the dome runs from 50
            // below to 50 above the centre in x and z: the radius is used as the full width.
            const double h = 2.0 * r * volcano.eruption_anim_next;
            const mm_vec3_f64& p = volcano.position;
            const mm_vec3_f64 base{p.x - r * 0.5, p.y, p.z - r * 0.5};
            const mm_vec3_f64 top{p.x + r * 0.5, p.y + h, p.z + r * 0.5};
            // Unlike base and top, this box has a fixed width of 512 and does not follow the
            // eruption.
            const mm_aabb_f64 box{{p.x - ash_half_width, p.y, p.z - ash_half_width},
                                  {p.x + ash_half_width, p.y, p.z + ash_half_width}};
            w.lists.add_volcanic_ash(
                scene_first_geometry(w.resources->effect_meshes[c_render_shared_resources::effect_ash_dome]), 0, at,
                box, volcano.eruption_anim_next, 0, base, top, &volcano, nullptr);
        }
        // Added whether or not the volcano erupts; a radius of 40 gives a range of 80.
        w.add_light(volcano.position, volcano.position, glow_color, 2.0f * volcano.radius);
    }
}

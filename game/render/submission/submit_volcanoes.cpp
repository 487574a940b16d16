#include "engine/render/c_resource_object.h"
#include "game/render/resources/c_render_shared_resources.h"
#include "game/render/submission/scene_submission.h"
#include "game/render/submission/scene_world_geometry.h"
#include "game/vehicle/definitions/render/c_render_draw_lists.h"
#include "game/world/volcanoes/volcano_manager.h"

#include <algorithm>

namespace
{

constexpr double ash_half_width = 256.0;
// The widest the column's billows reach, as a share of its radius.
constexpr double ash_widest = 1.3;
const mm_vec3 glow_color{1000.0f, 200.0f, 0.0f};

} // namespace

void submit_volcanoes(scene_geometry_walk& w, const volcano_manager& volcanoes)
{
    for (const volcano_state& volcano : volcanoes.states)
    {
        mm_mat4_f64 at;
        math_mat4_f64_translation(at) = volcano.position;
        // An erupting volcano's ash stands over it as a column as wide as the eruption's
        // reach and twice as tall, rising with the eruption from the ground of its height map.
        if (volcano.is_erupting && w.resources != nullptr)
        {
            const double r = volcano.eruption_radius;
            const double h = 2.0 * r;
            const mm_vec3_f64& p = volcano.position;
            // The height map lies centred on the volcano's tile, from height 0 to its scale.
            const mm_vec3_f64 grid{double(volcano.tile_pos.x) * 1000.0, 0.0, double(volcano.tile_pos.y) * 1000.0};
            const mm_vec3& size = volcano.heightmap_size;
            const mm_vec3_f64 map_min{grid.x - size.x * 0.5, 0.0, grid.z - size.z * 0.5};
            const mm_vec3_f64 map_max{grid.x + size.x * 0.5, double(size.y), grid.z + size.z * 0.5};
            // The box holds the whole column, so culling never drops ash that is in view.
            const double half = std::max(ash_half_width, ash_widest * r);
            const mm_aabb_f64 box{{p.x - half, 0.0, p.z - half},
                                  {p.x + half, std::max(p.y, double(size.y)) + h, p.z + half}};
            c_render_bounded_transform_record& ash = w.lists.add_volcanic_ash(
                scene_first_geometry(w.resources->effect_meshes[c_render_shared_resources::effect_ash_dome]), 0, at,
                box, volcano.eruption_anim_next, 0, map_min, map_max, volcano.heightmap_texture.object, nullptr);
            ash.previous_parameter = volcano.eruption_anim_prev;
            ash.radius = float(r);
            ash.height = float(h);
        }
        w.add_light(volcano.position, volcano.position, glow_color, 2.0f * volcano.radius);
    }
}

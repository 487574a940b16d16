/*
 * Walks the mineral rocks and submits those near the camera as opaque meshes, picked by the rock's
 * kind and by how much is left in it.
 */
#include "game/render/resources/c_render_shared_resources.h"
#include "game/render/submission/scene_submission.h"
#include "game/render/submission/scene_world_geometry.h"
#include "game/vehicle/definitions/render/c_render_draw_lists.h"
#include "game/world/objects/markers/c_mineral_manager.h"

namespace
{

constexpr double deposit_reach_squared = 1000.0 * 1000.0;
// A deposit's mesh is a rock of a few metres.
constexpr double deposit_box_half = 4.0;

} // namespace

// Picks the mesh level from the amount in hundredths: 0 to 29 gives level 0, 30 to 59 gives 1, and
// 60 or more gives 2.
uint32_t scene_deposit_level(uint32_t amount)
{
    const double r = double(amount) / 100.0;
    if (r < 0.3)
        return 0;
    return r < 0.6 ? 1 : 2;
}

void submit_deposits(scene_geometry_walk& w, const c_mineral_manager& minerals)
{
    if (w.resources == nullptr)
        return;
    for (const c_mineral_rock& rock : minerals.rocks)
    {
        const mm_vec3_f64& at = math_mat4_f64_translation(rock.transform);
        const double x = at.x - w.camera.x, y = at.y - w.camera.y, z = at.z - w.camera.z;
        // Squared distances are compared, which saves a root; a rock at exactly 1000 m is already
        // left out.
        if (rock.count == 0 || x * x + y * y + z * z >= deposit_reach_squared)
            continue;
        // The kind comes from saves.
        if (rock.type < 0 || uint32_t(rock.type) >= c_render_shared_resources::deposit_kind_count)
            continue;
        // The meshes lie kind by kind with the levels side by side, so with 3 levels kind 2 at
        // level 1 would be entry 2 * 3 + 1 = 7. The kind must be checked before this, or the index
        // could leave the array.
        const uint32_t index = uint32_t(rock.type) * c_render_shared_resources::deposit_level_count +
                               scene_deposit_level(rock.count);
        const c_resource_object_geometry* mesh = scene_first_geometry(w.resources->deposit_meshes[index]);
        if (mesh == nullptr)
            continue;
        // Rocks don't move, so one transform serves as both the current and the previous.
        w.lists.add_opaque_mesh(mesh, 0, 0, rock.transform, rock.transform, scene_box_around(at, deposit_box_half));
    }
}

/*
 * Shows the surroundings of the workbench by moving the world and not the bench. Meshes and
 * terrain of the tile under the bench go through the same turn about the bench's position, so they
 * keep their places relative to each other. The sea is laid separately as a square of flat patches
 * that follows the camera.
 */
#include "game/editors/vehicle_render/vehicle_editor_world_view.h"

#include "engine/foundation/geometry/mm_geometry_box.h"
#include "engine/foundation/math/mm_mat3.h"
#include "engine/foundation/math/mm_rounding.h"
#include "engine/render/c_resource_mesh.h"
#include "game/editors/shared/editor_ocean_level.h"
#include "game/editors/vehicle/c_game_state_vehicle_editor.h"
#include "game/editors/vehicle_render/editor_scene_records.h"
#include "game/render/submission/renderer_submit_mesh.h"
#include "game/vehicle/definitions/render/c_render_draw_lists.h"
#include "game/world/scene/c_scene.h"
#include "game/world/tiles/cells/c_pseudo_data_tile.h"
#include "game/world/tiles/cells/c_world_tile.h"

namespace
{

// The spacing is 208, twice patch_half, so neighbouring patches meet edge to edge. A reach of 20
// gives 41 by 41 patches, 1681 in all.
constexpr double patch_spacing = 64.0 * 3.25;
constexpr int32_t patch_reach = 20;
constexpr double patch_half = 104.0;

mm_vec3 narrow(const mm_vec3_f64& v)
{
    return {float(v.x), float(v.y), float(v.z)};
}

} // namespace

mm_mat4_f64 vehicle_editor_world_view_turn(const mm_mat4_f64& workbench, const mm_mat4_f64& tile_transform)
{
    // Only the rotation is inverted; the bench's position is handled separately as the pivot.
    const mm_mat3 inverse = math_mat3_inverse(math_mat3_from_mat4_f64(workbench));
    const mm_vec3_f64& p = math_mat4_f64_translation(workbench);
    const mm_vec3_f64& t = math_mat4_f64_translation(tile_transform);
    // The subtraction is done in double before narrowing, so far from the world's origin only the
    // small difference is rounded. A bench at x = 1000000 and a tile at 1000064 leave an offset of
    // exactly 64. A tile at the bench's own position stays where it is.
    const mm_vec3 offset = math_mat3_mul_vec3(inverse, narrow({t.x - p.x, t.y - p.y, t.z - p.z}));
    mm_mat4_f64 out;
    math_mat4_f64_set_rotation(out, math_mat3_mul(inverse, math_mat3_from_mat4_f64(tile_transform)));
    math_mat4_f64_translation(out) = {p.x + double(offset.x), p.y + double(offset.y), p.z + double(offset.z)};
    return out;
}

void vehicle_editor_draw_world_view(const c_game_state_vehicle_editor& editor, c_render_draw_lists& lists)
{
    if (editor.scene == nullptr)
        return;
    c_scene& world = *editor.scene;
    const mm_vec3_f64& camera = math_mat4_f64_translation(editor.camera.transform);
    const mm_mat4_f64& bench = editor.workbench_transform;
    const mm_vec3_f64& p = math_mat4_f64_translation(bench);

    // Unless the cell is live and has its tile, only the sea is drawn.
    const c_pseudo_data_tile* cell = world.tile_layout.find_tile_at(p.x, p.z);
    if (cell != nullptr && cell->state == tile_live && cell->tile != nullptr)
    {
        c_world_tile& tile = *cell->tile;
        for (c_scene_object_static_mesh* object : tile.definition.meshes)
            if (const c_resource_mesh* mesh = object->mesh.get())
            {
                const mm_mat4_f64 turned = vehicle_editor_world_view_turn(bench, object->transform);
                renderer_submit_mesh(*mesh, camera, turned, turned, 1.0f, 1.0f, lists, false, 0xffffffffu, false);
            }
        // Used as a half-width: the box runs from -half to half in x and z, so a quarter spans
        // twice the grid spacing. Its heights come from the quarter's own range.
        constexpr double half = c_terrain_physics_mesh::grid_spacing;
        for (const c_terrain_physics_mesh& quarter : tile.terrain)
        {
            const mm_mat4_f64 turned = vehicle_editor_world_view_turn(bench, quarter.transform);
            const mm_aabb_f64 local = {{-half, double(quarter.height_min), -half},
                                       {half, double(quarter.height_max), half}};
            lists.add_opaque_mesh(editor_geometry(quarter.render_geometry), 0,
                                  0, turned, turned, math_aabb_f64_transform(turned, local));
        }
    }

    // Snapping the centre to the spacing keeps the patches still while the camera moves within a
    // step. A camera at x = 500 gives 416.
    const double x0 = math_round_to_step_f64(camera.x, patch_spacing);
    const double z0 = math_round_to_step_f64(camera.z, patch_spacing);
    for (int32_t i = -patch_reach; i <= patch_reach; ++i)
        for (int32_t j = -patch_reach; j <= patch_reach; ++j)
        {
            const mm_vec3_f64 c = {x0 + i * patch_spacing, 0.0, z0 + j * patch_spacing};
            const float dx = float(c.x - camera.x), dy = float(c.y - camera.y), dz = float(c.z - camera.z);
            // The level is chosen from the squared distance, without a root, and then indexes the
            // ocean's geometries.
            const uint32_t level = editor_ocean_level(double(dx * dx + dy * dy + dz * dz));
            mm_mat4_f64 at;
            math_mat4_f64_translation(at) = c;
            // The box has no height, since the patch lies flat at y = 0.
            const mm_aabb_f64 box = {{c.x - patch_half, c.y, c.z - patch_half},
                                     {c.x + patch_half, c.y, c.z + patch_half}};
            lists.add_ocean_tile(editor_geometry(world.ocean.geometry[level]),
                                 at, box, level);
        }
}

/*
 * Walks the visible cells of the world and adds what they show to the walk's draw lists. A live
 * cell with a tile gives its placed meshes, lights, terrain and seabed rocks; the other visible
 * cells give only their display meshes. Placed meshes, omni lights and spot lights carry a
 * previous transform, which is read for the draw and then overwritten with the current one, so the
 * order of those two steps matters.
 */
#include "engine/render/c_resource_object.h"
#include "engine/templates/mm_array.h"
#include "game/render/frame/spot_light_bounds.h"
#include "game/render/resources/c_render_shared_resources.h"
#include "game/render/submission/renderer_submit_mesh.h"
#include "game/render/submission/scene_submission.h"
#include "game/render/submission/scene_world_geometry.h"
#include "game/vehicle/definitions/render/c_render_draw_lists.h"
#include "game/world/tiles/c_world_tile_layout.h"
#include "game/world/tiles/cells/c_pseudo_data_tile.h"

#include <cmath>

namespace
{

constexpr uint32_t white = 0xffffffffu;

// Scales without clamping, so a bright light may go above 1: (0.5, 1, 0) times 4 gives (2, 4, 0).
mm_vec3 scaled_color(const mm_vec3& c, float f)
{
    return {c.x * f, c.y * f, c.z * f};
}

// The caller tests is_on, so this runs for lit lights only. Two coordinate frames are in play: the
// camera is moved by the lists' origin, while the apex, the direction and the bounds stay in the
// light's own frame.
void submit_spot(scene_geometry_walk& w, c_scene_object_light_spot& light)
{
    // A copy, so the shift by the origin does not build up in light.shadow_camera from one
    // submission to the next.
    mm_camera_perspective camera = light.shadow_camera;
    camera.transform = light.transform;
    mm_vec3_f64& t = math_mat4_f64_translation(camera.transform);
    const mm_vec3_f64& origin = w.lists.origin;
    t = {t.x + origin.x, t.y + origin.y, t.z + origin.z};
    // Comes after the transform is set and shifted, so the camera is updated from its final
    // position.
    camera.update(1.0f);
    const mm_vec3_f64& apex = math_mat4_f64_translation(light.transform);
    const mm_column4_f64& forward = math_mat4_f64_column(light.transform, 2);
    mm_aabb_f64 box{};
    spot_light_bounds(apex.x, apex.y, apex.z, forward[0], forward[1], forward[2], camera.field_of_view, box,
                      light.range);
    const mm_vec3 color = scaled_color(light.color, w.light_scale);
    // The record as the frame reads it (render_spot_light_fields.h): the volume flag, the
    // profile and the shadow map, then the latest, previous and cone matrices.
    const uint32_t words[3] = {1, 0, 0};
    const float floats[3] = {color.x, color.y, color.z};
    const void* const references[3] = {static_cast<const c_resource_object_texture*>(light.texture_handle.object),
                                       nullptr,
                                       static_cast<const c_resource_object_target*>(light.shadow_target.object)};
    c_render_spot_light_record* record =
        w.lists.add_spot_light(camera, box, apex, &light, light.range, words, floats, references);
    // The list can refuse the light by returning null. The matrices are then skipped, but the
    // previous transform below still advances.
    if (record != nullptr)
    {
        record->matrices[0] = w.lists.to_render(light.transform);
        record->matrices[1] = w.lists.to_render(light.transform_prev);
        record->matrices[2] = light.cone_scale;
    }
    // Must follow the write of matrices[1], which needs the old value; done earlier, both matrices
    // would be equal and the light's motion would be lost.
    light.transform_prev = light.transform;
}

void submit_tube(scene_geometry_walk& w, const c_scene_object_light_tube& light)
{
    if (!light.is_on)
        return;
    // The light reaches three radii: a radius of 0.5 gives 1.5.
    const float reach = 3.0f * light.radius;
    w.lists.add_tube_light(light.transform, light.length, reach, scaled_color(light.color, w.light_scale));
}

void submit_terrain(scene_geometry_walk& w, c_world_tile& tile)
{
    // The box runs this far to both sides of the quarter's origin, so it spans two grid spacings
    // in x and z.
    constexpr double half = c_terrain_physics_mesh::grid_spacing;
    for (c_terrain_physics_mesh& quarter : tile.terrain)
    {
        // The height limits are relative to this origin: with o.y = 10, height_min = -2 and
        // height_max = 5 the box runs from 8 to 15.
        const mm_vec3_f64& o = math_mat4_f64_translation(quarter.transform);
        const mm_aabb_f64 box{{o.x - half, o.y + quarter.height_min, o.z - half},
                              {o.x + half, o.y + quarter.height_max, o.z + half}};
        // White: the records start without colour overrides.
        w.lists.add_opaque_mesh(static_cast<const c_resource_object_geometry*>(quarter.render_geometry.object), 0, 0,
                                quarter.transform, quarter.transform, box);
    }
}

void submit_display_meshes(scene_geometry_walk& w, c_pseudo_data_tile& cell)
{
    mm_mat4_f64 place;
    // Turns cell indices into the cell's origin: x = 2 and z = 3 give (2 * cell_size, 0, 3 *
    // cell_size). The display transforms are relative to that point.
    math_mat4_f64_translation(place) = {cell.x * c_world_tile::cell_size, 0.0, cell.z * c_world_tile::cell_size};
    for (tile_display_mesh* display : cell.display_meshes)
    {
        const c_resource_mesh* mesh = display->mesh.get();
        if (mesh == nullptr)
            continue;
        // Passed as both the current and the previous transform, so these meshes carry no motion.
        const mm_mat4_f64 at = math_mat4_f64_mul(place, display->transform);
        renderer_submit_mesh(*mesh, w.camera, at, at, 1.0f, display->additive_factor, w.lists, false, white, false);
    }
}

} // namespace

void submit_tile_objects(scene_geometry_walk& w, c_scene_tile_definition& definition)
{
    for (c_scene_object_static_mesh* object : definition.meshes)
    {
        if (const c_resource_mesh* mesh = object->mesh.get())
            renderer_submit_mesh(*mesh, w.camera, object->transform, object->transform_prev, 1.0f,
                                 object->additive_factor, w.lists, false, white, false);
        // Runs even when the object has no mesh yet, so one whose mesh turns up later does not
        // start with a jump from an old place.
        object->transform_prev = object->transform;
    }
    for (c_scene_object_light_omni* light : definition.lights_omni)
    {
        const mm_vec3_f64& at = math_mat4_f64_translation(light->transform);
        if (light->is_on)
            w.lists.add_light(at, math_mat4_f64_translation(light->transform_prev),
                              scaled_color(light->color, w.light_scale), light->radius, w.lists.fog_density,
                              w.lists.fog_density_underwater, light->is_render_halo ? 1 : 0);
        // Advances for unlit lights too; otherwise a light moved while off would stretch from its
        // old position when switched on.
        light->transform_prev = light->transform;
    }
    for (c_scene_object_light_spot* light : definition.lights_spot)
        if (light->is_on)
            submit_spot(w, *light);
    for (c_scene_object_light_tube* light : definition.lights_tube)
        submit_tube(w, *light);
}

void submit_seabed_rocks(scene_geometry_walk& w, const c_scene_tile_definition& definition)
{
    if (w.resources == nullptr)
        return;
    mm_array<mm_plane> planes;
    planes.resize(w.clip_plane_count);
    // The octree query takes an mm_array of mm_plane, so the walk's planes are rebuilt in that
    // form, distance first and then normal.
    for (uint32_t i = 0; i < w.clip_plane_count; ++i)
        planes.data[i] = mm_plane{w.clip_planes[i].d, w.clip_planes[i].normal};
    mm_queue<mm_aabb_octree_item*> found;
    definition.seabed_rocks.query_planes(found, planes);
    for (const mm_aabb_octree_item* item : found)
    {
        const seabed_rock& rock = *mm_aabb_octree<seabed_rock>::payload_of(item);
        // The kind comes from tile files.
        if (rock.kind >= c_render_shared_resources::seabed_rock_count)
            continue;
        const c_resource_object_geometry* mesh = scene_first_geometry(w.resources->seabed_rock_meshes[rock.kind]);
        if (mesh == nullptr)
            continue;
        // The octree item already holds the rock's bounds, so nothing has to be transformed here.
        const mm_aabb_f64 box{item->min, item->max};
        w.lists.add_opaque_mesh(mesh, 0, 0, rock.transform, rock.transform, box);
        w.lists.add_shadow_caster(mesh, 0, 0, rock.transform, rock.transform, box, 0, 0);
    }
}

void submit_world_tiles(scene_geometry_walk& w, c_world_tile_layout& layout)
{
    for (c_pseudo_data_tile* cell : layout.visible_cells)
    {
        // Both tests matter: the tile is dereferenced below, and a cell that is not live falls
        // back to display meshes even if it already has a tile.
        if (cell->state == tile_live && cell->tile != nullptr)
        {
            submit_tile_objects(w, cell->tile->definition);
            submit_terrain(w, *cell->tile);
            submit_seabed_rocks(w, cell->tile->definition);
        }
        else
            submit_display_meshes(w, *cell);
    }
}

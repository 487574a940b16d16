/*
 * Gives the editor its hold on a tile definition: a property panel for the tile's own settings,
 * ray picking of its objects, and moving all listed objects by an offset. The panel writes through
 * the tile's setters, reached by callbacks that receive the tile as an untyped pointer. Picking
 * appends candidates to a queue shared by the object kinds and leaves the choice to the caller.
 * Moving shifts positions first and then corrects the data that has to follow them.
 */
#include "engine/foundation/geometry/mm_geometry_sphere.h"
#include "game/world/objects/properties/c_properties_element_container.h"
#include "game/world/objects/properties/c_properties_element_mode.h"
#include "game/world/objects/scene_object_pick.h"
#include "game/world/tiles/definition/c_scene_tile_definition.h"
#include "game/world/tiles/definition/c_scene_tile_definition_lists.h"

namespace
{

c_scene_tile_definition& tile_definition_of(void* user)
{
    // The pointer must be the tile definition itself, as passed by populate_properties; a cast
    // from void* checks nothing.
    return *static_cast<c_scene_tile_definition*>(user);
}

// The editor's sphere handle: appends {object, squared distance to the nearest hit ahead}.
template <class list_t>
void tile_definition_pick_spheres(list_t& list, mm_queue<scene_object_hit>& hits, const mm_ray& ray, float radius)
{
    // Squaring keeps the order of distances, so a hit 3 away is stored as 9 and still sorts before
    // one 4 away, stored as 16. New pickers must store squares too, or their hits would compare
    // wrongly with these.
    for (auto* object : list)
    {
        mm_sphere sphere;
        mm_geometry_hit hit;
        if (math_ray_sphere_intersect(ray, math_sphere_make(sphere, object->get_position(), radius), hit))
            hits.push_back(scene_object_hit{object, hit.distance * hit.distance});
    }
}

template <class list_t>
void tile_definition_pick_own(list_t& list, mm_queue<scene_object_hit>& hits, const mm_ray& ray)
{
    for (auto* object : list)
        object->pick(hits, ray);
}

} // namespace

// The container receives field addresses and this pointer, so the tile definition must stay alive
// and in place while the container can still use them. The callbacks capture nothing and reach the
// tile only through their user argument.
void c_scene_tile_definition::populate_properties(c_properties_element_container& container)
{
    c_properties_element_mode* type = container.add_mode(
        mm_string("tile type"),
        [](void* user, int32_t* out) { *out = int32_t(tile_definition_of(user).get_tile_type()); },
        [](void* user, int32_t value) { tile_definition_of(user).set_tile_type(uint32_t(value)); }, this);
    // The option value is the index itself, so the labels must stand in the order of the tile
    // types and there must be one for each.
    for (uint32_t i = 0; i < e_tile_type_count; ++i)
        type->add_option(int32_t(i), mm_string(e_tile_type_labels[i]));
    container.add_bool(mm_string("Tile Has Island"), &is_island,
                       [](void* user, bool value) { tile_definition_of(user).set_is_island(value); }, this);
    container.add_bool(mm_string("Tile Is Volcanic"), &is_volcanic,
                       [](void* user, bool value) { tile_definition_of(user).set_is_volcanic(value); }, this);
    container.add_f32(mm_string("Island Sea Floor Height"), &sea_floor_height,
                      [](void* user, float value) { tile_definition_of(user).set_sea_floor_height(value); }, this);
    container.add_bool(mm_string("Tile Is Purchasable"), &is_purchasable,
                       [](void* user, bool value) { tile_definition_of(user).set_is_purchasable(value); }, this);
    container.add_u32(mm_string("Tile Purchase Cost"), &purchase_cost,
                      [](void* user, uint32_t value) { tile_definition_of(user).set_purchase_cost(value); }, this);
}

// Does not clear the queue or sort it, so the caller must start with the queue it wants and
// compare the distances itself. An object whose shape the sphere test misses adds nothing.
void c_scene_tile_definition::pick(mm_queue<scene_object_hit>& hits, const mm_ray& ray)
{
    tile_definition_pick_own(meshes, hits, ray);
    tile_definition_pick_spheres(lights_omni, hits, ray, 2.5f);
    tile_definition_pick_spheres(lights_spot, hits, ray, 1.0f);
    tile_definition_pick_spheres(lights_tube, hits, ray, 2.5f);
    for (c_scene_object_edit_grid* area : edit_areas)
        scene_object_pick_world_box(area, hits, ray, area->get_bounds());
    for (c_scene_object_interactable* use : interactables)
        interactable_ray_hit(use, hits, ray);
    // A node is picked near its centre: this sphere is smaller than the one-metre box that
    // draw_debug shows for four of these five kinds.
    tile_definition_pick_spheres(door_logic_nodes, hits, ray, 0.25f);
    tile_definition_pick_spheres(light_logic_nodes, hits, ray, 0.25f);
    tile_definition_pick_spheres(rotation_logic_nodes, hits, ray, 0.25f);
    tile_definition_pick_spheres(hangar_door_logic_nodes, hits, ray, 0.25f);
    tile_definition_pick_spheres(audio_logic_nodes, hits, ray, 0.25f);
    tile_definition_pick_own(screens, hits, ray);
    tile_definition_pick_own(physics_objects, hits, ray);
    tile_definition_pick_own(physics_meshes, hits, ray);
    tile_definition_pick_own(physics_dynamics, hits, ray);
    // Written out because each marker has its own radius, while the template takes one radius for
    // a whole list.
    for (c_scene_object_tile_marker* marker : tile_markers)
    {
        mm_sphere sphere;
        mm_geometry_hit hit;
        if (math_ray_sphere_intersect(ray, math_sphere_make(sphere, marker->get_position(), marker->radius), hit))
            hits.push_back(scene_object_hit{marker, hit.distance * hit.distance});
    }
    for (c_scene_object_tile_zone* zone : mission_zones)
        tile_zone_ray_hit(zone, hits, ray);
    for (c_scene_object_dynamic_marker* marker : dynamic_markers)
        scene_object_pick_dynamic_marker(marker, hits, ray);
    for (c_scene_object_ladder* ladder : ladders)
        scene_object_pick_ladder(ladder, hits, ray);
    tile_definition_pick_spheres(fires, hits, ray, 2.5f);
    // The pick radius is set apart from the drawn one: a track is drawn with radius 0.8 but picked
    // within 2, which makes the small sphere easier to hit.
    tile_definition_pick_spheres(train_tracks, hits, ray, 2.0f);
    for (c_scene_object_volcano_marker* marker : volcano_markers)
        marker->pick(hits, ray);
    tile_definition_pick_spheres(mineral_rocks, hits, ray, 2.0f);
}

void c_scene_tile_definition::translate_objects(mm_physics_scene* physics, const mm_vec3_f64& offset)
{
    // The lambda is generic because each list holds a different type. A kind of object moves only
    // if for_each_list visits its list and it offers get_position and set_position.
    for_each_list([&](const char*, const char*, auto& list) {
        for (auto* object : list)
        {
            // Copied before the move, so the three sums all use the old position. An object at
            // (10, 0, 5) with offset (100, 0, 0) ends at (110, 0, 5).
            const mm_vec3_f64 at = object->get_position();
            object->set_position(physics, at.x + offset.x, at.y + offset.y, at.z + offset.z);
        }
    });
    // A mesh is drawn from its previous transform too: it must not streak back.
    for (c_scene_object_static_mesh* mesh : meshes)
        mesh->transform_prev = mesh->transform;
    // A door also stores two positions apart from its transform. They shift by the same offset, or
    // the door would still refer to places where the tile used to be.
    for (c_scene_object_logic_two_pos* door : door_logic_nodes)
    {
        math_vec3_f64_add_assign(door->position_a, offset);
        math_vec3_f64_add_assign(door->position_b, offset);
    }
}

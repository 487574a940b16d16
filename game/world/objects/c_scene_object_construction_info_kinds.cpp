/*
 * Copies the state of a live scene object into a record of its kind, so that the object can be
 * created again once it is gone. Each construct_from_object first has the shared helper write the
 * base fields, then adds the values its own kind needs. The helper touches no field of a kind, so
 * the two steps do not depend on each other. The copying has to happen while the object still
 * exists, since a record keeps values and no pointer back to it.
 */
#include "game/world/objects/c_scene_object_construction_info_kinds.h"

#include "game/world/objects/lights/c_scene_object_lights.h"
#include "game/world/objects/markers/c_scene_object_markers.h"
#include "game/world/objects/meshes/c_scene_object_meshes.h"
#include "game/world/objects/zones/c_scene_object_edit_grid.h"
#include "game/world/objects/zones/c_scene_object_interactable.h"
#include "game/world/objects/zones/c_scene_object_tile_zone.h"

// The base_only records use this as their whole copy, so a change here also reaches the logic,
// perch and train track kinds. The object is taken by non-const reference because get_position is
// not a const method.
void scene_object_construction_info_from_object(c_scene_object_construction_info& info, c_scene_object& object)
{
    info.numeric_id = object.numeric_id;
    info.id = object.id;
    // Cleared rather than skipped, so a record filled a second time keeps no earlier second name.
    info.second_name = mm_string();
    // Goes through the virtual getter, so a kind that overrides it decides what is recorded. This
    // is a point only; rotation survives just in the kinds that also copy the matrix.
    info.position = object.get_position();
}

void c_scene_object_construction_info_static_mesh::construct_from_object(c_scene_object_static_mesh& object)
{
    scene_object_construction_info_from_object(*this, object);
    file_name = object.file_name;
}

void c_scene_object_construction_info_physics_static::construct_from_object(c_scene_object_physics_static& object)
{
    scene_object_construction_info_from_object(*this, object);
    file_name = object.file_name;
}

void c_scene_object_construction_info_physics_static_mesh::construct_from_object(
    c_scene_object_physics_mesh_static& object)
{
    scene_object_construction_info_from_object(*this, object);
    file_name = object.file_name;
}

void c_scene_object_construction_info_physics_dynamic::construct_from_object(c_scene_object_physics_dynamic& object)
{
    scene_object_construction_info_from_object(*this, object);
    mass = object.mass;
    size = object.size;
}

void c_scene_object_construction_info_light_omni::construct_from_object(c_scene_object_light_omni& object)
{
    scene_object_construction_info_from_object(*this, object);
    color = object.color;
    radius = object.radius;
    is_render_halo = object.is_render_halo;
}

void c_scene_object_construction_info_light_spot::construct_from_object(c_scene_object_light_spot& object)
{
    scene_object_construction_info_from_object(*this, object);
    // The spot's color and fov are not copied, so a record cannot give them back.
    range = object.range;
}

void c_scene_object_construction_info_light_tube::construct_from_object(c_scene_object_light_tube& object)
{
    scene_object_construction_info_from_object(*this, object);
    color = object.color;
    length = object.length;
    radius = object.radius;
    // A position alone has no direction, and the tube lies along the third axis of its matrix, so
    // the whole matrix is needed to restore how it points.
    transform = object.transform;
}

void c_scene_object_construction_info_edit_grid::construct_from_object(c_scene_object_edit_grid& object)
{
    scene_object_construction_info_from_object(*this, object);
    size = object.size;
    grid_size = uint32_t(object.grid_size);
    is_invisible_vehicle = object.is_invisible_vehicle;
    default_vehicle = object.default_vehicle;
    is_static = object.is_static;
}

void c_scene_object_construction_info_screen::construct_from_object(c_scene_object_screen& object)
{
    scene_object_construction_info_from_object(*this, object);
    // Cast to the plain integer the record declares, which lets the record's header manage with a
    // forward declaration of the screen class.
    type = uint32_t(object.type);
    width = object.width;
    height = object.height;
    resolution_x = object.resolution_x;
    resolution_y = object.resolution_y;
    background_color = object.background_color;
}

void c_scene_object_construction_info_tile_marker::construct_from_object(c_scene_object_tile_marker& object)
{
    scene_object_construction_info_from_object(*this, object);
    marker_type = uint32_t(object.marker_type);
}

void c_scene_object_construction_info_interactable::construct_from_object(c_scene_object_interactable& object)
{
    scene_object_construction_info_from_object(*this, object);
    size = object.size;
    interact_type = object.interact_type;
    use_case = object.use_case;
    label = object.label;
    is_purchased = object.is_purchased;
}

void c_scene_object_construction_info_dynamic_marker::construct_from_object(c_scene_object_dynamic_marker& object)
{
    scene_object_construction_info_from_object(*this, object);
    item_type = uint32_t(object.item_type);
}

void c_scene_object_construction_info_tile_zone::construct_from_object(c_scene_object_tile_zone& object)
{
    scene_object_construction_info_from_object(*this, object);
    size = object.size;
    outer_scale = object.outer_scale;
    outer_offset = object.outer_offset;
    audio_reverb_gain = object.audio_reverb_gain;
    audio_reverb_amount = object.audio_reverb_amount;
    zone_type = object.zone_type;
}

void c_scene_object_construction_info_ladder::construct_from_object(c_scene_object_ladder& object,
                                                                     c_ladder_registry* ladders)
{
    scene_object_construction_info_from_object(*this, object);
    // Supplied by the caller and stored as given, null included. The record does not own it, so
    // the registry must outlive any use of the record.
    registry = ladders;
    transform = object.transform;
    height = object.height;
}

void c_scene_object_construction_info_fire::construct_from_object(c_scene_object_fire& object)
{
    scene_object_construction_info_from_object(*this, object);
    magnitude = object.magnitude;
    // A single float, unlike the three-part size of the grid, interactable and zone records.
    size = object.size;
}

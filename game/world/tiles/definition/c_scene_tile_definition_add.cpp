/*
 * Builds new objects for a tile definition, one method per kind of object. A method forms a text
 * id, takes a number from take_numeric_id, and hands both to the create function together with the
 * member list for that kind. The text id is a prefix followed by the list's current size, so it
 * has to be formed before the create call. Train tracks are the exception: their text id comes
 * from the numeric id and is checked against the tracks already present. Sizes and settings that a
 * caller cannot pass are fixed in the method, so changing one changes what later additions start
 * with.
 */
#include "engine/foundation/math/mm_random.h"
#include "game/world/objects/meshes/scene_object_mesh_create.h"
#include "game/world/objects/scene_object_create.h"
#include "game/world/tiles/definition/c_scene_tile_definition.h"

namespace
{

// The id of a new object: the list's prefix and the number of objects already in it.
template <class object_t>
mm_string tile_definition_next_id(const char* prefix, const mm_queue_owned<object_t>& list)
{
    // The count is per list, so the prefix is what separates objects of different kinds: the first
    // omni light is "omni0" and the first spot light "spot0". Two lists that shared a prefix would
    // produce the same ids. Nothing is added between the prefix and the number, so a separator has
    // to be part of the prefix.
    mm_string id(prefix);
    // The size is read before the new object exists, so numbering starts at 0. With twelve meshes
    // in the list the next id is "mesh12".
    id.append(mm_string::construct_from_u64(list.size()));
    return id;
}

// An unturned transform at the position.
mm_mat4_f64 tile_definition_transform_at(const mm_vec3_f64& position)
{
    // Only the translation is written; the rest keeps the value a default-constructed matrix has,
    // which is what leaves the object unturned. Used by the kinds whose create function wants a
    // transform while the caller has only a position.
    mm_mat4_f64 transform;
    math_mat4_f64_translation(transform) = position;
    return transform;
}

} // namespace

// The file name goes straight to the create function with the file system and the deferred
// resource manager; nothing is opened or checked here. The pointer returned is the one the create
// function gives back.
c_scene_object_static_mesh* c_scene_tile_definition::add_static_mesh(mm_file_system* files,
                                                                     c_resource_manager_deferred* resources,
                                                                     const mm_string& file_name,
                                                                     const mm_vec3_f64& position)
{
    const mm_string id = tile_definition_next_id("mesh", meshes);
    // The numeric id is an argument, so it is taken before the create function starts. A number is
    // therefore used up whatever that function then does with the file.
    return scene_object_create_static_mesh(meshes, files, resources, file_name, take_numeric_id(), id, position);
}

// Takes a physics scene as well as the file system, because the create function is given both. Its
// list is separate from the physics meshes, and so is its numbering.
c_scene_object_physics_static* c_scene_tile_definition::add_physics_object(mm_physics_scene* physics,
                                                                           mm_file_system* files,
                                                                           const mm_string& file_name,
                                                                           const mm_vec3_f64& position)
{
    const mm_string id = tile_definition_next_id("physics_static", physics_objects);
    return scene_object_create_physics_static(physics_objects, physics, files, file_name, take_numeric_id(), id,
                                              position);
}

c_scene_object_physics_mesh_static* c_scene_tile_definition::add_physics_mesh(mm_physics_scene* physics,
                                                                              mm_file_system* files,
                                                                              const mm_string& file_name,
                                                                              const mm_vec3_f64& position)
{
    // The prefix differs from the "mesh" of the drawn meshes and the "physics_static" of the
    // physics objects, so an object in one of these three lists cannot be mistaken for another by
    // its id.
    const mm_string id = tile_definition_next_id("physics_mesh", physics_meshes);
    return scene_object_create_physics_mesh_static(physics_meshes, physics, files, file_name, take_numeric_id(), id,
                                                   position);
}

// Needs no file, unlike the two static physics kinds above: the body is described by the numbers
// in the call alone.
c_scene_object_physics_dynamic* c_scene_tile_definition::add_physics_dynamic(mm_physics_scene* physics,
                                                                             const mm_vec3_f64& position)
{
    const mm_string id = tile_definition_next_id("physics_dynamic", physics_dynamics);
    return scene_object_create_physics_dynamic(physics_dynamics, physics, 0.5f, 0.5f, 0.5f, position,
                                               take_numeric_id(), id, 1.0f);
}

c_scene_object_light_omni* c_scene_tile_definition::add_light_omni(const mm_vec3_f64& position)
{
    const mm_string id = tile_definition_next_id("omni", lights_omni);
    // A caller chooses only the position. A different light is made by changing the returned
    // object afterwards.
    return scene_object_create_light_omni(lights_omni, position, take_numeric_id(), id, 20.0f);
}

c_scene_object_light_spot* c_scene_tile_definition::add_light_spot(const mm_vec3_f64& position)
{
    const mm_string id = tile_definition_next_id("spot", lights_spot);
    return scene_object_create_light_spot(lights_spot, position, take_numeric_id(), id, 20.0f);
}

c_scene_object_light_tube* c_scene_tile_definition::add_light_tube(const mm_vec3_f64& position)
{
    const mm_string id = tile_definition_next_id("tube", lights_tube);
    return scene_object_create_light_tube(lights_tube, position, take_numeric_id(), id, 8.0f, 10.0f);
}

c_scene_object_screen* c_scene_tile_definition::add_screen(const mm_vec3_f64& position)
{
    const mm_string id = tile_definition_next_id("screen", screens);
    // These arguments are positional literals of mixed types, and the compiler converts between
    // int and float silently, so check the order against the declaration when editing them.
    return scene_object_create_screen(screens, position, take_numeric_id(), id, 0, 1.0f, 1.0f, 128, 128);
}

c_scene_object_edit_grid* c_scene_tile_definition::add_edit_area(const mm_vec3_f64& position)
{
    // Preset 1 is the "small boat" area.
    const mm_string id = tile_definition_next_id("edit", edit_areas);
    return scene_object_create_edit_grid(edit_areas, position, 1, take_numeric_id(), id);
}

// Takes a full transform, so the new object can start turned; the kinds that take only a position
// start unturned or leave the rotation to their create function.
c_scene_object_interactable* c_scene_tile_definition::add_interactable(const mm_mat4_f64& transform)
{
    const mm_string id = tile_definition_next_id("interact", interactables);
    return scene_object_create_interactable(interactables, take_numeric_id(), id, transform, mm_vec3{0.5f, 0.5f, 0.5f});
}

c_scene_object_logic_two_pos* c_scene_tile_definition::add_door_logic(const mm_mat4_f64& transform)
{
    // The logic node kinds each have their own list and their own prefix. A tile with one node of
    // each kind holds "logic0", "light_switch0", "rotation0", "multi_switch0" and "audio0".
    const mm_string id = tile_definition_next_id("logic", door_logic_nodes);
    return scene_object_create_logic_two_pos(door_logic_nodes, take_numeric_id(), id, transform);
}

c_scene_object_logic_light* c_scene_tile_definition::add_light_logic(const mm_mat4_f64& transform)
{
    const mm_string id = tile_definition_next_id("light_switch", light_logic_nodes);
    return scene_object_create_logic_light(light_logic_nodes, take_numeric_id(), id, transform);
}

c_scene_object_logic_rotation* c_scene_tile_definition::add_rotation_logic(const mm_mat4_f64& transform)
{
    const mm_string id = tile_definition_next_id("rotation", rotation_logic_nodes);
    return scene_object_create_logic_rotation(rotation_logic_nodes, take_numeric_id(), id, transform);
}

c_scene_object_logic_multi_switch* c_scene_tile_definition::add_hangar_door_logic(const mm_mat4_f64& transform)
{
    // The prefix follows the class of the node, not the name of this method or its list, so search
    // for "multi_switch" when looking for these ids.
    const mm_string id = tile_definition_next_id("multi_switch", hangar_door_logic_nodes);
    return scene_object_create_logic_multi_switch(hangar_door_logic_nodes, take_numeric_id(), id, transform);
}

c_scene_object_logic_audio* c_scene_tile_definition::add_audio_logic(const mm_mat4_f64& transform)
{
    const mm_string id = tile_definition_next_id("audio", audio_logic_nodes);
    return scene_object_create_logic_audio(audio_logic_nodes, take_numeric_id(), id, transform);
}

// The marker type is passed through unchecked, so the caller must supply a value the create
// function accepts.
c_scene_object_tile_marker* c_scene_tile_definition::add_tile_marker(const mm_vec3_f64& position, int32_t marker_type)
{
    const mm_string id = tile_definition_next_id("tile_marker", tile_markers);
    return scene_object_create_tile_marker(tile_markers, position, take_numeric_id(), id, marker_type);
}

c_scene_object_tile_zone* c_scene_tile_definition::add_mission_zone(const mm_mat4_f64& transform)
{
    // The three fields set below are the ones this method decides; other fields of the struct keep
    // their initial values.
    tile_zone_params params;
    params.size = {10.0f, 5.0f, 10.0f};
    params.outer_scale = {1.0f, 1.0f, 1.0f};
    // The type also selects the colour that draw_debug gives the zone.
    params.zone_type = c_scene_object_tile_zone::zone_type_deliver_mission;
    const mm_string id = tile_definition_next_id("mission_zone", mission_zones);
    return scene_object_create_tile_zone(mission_zones, take_numeric_id(), id, transform, params);
}

c_scene_object_ladder* c_scene_tile_definition::add_ladder(c_ladder_registry& registry, const mm_vec3_f64& position,
                                                            float height)
{
    // This prefix carries its own underscore, so the first ladder is "ladder_0", while the first
    // perch below is "perch0".
    const mm_string id = tile_definition_next_id("ladder_", ladders);
    // The registry is a reference and goes to the create function along with the list, so a ladder
    // cannot be added without one. The ladder stands unturned at the position, which is its foot:
    // draw_debug draws its frame from there up to the height.
    return scene_object_create_ladder(registry, ladders, tile_definition_transform_at(position), take_numeric_id(),
                                      id, height);
}

c_scene_object_perch* c_scene_tile_definition::add_perch(const mm_mat4_f64& transform)
{
    const mm_string id = tile_definition_next_id("perch", perches);
    return scene_object_create_perch(perches, transform, take_numeric_id(), id);
}

// The item type goes through unchanged and plays no part in the id, so markers for different items
// share one sequence of numbers.
c_scene_object_dynamic_marker* c_scene_tile_definition::add_dynamic_marker(const mm_vec3_f64& position,
                                                                           int32_t item_type)
{
    const mm_string id = tile_definition_next_id("dynamic_marker_item", dynamic_markers);
    return scene_object_create_dynamic_marker(dynamic_markers, tile_definition_transform_at(position),
                                              take_numeric_id(), id, item_type);
}

c_scene_object_fire* c_scene_tile_definition::add_fire(const mm_vec3_f64& position)
{
    const mm_string id = tile_definition_next_id("fire", fires);
    return scene_object_create_fire(fires, tile_definition_transform_at(position), take_numeric_id(), id, 2.0f);
}

c_scene_object_train_track* c_scene_tile_definition::add_train_track(const mm_mat4_f64& transform)
{
    // Taken into a variable first because it is used twice, in the text id and in the create call.
    // Calling take_numeric_id once for each use would take two numbers, and the id would no longer
    // match its object.
    const uint32_t numeric_id = take_numeric_id();
    mm_string id("train_");
    id.append(mm_string::construct_from_u64(numeric_id));
    // Looks for a track that already has this text id. An empty list skips the loop and keeps the
    // "train_" name.
    for (c_scene_object_train_track* track : train_tracks)
        if (track->id == id)
        {
            id = mm_string("duplicate_");
            // The remainder is below 59000 and 1000 is added, so a draw of 123456 leaves 5456 and
            // gives "duplicate_6456". Only the text id changes; the object still gets the numeric
            // id taken above.
            id.append(mm_string::construct_from_u64(uint64_t(mm_rand() % 59000 + 1000)));
            // The variable now holds the replacement name, so the remaining tracks must not be
            // compared with it as if it were the original.
            break;
        }
    return scene_object_create_train_track(train_tracks, transform, numeric_id, id);
}

c_scene_object_volcano_marker* c_scene_tile_definition::add_volcano_marker(const mm_vec3_f64& position)
{
    const mm_string id = tile_definition_next_id("volcano", volcano_markers);
    // A new marker's values are the fields' defaults: radius 1, height 1, eruption radius 1000.
    return scene_object_create_volcano_marker(volcano_markers, tile_definition_transform_at(position),
                                              take_numeric_id(), id, volcano_marker_fields{});
}

c_scene_object_mineral_rock* c_scene_tile_definition::add_mineral_rock(const mm_vec3_f64& position)
{
    const mm_string id = tile_definition_next_id("mineral", mineral_rocks);
    return scene_object_create_mineral_rock(mineral_rocks, tile_definition_transform_at(position),
                                            take_numeric_id(), id);
}

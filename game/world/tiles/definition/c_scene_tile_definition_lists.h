/*
 * Provides three walks over a tile definition's object lists. The lists hold different element
 * types, so the callable must accept each of them, as a generic lambda does. One walk visits the
 * full set and passes two names along with each list. The other two stop at the first list for
 * which the callable returns true and report whether that happened. Their orders differ, so when a
 * match exists in more than one list, the choice of walk decides which one wins.
 */
#pragma once

#include "game/world/tiles/definition/c_scene_tile_definition.h"

// The walks over the definition's 24 lists, for the files that implement it.

template <class fn_t>
void c_scene_tile_definition::for_each_list(fn_t&& fn)
{
    // The first string differs for each list, but the second repeats: three lists share "light",
    // five share "logic" and two share "physics_object". Only the first can tell the lists apart.
    fn("meshes", "mesh", meshes);
    fn("physics_objects", "physics_object", physics_objects);
    fn("physics_meshes", "physics_mesh", physics_meshes);
    fn("physics_dynamics", "physics_object", physics_dynamics);
    fn("lights_omni", "light", lights_omni);
    fn("lights_spot", "light", lights_spot);
    fn("lights_tube", "light", lights_tube);
    fn("screens", "screen", screens);
    fn("edit_areas", "edit_area", edit_areas);
    fn("interactables", "interactable", interactables);
    fn("door_logic_nodes", "logic", door_logic_nodes);
    fn("light_logic_nodes", "logic", light_logic_nodes);
    fn("rotation_logic_nodes", "logic", rotation_logic_nodes);
    fn("hangar_door_logic_nodes", "logic", hangar_door_logic_nodes);
    fn("audio_logic_nodes", "logic", audio_logic_nodes);
    fn("tile_markers", "markers", tile_markers);
    fn("mission_zones", "zone", mission_zones);
    fn("dynamic_markers", "dynamic_marker", dynamic_markers);
    fn("ladders", "ladder", ladders);
    fn("perches", "perch", perches);
    fn("fires", "fire", fires);
    fn("train_tracks", "track", train_tracks);
    fn("volcano_markers", "volcano", volcano_markers);
    fn("mineral_rocks", "rock", mineral_rocks);
}

template <class fn_t>
bool c_scene_tile_definition::for_each_list_in_find_order(fn_t&& fn)
{
    // The || chain runs left to right and skips the rest after a hit. Here the physics lists come
    // before the lights, and audio nodes before rotation nodes.
    return fn(meshes) || fn(physics_objects) || fn(physics_meshes) || fn(physics_dynamics) || fn(lights_omni) ||
           fn(lights_spot) || fn(lights_tube) || fn(screens) || fn(edit_areas) || fn(interactables) ||
           fn(door_logic_nodes) || fn(light_logic_nodes) || fn(hangar_door_logic_nodes) || fn(audio_logic_nodes) ||
           fn(rotation_logic_nodes) || fn(tile_markers) || fn(mission_zones) || fn(dynamic_markers) ||
           fn(ladders) || fn(perches) || fn(fires) || fn(train_tracks) || fn(volcano_markers) ||
           fn(mineral_rocks);
}

template <class fn_t>
bool c_scene_tile_definition::for_each_list_in_lookup_order(fn_t&& fn)
{
    // Lights, logic nodes and screens are asked before the physics lists here, and physics_meshes
    // before physics_objects, so reordering this line changes which of two matches is returned.
    return fn(meshes) || fn(lights_omni) || fn(lights_spot) || fn(lights_tube) || fn(edit_areas) ||
           fn(interactables) || fn(door_logic_nodes) || fn(light_logic_nodes) || fn(hangar_door_logic_nodes) ||
           fn(rotation_logic_nodes) || fn(audio_logic_nodes) || fn(screens) || fn(physics_meshes) ||
           fn(physics_objects) || fn(physics_dynamics) || fn(tile_markers) || fn(mission_zones) ||
           fn(dynamic_markers) || fn(train_tracks) || fn(ladders) || fn(perches) || fn(fires) ||
           fn(volcano_markers) || fn(mineral_rocks);
}
